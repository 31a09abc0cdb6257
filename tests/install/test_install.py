#!/usr/bin/env python3
"""Install and package checks, run against a finished build folder.

usage: test_install.py install BUILD_DIR CMAKE     install into a temporary DESTDIR; play the
                                                   installed quiz and check the installed
                                                   sample with the installed quiz-check
       test_install.py man BUILD_DIR GROFF         render the manual pages; any groff warning
                                                   fails
       test_install.py deb-build SOURCE_DIR BUILD_DIR CMAKE CPACK
                                                   make the .deb as the deb workflow preset
                                                   does, in BUILD_DIR
       test_install.py deb BUILD_DIR               check that .deb's files and fields, and
                                                   play the quiz it holds
       test_install.py lintian BUILD_DIR LINTIAN   any lintian tag on that .deb fails
       test_install.py zip BUILD_DIR CPACK         (Windows build) build the .zip; check that
                                                   it holds both programs, quiz.txt, the README,
                                                   and that each program carries its manifest
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

import quiztest

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "..", "examples", "quiz.txt")
RIGHT_ANSWERS = b"b\nc\nd\na\nb\n\n"  # the sample file's correct answers, then ENTER
PAGES = ["quiz", "quiz-check"]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def cache_value(build, name):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    fail(f"{name} is not in the build's cache")


def play(root, bin_dir, doc_dir):
    """Plays the quiz installed under `root` on its sample file, and has quiz-check check it."""
    examples = os.path.join(root, doc_dir.lstrip("/"), "examples")
    with quiztest.workdir("quiz-play-") as play_dir:
        shutil.copy(os.path.join(examples, "quiz.txt"), play_dir)
        run = subprocess.run([os.path.join(root, bin_dir.lstrip("/"), "quiz")], cwd=play_dir,
                             input=RIGHT_ANSWERS, capture_output=True, timeout=30)
        if run.returncode != 0 or quiztest.score(5) not in run.stdout or run.stderr:
            fail(f"installed quiz: status {run.returncode}, output {run.stdout[-300:]!r}, "
                 f"errors {run.stderr!r}")
        check = subprocess.run([os.path.join(root, bin_dir.lstrip("/"), "quiz-check")],
                               cwd=play_dir, capture_output=True, timeout=30)
        if (check.returncode, check.stdout, check.stderr) != (0, b"", b""):
            fail(f"installed quiz-check on the sample: status {check.returncode}, "
                 f"{check.stdout + check.stderr!r}")


def check_install(build, cmake):
    prefix = cache_value(build, "CMAKE_INSTALL_PREFIX")
    with tempfile.TemporaryDirectory(prefix="quiz-install-") as dest:
        subprocess.run([cmake, "--install", build], check=True,
                       env=dict(os.environ, DESTDIR=dest), stdout=subprocess.DEVNULL)
        root = os.path.join(dest, prefix.lstrip("/"))
        doc = "share/doc/quiz"
        files = ["bin/quiz", "bin/quiz-check", f"{doc}/README.md", f"{doc}/LICENSE",
                 f"{doc}/NEWS", f"{doc}/examples/quiz.txt"]
        files += [f"share/man/{lang}man1/{page}.1" for page in PAGES for lang in ("", "pl/")]
        for name in files:
            if not os.path.isfile(os.path.join(root, name)):
                fail(f"{name} is not installed under {prefix}")
        for program in ("bin/quiz", "bin/quiz-check"):
            if not os.access(os.path.join(root, program), os.X_OK):
                fail(f"{program} is not executable")
        # The pages name the installed folder of the sample questions.
        for page in PAGES:
            for lang in ("", "pl/"):
                text = open(os.path.join(root, f"share/man/{lang}man1/{page}.1"),
                            encoding="utf-8").read()
                named = f"{prefix.rstrip('/')}/{doc}/examples"
                if named not in text:
                    fail(f"{lang}{page}.1 does not name {named}")
        play(dest, os.path.join(prefix, "bin"), os.path.join(prefix, doc))
    print(f"installed under {prefix}: files present, the quiz scores 5 on its sample, "
          "quiz-check finds nothing in it")


def check_man(build, groff):
    # What each rendered page must say, in English and in Polish.
    needed = {
        "quiz": ["Odpowiedź", "Zdobyta ilość punktów", "Jakiś problem z otwarciem pliku",
                 "quiz-check(1)"],
        "quiz-check": ["błąd", "ostrzeżenie", "--lista", "--popraw", "EXIT STATUS", "quiz(1)"],
        "pl/quiz": ["NAZWA", "Odpowiedź", "Zdobyta ilość punktów", "KOD WYJŚCIA",
                    "Jakiś problem z otwarciem pliku", "ZOBACZ TAKŻE", "quiz-check(1)"],
        "pl/quiz-check": ["NAZWA", "błąd", "ostrzeżenie", "--lista", "--popraw", "PLIK.bak",
                          "poprawiono", "KOD WYJŚCIA", "quiz(1)"],
    }
    for page, texts in needed.items():
        path = os.path.join(build, "man", f"{page}.1")
        run = subprocess.run([groff, "-ww", "-man", "-Tutf8", "-z", path], capture_output=True)
        if run.returncode != 0 or run.stderr:
            fail(f"groff on {page}.1: {run.stderr.decode(errors='replace')}")
        # Plain text: no bold or underline by overstriking.
        plain = subprocess.run([groff, "-man", "-Tutf8", "-P-cbou", path], capture_output=True,
                               check=True).stdout.decode()
        for text in texts:
            if text not in plain:
                fail(f"the rendered {page}.1 lacks {text!r}")
    print("manual pages, English and Polish, render without warnings")


def the_deb(build):
    packages = os.path.join(build, "package")
    debs = [f for f in os.listdir(packages) if f.endswith(".deb")] if os.path.isdir(packages) else []
    if len(debs) != 1:
        fail(f"expected one .deb in {packages}, found {debs}")
    return os.path.join(packages, debs[0])


def make_deb(source, build, cmake, cpack):
    shutil.rmtree(build, ignore_errors=True)
    # What `cmake --workflow --preset deb` does, in a folder of this build's own.
    subprocess.run([cmake, "-S", source, "-B", build, "--preset", "deb"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([cmake, "--build", build, "--parallel", "2"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-B", os.path.join(build, "package")], check=True, stdout=subprocess.DEVNULL)
    print("made", os.path.basename(the_deb(build)))


def check_deb(build):
    deb = the_deb(build)

    def field(name):
        return subprocess.run(["dpkg-deb", "-f", deb, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True,
                             text=True).stdout
    paths = {line.split()[-1].removeprefix("./") for line in listing.splitlines()}
    doc = "usr/share/doc/quiz"
    files = ["usr/bin/quiz", "usr/bin/quiz-check", f"{doc}/README.md", f"{doc}/copyright",
             f"{doc}/changelog.gz", f"{doc}/examples/quiz.txt"]
    files += [f"usr/share/man/{lang}man1/{page}.1.gz" for page in PAGES for lang in ("", "pl/")]
    for name in files:
        if name not in paths:
            fail(f"{name} missing from the .deb:\n{listing}")

    arch = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                          text=True).stdout.strip()
    expected = {"Package": "quiz", "Section": "education", "Architecture": arch,
                "Version": cache_value(build, "CMAKE_PROJECT_VERSION")}
    for name, value in expected.items():
        if field(name) != value:
            fail(f"{name}: {field(name)!r}, expected {value!r}")
    if not re.fullmatch(r".+ <[^@ ]+@[^@ ]+>", field("Maintainer")):
        fail(f"Maintainer: {field('Maintainer')!r}")
    # Linked with the shared runtime, and depending on what it links.
    depends = field("Depends")
    for library in ("libc6", "libstdc++6"):
        if library not in depends:
            fail(f"Depends lacks {library}: {depends!r}")

    with tempfile.TemporaryDirectory(prefix="quiz-deb-") as root:
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        for program in ("quiz", "quiz-check"):
            ldd = subprocess.run(["ldd", os.path.join(root, "usr/bin", program)],
                                 capture_output=True, text=True)
            if ldd.returncode != 0 or "libstdc++" not in ldd.stdout:
                fail(f"{program} in the .deb is not linked with the shared runtime: {ldd.stdout}")
        play(root, "/usr/bin", "/" + doc)
    print(f"{os.path.basename(deb)}: files and fields as expected (Depends: {depends})")


def check_lintian(build, lintian):
    deb = the_deb(build)
    run = subprocess.run([lintian, "--display-info", "--pedantic", deb], capture_output=True,
                         text=True)
    if run.stdout.strip() or run.returncode != 0:
        fail(f"lintian (status {run.returncode}):\n{run.stdout}{run.stderr}")
    print(f"lintian: no tags on {os.path.basename(deb)}")


def manifest_of(program):
    """The application manifest of a Windows program: the resource of type 24 (RT_MANIFEST),
    name 1, that Windows reads when it starts the program; None where there is none."""
    def u16(at):
        return struct.unpack_from("<H", program, at)[0]

    def u32(at):
        return struct.unpack_from("<I", program, at)[0]

    header = u32(0x3C)
    if program[header:header + 4] != b"PE\0\0":
        fail("not a Windows program")
    sections, optional_size = u16(header + 6), u16(header + 20)
    optional = header + 24
    directories = optional + (112 if u16(optional) == 0x20B else 96)
    resources_rva = u32(directories + 2 * 8)
    table = optional + optional_size

    def offset(rva):
        for n in range(sections):
            entry = table + 40 * n
            start, size, raw = u32(entry + 12), u32(entry + 16), u32(entry + 20)
            if start <= rva < start + size:
                return raw + rva - start
        fail(f"address {rva:#x} is in no section")

    base = offset(resources_rva)

    def entry(directory, wanted):
        count = u16(directory + 12) + u16(directory + 14)
        for n in range(count):
            name, target = u32(directory + 16 + 8 * n), u32(directory + 20 + 8 * n)
            if wanted is None or name == wanted:
                return target
        return None

    if not resources_rva or (kind := entry(base, 24)) is None or not kind & 0x80000000:
        return None
    if (named := entry(base + (kind & 0x7FFFFFFF), 1)) is None or not named & 0x80000000:
        return None
    language = entry(base + (named & 0x7FFFFFFF), None)
    data = base + language
    return program[offset(u32(data)):offset(u32(data)) + u32(data + 4)].decode("utf-8")


def check_manifest(name, program):
    manifest = manifest_of(program)
    if manifest is None:
        fail(f"{name} carries no application manifest")
    # Paths of more than 260 characters where Windows allows them, and no elevation asked.
    for wanted in ("<ws2:longPathAware>true</ws2:longPathAware>",
                   '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'):
        if wanted not in manifest:
            fail(f"{name}'s manifest lacks {wanted}")


def check_zip(build, cpack):
    with tempfile.TemporaryDirectory(prefix="quiz-zip-") as tmp:
        subprocess.run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"),
                        "-G", "ZIP", "-B", tmp], check=True, stdout=subprocess.DEVNULL)
        made = [f for f in os.listdir(tmp) if f.endswith(".zip")]
        if len(made) != 1:
            fail(f"expected one .zip, found {made}")
        name_of_zip = made[0]
        with zipfile.ZipFile(os.path.join(tmp, name_of_zip)) as archive:
            names = archive.namelist()
            top = name_of_zip.removesuffix(".zip")
            for name in ("quiz.exe", "quiz-check.exe", "quiz.txt", "README.md"):
                if f"{top}/{name}" not in names:
                    fail(f"{name} missing from {name_of_zip}: {names}")
            sample = archive.read(f"{top}/quiz.txt")
            for name in ("quiz.exe", "quiz-check.exe"):
                check_manifest(name, archive.read(f"{top}/{name}"))
        if sample != open(SAMPLE, "rb").read():
            fail("quiz.txt in the .zip is not the sample question file")
        print(f"{name_of_zip}: {', '.join(sorted(n.removeprefix(top + '/') for n in names))}")


if __name__ == "__main__":
    checks = {"install": check_install, "man": check_man, "deb-build": make_deb,
              "deb": check_deb, "lintian": check_lintian, "zip": check_zip}
    checks[sys.argv[1]](*sys.argv[2:])
