#!/usr/bin/env python3
"""What only a real terminal shows: the quiz run in a pseudo-terminal.

usage: test_terminal.py QUIZ QUESTION_FILE

Checks that each prompt is on screen while the quiz waits for the answer, that ENTER on an
empty line only moves the cursor (the prompt is not written again), and that after the score
the quiz waits at its closing prompt until ENTER is pressed.
"""
import os
import pty
import select
import shutil
import sys
import tempfile
import time
import unittest

QUIZ = QUESTIONS = None
PROMPT = "Odpowiedź: ".encode()
CLOSING = "Naciśnij ENTER, aby zakończyć...\r\n".encode()
QUIET = 0.3  # how long "nothing more is written" is watched


class Terminal:
    def __init__(self, workdir):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(workdir)
            os.execv(QUIZ, [QUIZ])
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
        self.work = tempfile.mkdtemp(prefix="quiz-tty-")
        shutil.copyfile(QUESTIONS, os.path.join(self.work, "quiz.txt"))
        self.term = Terminal(self.work)

    def tearDown(self):
        self.term.close()
        shutil.rmtree(self.work)

    def assertWaiting(self):
        self.assertEqual(self.term.quiet_output(), b"", "nothing more is written while waiting")
        self.assertTrue(self.term.running())
        self.assertEqual(self.term.state(), "S", "the quiz sleeps in a read")

    def test_prompts_blank_lines_and_closing_wait(self):
        screen = self.term.read_until(PROMPT)
        self.assertIn(b"\x1b[1;36;40m======= QUIZ =======\x1b[0m\r\n", screen)
        self.assertTrue(screen.endswith(b"----------------\r\n" + PROMPT))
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
        self.assertIn("Zdobyta ilość punktów: \x1b[1;32;40m5\x1b[0m.\r\n".encode(), screen)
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
    QUIZ, QUESTIONS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
