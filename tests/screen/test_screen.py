#!/usr/bin/env python3
"""What a Windows user sees: quiz.exe and quiz-check.exe each in a console window of its own,
as a double-click starts them, under wine on a virtual X display. ekran.exe (ekran.cpp) starts
the program, types keys into its console and reads the screen back, cell by cell with each
cell's attribute.

usage: xvfb-run -a test_screen.py EKRAN QUIZ QUIZ_CHECK   (the .exe files; wine from PATH or
       WINE)
       test_screen.py --cross-build SOURCE BUILD CMAKE   (makes those .exe files in BUILD, for
       a native build that runs this test)

The dialogue expected is written from the programs' texts; the attributes are those of the
console colours: 0x0B intense cyan, 0x08 dark grey, 0x0E intense yellow, 0x0A intense green,
0x0C intense red, on black.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

EKRAN = QUIZ = QUIZ_CHECK = None
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                       "piec_pytan.txt")

TITLE, INSTRUCTION, QUESTION, POINTS, FAILURE = 0x0B, 0x08, 0x0E, 0x0A, 0x0C
CLOSING = "Naciśnij ENTER, aby zakończyć..."


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Screen:
    """One reading of the screen: rows of text and their attributes."""

    def __init__(self):
        self.rows = []
        self.attributes = []

    def text(self):
        """The rows one after another, as they fill the window: lines longer than the window
        go on in the next row."""
        return "".join(self.rows)

    def lines(self):
        return [row.rstrip() for row in self.rows]

    def attributes_of(self, text):
        """The attributes of the cells that show `text`, where it first stands in a row."""
        for row, attributes in zip(self.rows, self.attributes):
            column = row.find(text)
            if column >= 0:
                return set(attributes[column:column + len(text)])
        raise AssertionError(f"{text!r} is not on the screen:\n" + "\n".join(self.lines()))


def run(folder, program, *steps, shared=False):
    """Runs ekran.exe; returns (its output lines, the screens it read). With shared, the
    program runs in a console that it shares with ekran.exe, as with a shell."""
    wine = os.environ.get("WINE") or shutil.which("wine")
    command = [wine, EKRAN, *(["--shared"] if shared else []), windows_path(folder),
               windows_path(program), *steps]
    result = subprocess.run(command, capture_output=True, timeout=180,
                            env=dict(os.environ, WINEDEBUG="-all"))
    output = result.stdout.decode("utf-8", errors="replace").splitlines()
    if result.returncode != 0:
        raise AssertionError(f"ekran.exe ended with {result.returncode}:\n" + "\n".join(output)
                             + result.stderr.decode(errors="replace"))
    screens = []
    for line in output:
        if line == "screen":
            screens.append(Screen())
        elif m := re.match(r"row \d+: (.*)$", line):
            screens[-1].rows.append(m.group(1))
        elif m := re.match(r"attr \d+:(.*)$", line):
            screens[-1].attributes.append([int(x, 16) for x in m.group(1).split()])
    return output, screens


class Programs(unittest.TestCase):
    """The two programs copied into a folder of their own, beside its quiz.txt."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="quiz-screen-")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.quiz = os.path.join(self.work, "quiz.exe")
        self.checker = os.path.join(self.work, "quiz-check.exe")
        shutil.copy(QUIZ, self.quiz)
        shutil.copy(QUIZ_CHECK, self.checker)

    def put(self, data):
        with open(os.path.join(self.work, "quiz.txt"), "wb") as f:
            f.write(data)

    def read(self):
        with open(os.path.join(self.work, "quiz.txt"), "rb") as f:
            return f.read()


