#!/usr/bin/env python3
"""Install and package checks, run against a finished build folder.

usage: test_install.py install BUILD_DIR CMAKE   install into a temporary DESTDIR and play
                                                 the installed quiz on its installed sample
       test_install.py deb BUILD_DIR CPACK       build the .deb; check its files and fields
       test_install.py man MAN_PAGE GROFF        render the man page; any groff warning fails
       test_install.py zip BUILD_DIR CPACK       (Windows build) build the .zip; check that it
                                                 holds quiz.exe, quiz.txt and the README
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

SCORE = "Zdobyta ilość punktów: \x1b[1;32;40m5\x1b[0m.\n".encode()
RIGHT_ANSWERS = b"b\nc\nd\na\nb\n\n"  # the sample file's correct answers, then ENTER
FILES = ["usr/bin/quiz", "usr/share/doc/quiz/README.md", "usr/share/doc/quiz/LICENSE",
         "usr/share/doc/quiz/NEWS", "usr/share/doc/quiz/examples/quiz.txt",
         "usr/share/man/man1/quiz.1"]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check_install(build, cmake):
    with tempfile.TemporaryDirectory(prefix="quiz-install-") as tmp:
        dest = os.path.join(tmp, "dest")
        subprocess.run([cmake, "--install", build, "--prefix", "/usr"], check=True,
                       env=dict(os.environ, DESTDIR=dest), stdout=subprocess.DEVNULL)
        for name in FILES:
            if not os.path.isfile(os.path.join(dest, name)):
                fail(f"{name} is not installed")
        if not os.access(os.path.join(dest, "usr/bin/quiz"), os.X_OK):
            fail("usr/bin/quiz is not executable")
        play = os.path.join(tmp, "play")
        shutil.copytree(os.path.join(dest, "usr/share/doc/quiz/examples"), play)
        run = subprocess.run([os.path.join(dest, "usr/bin/quiz")], cwd=play,
                             input=RIGHT_ANSWERS, capture_output=True, timeout=30)
        if run.returncode != 0 or SCORE not in run.stdout:
            fail(f"installed quiz: status {run.returncode}, output {run.stdout[-300:]!r}")
    print("installed files present; the installed quiz scores 5 on its sample")


def make_package(build, cpack, generator, suffix, tmp):
    """Runs cpack for one generator into `tmp`; returns the file name of the one package."""
    subprocess.run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-G", generator, "-B", tmp], check=True, stdout=subprocess.DEVNULL)
    made = [f for f in os.listdir(tmp) if f.endswith(suffix)]
    if len(made) != 1:
        fail(f"expected one {suffix}, found {made}")
    return made[0]


def check_deb(build, cpack):
    with tempfile.TemporaryDirectory(prefix="quiz-deb-") as tmp:
        name_of_deb = make_package(build, cpack, "DEB", ".deb", tmp)
        deb = os.path.join(tmp, name_of_deb)
        listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True,
                                 text=True).stdout
        paths = {line.split()[-1].removeprefix("./") for line in listing.splitlines()}
        for name in FILES:
            if name not in paths:
                fail(f"{name} missing from the .deb:\n{listing}")

        def field(name):
            return subprocess.run(["dpkg-deb", "-f", deb, name], check=True,
                                  capture_output=True, text=True).stdout.strip()

        arch = subprocess.run(["dpkg", "--print-architecture"], check=True,
                              capture_output=True, text=True).stdout.strip()
        expected = {"Package": "quiz", "Section": "games", "Architecture": arch}
        for name, value in expected.items():
            if field(name) != value:
                fail(f"{name}: {field(name)!r}, expected {value!r}")
        for name in ("Version", "Maintainer", "Description"):
            if not field(name):
                fail(f"{name} is empty")
        version = open(os.path.join(build, "CPackConfig.cmake")).read()
        if f'set(CPACK_PACKAGE_VERSION "{field("Version")}")' not in version:
            fail(f"Version {field('Version')!r} is not the project's version")
        binary = os.path.join(tmp, "_CPack_Packages")
        quiz = next(os.path.join(d, "quiz") for d, _, files in os.walk(binary)
                    if "quiz" in files and d.endswith("bin"))
        static = subprocess.run(["ldd", quiz], capture_output=True).returncode != 0
        depends = field("Depends")
        if static and depends:
            fail(f"a static quiz needs nothing, yet Depends: {depends}")
        if not static and "libc6" not in depends:
            fail(f"a dynamic quiz needs libc6 at least, yet Depends: {depends!r}")
        print(f"{name_of_deb}: files and fields as expected ({'static' if static else depends})")


def check_man(page, groff):
    run = subprocess.run([groff, "-ww", "-man", "-Tutf8", "-z", page], capture_output=True)
    if run.returncode != 0 or run.stderr:
        fail(f"groff: {run.stderr.decode(errors='replace')}")
    # Plain text: no bold or underline by overstriking.
    plain = subprocess.run([groff, "-man", "-Tutf8", "-P-cbou", page], capture_output=True,
                           check=True).stdout
    for needed in ("Odpowiedź", "Zdobyta ilość punktów", "Jakiś problem z otwarciem pliku"):
        if needed.encode() not in plain:
            fail(f"the rendered page lacks {needed!r}")
    print("man page renders without warnings")


def check_zip(build, cpack):
    with tempfile.TemporaryDirectory(prefix="quiz-zip-") as tmp:
        name_of_zip = make_package(build, cpack, "ZIP", ".zip", tmp)
        names = zipfile.ZipFile(os.path.join(tmp, name_of_zip)).namelist()
        top = name_of_zip.removesuffix(".zip")
        for name in ("quiz.exe", "quiz.txt", "README.md"):
            if f"{top}/{name}" not in names:
                fail(f"{name} missing from {name_of_zip}: {names}")
        with zipfile.ZipFile(os.path.join(tmp, name_of_zip)) as archive:
            sample = archive.read(f"{top}/quiz.txt")
        if sample != open(os.path.join(os.path.dirname(__file__), "../../examples/quiz.txt"),
                          "rb").read():
            fail("quiz.txt in the .zip is not the sample question file")
        print(f"{name_of_zip}: {', '.join(sorted(n.removeprefix(top + '/') for n in names))}")


if __name__ == "__main__":
    what, target, tool = sys.argv[1:4]
    checks = {"install": check_install, "deb": check_deb, "man": check_man, "zip": check_zip}
    checks[what](target, tool)
