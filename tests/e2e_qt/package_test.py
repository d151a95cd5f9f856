#!/usr/bin/env python3
"""Checks the .deb of the native program as a user's system and a distribution would take it.

Makes the package with cpack in the build tree under umask 077, as a careful builder's is, and
fails on any entry of it whose permissions are not the usual ones (folders 0755, files 0644, the
program 0755, all root's). Runs lintian --pedantic on it, failing on any error or warning, and
hardening-check on the program it installs. Unpacks it into a scratch root with dpkg -x and checks what it holds: the
program in /usr/games, a desktop entry that desktop-file-validate accepts and whose Exec starts
that program, AppStream metainfo that appstreamcli validates with no error or warning, that launches that
desktop entry and whose texts are English with a Russian translation, the interface's language
declared and the release's notes given, the icon at every size of the hicolor theme and as a scalable
picture, dependencies that dpkg-shlibdeps filled in (Qt among them), and the project's version
(from the top-level CMakeLists.txt) in the package, its changelog, its manual and its metainfo's
release, dated as the changelog dates it. Then it starts the unpacked executable under Qt's
offscreen platform with the probe loaded into it, and checks from the probe's grab of the window
that it painted the Medium board: a client area of 520 x 402 with every cell covered. The test
ends the program it started, by its PID.

Usage: package_test.py <build directory> <libqt_probe.so>
"""

import email.utils
import glob
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (DEADLINE_SECONDS, MEDIUM, Board, Failure, check,  # noqa: E402
                          client_size, log, picture_file, read_cells, run, wait_for)
from probe_client import Probe, client_area  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
APP_ID = "io.github.sotomin.sotomin"
EXECUTABLE = "usr/games/sotomin"
DESKTOP_ENTRY = f"usr/share/applications/{APP_ID}.desktop"
METAINFO = f"usr/share/metainfo/{APP_ID}.metainfo.xml"
CHANGELOG = "usr/share/doc/sotomin/changelog.gz"
MANUAL = "usr/share/man/man6/sotomin.6.gz"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SCALABLE_ICON = "usr/share/icons/hicolor/scalable/apps/sotomin.svg"


def project_version():
    """The version that project() in the top-level CMakeLists.txt sets."""
    text = open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8").read()
    found = re.search(r"project\(sotomin\s+VERSION\s+([0-9.]+)", text)
    check(found is not None, "the top-level CMakeLists.txt sets no project version")
    return found.group(1)


def output_of(*command):
    """What a command prints on both streams, whatever its exit code."""
    result = subprocess.run(command, capture_output=True, text=True, timeout=5 * DEADLINE_SECONDS)
    return result.stdout + result.stderr


def tags_of_kinds(report, kinds):
    """The lines of a lintian or appstreamcli report that give a tag of one of these kinds."""
    return [line for line in report.splitlines() if line[:2] in {f"{kind}:" for kind in kinds}]


def make_package(build, out):
    os.umask(0o077)
    run("cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-G", "DEB", "-B", out)
    packages = glob.glob(os.path.join(out, "sotomin_*.deb"))
    check(len(packages) == 1, f"cpack made {packages}")
    return packages[0]


def entries(listing):
    """(mode, owner, path) of each entry that tar --verbose lists."""
    return [(line.split()[0], line.split()[1], line.split()[-1]) for line in listing.splitlines()]


def check_permissions(package):
    """Every entry of the package has the permissions that Debian's packages have."""
    listed = entries(run("dpkg-deb", "--contents", package))
    listed += entries(subprocess.run(
        f"dpkg-deb --ctrl-tarfile '{package}' | tar --list --verbose", shell=True, check=True,
        capture_output=True, text=True, timeout=DEADLINE_SECONDS).stdout)
    expected = {"d": "drwxr-xr-x", "-": "-rw-r--r--"}
    wrong = [entry for entry in listed if entry[1] != "root/root" or entry[0] != (
        "-rwxr-xr-x" if entry[2] == f"./{EXECUTABLE}" else expected.get(entry[0][0]))]
    check(not wrong, f"entries with unusual permissions: {wrong}")
    log(f"{len(listed)} entries of the package, every one with the usual permissions")


def start_files_mark_control_flow_protection():
    """Whether the C library's start files, which every program links, are marked as built with
    control-flow protection; the linker marks a program so only when all of its parts are."""
    start = run("g++", "-print-file-name=Scrt1.o").strip()
    return "IBT, SHSTK" in run("readelf", "--notes", start)