class ConsoleWindow(Programs):
    """A console window opened just for the program, as a double-click opens one."""

    def assertNoEscapes(self, screen):
        text = screen.text()
        self.assertNotIn("\x1b", text)
        self.assertIsNone(re.search(r"\[[0-9;]*m", text), "an escape sequence shows as text")

    def test_whole_quiz(self):
        with open(FIXTURE, "rb") as f:
            questions = f.read()
        self.put(questions)
        output, screens = run(self.work, self.quiz, "wait:Odpowiedź:", "type:b\\rc\\ra\\rd\\rb\\r",
                              f"wait:{CLOSING}", "running", "screen", "type:\\r", "exit")
        self.assertIn("running", output)
        self.assertEqual(output[-1], "exit 0")
        screen = screens[-1]
        self.assertNoEscapes(screen)
        # The whole dialogue, as lines of the window.
        blocks = questions.decode().split("\n")
        expected = ["", "======= QUIZ =======", "Udziel odpowiedzi: A / B / C / D"]
        for n, answer in zip(range(5), "bcadb"):
            expected += [""] + blocks[7 * n:7 * n + 5] + ["-" * 16, f"Odpowiedź: {answer}"]
        expected += ["", "Zdobyta ilość punktów: 5.", "", CLOSING]
        self.assertEqual(screen.lines()[:len(expected)], expected)
        self.assertEqual(screen.attributes_of("======= QUIZ ======="), {TITLE})
        self.assertEqual(screen.attributes_of("Udziel odpowiedzi: A / B / C / D"), {INSTRUCTION})
        self.assertEqual(screen.attributes_of("Która rzeka jest najdłuższa w Polsce?"), {QUESTION})
        row = screen.lines().index("Zdobyta ilość punktów: 5.")
        self.assertEqual(screen.attributes[row][len("Zdobyta ilość punktów: ")], POINTS)
        # The rest in the colours the console had.
        normal = screen.attributes_of("A) Kraków")
        self.assertEqual(len(normal), 1)
        self.assertNotIn(normal.pop(), (TITLE, INSTRUCTION, QUESTION, POINTS, FAILURE))

    def test_polish_letters_typed_arrive_whole(self):
        # The correct answer of question 1 is "ą": only the whole letter typed scores.
        lines = open(FIXTURE, encoding="utf-8").read().split("\n")
        lines[5] = "ą"
        self.put("\n".join(lines).encode())
        output, screens = run(self.work, self.quiz, "wait:Odpowiedź:", "type:ą\\rc\\ra\\rd\\rb\\r",
                              f"wait:{CLOSING}", "screen", "type:\\r", "exit")
        self.assertIn("Odpowiedź: ą", screens[-1].lines())
        self.assertIn("Zdobyta ilość punktów: 5.", screens[-1].lines())
        self.assertEqual(output[-1], "exit 0")

    def test_missing_question_file(self):
        output, screens = run(self.work, self.quiz, f"wait:{CLOSING}", "running", "screen",
                              "type:\\r", "exit")
        screen = screens[-1]
        self.assertEqual(screen.lines()[:6], ["", "======= QUIZ =======",
                                              "Udziel odpowiedzi: A / B / C / D",
                                              "Jakiś problem z otwarciem pliku z pytaniami...",
                                              "", CLOSING])
        self.assertNoEscapes(screen)
        self.assertEqual(screen.attributes_of("Jakiś problem z otwarciem pliku z pytaniami..."),
                         {FAILURE})
        self.assertIn("running", output)
        self.assertEqual(output[-1], "exit 1")

    def slip(self):
        with open(FIXTURE, "rb") as f:
            lines = f.read().split(b"\n")
        return b"\n".join(lines[:13] + lines[14:])  # the separator of question 2 forgotten

    MESSAGE = ("quiz.txt:14: błąd: pytanie 2: brakuje linii odstępu przed linią 14, więc dalej "
               "wszystko jest o jedną linię wyżej: quiz pokaże pomieszane pytania 3–5 (poprawna "
               "odpowiedź pytania 3 stoi w linii 19, a quiz czyta ją z linii 20) i za żadne nie "
               "da się zdobyć punktu; wskazówka: wstaw pustą linię przed linią 14")

    def test_checker_with_a_slip_left_as_it_is(self):
        self.put(self.slip())
        output, screens = run(self.work, self.checker, "wait:[t/N]", "screen", "type:n\\r",
                              f"wait:{CLOSING}", "running", "type:\\r", "exit")
        screen = screens[-1]
        self.assertIn(self.MESSAGE, screen.text())
        self.assertIn("Poprawić plik quiz.txt? [t/N]", screen.text())
        self.assertNoEscapes(screen)
        self.assertIn("running", output)
        self.assertEqual(output[-1], "exit 1")
        self.assertEqual(self.read(), self.slip())

    def test_checker_mends_when_asked(self):
        self.put(self.slip())
        output, screens = run(self.work, self.checker, "wait:[t/N]", "type:t\\r",
                              f"wait:{CLOSING}", "screen", "type:\\r", "exit")
        self.assertIn("quiz.txt:14: poprawiono: wstawiono pustą linię przed linią 14",
                      screens[-1].lines())
        self.assertEqual(output[-1], "exit 0")
        with open(FIXTURE, "rb") as f:
            self.assertEqual(self.read(), f.read())

    def test_checker_on_a_sound_file(self):
        with open(FIXTURE, "rb") as f:
            self.put(f.read())
        output, screens = run(self.work, self.checker, f"wait:{CLOSING}", "running", "screen",
                              "type:\\r", "exit")
        self.assertEqual(screens[-1].lines()[:3],
                         ["quiz.txt: nie znaleziono błędów.", "", CLOSING])
        self.assertIn("running", output)
        self.assertEqual(output[-1], "exit 0")


