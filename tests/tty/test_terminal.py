#!/usr/bin/env python3
"""What only a real terminal shows: the quiz run in a pseudo-terminal.

usage: test_terminal.py   (the quiz from the environment: tests/lib/quiztest.py)

Checks that each prompt is on screen while the quiz waits for the answer, that ENTER on an
empty line only moves the cursor (the prompt is not written again), and that after the score
the quiz waits at its closing prompt until ENTER is pressed.
"""
import os
import pty
import select
import time
import unittest

import quiztest
from quiztest import PROMPT

# The terminal ends each line with CR LF.
CLOSING = quiztest.CLOSING.lstrip(b"\n").replace(b"\n", b"\r\n")
TITLE = quiztest.TITLE.strip(b"\n") + b"\r\n"
SEPARATOR = quiztest.SEPARATOR.replace(b"\n", b"\r\n")
QUIET = 0.3  # how long "nothing more is written" is watched


class Terminal:
    def __init__(self, workdir):
        command = quiztest.command("QUIZ", wrapped=False)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(workdir)
            os.execv(command[0], command)
        self.seen = b""
        self.exited = False

    def read_until(self, marker, timeout=5.0):
        """Reads until `marker` has been written; returns what came before and with it."""
        deadline = time.monotonic() + timeout
        while marker not in self.seen:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                raise AssertionError(f"{marker!r} not shown; screen so far: {self.seen!r}")
            self.seen += self._read()
        head, _, self.seen = self.seen.partition(marker)
        return head + marker

    def quiet_output(self, wait=QUIET):
        """What is written within `wait` seconds (with anything read but not yet looked at)."""
        out, self.seen = self.seen, b""
        deadline = time.monotonic() + wait
        while (left := deadline - time.monotonic()) > 0:
            if select.select([self.fd], [], [], left)[0]:
                chunk = self._read()
                if not chunk:
                    break
                out += chunk
        return out

    def _read(self):
        try:
            return os.read(self.fd, 4096)
        except OSError:  # EIO: the other side has closed
            return b""

    def type(self, keys: bytes):
        os.write(self.fd, keys)

    def running(self):
        if self.exited:
            return False
        pid, _ = os.waitpid(self.pid, os.WNOHANG)
        self.exited = pid != 0
        return not self.exited

    def state(self):
        with open(f"/proc/{self.pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]

    def wait_exit(self, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self._read_available()
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.exited = True
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.02)
        os.kill(self.pid, 9)
        raise AssertionError("the quiz did not end after the closing ENTER")

    def _read_available(self):
        while select.select([self.fd], [], [], 0)[0]:
            if not self._read():
                break

    def close(self):
        if self.running():
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


class InATerminal(unittest.TestCase):
    def setUp(self):
        folder = quiztest.workdir("quiz-tty-")
        self.work = folder.__enter__()
        self.addCleanup(folder.__exit__, None, None, None)
        with open(os.path.join(self.work, "quiz.txt"), "wb") as f:
            f.write(quiztest.fixture("piec_pytan.txt"))
        self.term = Terminal(self.work)
        self.addCleanup(self.term.close)

    def assertWaiting(self):
        self.assertEqual(self.term.quiet_output(), b"", "nothing more is written while waiting")
        self.assertTrue(self.term.running())
        self.assertEqual(self.term.state(), "S", "the quiz sleeps in a read")

    def test_prompts_blank_lines_and_closing_wait(self):
        screen = self.term.read_until(PROMPT)
        self.assertIn(TITLE, screen)
        self.assertTrue(screen.endswith(SEPARATOR + PROMPT))
        self.assertWaiting()

        # ENTER alone, and spaces then ENTER: only the echo, no new prompt.
        self.term.type(b"\r")
        self.assertEqual(self.term.quiet_output(), b"\r\n")
        self.term.type(b"   \r")
        self.assertEqual(self.term.quiet_output(), b"   \r\n")
        self.assertTrue(self.term.running())

        for answer in (b"b", b"c", b"a", b"d"):
            self.term.type(answer + b"\r")
            screen = self.term.read_until(PROMPT)
            self.assertTrue(screen.startswith(answer + b"\r\n\r\n\x1b[1;33;40m"), screen)
            self.assertWaiting()

        self.term.type(b"b\r")
        screen = self.term.read_until(CLOSING)
        self.assertIn(quiztest.score(5).replace(b"\n", b"\r\n"), screen)
        self.assertWaiting()

        self.term.type(b"\r")
        self.assertEqual(self.term.wait_exit(), 0)

    def test_two_answers_on_one_line_ask_the_next_question_at_once(self):
        self.term.read_until(PROMPT)
        self.term.type(b"b c\r")
        self.term.read_until(PROMPT)  # question 2 was answered by "c" without waiting
        screen = self.term.read_until(PROMPT)
        self.assertIn("Która rzeka".encode(), screen)
        self.assertWaiting()


if __name__ == "__main__":
    unittest.main(verbosity=2)
