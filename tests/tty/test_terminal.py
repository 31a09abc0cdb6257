#!/usr/bin/env python3
"""What only a real terminal shows: the quiz run in a pseudo-terminal.

usage: test_terminal.py   (the quiz from the environment: tests/lib/quiztest.py)

Checks that each prompt is on screen while the quiz waits for the answer, that ENTER on an
empty line only moves the cursor (the prompt is not written again), and that after the score
the quiz waits at its closing prompt until ENTER is pressed.
"""
import os
import pty
import re
import select
import subprocess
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
    def __init__(self, workdir, program="QUIZ", args=(), env=None):
        command = quiztest.command(program, wrapped=False) + list(args)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(workdir)
            if env is None:
                os.execv(command[0], command)
            os.execve(command[0], command, env)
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
        """Reads what is written so far, so that the program is never held up by a full
        terminal, and keeps it for the next look at the screen."""
        while select.select([self.fd], [], [], 0)[0]:
            chunk = self._read()
            if not chunk:
                break
            self.seen += chunk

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


# Control sequences in a downloaded question file, as each reaches the terminal: never as an
# order (a window title, the clipboard, a link, the other screen, the cursor hidden, the screen
# cleared, a bell, text overwritten), always as a visible placeholder; colours pass, and end
# with their line. (name, bytes in an answer line, what the terminal gets for that line)
R = "\ufffd".encode()
SEQUENCES = [
    ("window title (OSC 0)", b"\x1b]0;quiz zhakowany\x07", b"^[]0;quiz zhakowany^G"),
    ("clipboard (OSC 52)", b"\x1b]52;c;cm0gLXJmIH4=\x07", b"^[]52;c;cm0gLXJmIH4=^G"),
    ("hyperlink (OSC 8)", b"\x1b]8;;http://x.pl\x1b\\klik\x1b]8;;\x1b\\",
     b"^[]8;;http://x.pl^[\\klik^[]8;;^[\\"),
    ("the other screen", b"\x1b[?1049hB) Odra", b"^[[?1049hB) Odra"),
    ("cursor hidden", b"\x1b[?25lC) Warta", b"^[[?25lC) Warta"),
    ("screen cleared", b"\x1b[2J\x1b[HD) Bug", b"^[[2J^[[HD) Bug"),
    ("bell", b"A) Wis\x07\x07la", b"A) Wis^G^Gla"),
    ("backspaces", b"A) 6\x08\x08\x08B) 10", b"A) 6^H^H^HB) 10"),
    ("carriage return in the line", "A) Prawda\rD) Fałsz".encode(), "A) Prawda^MD) Fałsz".encode()),
    ("NUL and DEL", b"A) \x00x\x7f", b"A) ^@x^?"),
    ("C1 in UTF-8 (NEL, CSI)", b"A) \xc2\x85x\xc2\x9b2J", b"A) " + R + b"x" + R + b"2J"),
    ("C1 as bytes (CSI)", b"A) \x9b2J\x9d0;x\x9c", b"A) " + R + b"2J" + R + b"0;x" + R),
    ("a lone ESC at the end", b"A) x\x1b", b"A) x^["),
    ("tab", "A)\tWisła".encode(), "A)\tWisła".encode()),
    ("colour", b"A) \x1b[1;31mWis\xc5\x82a\x1b[0m",
     b"A) \x1b[1;31mWis\xc5\x82a\x1b[0m\x1b[0m"),
    ("hidden text (SGR 8), ended with its line", b"A) \x1b[8mniewidoczne",
     b"A) \x1b[8mniewidoczne\x1b[0m"),
]


