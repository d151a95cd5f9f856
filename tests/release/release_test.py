#!/usr/bin/env python3
"""Makes the release again from its source tarball, as a distribution or a careful user would:
unpacked where no git repository is, built by its scripts/release.sh under umask 077 and, where
the system lets the test take it away (as root), with no network. That release must be the same
bytes as the one given (SHA256SUMS alike, the tarball made again among them), and every artefact
must hold what it should: the usual permissions in every file and entry whatever the umask, the
release date as every time stamp of the package and the tarball, a package that lintian
--pedantic passes and whose program hardening-check passes, a stripped executable with ASLR,
high-entropy ASLR and DEP that imports system DLLs only, its debug information left beside it
in the build, and a zip with the program, its licence and notices and a read-me in Russian and
English. A tree with no release date and no git refuses to make a release.

Usage: release_test.py <the release folder that scripts/release.sh made (build/release/out)>
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e_common"))
sys.path.insert(0, os.path.join(HERE, "..", "e2e_qt"))

from board_screen import Failure, check, log  # noqa: E402
from package_test import (check_hardening, check_lintian, check_permissions, entries,  # noqa: E402
                          project_version)

RELEASE_SECONDS = 3600
SYSTEM_DLLS = {"KERNEL32.dll", "USER32.dll", "GDI32.dll", "COMCTL32.dll", "msvcrt.dll"}


def output(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=600,
                          **options).stdout


def release_date(tree):
    text = open(os.path.join(tree, "CMakeLists.txt"), encoding="utf-8").read()
    return re.search(r"^set\(SOTOMIN_RELEASE_DATE (\S+)\)$", text, re.M).group(1)


def without_network():
    """The command prefix that takes the network away, where the system allows it."""
    probe = subprocess.run(["unshare", "--net", "true"], capture_output=True)
    if probe.returncode == 0:
        return ["unshare", "--net"]
    log("the network cannot be taken away here (unshare --net needs root): built with it")
    return []


def make_release(tree):
    """Runs the tree's release script under umask 077; returns its release folder."""
    script = os.path.join(tree, "scripts", "release.sh")
    result = subprocess.run([*without_network(), script], cwd=tree, capture_output=True,
                            text=True, timeout=RELEASE_SECONDS, preexec_fn=lambda: os.umask(0o077))
    check(result.returncode == 0, f"release.sh from the tarball failed:\n{result.stderr[-3000:]}")
    log("\n".join(line for line in result.stdout.splitlines() if line.startswith("release: ")))
    return os.path.join(tree, "build", "release", "out")


def check_refused_without_a_date(unpacked, scratch):
    tree = os.path.join(scratch, "undated")
    shutil.copytree(unpacked, tree)
    lists = os.path.join(tree, "CMakeLists.txt")
    text = open(lists, encoding="utf-8").read()
    open(lists, "w", encoding="utf-8").write(re.sub(r"^set\(SOTOMIN_RELEASE_DATE .*\n", "", text,
                                                    flags=re.M))
    environment = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    result = subprocess.run([os.path.join(tree, "scripts", "release.sh")], cwd=tree, text=True,
                            capture_output=True, env=environment, timeout=RELEASE_SECONDS)
    check(result.returncode != 0 and "SOTOMIN_RELEASE_DATE" in result.stderr,
          f"release.sh with no date and no git: {result.returncode}, {result.stderr!r}")
    log(f"with no date and no git: {result.stderr.strip()}")


def check_same_release(given, made):
    sums = open(os.path.join(made, "SHA256SUMS"), encoding="utf-8").read()
    output("sha256sum", "--check", "--quiet", "SHA256SUMS", cwd=made)
    check(sums == open(os.path.join(given, "SHA256SUMS"), encoding="utf-8").read(),
          "the release from the tarball differs from the one given:\n" + sums)
    listed = {line.split("  ", 1)[1] for line in sums.splitlines()}
    made_files = {os.path.relpath(os.path.join(folder, name), made)
                  for folder, _, names in os.walk(made) for name in names}
    check(made_files == listed | {"SHA256SUMS"}, f"SHA256SUMS misses {made_files - listed}")
    log(f"the same release from the tarball: {len(listed)} files with the same sha256")


def check_file_permissions(made):
    wrong = []
    for folder, folders, names in os.walk(made):
        for name in folders + names:
            path = os.path.join(folder, name)
            mode = os.stat(path).st_mode & 0o7777
            usual = 0o755 if os.path.isdir(path) or name == "sotomin.exe" else 0o644
            if mode != usual:
                wrong.append(f"{oct(mode)} {os.path.relpath(path, made)}")
    check(not wrong, f"files with unusual permissions: {wrong}")


def check_dated(listing, date, what):
    """Every entry of a tar --verbose listing bears the release date."""
    undated = [line for line in listing.splitlines() if line.split()[3] != date]
    check(not undated, f"entries of {what} not dated {date}: {undated[:5]}")