def check_hardening(build, root):
    """hardening-check passes on the installed program. Two of its checks are waived, each only
    where it cannot pass: control-flow integrity where the C library's start files carry no mark
    of it (Debian 12's), and the fortified functions where the program calls none but memcpy,
    memmove and memset with sizes unknown to the compiler, so that no call could be checked,
    while every file of the program was compiled with _FORTIFY_SOURCE."""
    program = os.path.join(root, EXECUTABLE)
    waived = []
    if not start_files_mark_control_flow_protection():
        waived.append("--nocfprotection")
    report = output_of("hardening-check", "--verbose", program)
    unprotected = set(re.findall(r"^\s+unprotected: (\S+)$", report, re.M))
    if unprotected and unprotected <= {"memcpy", "memmove", "memset"}:
        commands = json.load(open(os.path.join(build, "compile_commands.json"), encoding="utf-8"))
        check(all("-D_FORTIFY_SOURCE=" in c["command"] for c in commands),
              "some files compiled without _FORTIFY_SOURCE")
        waived.append("--nofortify")
    result = subprocess.run(["hardening-check", *waived, program], capture_output=True, text=True,
                            timeout=DEADLINE_SECONDS)
    check(result.returncode == 0, f"hardening-check {' '.join(waived)}:\n{result.stdout}")
    log(f"hardening-check {' '.join(waived)}: passed" +
        "".join(f"\n {line}" for line in result.stdout.splitlines()[1:]))


def check_lintian(package):
    report = output_of("lintian", "--pedantic", package)
    faults = tags_of_kinds(report, "EW")
    check(not faults, "lintian:\n" + "\n".join(faults))
    log("lintian --pedantic: no error, no warning" +
        "".join(f"\n  {line}" for line in tags_of_kinds(report, "IPX")))


def check_program_and_desktop_entry(root):
    check(os.access(os.path.join(root, EXECUTABLE), os.X_OK), f"no executable {EXECUTABLE}")
    check(not os.path.exists(os.path.join(root, "usr/bin")), "the package has a usr/bin")
    entry = os.path.join(root, DESKTOP_ENTRY)
    check(os.path.isfile(entry), f"no desktop entry {DESKTOP_ENTRY}")
    result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True,
                            timeout=DEADLINE_SECONDS)
    check(result.returncode == 0 and not result.stdout.strip(),
          f"desktop-file-validate: {result.stdout}{result.stderr}")
    lines = open(entry, encoding="utf-8").read().splitlines()
    check(f"Exec=/{EXECUTABLE}" in lines and "Icon=sotomin" in lines,
          f"the desktop entry does not start /{EXECUTABLE} with the icon sotomin: {lines}")


def check_icons(root):
    for size in ICON_SIZES:
        icon = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/sotomin.png")
        check(os.path.isfile(icon), f"no {size} x {size} icon")
        shape = run("identify", "-format", "%w %h %m", icon)
        check(shape == f"{size} {size} PNG", f"the {size} x {size} icon is {shape}")
    svg = os.path.join(root, SCALABLE_ICON)
    check(os.path.isfile(svg), f"no scalable icon {SCALABLE_ICON}")
    check(ElementTree.parse(svg).getroot().tag == "{http://www.w3.org/2000/svg}svg",
          "the scalable icon is no SVG picture")


def check_metainfo(root):
    metainfo = os.path.join(root, METAINFO)
    check(os.path.isfile(metainfo), f"no metainfo {METAINFO}")
    report = output_of("appstreamcli", "validate", "--no-net", "--pedantic", metainfo)
    faults = tags_of_kinds(report, "EW")
    check(not faults and "Validation was successful" in report, f"appstreamcli:\n{report}")
    component = ElementTree.parse(metainfo).getroot()
    check(component.findtext("id") == APP_ID, f"the metainfo's id is {component.findtext('id')}")
    check(component.findtext("launchable") == os.path.basename(DESKTOP_ENTRY),
          "the metainfo does not launch the desktop entry")
    check(component.findtext("project_license") == "MIT", "the metainfo names no MIT licence")
    check_metainfo_languages(component)
    log("appstreamcli validate --pedantic: no error, no warning" +
        "".join(f"\n  {line}" for line in tags_of_kinds(report, "IP")))
    release = component.find("releases/release")
    check(release is not None, "the metainfo names no release")
    return release


def check_metainfo_languages(component):
    """The texts a software centre shows where it has no translation are English, Russian is
    their translation, and the interface's language is declared."""
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    for tag in ("summary", "description/p", "keywords/keyword"):
        texts = component.findall(tag)
        default = [e for e in texts if lang not in e.attrib]
        russian = [e for e in texts if e.get(lang) == "ru"]
        check(default and len(russian) == len(default) and len(texts) == 2 * len(default),
              f"the metainfo's {tag} is not English with one Russian translation of each")
        check(not any(re.search("[а-яА-Я]", "".join(e.itertext()).replace("Сотомин", ""))
                      for e in default), f"the metainfo's default {tag} is not English")
    check([e.text for e in component.findall("languages/lang")] == ["ru"],
          "the metainfo does not declare the interface's language, Russian")
    notes = component.find("releases/release/description")
    check(notes is not None and "".join(notes.itertext()).strip(), "the release has no notes")