class HostileQuestionFile(unittest.TestCase):
    """Each sequence in answer A of question 1, in a pseudo-terminal."""

    def setUp(self):
        folder = quiztest.workdir("quiz-tty-")
        self.work = folder.__enter__()
        self.addCleanup(folder.__exit__, None, None, None)
        self.lines = quiztest.fixture("piec_pytan.txt").split(b"\n")

    def run_in_terminal(self, line, program="QUIZ", args=()):
        lines = list(self.lines)
        lines[1] = line
        with open(os.path.join(self.work, "quiz.txt"), "wb") as f:
            f.write(b"\n".join(lines))
        term = Terminal(self.work, program, args)
        self.addCleanup(term.close)
        return term

    def test_sequences_reach_the_terminal_as_text(self):
        for name, line, expected in SEQUENCES:
            with self.subTest(name):
                term = self.run_in_terminal(line)
                screen = term.read_until(PROMPT)
                question = "Ile to 2 + 2?".encode()
                self.assertIn(b"\x1b[1;33;40m" + question + b"\x1b[0m\r\n" + expected +
                              b"\r\nB) 4\r\n", screen)
                # The quiz's own texts and colours, and nothing else that is an order.
                self.assertEqual(screen.count(b"\x1b"), 6 + expected.count(b"\x1b"), screen)
                # After Ctrl+C the terminal is as it was: no colour of the file's is on.
                term.type(b"\x03")
                self.assertNotEqual(term.wait_exit(), 0)

    def test_question_line_and_quiz_check_list(self):
        # The question line too; and quiz-check -l shows the lines the same way.
        name, line, expected = SEQUENCES[0]
        lines = list(self.lines)
        lines[0] = line
        with open(os.path.join(self.work, "quiz.txt"), "wb") as f:
            f.write(b"\n".join(lines))
        term = Terminal(self.work)
        self.addCleanup(term.close)
        self.assertIn(b"\x1b[1;33;40m" + expected + b"\x1b[0m\r\n", term.read_until(PROMPT))
        r = quiztest.run("QUIZ_CHECK", ["-l"], cwd=self.work)
        self.assertIn(b"\n    " + expected + b"\n    A) 3\n", r.stdout)
        self.assertNotIn(b"\x1b", r.stdout)
        # An author's colour in the question passes as in an answer, and ends with the line.
        lines[0] = b"Ile to \x1b[1;31m2 + 2\x1b[0m?"
        with open(os.path.join(self.work, "quiz.txt"), "wb") as f:
            f.write(b"\n".join(lines))
        term = Terminal(self.work)
        self.addCleanup(term.close)
        self.assertIn(b"\x1b[1;33;40mIle to \x1b[1;31m2 + 2\x1b[0m?\x1b[0m\r\nA) 3\r\n",
                      term.read_until(PROMPT))

    def test_file_names_in_quiz_check_messages(self):
        # A line feed in a file name makes no second message line; an ESC gives no order.
        for name, shown_as in (("zły\nplik.txt", "zły^Jplik.txt"),
                               ("\x1b]0;x\x07.txt", "^[]0;x^G.txt")):
            with self.subTest(shown_as):
                with open(os.path.join(self.work, name), "wb") as f:
                    f.write(b"\n".join(self.lines[:13]))
                r = quiztest.run("QUIZ_CHECK", [name], cwd=self.work)
                self.assertEqual(r.returncode, 1)
                lines = r.stdout.splitlines()
                self.assertEqual(len(lines), 2, r.stdout)  # the error and its note
                self.assertTrue(lines[0].startswith(f"{shown_as}:13: błąd: ".encode()), r.stdout)
                self.assertTrue(lines[1].startswith(f"{shown_as}:13: uwaga: ".encode()), r.stdout)
                r = quiztest.run("QUIZ_CHECK", [name + "-brak"], cwd=self.work)
                self.assertEqual(r.stderr, f"quiz-check: {shown_as}-brak: nie ma takiego "
                                 "pliku\n".encode())


def orders(output: bytes):
    """What of quiz-check's output a terminal would take for an order: control characters but
    the line feed and the tab, and C1 in UTF-8 or as single bytes. Colours (SGR) of a file's
    lines pass only where -l lists them, and are taken out first."""
    text = re.sub(rb"\x1b\[[0-9;:]*m", b"", output).decode("utf-8", "surrogateescape")
    return [text[max(0, i - 12):i + 12] for i, c in enumerate(text)
            if (ord(c) < 0x20 and c not in "\n\t") or 0x7F <= ord(c) <= 0x9F
            or 0xDC80 <= ord(c) <= 0xDC9F]


