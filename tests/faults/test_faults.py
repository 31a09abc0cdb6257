#!/usr/bin/env python3
"""Fault tests: odd question files, odd standard streams. Each run has a time limit, so a
hang fails instead of blocking.

usage: test_faults.py [TEST_NAME ...]   (the quiz from the environment: tests/lib/quiztest.py)

Exits with 77 when every test it ran was skipped, so that CTest reports it as skipped.
"""
import fcntl
import os
import random
import resource
import select
import signal
import struct
import subprocess
import sys
import termios
import threading
import unittest

import quiztest
from quiztest import FAILURE, HEAD, dialogue

LIMIT = 20  # seconds for one run

STANDARD = b"".join(
    f"Pytanie {n}?\nA) tak\nB) nie\nC) może\nD) nie wiem\n{'ABCDA'[n - 1]}\n\n".encode()
    for n in range(1, 6))
RIGHT = b"a\nb\nc\nd\na\n\n"


class Faults(quiztest.InWorkdir):
    def run_quiz(self, stdin=b"", **kwargs):
        if not isinstance(stdin, bytes):
            kwargs["stdin"] = stdin
            stdin = b""
        return quiztest.run("QUIZ", cwd=self.work, input=stdin, timeout=LIMIT, **kwargs)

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

    @unittest.skipIf(quiztest.wrapped() or quiztest.sanitized(), "limits of address space")
    def test_flat_memory_whatever_is_typed(self):
        # A word of 150 MB piped in, in a quiz allowed 32 MB: kept only as far as it can
        # matter, it scores nothing, and the next words answer the next questions.
        self.put(STANDARD)
        limit = 32 << 20
        proc = subprocess.Popen(
            quiztest.command("QUIZ"), cwd=self.work, stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))

        streams = {}
        readers = [threading.Thread(target=lambda s=stream: streams.update({s: s.read()}))
                   for stream in (proc.stdout, proc.stderr)]
        for reader in readers:
            reader.start()
        try:
            piece = b"a" * (1 << 20)
            for _ in range(150):
                proc.stdin.write(piece)
            proc.stdin.write(b" b\nc\nd\na\n\n")
            proc.stdin.close()
        except BrokenPipeError:
            pass
        status = proc.wait(timeout=LIMIT * 3)
        for reader in readers:
            reader.join()
        self.assertEqual((status, streams[proc.stderr]), (0, b""))
        self.assertEqual(quiztest.fold(streams[proc.stdout]), dialogue(STANDARD, 4))

    # --- standard output ------------------------------------------------------------------

    # A dialogue that cannot be written is a failed run, said on standard error; the run
    # itself goes on as before, reading the same input.
    def test_stdout_full(self):
        self.put(STANDARD)
        with open("/dev/full", "wb") as full:
            r = self.run_quiz(RIGHT, stdout=full)
        self.assertEqual((r.returncode, r.stderr), (1, quiztest.write_error("quiz")))

    def test_stdout_closed(self):
        self.put(STANDARD)
        r = self.run_quiz(RIGHT, stdout=None, preexec_fn=lambda: os.close(1))
        self.assertEqual((r.returncode, r.stderr), (1, quiztest.write_error("quiz")))

    def test_stdout_full_still_waits_for_the_closing_enter(self):
        # The questions are still asked and answered: after the five answers the quiz waits
        # for ENTER as always, although nothing it writes gets anywhere.
        self.put(STANDARD)
        reader, writer = os.pipe()
        with open("/dev/full", "wb") as full:
            proc = subprocess.Popen(quiztest.command("QUIZ"), cwd=self.work, stdin=reader,
                                    stdout=full, stderr=subprocess.PIPE)
        os.close(reader)
        try:
            os.write(writer, b"a\nb\nc\nd\na\n")
            with self.assertRaises(subprocess.TimeoutExpired):
                proc.wait(timeout=0.5)
            os.write(writer, b"\n")
            self.assertEqual(proc.wait(timeout=LIMIT), 1)
        finally:
            os.close(writer)
            proc.kill()
            proc.wait()
        self.assertEqual(proc.stderr.read(), quiztest.write_error("quiz"))
        proc.stderr.close()

    def test_file_missing_and_stdout_full(self):
        with open("/dev/full", "wb") as full:
            r = self.run_quiz(RIGHT, stdout=full)
        self.assertEqual((r.returncode, r.stderr), (1, quiztest.write_error("quiz")))

    def test_stdout_pipe_without_reader(self):
        self.put(STANDARD)
        reader, writer = os.pipe()
        os.close(reader)
        try:
            r = self.run_quiz(RIGHT, stdout=writer)
        finally:
            os.close(writer)
        self.assertEqual(r.returncode, -signal.SIGPIPE, "a broken pipe ends the quiz")
        self.assertEqual(r.stderr, b"")

    # --- memory ---------------------------------------------------------------------------

    @unittest.skipIf(quiztest.sanitized(), "the sanitizers' shadow memory needs no limit on "
                     "the address space")
    def test_line_longer_than_memory(self):
        # The first line of /dev/zero never ends.
        os.symlink("/dev/zero", self.path)
        limit = 256 << 20
        r = self.run_quiz(RIGHT, preexec_fn=lambda: resource.setrlimit(
            resource.RLIMIT_AS, (limit, limit)))
        self.assertEqual((r.returncode, r.stderr), (1, quiztest.OUT_OF_MEMORY))
        self.assertEqual(r.stdout, HEAD)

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

    # --- the question file read to its end ------------------------------------------------

    def fifo_run(self, data, loads, program="QUIZ", args=()):
        """Runs the program with quiz.txt a FIFO, filled anew for each of the `loads` times the
        file is opened; returns (the result, for each load whether the program read all that
        was written before it closed the file)."""
        seen = []

        def fifo(k):
            path = os.path.join(self.work, f"fifo{k}")
            os.mkfifo(path)
            os.replace(path, self.path)

        def writer():
            for k in range(loads):
                fd = os.open(self.path, os.O_WRONLY)  # waits for the program to open it
                try:
                    view = memoryview(data)
                    while view:
                        view = view[os.write(fd, view):]
                    # All taken by the program, or its end of the FIFO closed first.
                    poller = select.poll()
                    poller.register(fd, select.POLLOUT)
                    while True:
                        left = struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]
                        if left == 0:
                            seen.append("all read")
                            break
                        if any(event & select.POLLERR for _, event in poller.poll(10)):
                            seen.append("closed before the end")
                            break
                except BrokenPipeError:
                    seen.append("closed before the end")
                finally:
                    # The next load's FIFO is in place before this one ends: the program opens
                    # it whenever it comes back.
                    if k + 1 < loads:
                        fifo(k + 1)
                    os.close(fd)

        fifo(0)
        thread = threading.Thread(target=writer)
        thread.start()
        try:
            if program == "QUIZ":
                result = self.run_quiz(RIGHT)
            else:
                result = quiztest.run(program, args, cwd=self.work, timeout=LIMIT)
        finally:
            # A writer still waiting for a program that did not come back is let go.
            while thread.is_alive():
                fd = os.open(self.path, os.O_RDONLY | os.O_NONBLOCK)
                thread.join(0.2)
                os.close(fd)
        os.unlink(self.path)
        return result, seen

    @unittest.skipIf(quiztest.wrapped(), "a FIFO of POSIX")
    def test_question_file_read_to_its_end(self):
        # A program that writes quiz.txt through a FIFO sees all it wrote read, at every load:
        # a file of one block, and one much larger than a pipe holds.
        for name, data, points in (("one block", STANDARD.split(b"\n\n")[0] + b"\n\n", 1),
                                   ("many blocks", STANDARD * 3000, 5)):
            with self.subTest(name):
                r, seen = self.fifo_run(data, 5)
                self.assertEqual(seen, ["all read"] * 5)
                self.assertDialogue(r, dialogue(data, points))
                r, seen = self.fifo_run(data, 1, "QUIZ_CHECK")
                self.assertEqual(seen, ["all read"])
                self.assertIn(r.returncode, (0, 1))

    # --- line counts past what small counters hold ----------------------------------------

    def test_thousands_of_line_ends(self):
        # Line ends before the questions, among them and after them: the quiz asks what stands
        # in lines 1 to 35, whatever follows.
        blocks = STANDARD.split(b"\n")
        cases = {
            "70000 before": b"\n" * 70000 + STANDARD,
            "5000 among": b"\n".join(blocks[:14]) + b"\n" * 5001 + b"\n".join(blocks[14:]),
            "70000 after": STANDARD + b"\n" * 70000 + STANDARD,
            "300 in a line's place": STANDARD.replace(b"Pytanie 3?", b"\r" * 300),
        }
        for name, data in cases.items():
            with self.subTest(name):
                self.put(data)
                lines = quiztest.lines_of(data)
                points = sum(1 for n, typed in enumerate("abcda")
                             if len(lines) > 7 * n + 5
                             and lines[7 * n + 5].strip(b" \t\r").upper() == typed.upper().encode())
                self.assertDialogue(self.run_quiz(RIGHT), dialogue(data, points))

    def test_directory_instead_of_file(self):
        os.mkdir(self.path)
        self.assertDialogue(self.run_quiz(RIGHT), HEAD + FAILURE, status=1)

    # Root reads a file of mode 000: the quiz then runs as a user who cannot.
    @quiztest.skip_unless_unprivileged
    def test_unreadable_file(self):
        self.put(STANDARD)
        os.chmod(self.path, 0)
        os.chmod(self.work, 0o755)
        self.assertDialogue(self.run_quiz(RIGHT, as_user=True), HEAD + FAILURE, status=1)


if __name__ == "__main__":
    names = [f"Faults.{name}" for name in sys.argv[1:]]
    suite = (unittest.defaultTestLoader.loadTestsFromNames(names, sys.modules[__name__])
             if names else unittest.TestSuite(
                 Faults(name) for name in unittest.defaultTestLoader.getTestCaseNames(Faults)
                 if name != "test_unreadable_file"))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(77 if len(result.skipped) == result.testsRun else 0)