def changelog_entry(root):
    """The version and the date of the changelog's newest entry."""
    lines = gzip.open(os.path.join(root, CHANGELOG), "rt", encoding="utf-8").read().splitlines()
    heading = re.match(r"sotomin \((\S+)\) \S+; urgency=\S+$", lines[0])
    check(heading is not None, f"the changelog begins with {lines[0]!r}")
    trailer = next(line for line in lines if line.startswith(" -- "))
    date = email.utils.parsedate_to_datetime(trailer.split("  ")[-1]).date().isoformat()
    return heading.group(1), date


def manual_version(root):
    """The version in the manual's title line, as "Сотомин <version>"."""
    text = gzip.open(os.path.join(root, MANUAL), "rt", encoding="utf-8").read()
    title = re.search(r'^\.TH \S+ 6 "[^"]*" "Сотомин (\S+)"', text, re.M)
    check(title is not None, "the manual's title line names no version")
    return title.group(1)


def check_versions(package, root, release):
    version = project_version()
    shown = {
        "the package": run("dpkg-deb", "--field", package, "Version").strip(),
        "the metainfo's release": release.get("version"),
        "the changelog": changelog_entry(root)[0],
        "the manual": manual_version(root),
    }
    wrong = {what: shown_version for what, shown_version in shown.items()
             if shown_version != version}
    check(not wrong, f"the project's version is {version}, but {wrong}")
    changelog_date = changelog_entry(root)[1]
    check(release.get("date") == changelog_date,
          f"the metainfo's release is dated {release.get('date')}, the changelog {changelog_date}")
    log(f"version {version} in the package, its changelog, manual and metainfo")


def check_contents(package, root):
    run("dpkg", "-x", package, root)
    check_program_and_desktop_entry(root)
    check_icons(root)
    release = check_metainfo(root)
    check_versions(package, root, release)
    depends = run("dpkg-deb", "--field", package, "Depends")
    for needed in ("libqt6widgets6", "libqt6gui6", "libc6", "qt6-qpa-plugins"):
        check(needed in depends, f"the package does not depend on {needed}: {depends}")
    log(f"package holds what it should; depends on {depends.strip()}")


def check_first_paint(root, probe_library, out):
    probe = Probe(os.path.join(out, "probe.socket"))
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LD_PRELOAD=probe_library,
                       SOTOMIN_PROBE_SOCKET=probe.path)
    program = subprocess.Popen([os.path.join(root, EXECUTABLE)], env=environment,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        def main_window():
            check(program.poll() is None, f"the program ended with {program.returncode}")
            return next((w for w in probe.windows()
                         if w["title"].startswith("Сотомин (") and w["visible"]), None)
        window = wait_for("the main window", main_window)
        client = client_area(window)["rect"]
        check(tuple(client[2:]) == client_size(MEDIUM), f"the client area is {client}")
        grab = os.path.join(out, "first-paint.png")
        check(probe.grab(window, grab), "the probe could not grab the window")
        picture = picture_file(grab)
        offset = (client[0] - window["rect"][0], client[1] - window["rect"][1])
        cells = read_cells(OffsetPicture(picture, offset), Board(MEDIUM["size"]))
        check(all(v.kind == "covered" and not v.flagged for v in cells.values()),
              f"not every cell shows covered: {set(map(repr, cells.values()))}")
        log(f"the unpacked program painted the Medium board ({len(cells)} cells covered)")
    finally:
        program.kill()
        program.wait(timeout=DEADLINE_SECONDS)


class OffsetPicture:
    """Client coordinates over a picture of the whole window."""

    def __init__(self, picture, offset):
        self.picture, self.offset = picture, offset

    def pixel(self, x, y):
        return self.picture.pixel(x + self.offset[0], y + self.offset[1])


def main():
    build, probe_library = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    out = tempfile.mkdtemp(prefix="sotomin-package-")
    try:
        package = make_package(build, out)
        check_permissions(package)
        check_lintian(package)
        root = os.path.join(out, "root")
        check_contents(package, root)
        check_hardening(build, root)
        check_first_paint(root, probe_library, out)
    except Failure as error:
        log(f"FAILED: {error}")
        return 1
    finally:
        shutil.rmtree(out, ignore_errors=True)
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