class HostileBytesInEveryPlace(unittest.TestCase):
    """Every sequence of the table in each of the seven places where text from outside reaches
    quiz-check's output: the question line, an answer, the correct-answer line (upper-cased in
    -l, which can turn one order into another), a title that a hint quotes, the file's name, an
    option, and a file read from standard input. None reaches the terminal as an order."""

    def setUp(self):
        folder = quiztest.workdir("quiz-tty-")
        self.work = folder.__enter__()
        self.addCleanup(folder.__exit__, None, None, None)
        self.lines = quiztest.fixture("piec_pytan.txt").split(b"\n")

    def file(self, number, text, insert=False):
        lines = list(self.lines)
        if insert:
            lines.insert(number - 1, text)
        else:
            lines[number - 1] = text
        return b"\n".join(lines)

    def assertNoOrders(self, result, where):
        for stream in (result.stdout, result.stderr):
            self.assertEqual(orders(stream), [], f"{where}: {stream!r}")

    def test_seven_places(self):
        # Lower-cased too: upper-casing must not make an order of it ("\x1b[2j" → "\x1b[2J").
        sequences = [(name, line) for name, line, _ in SEQUENCES] + [
            ("screen cleared, small letters", b"\x1b[2j\x1b[h")]
        for name, sequence in sequences:
            with self.subTest(name):
                places = {
                    "question": (["-l"], self.file(1, sequence + b"Ile to 2 + 2?")),
                    "answer": (["-l"], self.file(2, sequence)),
                    "correct answer": (["-l"], self.file(6, sequence)),
                    "title": ([], self.file(1, sequence + b"Quiz z geografii", insert=True)),
                }
                for where, (args, data) in places.items():
                    with open(os.path.join(self.work, "quiz.txt"), "wb") as f:
                        f.write(data)
                    self.assertNoOrders(quiztest.run("QUIZ_CHECK", args, cwd=self.work), where)
                    self.assertNoOrders(
                        quiztest.run("QUIZ_CHECK", args + ["-"], cwd=self.work, input=data),
                        where + ", from standard input")
                file_name = sequence.decode("utf-8", "surrogateescape").replace("\0", "") + ".txt"
                try:
                    with open(os.path.join(self.work, file_name), "wb") as f:
                        f.write(self.file(13, b"B)"))
                except (OSError, ValueError):
                    pass
                else:
                    self.assertNoOrders(quiztest.run("QUIZ_CHECK", [file_name], cwd=self.work),
                                        "file name")
                    self.assertNoOrders(quiztest.run("QUIZ_CHECK", [file_name + "x"],
                                                     cwd=self.work), "missing file's name")
                option = "--" + sequence.decode("utf-8", "surrogateescape").replace("\0", "")
                self.assertNoOrders(quiztest.run("QUIZ_CHECK", [option], cwd=self.work),
                                    "option")


