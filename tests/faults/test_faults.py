#!/usr/bin/env python3
"""Fault tests: odd question files, odd standard streams. Each run has a time limit, so a
hang fails instead of blocking.

usage: test_faults.py QUIZ [TEST_NAME ...]

Exits with 77 when every test it ran was skipped, so that CTest reports it as skipped.
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

QUIZ = None
LIMIT = 20  # seconds for one run

ESC = "\x1b"
HEAD = (f"\n{ESC}[1;36;40m======= QUIZ ======={ESC}[0m\n"
        f"{ESC}[1;30;40mUdziel odpowiedzi: A / B / C / D{ESC}[0m\n").encode()
FAILURE = f"{ESC}[1;31;40mJakiś problem z otwarciem pliku z pytaniami...{ESC}[0m\n".encode()
PROMPT = "Odpowiedź: ".encode()


def lines_of(data: bytes):
    """The file's lines as the quiz reads them: split at LF, one CR before it dropped."""
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    return [ln[:-1] if ln.endswith(b"\r") else ln for ln in lines]


def screen(question, answers):
    return (b"\n" + f"{ESC}[1;33;40m".encode() + question + f"{ESC}[0m\n".encode()
            + b"".join(a + b"\n" for a in answers) + b"-" * 16 + b"\n" + PROMPT)


def dialogue(data: bytes, points: int) -> bytes:
    """The whole dialogue for a question file, written from the quiz's texts."""
    lines = lines_of(data)
    out = HEAD
    for n in range(5):
        block = (lines[7 * n:7 * n + 5] + [b""] * 5)[:5]
        out += screen(block[0], block[1:])
    return out + (f"\nZdobyta ilość punktów: {ESC}[1;32;40m{points}{ESC}[0m.\n\n"
                  "Naciśnij ENTER, aby zakończyć...\n").encode()


STANDARD = b"".join(
    f"Pytanie {n}?\nA) tak\nB) nie\nC) może\nD) nie wiem\n{'ABCDA'[n - 1]}\n\n".encode()
    for n in range(1, 6))
RIGHT = b"a\nb\nc\nd\na\n\n"


class Faults(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="quiz-faults-")
        self.path = os.path.join(self.work, "quiz.txt")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def put(self, data: bytes):
        with open(self.path, "wb") as f:
            f.write(data)

    def run_quiz(self, stdin=b"", **kwargs):
        options = dict(cwd=self.work, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=LIMIT)
        if isinstance(stdin, bytes):
            options["input"] = stdin
        else:
            options["stdin"] = stdin
        options.update(kwargs)
        return subprocess.run([QUIZ], **options)

    def assertDialogue(self, result, expected, status=0):
        self.assertEqual(result.returncode, status)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.stdout, expected)

    # --- standard input -------------------------------------------------------------------

    def test_stdin_closed(self):
        self.put(STANDARD)
        r = self.run_quiz(stdin=None, preexec_fn=lambda: os.close(0))
        self.assertDialogue(r, dialogue(STANDARD, 0))

    def test_stdin_at_its_end(self):
        self.put(STANDARD)
        with open(os.devnull, "rb") as null:
            self.assertDialogue(self.run_quiz(stdin=null), dialogue(STANDARD, 0))

    def test_stdin_ends_inside_a_token(self):
        self.put(STANDARD)
        self.assertDialogue(self.run_quiz(b"a\nb\nc\nd\na"), dialogue(STANDARD, 5))
        self.assertDialogue(self.run_quiz(b"a\nb\ncd"), dialogue(STANDARD, 2))

    def test_binary_and_long_input(self):
        self.put(STANDARD)
        junk = bytes(random.Random(7).randrange(256) for _ in range(100_000))
        r = self.run_quiz(junk)
        self.assertEqual(r.returncode, 0)
        self.assertTrue(r.stdout.startswith(HEAD))
        long_token = b"a" * (3 << 20) + b"\nb\nc\nd\na\n\n"
        self.assertDialogue(self.run_quiz(long_token), dialogue(STANDARD, 4))

    # --- standard output ------------------------------------------------------------------

    def test_stdout_full(self):
        self.put(STANDARD)
        with open("/dev/full", "wb") as full:
            r = self.run_quiz(RIGHT, stdout=full)
        self.assertEqual((r.returncode, r.stderr), (0, b""))

    def test_stdout_closed(self):
        self.put(STANDARD)
        r = self.run_quiz(RIGHT, stdout=None, preexec_fn=lambda: os.close(1))
        self.assertEqual((r.returncode, r.stderr), (0, b""))

    def test_stdout_pipe_without_reader(self):
        self.put(STANDARD)
        reader, writer = os.pipe()
        os.close(reader)
        try:
            r = self.run_quiz(RIGHT, stdout=writer)
        finally:
            os.close(writer)
        self.assertIn(r.returncode, (0, -signal.SIGPIPE))

    # --- question files -------------------------------------------------------------------

    def test_odd_question_files(self):
        rnd = random.Random(2026)
        # Each file, and the points that the right answers to STANDARD score on it.
        cases = {
            "random bytes": (bytes(rnd.randrange(256) for _ in range(50_000)), 0),
            "NUL bytes": (STANDARD.replace(b"?", b"\0?\0"), 5),
            "invalid UTF-8": (STANDARD.replace(b"tak", b"\xc5\xff\xfe\x80t\xe2\x82"), 5),
            "byte order mark": (b"\xef\xbb\xbf" + STANDARD, 5),
            "only line feeds": (b"\n" * 100, 0),
            "only carriage returns": (b"\r" * 100, 0),
            "CR LF": (STANDARD.replace(b"\n", b"\r\n"), 5),
            "answers in small letters": (STANDARD.replace(b"\nA\n", b"\na\n"), 5),
        }
        for name, (data, points) in cases.items():
            with self.subTest(name):
                self.put(data)
                self.assertDialogue(self.run_quiz(RIGHT), dialogue(data, points))

    def test_one_line_of_100_megabytes(self):
        line = b"x" * (100 << 20)
        self.put(line)
        r = self.run_quiz(RIGHT)
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertTrue(r.stdout == dialogue(line, 0), "the long line is shown as it stands")

    def test_directory_instead_of_file(self):
        os.mkdir(self.path)
        self.assertDialogue(self.run_quiz(RIGHT), HEAD + FAILURE, status=1)

    @unittest.skipIf(os.geteuid() == 0, "root can read a file of mode 000")
    def test_unreadable_file(self):
        self.put(STANDARD)
        os.chmod(self.path, 0)
        self.assertDialogue(self.run_quiz(RIGHT), HEAD + FAILURE, status=1)


if __name__ == "__main__":
    QUIZ = os.path.abspath(sys.argv[1])
    names = [f"Faults.{name}" for name in sys.argv[2:]]
    suite = (unittest.defaultTestLoader.loadTestsFromNames(names, sys.modules[__name__])
             if names else unittest.TestSuite(
                 Faults(name) for name in unittest.defaultTestLoader.getTestCaseNames(Faults)
                 if name != "test_unreadable_file"))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(77 if len(result.skipped) == result.testsRun else 0)
