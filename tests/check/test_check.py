#!/usr/bin/env python3
"""quiz-check as a program: its options, its standard streams, files it cannot read, odd
bytes, and the sample question file. What it reports for each slip is in cases/.

usage: test_check.py SAMPLE_QUIZ_TXT   (quiz-check from the environment: tests/lib/quiztest.py)
"""
import os
import random
import re
import resource
import subprocess
import sys
import unittest

import quiztest

SAMPLE = None
LIMIT = 60  # seconds for one run
EMPTY_ERROR = "quiz.txt:1: błąd: plik jest pusty".encode()


def more_help(program="quiz-check"):
    return f"Więcej informacji: „{program} --help”.\n".encode()


class Program(quiztest.InWorkdir):
    def check(self, *args, **options):
        return quiztest.run("QUIZ_CHECK", args, cwd=self.work, timeout=LIMIT, **options)

    def assertResult(self, result, status, stdout=b"", stderr=b""):
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (status, stdout, stderr))

    # --- the sample and the default file -------------------------------------------------

    def test_sample_gives_nothing(self):
        self.assertResult(self.check(SAMPLE), 0)
        with open(SAMPLE, "rb") as sample:
            self.put(sample.read())
        self.assertResult(self.check(), 0)

    def test_missing_default_file(self):
        self.assertResult(self.check(), 2, stderr=b"quiz-check: quiz.txt: nie ma takiego pliku\n")

    def test_directory(self):
        os.mkdir(self.path)
        self.assertResult(self.check(), 2, stderr="quiz-check: quiz.txt: to folder, a nie plik\n"
                          .encode())

    # Root reads a file of mode 000: quiz-check then runs as a user who cannot.
    @unittest.skipIf(quiztest.wrapped() and os.geteuid() == 0, "wine's prefix is root's")
    @quiztest.skip_unless_unprivileged
    def test_unreadable_file(self):
        self.put(b"x\n")
        os.chmod(self.path, 0)
        os.chmod(self.work, 0o755)
        self.assertResult(self.check(as_user=True), 2,
                          stderr="quiz-check: quiz.txt: brak uprawnień do odczytu\n".encode())

    # --- options --------------------------------------------------------------------------

    def test_help_and_version(self):
        for option in ("--help", "--he", "--h", "--pomoc", "--pom", "-h", "-lh"):
            with self.subTest(option):
                r = self.check(option, "nieistniejący.txt")
                self.assertEqual((r.returncode, r.stderr), (0, b""))
                self.assertTrue(r.stdout.startswith(
                    "Użycie: quiz-check [OPCJA]... [PLIK]...\n".encode()), r.stdout)
                self.assertIn(b"-l, --lista", r.stdout)
                # Within an 80-column terminal, so that no line breaks in a word.
                for line in r.stdout.decode().splitlines():
                    self.assertLessEqual(len(line), 80, line)
        for option in ("--version", "--v"):
            with self.subTest(option):
                r = self.check(option)
                self.assertEqual((r.returncode, r.stderr), (0, b""))
                self.assertRegex(r.stdout.decode().splitlines()[0],
                                 r"^quiz-check \(quiz\) \d+\.\d+\.\d+$")

    def test_wrong_options(self):
        cases = {
            ("--foo",): "nieznana opcja „--foo”",
            ("-x",): "nieznana opcja „-x”",
            ("-lx",): "nieznana opcja „-x”",
            ("--lista=1",): "opcja „--lista” nie przyjmuje argumentu",
            ("--help=tak",): "opcja „--help” nie przyjmuje argumentu",
            # An abbreviation that fits two options is refused.
            ("--p",): "niejednoznaczna opcja „--p”",
            ("--c",): "niejednoznaczna opcja „--c”",
            ("--color=czasem",): "opcja „--color” przyjmuje auto, always albo never, a nie "
                                 "„czasem”",
            ("--format=xml",): "opcja „--format” przyjmuje json albo text, a nie „xml”",
            ("--format=json", "--popraw"): "opcji „--format=json” nie da się połączyć z "
                                           "--popraw, --na-probe, --diff ani --lista",
            ("quiz.txt", "--bzdura"): "nieznana opcja „--bzdura”",
        }
        self.put(b"")
        for args, message in cases.items():
            with self.subTest(args):
                self.assertResult(self.check(*args), 2,
                                  stderr=f"quiz-check: {message}\n".encode() + more_help())

    def test_list_option_spellings(self):
        self.put(b"")
        expected = self.check("-l").stdout
        self.assertIn("quiz.txt: pytanie 1 (linie 1–6: w pliku ich nie ma)".encode(), expected)
        for option in ("--lista", "--li", "--list", "-ll"):
            with self.subTest(option):
                self.assertResult(self.check(option), 1, stdout=expected)

    def test_errors_only_and_colours(self):
        # An error (a separator forgotten) and a warning (a byte-order mark).
        with open(SAMPLE, "rb") as sample:
            lines = sample.read().split(b"\n")
        self.put(b"\xef\xbb\xbf" + b"\n".join(lines[:13] + lines[14:]))
        plain = self.check()
        self.assertEqual(plain.returncode, 1)
        self.assertIn("quiz.txt:1: ostrzeżenie: ".encode(), plain.stdout)
        errors = b"".join(line for line in plain.stdout.splitlines(keepends=True)
                          if not line.startswith(b"quiz.txt:1: "))
        self.assertIn("quiz.txt:14: błąd: ".encode(), errors)
        for option in ("-q", "--cicho", "--ci"):
            with self.subTest(option):
                self.assertResult(self.check(option), 1, stdout=errors)
        r = self.check("-lq")
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stdout.endswith(errors), r.stdout)
        self.assertNotIn("ostrzeżenie".encode(), r.stdout)
        # Colours as asked, also into a pipe; never when told so, nor by default into a pipe.
        red = "\033[1;31mbłąd:\033[0m".encode()
        for option in ("--color=always", "--color", "--col=always"):
            with self.subTest(option):
                r = self.check(option)
                self.assertEqual(r.returncode, 1)
                self.assertIn(red, r.stdout)
        for option in ("--color=never", "--color=auto"):
            with self.subTest(option):
                self.assertResult(self.check(option), 1, stdout=plain.stdout)

    def test_findings_as_json(self):
        # For editors and scripts: a JSON object a line, with what the plain check says.
        import json
        with open(SAMPLE, "rb") as sample:
            lines = sample.read().split(b"\n")
        # A question whose words the messages quote holds what JSON must escape.
        question = '**Stolica** "PL" \\ to:'.encode()
        damaged = b"\xef\xbb\xbf" + b"\n".join(lines[:5] + [b"B)", lines[6], question] +
                                               lines[8:13] + lines[14:])
        name = "pytania 1.txt"
        self.put(damaged, name=name)
        plain = self.check(name)
        r = self.check("--format=json", name)
        self.assertEqual((r.returncode, r.stderr), (plain.returncode, b""))
        found = [json.loads(line) for line in r.stdout.decode().splitlines()]
        shown = name
        expected_lines = []
        for f in found:
            self.assertEqual(sorted(f), ["edits", "file", "hint", "line", "message", "note",
                                         "popraw", "severity"])
            self.assertEqual(f["file"], shown)
            kind = {"error": "błąd", "warning": "ostrzeżenie"}[f["severity"]]
            expected_lines.append(f"{shown}:{f['line']}: {kind}: {f['message']}" +
                                  (f"; wskazówka: {f['hint']}" if f["hint"] else ""))
            expected_lines.append(f"{shown}:{f['line']}: uwaga: {f['note']}")
        self.assertEqual(plain.stdout.decode().splitlines(), expected_lines)
        self.assertEqual([(f["line"], f["severity"], f["edits"], f["popraw"]) for f in found], [
            (1, "warning", [{"line": 1, "edit": "write-anew",
                             "what": "usunie niewidoczny znak z początku pliku (tzw. BOM)"}],
             True),
            (6, "error", [{"line": 6, "edit": "leave-letter", "letter": "B"}], True),
            (8, "warning", [], False),
            (14, "error", [{"line": 14, "edit": "insert-empty-line"}], True)])
        self.assertIn('„**Stolica** "PL" \\ to:”', found[2]["message"])
        # Errors only, with -q; a sound file gives nothing.
        r = self.check("--format=json", "-q", name)
        self.assertEqual([json.loads(line)["line"] for line in r.stdout.decode().splitlines()],
                         [6, 14])
        self.put(b"\n".join(lines))
        self.assertResult(self.check("--format=json"), 0)

    def test_editors_read_the_lines_as_the_readme_says(self):
        # The README's problem matcher for VS Code and regexp for Emacs, on real output: each
        # line found, its file and line, of the kind it says.
        import json
        readme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                              "README.md")
        with open(readme, encoding="utf-8") as f:
            text = f.read()

        def block(marker):
            start = text.index(marker)
            start = text.index("\n", text.index("```", start)) + 1
            return text[start:text.index("\n```", start)]

        matchers = json.loads(block("<!-- vscode problem matcher -->"))["tasks"][0]
        elisp = re.search(r'\(quiz-check "((?:[^"\\]|\\.)*)"', block("<!-- emacs regexp -->"))
        # FILE, LINE, COLUMN, then (WARNING . INFO): the groups that tell its kind.
        kinds = re.search(r'"\s*(\d+) (\d+) nil \((\d+) \. (\d+)\)',
                          block("<!-- emacs regexp -->"))
        group_of = [int(g) for g in kinds.groups()]
        emacs = elisp.group(1).encode().decode("unicode_escape").encode("latin-1").decode()
        for elisp_syntax, python in (("\\(?:", "(?:"), ("\\(", "("), ("\\)", ")"), ("\\|", "|")):
            emacs = emacs.replace(elisp_syntax, python)
        self.assertIn("--color=never", matchers["command"])
        with open(SAMPLE, "rb") as sample:
            lines = sample.read().split(b"\n")
        self.put(b"\xef\xbb\xbf" + b"\n".join(lines[:13] + lines[14:]), name="pytania 1.txt")
        r = self.check("--color=never", "pytania 1.txt")
        output = r.stdout.decode().splitlines()
        self.assertEqual(len(output), 4)
        severities = {"błąd": "error", "ostrzeżenie": "warning", "uwaga": "info"}
        for line in output:
            with self.subTest(line):
                kind = line.split(": ")[1]
                found = [(m["severity"], re.match(m["pattern"]["regexp"], line))
                         for m in matchers["problemMatcher"]]
                found = [(severity, m) for severity, m in found if m]
                self.assertEqual(len(found), 1)
                severity, m = found[0]
                self.assertEqual(severity, severities[kind])
                self.assertEqual(m.group(1), "pytania 1.txt")
                self.assertTrue(m.group(3))
                m = re.match(emacs, line)
                self.assertIsNotNone(m)
                self.assertEqual((m.group(group_of[0]), m.group(group_of[1])),
                                 ("pytania 1.txt", line.split(":")[1]))
                emacs_type = ("warning" if m.group(group_of[2]) else
                              "info" if m.group(group_of[3]) else "error")
                self.assertEqual(emacs_type, severities[kind])

    def test_list_shows_the_answer_as_the_quiz_compares_it(self):
        with open(SAMPLE, "rb") as sample:
            lines = sample.read().split(b"\n")
        lines[5] = b" \tb \r"
        self.put(b"\n".join(lines))
        r = self.check("-l")
        self.assertEqual(r.returncode, 0)
        self.assertIn("\n    poprawna odpowiedź: B\n\nquiz.txt: pytanie 2".encode(), r.stdout)

    def test_list_ends_a_colour_of_the_file_with_its_line(self):
        # As the quiz shows it: an author's colour passes, and ends with its line, so that it
        # does not colour the listing after it.
        with open(SAMPLE, "rb") as sample:
            lines = sample.read().split(b"\n")
        lines[2] = lines[2] + b" \033[31mczerwone"
        self.put(b"\n".join(lines))
        r = self.check("-l")
        self.assertIn(b"\n    " + lines[2] + b"\033[0m\n    " + lines[3] + b"\n", r.stdout)

    def test_several_files_highest_status_wins(self):
        with open(SAMPLE, "rb") as sample:
            self.put(sample.read(), name="dobry.txt")
        self.put(b"", name="zly.txt")
        missing = "quiz-check: brak.txt: nie ma takiego pliku\n".encode()
        cases = [
            (("brak.txt", "dobry.txt", "dobry.txt"), 2),
            (("dobry.txt", "brak.txt", "dobry.txt"), 2),
            (("dobry.txt", "dobry.txt", "brak.txt"), 2),
            (("zly.txt", "brak.txt"), 2),
            (("brak.txt", "zly.txt"), 2),
            (("zly.txt", "dobry.txt"), 1),
            (("dobry.txt", "zly.txt", "dobry.txt"), 1),
            (("dobry.txt", "dobry.txt", "zly.txt"), 1),
            (("dobry.txt", "dobry.txt"), 0),
        ]
        for files, status in cases:
            with self.subTest(files):
                r = self.check(*files)
                self.assertEqual(r.returncode, status)
                self.assertEqual(r.stderr, missing if "brak.txt" in files else b"")
                self.assertEqual(r.stdout.count("zly.txt:1: błąd: ".encode()),
                                 files.count("zly.txt"))

    def test_end_of_options_and_standard_input(self):
        self.put(b"", name="-l")
        r = self.check("--", "-l")
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stdout.startswith("-l:1: błąd: plik jest pusty".encode()), r.stdout)
        with open(SAMPLE, "rb") as sample:
            self.assertResult(self.check("-", input=sample.read()), 0)
        r = self.check("-", input=b"")
        self.assertTrue(r.stdout.startswith("-:1: błąd: plik jest pusty".encode()), r.stdout)

    # --- standard streams -----------------------------------------------------------------

    @unittest.skipIf(quiztest.wrapped(), "needs the program's own standard streams")
    def test_standard_input_closed(self):
        self.put(b"")
        r = self.check(stdin=None, preexec_fn=lambda: os.close(0))
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stdout.startswith(EMPTY_ERROR))
        r = self.check("-", stdin=None, preexec_fn=lambda: os.close(0))
        self.assertResult(r, 2, stderr="quiz-check: -: błąd odczytu\n".encode())

    @unittest.skipIf(quiztest.wrapped(), "needs the program's own standard streams")
    def test_output_lost(self):
        self.put(b"")
        lost = quiztest.write_error("quiz-check")
        with open("/dev/full", "wb") as full:
            self.assertResult(self.check(stdout=full), 2, stdout=None, stderr=lost)
        self.assertResult(self.check(stdout=None, preexec_fn=lambda: os.close(1)), 2,
                          stdout=None, stderr=lost)
        with open("/dev/full", "wb") as full:
            self.assertResult(self.check("--help", stdout=full), 2, stdout=None, stderr=lost)
        # A sound file writes nothing, so nothing is lost.
        with open(SAMPLE, "rb") as sample:
            self.put(sample.read())
        with open("/dev/full", "wb") as full:
            self.assertResult(self.check(stdout=full), 0, stdout=None)

    # --- odd bytes ------------------------------------------------------------------------

    def assertWellFormed(self, result, name="quiz.txt"):
        """Every line a message, FILE:LINE: błąd: … or FILE:LINE: ostrzeżenie: …, or the note
        of the message before it, FILE:LINE: uwaga: … at the same line."""
        self.assertIn(result.returncode, (0, 1))
        self.assertEqual(result.stderr, b"")
        message = re.compile(rf"^{re.escape(name)}:(\d+): (błąd|ostrzeżenie|uwaga): \S".encode())
        previous = None
        for line in result.stdout.splitlines():
            self.assertRegex(line, message)
            number, kind = message.match(line).groups()
            if kind == "uwaga".encode():
                self.assertEqual(number, previous, line)
                previous = None
            else:
                previous = number

    def test_odd_files(self):
        rnd = random.Random(9)
        files = {
            "random bytes": bytes(rnd.randrange(256) for _ in range(200_000)),
            "NUL bytes": b"\0" * 1000 + b"\n\0\n" * 50,
            "only line feeds": b"\n" * 100_000,
            "only carriage returns": b"\r" * 100_000,
            "one line of 30 MB": b"x" * (30 << 20),
            "long lines in the blocks": (b"y" * (3 << 20) + b"\n") * 40,
            "control characters": bytes(range(32)) * 200,
        }
        for name, data in files.items():
            with self.subTest(name):
                self.put(data)
                messages = self.check()
                self.assertWellFormed(messages)
                listed = self.check("-l")
                self.assertEqual((listed.returncode, listed.stderr),
                                 (messages.returncode, b""))
                self.assertTrue(listed.stdout.endswith(messages.stdout))

    @unittest.skipIf(quiztest.sanitized() or quiztest.wrapped(),
                     "needs the address space limited")
    def test_line_that_never_ends(self):
        # Its first line never ends: read with flat memory up to 1 GiB, then given up.
        os.symlink("/dev/zero", self.path)
        limit = 64 << 20
        r = self.check(preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
        self.assertResult(r, 2, stderr="quiz-check: quiz.txt: linia pytania jest dłuższa niż "
                          "1 GiB: takiej quiz-check nie sprawdzi\n".encode())


if __name__ == "__main__":
    SAMPLE = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