def check_tarball(made, version, date):
    listing = output("tar", "--list", "--verbose", "--file", os.path.join(
        made, f"sotomin-{version}.tar.xz"))
    check_dated(listing, date, "the tarball")
    wrong = [entry for entry in entries(listing)
             if entry[1] != "0/0" and entry[1] != "root/root"
             or entry[0] not in ("-rw-r--r--", "-rwxr-xr-x")
             or not entry[2].startswith(f"sotomin-{version}/")]
    check(not wrong, f"tarball entries with unusual owners or permissions: {wrong[:5]}")


def check_package(made, version, date, tree, scratch):
    package = os.path.join(made, f"sotomin_{version}_amd64.deb")
    check_permissions(package)
    check_dated(output("dpkg-deb", "--contents", package), date, "the package")
    check_lintian(package)
    root = os.path.join(scratch, "installed")
    output("dpkg", "-x", package, root)
    check_hardening(os.path.join(tree, "build", "release", "linux"), root)


def check_executable(made, tree):
    program = os.path.join(made, "sotomin.exe")
    header = output("x86_64-w64-mingw32-objdump", "--private-headers", program)
    for flag in ("HIGH_ENTROPY_VA", "DYNAMIC_BASE", "NX_COMPAT"):
        check(re.search(rf"^\s+{flag}$", header, re.M), f"the executable lacks {flag}")
    imports = set(re.findall(r"DLL Name: (\S+)", header))
    check(imports <= SYSTEM_DLLS, f"the executable imports {imports - SYSTEM_DLLS}")
    sections = output("x86_64-w64-mingw32-objdump", "--section-headers", program)
    check(".debug_" not in sections and ".gnu_debuglink" in sections,
          "the executable is not stripped to a link to its debug information")
    kept = os.path.join(tree, "build", "release", "windows", "app", "sotomin.exe.debug")
    check(".debug_info" in output("x86_64-w64-mingw32-objdump", "--section-headers", kept),
          "no debug information beside the executable in the build")
    log(f"sotomin.exe: {os.path.getsize(program)} bytes, stripped, ASLR, high-entropy ASLR and "
        f"DEP, imports {', '.join(sorted(imports))}; {os.path.getsize(kept)} bytes of debug "
        "information beside it in the build")


def check_zip(made, version):
    archive = os.path.join(made, f"sotomin-{version}-windows.zip")
    folder = f"sotomin-{version}"
    listing = output("zipinfo", archive).splitlines()[2:-1]
    shown = {line.split()[-1]: line.split()[0] for line in listing}
    check(shown == {f"{folder}/README.txt": "-rw-r--r--", f"{folder}/sotomin.exe": "-rwxr-xr-x",
                    f"{folder}/LICENSE.txt": "-rw-r--r--", f"{folder}/NOTICES.txt": "-rw-r--r--"},
          f"the zip holds {shown}")
    program = subprocess.run(["unzip", "-p", archive, f"{folder}/sotomin.exe"], check=True,
                             capture_output=True, timeout=60).stdout
    check(program == open(os.path.join(made, "sotomin.exe"), "rb").read(),
          "the zip's program is not the release's")
    readme = output("unzip", "-p", archive, f"{folder}/README.txt")
    check("Запустите sotomin.exe" in readme and "Run sotomin.exe" in readme
          and f"Сотомин {version}" in readme, "the read-me is not in Russian and English")
    notices = output("unzip", "-p", archive, f"{folder}/NOTICES.txt")
    check("Lockless Inc." in notices and "Zope Public License" in notices,
          "the zip's notices miss the runtime's licences")


def check_release_notes(made, version, date):
    notes = open(os.path.join(made, "release-notes.txt"), encoding="utf-8").read()
    check(notes.startswith(f"Сотомин {version} ({date})\n\n* "), f"release notes:\n{notes}")


def main():
    given = os.path.abspath(sys.argv[1])
    # The listings' dates, as the release's time stamps are, in UTC.
    os.environ["TZ"] = "UTC"
    version = project_version()
    scratch = tempfile.mkdtemp(prefix="sotomin-release-")
    try:
        output("tar", "--extract", "--file", os.path.join(given, f"sotomin-{version}.tar.xz"),
               "--directory", scratch)
        tree = os.path.join(scratch, f"sotomin-{version}")
        date = release_date(tree)
        check_refused_without_a_date(tree, scratch)
        made = make_release(tree)
        check_same_release(given, made)
        check_file_permissions(made)
        check_tarball(made, version, date)
        check_package(made, version, date, tree, scratch)
        check_executable(made, tree)
        check_zip(made, version)
        check_release_notes(made, version, date)
    except Failure as error:
        log(f"FAILED: {error}")
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