class CheckerOnATerminal(unittest.TestCase):
    """quiz-check with its output on a terminal: a closing line for each file; redirected (as the
    other tests run it), a sound file gives no output."""

    def setUp(self):
        folder = quiztest.workdir("quiz-tty-")
        self.work = folder.__enter__()
        self.addCleanup(folder.__exit__, None, None, None)
        lines = quiztest.fixture("piec_pytan.txt").split(b"\n")
        with open(os.path.join(self.work, "dobry.txt"), "wb") as f:
            f.write(b"\n".join(lines))
        with open(os.path.join(self.work, "zly.txt"), "wb") as f:
            f.write(b"\n".join(lines[:13] + lines[14:]).replace(b"\nB\n", b"\nB)\n", 1))
        with open(os.path.join(self.work, "bom.txt"), "wb") as f:
            f.write(b"\xef\xbb\xbf" + b"\n".join(lines))

    def run_on_terminal(self, args, **env):
        environment = {k: v for k, v in os.environ.items() if k not in ("NO_COLOR", "TERM")}
        environment.update({"TERM": "xterm", **env})
        term = Terminal(self.work, "QUIZ_CHECK", args, env={k: v for k, v in environment.items()
                                                             if v is not None})
        self.addCleanup(term.close)
        screen = term.read_until(b".\r\n")
        status = term.wait_exit()
        return status, screen + term.quiet_output(0.2)

    def test_colours(self):
        # As compilers colour them: the file and line in bold, "błąd" red, "ostrzeżenie"
        # magenta, "uwaga" cyan; each colour ended before the words.
        bold, red, magenta, cyan, off = "\033[1m", "\033[1;31m", "\033[1;35m", "\033[1;36m", \
            "\033[0m"
        status, screen = self.run_on_terminal(["zly.txt"])
        self.assertEqual(status, 1)
        lines = screen.decode().split("\r\n")
        self.assertEqual(lines[:4], [
            f"{bold}zly.txt:6:{off} {red}błąd:{off} pytanie 1: „B)” to nie sama litera; "
            "wskazówka: zostaw w linii 6 tylko B",
            f"{bold}zly.txt:6:{off} {cyan}uwaga:{off} nikt tego nie wpisze, więc quiz nie "
            "przyzna za to pytanie punktu",
            f"{bold}zly.txt:14:{off} {red}błąd:{off} pytanie 2: brakuje pustej linii; wskazówka: "
            "wstaw pustą linię przed linią 14 („Która rzeka jest…”)",
            f"{bold}zly.txt:14:{off} {cyan}uwaga:{off} quiz pokaże pomieszane pytania 3–5 i za "
            "żadne nie przyzna punktu"])
        status, screen = self.run_on_terminal(["bom.txt"])
        self.assertTrue(screen.decode().startswith(
            f"{bold}bom.txt:1:{off} {magenta}ostrzeżenie:{off} na początku pliku stoi "
            "niewidoczny znak (tzw. BOM)"), screen)
        # NO_COLOR set but empty asks for nothing (it must hold something to turn them off).
        status, screen = self.run_on_terminal(["zly.txt"], NO_COLOR="")
        self.assertIn(f"{bold}zly.txt:6:{off} {red}błąd:{off}".encode(), screen)
        # Never when told so.
        status, screen = self.run_on_terminal(["--color=never", "zly.txt"])
        self.assertEqual(status, 1)
        self.assertNotIn(b"\033", screen)
        # Never where colours are not wanted, nor on a terminal that has none.
        for env in ({"NO_COLOR": "1"}, {"TERM": "dumb"}):
            with self.subTest(env):
                status, screen = self.run_on_terminal(["zly.txt", "bom.txt"], **env)
                self.assertEqual(status, 1)
                self.assertNotIn(b"\033", screen)
                self.assertIn("zly.txt:14: błąd: pytanie 2".encode(), screen)

    def test_mending_standard_input_onto_a_terminal(self):
        # The mended text goes to the terminal; the messages go to standard error, which is
        # not one: they are coloured by where they go, not by where the text goes.
        lines = quiztest.fixture("piec_pytan.txt").split(b"\n")
        path = os.path.join(self.work, "tytul.txt")
        with open(path, "wb") as f:
            f.write(b"\n".join([b"Quiz z geografii"] + lines))
        master, slave = pty.openpty()
        self.addCleanup(os.close, master)
        environment = {k: v for k, v in os.environ.items() if k != "NO_COLOR"}
        with open(path, "rb") as source:
            r = subprocess.run(quiztest.command("QUIZ_CHECK", wrapped=False) + ["--popraw", "-"],
                               stdin=source, stdout=slave, stderr=subprocess.PIPE,
                               env=dict(environment, TERM="xterm"), timeout=60, check=False)
        os.close(slave)
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"-:1: ", r.stderr)
        self.assertNotIn(b"\033", r.stderr)

    def test_popraw_asks_what_needs_a_judgement(self):
        # One question at a time, as git add -p asks: "t" makes the mend, "n" or ENTER leaves
        # it, "q" leaves it and every one after it; anything else is asked again.
        lines = quiztest.fixture("piec_pytan.txt").split(b"\n")
        slips = lines[:5] + ["B - 4".encode()] + lines[6:12] + \
            ["C) Warszawa".encode()] + lines[13:]
        first = "pytanie 1 (linia 6): „B - 4” → B? [t/N/q] "
        second = "pytanie 2 (linia 13): „C) Warszawa” → C? [t/N/q] "
        mended_6 = ["quiz.txt:6: poprawiono: w linii 6 wpisano B (było „B - 4”)",
                    "quiz.txt: oryginał zachowano w quiz.txt.bak"]
        left_13 = ["quiz.txt:13: błąd: pytanie 2: „C) Warszawa” to nie sama litera; "
                   "wskazówka: jeśli to C, wpisz w linię 13 samo C",
                   "quiz.txt:13: uwaga: nikt tego nie wpisze, więc quiz nie przyzna za to "
                   "pytanie punktu"]
        left_6 = ["quiz.txt:6: błąd: pytanie 1: „B - 4” to nie sama litera; wskazówka: jeśli to "
                  "B, wpisz w linię 6 samo B",
                  "quiz.txt:6: uwaga: nikt tego nie wpisze, więc quiz nie przyzna za to pytanie "
                  "punktu"]
        cases = (
            ([(first, "t"), (second, "n")], 1, b"B", slips[12],
             mended_6 + left_13 + ["quiz.txt: 1 błąd."]),
            ([(first, "q")], 1, slips[5], slips[12],
             ["quiz.txt: nic nie poprawiono"] + left_6 + left_13 + ["quiz.txt: 2 błędy."]),
            ([(first, "x"), (first, ""), (second, " TAK ")], 1, slips[5], b"C",
             ["quiz.txt:13: poprawiono: w linii 13 wpisano C (było „C) Warszawa”)",
              "quiz.txt: oryginał zachowano w quiz.txt.bak"] + left_6 + ["quiz.txt: 1 błąd."]),
        )
        for dialogue, status, line_6, line_13, report in cases:
            with self.subTest(dialogue):
                for name in os.listdir(self.work):
                    os.remove(os.path.join(self.work, name))
                with open(os.path.join(self.work, "quiz.txt"), "wb") as f:
                    f.write(b"\n".join(slips))
                term = Terminal(self.work, "QUIZ_CHECK", ["--popraw", "quiz.txt"],
                                env=dict(os.environ, NO_COLOR="1", TERM="xterm"))
                self.addCleanup(term.close)
                for question, answer in dialogue:
                    self.assertEqual(term.read_until(question.encode()), question.encode())
                    term.type(answer.encode() + b"\r")
                    term.read_until(answer.encode() + b"\r\n")
                screen = term.read_until(report[-1].encode() + b"\r\n")
                self.assertEqual(term.wait_exit(), status)
                self.assertEqual(screen.decode().split("\r\n"), report + [""])
                with open(os.path.join(self.work, "quiz.txt"), "rb") as f:
                    mended = f.read().split(b"\n")
                self.assertEqual((mended[5], mended[12]), (line_6, line_13))

    def test_nothing_to_mend_is_said(self):
        status, screen = self.run_on_terminal(["--popraw", "dobry.txt"], NO_COLOR="1")
        self.assertEqual((status, screen.decode().split("\r\n")[:2]),
                         (0, ["dobry.txt: nic nie poprawiono", "dobry.txt: nie znaleziono błędów."]))
        with open(os.path.join(self.work, "dobry.txt"), "rb") as f:
            self.assertEqual(f.read(), quiztest.fixture("piec_pytan.txt"))
        self.assertFalse(os.path.exists(os.path.join(self.work, "dobry.txt.bak")))
        # A diff with nothing in it says so: of a sound file, and of one only a person can mend.
        lines = quiztest.fixture("piec_pytan.txt").split(b"\n")
        with open(os.path.join(self.work, "tytul.txt"), "wb") as f:
            f.write(b"\n".join([b"Quiz z geografii"] + lines))
        for name, said in (("dobry.txt", "dobry.txt: nic do zmiany"),
                           ("tytul.txt", "tytul.txt: nic do zmiany, którą quiz-check zrobiłby "
                                         "sam; co poprawić, pokaże quiz-check tytul.txt")):
            with self.subTest(name):
                term = Terminal(self.work, "QUIZ_CHECK", ["--diff", name],
                                env=dict(os.environ, NO_COLOR="1"))
                self.addCleanup(term.close)
                screen = term.read_until(b"\r\n")
                self.assertEqual(term.wait_exit(), 0)
                self.assertEqual(screen, f"{said}\r\n".encode())

    def test_diff_on_a_terminal_shows_no_orders(self):
        # A line of the file with an order to the terminal, beside a mend: on a terminal the
        # diff shows it through the placeholder rule; redirected, byte for byte, for patch.
        lines = quiztest.fixture("piec_pytan.txt").split(b"\n")
        hostile = b"\n".join(lines[:12] + [b"C\033]0;x\007\033[2J"] + lines[14:])
        with open(os.path.join(self.work, "quiz.txt"), "wb") as f:
            f.write(hostile)
        term = Terminal(self.work, "QUIZ_CHECK", ["--diff"], env=dict(os.environ, NO_COLOR="1"))
        self.addCleanup(term.close)
        screen = term.read_until(b"+++ quiz.txt\r\n")
        self.assertEqual(term.wait_exit(), 1)
        screen += term.quiet_output(0.2)
        self.assertNotIn(b"\033", screen)
        self.assertNotIn(b"\007", screen)
        self.assertIn(b"\r\n C^[]0;x^G^[[2J\r\n+\r\n", screen)
        redirected = quiztest.run("QUIZ_CHECK", ["--diff"], cwd=self.work)
        self.assertIn(b"\n C\033]0;x\007\033[2J\n", redirected.stdout)

    def test_closing_lines(self):
        term = Terminal(self.work, "QUIZ_CHECK", ["dobry.txt", "zly.txt", "bom.txt"],
                        env=dict(os.environ, NO_COLOR="1"))
        self.addCleanup(term.close)
        screen = term.read_until("bom.txt: nie znaleziono błędów; 1 ostrzeżenie.\r\n".encode())
        self.assertEqual(term.wait_exit(), 1)
        lines = screen.decode().split("\r\n")
        self.assertEqual(lines[0], "dobry.txt: nie znaleziono błędów.")
        self.assertIn("zly.txt: 2 błędy.", lines)
        self.assertIn("bom.txt: nie znaleziono błędów; 1 ostrzeżenie.", lines)
        self.assertEqual(lines.index("zly.txt: 2 błędy.") + 1, lines.index(
            [line for line in lines if line.startswith("bom.txt:1: ostrzeżenie")][0]))
        redirected = quiztest.run("QUIZ_CHECK", ["dobry.txt"], cwd=self.work)
        self.assertEqual((redirected.returncode, redirected.stdout), (0, b""))

    def test_hints_that_move_lines_are_followed_from_the_last(self):
        # Two hints that insert or delete lines: followed from the top by their numbers, the
        # first would move the line the second names; a closing line says how to follow them.
        lines = quiztest.fixture("piec_pytan.txt").split(b"\n")
        with open(os.path.join(self.work, "dwa.txt"), "wb") as f:
            f.write(b"\n".join(lines[:13] + lines[14:20] + [b""] + lines[20:]))
        term = Terminal(self.work, "QUIZ_CHECK", ["dwa.txt", "zly.txt"],
                        env=dict(os.environ, NO_COLOR="1"))
        self.addCleanup(term.close)
        screen = term.read_until("zly.txt: 2 błędy.\r\n".encode())
        self.assertEqual(term.wait_exit(), 1)
        screen += term.quiet_output(0.2)
        lines_ = screen.decode().split("\r\n")
        closing = lines_.index("dwa.txt: 2 błędy.")
        self.assertEqual(lines_[closing + 1], "dwa.txt: wykonuj wskazówki od ostatniej do "
                                              "pierwszej: wtedy numery linii się nie przesuną")
        # One such hint (and a letter to leave alone) needs no such line.
        self.assertEqual(lines_[-2:], ["zly.txt: 2 błędy.", ""])


if __name__ == "__main__":
    unittest.main(verbosity=2)
