"""Talks to the probe (qt_probe.cpp) loaded into the native program under test."""

import json
import socket

from board_screen import DEADLINE_SECONDS


def widgets(widget):
    """The widget and every widget inside it, depth first."""
    yield widget
    for child in widget["children"]:
        yield from widgets(child)


def moved(record, offset):
    """The probe's record of a window with every rectangle in it moved by the offset."""
    dx, dy = offset
    for widget in widgets(record):
        x, y, w, h = widget["rect"]
        widget["rect"] = [x + dx, y + dy, w, h]
        for action in widget.get("actions", []):
            x, y, w, h = action["rect"]
            action["rect"] = [x + dx, y + dy, w, h]
    return record


def find(window, class_name, **properties):
    """The widgets of the class inside the window with those properties."""
    return [w for w in widgets(window) if w["class"] == class_name
            and all(w[key] == value for key, value in properties.items())]


def client_area(window):
    """A form's client area: the plain widget beside its menu bar."""
    return [c for c in window["children"] if c["class"] == "QWidget"][0]


class Probe:
    def __init__(self, path):
        self.path = path

    def ask(self, request):
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
            connection.settimeout(DEADLINE_SECONDS)
            connection.connect(self.path)
            connection.sendall(request.encode() + b"\n")
            answer = b""
            while chunk := connection.recv(65536):
                answer += chunk
        return answer

    def windows(self):
        """The program's windows; none while its probe does not listen yet."""
        try:
            return json.loads(self.ask("windows"))
        except (FileNotFoundError, ConnectionRefusedError):
            return []

    def grab(self, window, path):
        """Saves the window as the screen shows it; true when it could."""
        return self.ask(f"grab {window['id']} {path}") == b"ok"

    def render(self, window, path):
        """Saves the window as it draws itself, at its device pixel ratio; true when it could."""
        return self.ask(f"render {window['id']} {path}") == b"ok"

    def put_on_clipboard(self, text):
        """Puts the text on the program's clipboard, for a paste."""
        return self.ask(f"clipboard {text}") == b"ok"

    def advance(self, text, family, pixels, bold):
        """The text's advance in pixels in that font, as the program's font engine has it."""
        request = {"text": text, "family": family, "pixels": pixels, "bold": bold}
        return int(self.ask(f"advance {json.dumps(request)}"))
