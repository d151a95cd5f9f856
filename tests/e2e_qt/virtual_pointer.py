#!/usr/bin/env python3
"""Gives a headless wlroots compositor's seat a pointer: a Wayland client, in the raw wire
protocol, that creates one virtual pointer (zwlr_virtual_pointer_manager_v1) and keeps it until it
is ended. The compositor's own commands then move and press it (swaymsg seat seat0 cursor ...).
Prints "ready" once the pointer exists.

Usage: virtual_pointer.py   (with XDG_RUNTIME_DIR and WAYLAND_DISPLAY of the compositor)
"""

import os
import socket
import struct
import sys

DISPLAY_ID, REGISTRY_ID = 1, 2
POINTER_MANAGER = "zwlr_virtual_pointer_manager_v1"


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.buffer = b""
        self.next_id = REGISTRY_ID

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def send(self, sender, opcode, payload=b""):
        self.socket.sendall(struct.pack("<II", sender, (8 + len(payload)) << 16 | opcode) + payload)

    def events(self):
        """The events as they come: (object, opcode, payload)."""
        while True:
            while len(self.buffer) >= 8:
                sender, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) < size:
                    break
                payload, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield sender, word & 0xFFFF, payload
            chunk = self.socket.recv(65536)
            if not chunk:
                return
            self.buffer += chunk

    def round_trip(self, on_event=lambda sender, opcode, payload: None):
        """Sends wl_display.sync and hands every event before its done to on_event."""
        callback = self.new_id()
        self.send(DISPLAY_ID, 0, struct.pack("<I", callback))
        for sender, opcode, payload in self.events():
            if sender == callback:
                return
            if sender == DISPLAY_ID and opcode == 0:
                raise SystemExit(f"virtual_pointer: protocol error {payload!r}")
            on_event(sender, opcode, payload)


def main():
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
    connection = Connection(path)
    connection.send(DISPLAY_ID, 1, struct.pack("<I", REGISTRY_ID))
    globals_ = {}

    def note_global(sender, opcode, payload):
        if sender == REGISTRY_ID and opcode == 0:
            name, length = struct.unpack_from("<II", payload)
            interface = payload[8:8 + length - 1].decode()
            globals_[interface] = name
    connection.round_trip(note_global)
    for needed in ("wl_seat", POINTER_MANAGER):
        if needed not in globals_:
            raise SystemExit(f"virtual_pointer: the compositor has no {needed}")
    ids = {}
    for interface in ("wl_seat", POINTER_MANAGER):
        ids[interface] = connection.new_id()
        connection.send(REGISTRY_ID, 0, struct.pack("<I", globals_[interface]) + string(interface)
                        + struct.pack("<II", 1, ids[interface]))
    # create_virtual_pointer(seat, id)
    connection.send(ids[POINTER_MANAGER], 0, struct.pack("<II", ids["wl_seat"],
                                                          connection.new_id()))
    connection.round_trip()
    print("ready", flush=True)
    for _ in connection.events():
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