def cross_build(source, build, cmake):
    """The Windows programs and ekran.exe, as the windows preset builds them."""
    subprocess.run([cmake, "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                    f"-DCMAKE_TOOLCHAIN_FILE={os.path.join(source, 'cmake', 'mingw-w64.cmake')}"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run([cmake, "--build", build, "--parallel", "2", "--target", "quiz", "quiz-check",
                    "ekran"], check=True, stdout=subprocess.DEVNULL)
    print("made", ", ".join(os.path.join(build, name) for name in
                            ("quiz.exe", "quiz-check.exe", "tests/ekran.exe")))


class SharedConsole(Programs):
    """A console the programs share, as with cmd.exe: its colours 0x1F (intense white on
    blue) and code page 437 before they start."""

    SHELL = "console 1F 437"

    def test_console_put_back_at_exit(self):
        with open(FIXTURE, "rb") as f:
            self.put(f.read())
        output, screens = run(self.work, self.quiz, "wait:Odpowiedź:",
                              "type:b\\rc\\ra\\rd\\rb\\r", f"wait:{CLOSING}", "screen",
                              "type:\\r", "exit", "console", shared=True)
        self.assertEqual(output[-2:], ["exit 0", self.SHELL])
        screen = screens[-1]
        # "\033[0m" gives back the colours the console had.
        self.assertEqual(screen.attributes_of("A) Kraków"), {0x1F})
        self.assertEqual(screen.attributes_of("======= QUIZ ======="), {TITLE})

    def test_console_put_back_after_an_error(self):
        output, screens = run(self.work, self.quiz, "exit", "screen", "console", shared=True)
        self.assertEqual(output[-1], self.SHELL)
        self.assertIn("exit 1", output)
        # Started from a shell, the program does not wait for ENTER.
        self.assertNotIn(CLOSING, screens[-1].lines())
        self.assertEqual(
            screens[-1].attributes_of("Jakiś problem z otwarciem pliku z pytaniami..."), {FAILURE})

    def test_checker_from_a_shell_says_nothing_of_a_sound_file(self):
        with open(FIXTURE, "rb") as f:
            self.put(f.read())
        output, screens = run(self.work, self.checker, "exit", "screen", "console", shared=True)
        self.assertEqual(output[-1], self.SHELL)
        self.assertIn("exit 0", output)
        self.assertEqual([line for line in screens[-1].lines() if line], [])


if __name__ == "__main__":
    if sys.argv[1] == "--cross-build":
        cross_build(*sys.argv[2:5])
        sys.exit(0)
    EKRAN, QUIZ, QUIZ_CHECK = (os.path.abspath(p) for p in sys.argv[1:4])
    unittest.main(argv=sys.argv[:1], verbosity=2)
