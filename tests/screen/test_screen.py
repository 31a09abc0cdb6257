#!/usr/bin/env python3
"""What a Windows user sees: quiz.exe and quiz-check.exe each in a console window of its own,
as a double-click starts them, under wine on a virtual X display. ekran.exe (ekran.cpp) starts
the program, types keys into its console and reads the screen back, cell by cell with each
cell's attribute.

usage: xvfb-run -a test_screen.py EKRAN QUIZ QUIZ_CHECK   (the .exe files; wine from PATH or
       WINE; on Windows itself: py test_screen.py EKRAN QUIZ QUIZ_CHECK, see HACKING.md)
       test_screen.py --cross-build SOURCE BUILD CMAKE   (makes those .exe files in BUILD, for
       a native build that runs this test)

The dialogue expected is written from the programs' texts; the attributes are those of the
console colours: 0x0B intense cyan, 0x08 dark grey, 0x0E intense yellow, 0x0A intense green,
0x0C intense red, on black.
"""
import ntpath
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

EKRAN = QUIZ = QUIZ_CHECK = None
# Set where the tests beside this one keep a wine server up between their runs.
WINESERVER = None if os.name == "nt" else os.environ.get("QUIZ_WINESERVER")
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                       "piec_pytan.txt")

TITLE, INSTRUCTION, QUESTION, POINTS, FAILURE = 0x0B, 0x08, 0x0E, 0x0A, 0x0C
CLOSING = "Naciśnij ENTER, aby zakończyć..."


ON_WINDOWS = os.name == "nt"  # a real Windows machine: no wine, no X display


def windows_path(path):
    if ON_WINDOWS:
        return os.path.abspath(path)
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


def run(folder, program, *steps, shared=False, args=None):
    """Runs ekran.exe; returns (its output lines, the screens it read). With shared, the
    program runs in a console that it shares with ekran.exe, as with a shell; `args` is the
    rest of its command line."""
    wine = [] if ON_WINDOWS else [os.environ.get("WINE") or shutil.which("wine")]
    command = [*wine, EKRAN, *(["--shared"] if shared else []),
               *(["--args", args] if args is not None else []), windows_path(folder),
               program if re.match(r"[A-Za-z]:", program) else windows_path(program), *steps]
    result = subprocess.run(command, capture_output=True, timeout=900,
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

    MESSAGE = ("quiz.txt:14: błąd: pytanie 2: brakuje pustej linii; wskazówka: wstaw pustą linię "
               "przed linią 14 („Która rzeka jest…”)")
    NOTE = "quiz.txt:14: uwaga: quiz pokaże pomieszane pytania 3–5 i za żadne nie przyzna punktu"

    def test_checker_with_a_slip_left_as_it_is(self):
        self.put(self.slip())
        output, screens = run(self.work, self.checker, "wait:[t/N]", "screen", "type:n\\r",
                              f"wait:{CLOSING}", "running", "type:\\r", "exit")
        screen = screens[-1]
        self.assertIn(self.MESSAGE, screen.text())
        self.assertIn(self.NOTE, screen.text())
        self.assertIn("quiz.txt: 1 błąd.", screen.lines())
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
        self.assertIn("quiz.txt: oryginał zachowano w quiz.txt.bak", screens[-1].lines())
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


# ----- a user's day, as a table -------------------------------------------------------------

BASE = open(FIXTURE, encoding="utf-8").read()
LINES = BASE.split("\n")
ANSWERED = "b c a d b\\r"  # every question answered right, on one line


def screens_of(questions, answers):
    """The rows of the five question screens: `answers` is what each prompt row shows."""
    rows = []
    for n in range(5):
        rows += questions[7 * n:7 * n + 5] + ["-" * 16, answers[n]]
        if n < 4 and answers[n] != "Odpowiedź:":
            rows.append("")  # ENTER ended the line; the next screen begins with an empty line
    return rows


HEAD_ROWS = ["", "======= QUIZ =======", "Udziel odpowiedzi: A / B / C / D", ""]
SCORE_ROWS = lambda points: ["Zdobyta ilość punktów: %d." % points, "", CLOSING]  # noqa: E731
PROMPT = "Odpowiedź:"


def wrapped(lines):
    """Lines of the file: the question of block 1 of 80 columns, of block 2 of 81, of block 3
    of 160."""
    lines = list(lines)
    lines[0], lines[7], lines[14] = "X" * 80, "Y" * 81, "Z" * 160
    return lines


def without(lines, *numbers):
    return [line for i, line in enumerate(lines, 1) if i not in numbers]


POLISH = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"

# Each case: what is in the folder, the program and its command line, the steps of ekran.exe,
# the rows expected on the last screen read (from the top), the attributes of coloured texts,
# the exit status, and what the file is afterwards (None: as it was).
CASES = [
    dict(name="80, 81 and 160 columns, an empty line, backspace over ą, answers on one line",
         file="\n".join(wrapped(LINES)).encode(), program="quiz",
         steps=["wait:" + PROMPT, "type:\\r", "type:ą\\bb\\r", "type:c a d b\\r",
                f"wait:{CLOSING}", "screen", "type:\\r", "exit"],
         rows=HEAD_ROWS + ["X" * 80, "", "A) 3", "B) 4", "C) 5", "D) 22", "-" * 16, PROMPT, "b",
                           "", "Y" * 80, "Y", "A) Kraków", "B) Gdańsk", "C) Warszawa",
                           "D) Poznań", "-" * 16, "Odpowiedź: c a d b", "", "Z" * 80, "Z" * 80,
                           "", "A) Wisła", "B) Odra", "C) Warta", "D) Bug", "-" * 16, PROMPT,
                           "Ile nóg ma pająk?", "A) 6", "B) 10", "C) 4", "D) 8", "-" * 16, PROMPT,
                           "Który z tych ptaków nie lata?", "A) Wróbel", "B) Struś", "C) Bocian",
                           "D) Sikorka", "-" * 16, PROMPT] + SCORE_ROWS(5),
         colours={"X" * 80: QUESTION, "Y" * 80: QUESTION, "Z" * 80: QUESTION}, status=0),
    # Ctrl+Z ends the answers, not the window: the score stays until ENTER, and an ENTER typed
    # ahead with the Ctrl+Z does not end the wait.
    dict(name="Ctrl+Z in a window of its own", file=BASE.encode(), program="quiz",
         steps=["wait:" + PROMPT, "type:b\\r", "wait:Stolica", "type:\\z\\r\\r",
                f"wait:{CLOSING}", "running", "screen", "type:\\r", "exit"],
         rows=HEAD_ROWS + LINES[0:5] + ["-" * 16, "Odpowiedź: b", ""] + LINES[7:12] +
         ["-" * 16, "Odpowiedź: ^Z", ""] + LINES[14:19] + ["-" * 16, PROMPT] + LINES[21:26] +
         ["-" * 16, PROMPT] + LINES[28:33] + ["-" * 16, PROMPT] + SCORE_ROWS(1),
         colours={"Zdobyta ilość punktów: ": None}, status=0, running=True),
    # Only at the start of a line: in the middle of one it is a character of the answer, which
    # then scores nothing, and the next answer on the line still comes.
    dict(name="Ctrl+Z in the middle of a line", file=BASE.encode(), program="quiz",
         steps=["wait:" + PROMPT, "type:b\\z c\\r", "wait:Która", "type:a\\rd\\rb\\r",
                f"wait:{CLOSING}", "screen", "type:\\r", "exit"],
         text="Zdobyta ilość punktów: 4.", status=0),
    dict(name="quiz.txt that is a folder, the quiz", folder=True, program="quiz",
         steps=[f"wait:{CLOSING}", "running", "screen", "type:\\r", "exit"],
         rows=HEAD_ROWS[:3] + ["Jakiś problem z otwarciem pliku z pytaniami...", "", CLOSING],
         colours={"Jakiś problem z otwarciem pliku z pytaniami...": FAILURE}, status=1,
         running=True),
    dict(name="quiz.txt that is a folder, quiz-check", folder=True, program="quiz-check",
         steps=[f"wait:{CLOSING}", "running", "screen", "type:\\r", "exit"],
         rows=["quiz-check: quiz.txt: to folder, a nie plik", "", CLOSING], status=2,
         running=True),
    # A title needs a person: said, and no mend offered.
    dict(name="a file quiz-check cannot mend", file=("Quiz z geografii\n" + BASE).encode(),
         program="quiz-check", steps=[f"wait:{CLOSING}", "running", "screen", "type:\\r",
                                      "exit"],
         text="quiz.txt:1: błąd: przed pytaniem 1: linia za dużo (wygląda na tytuł); "
              "wskazówka: usuń linię 1 („Quiz z geografii”)",
         absent="Poprawić", status=1, running=True),
    # From a real cmd.exe, its colours set with color 1F and its code page with chcp 852: the
    # quiz's colours on its own text, the console's on the rest, and both given back.
    dict(name="from cmd.exe after color 1F and chcp 852", file=BASE.encode(),
         program=ntpath.join(os.environ.get("SystemRoot", "C:\\windows"), "system32", "cmd.exe"),
         args='/c "color 1F & chcp 852 > nul & quiz.exe & chcp & pause"',
         steps=["wait:" + PROMPT, "type:" + ANSWERED, f"wait:{CLOSING}", "type:\\r",
                "wait:852", "screen", "type:\\r", "exit"],
         rows=HEAD_ROWS + screens_of(LINES, ["Odpowiedź: b c a d b"] + [PROMPT] * 4) +
         SCORE_ROWS(5),
         colours={"======= QUIZ =======": TITLE, "A) Kraków": 0x1F, "852": 0x1F}, status=0),
    # Ended from outside (Task Manager, taskkill /F) while it waits: the console's code page is
    # the one it had, since the quiz never changes it. (Under wine the read the quiz had begun
    # takes the first ENTER after its end: the second one is for pause.)
    dict(name="ended by taskkill /F, the code page stays", file=BASE.encode(),
         program=ntpath.join(os.environ.get("SystemRoot", "C:\\windows"), "system32", "cmd.exe"),
         args='/c "chcp 852 > nul & quiz.exe & chcp & pause"',
         steps=["wait:" + PROMPT, "kill:quiz.exe", "wait:852", "screen", "type:\\r", "type:\\r",
                "exit"],
         absent="65001", status=0),
    # A line typed or pasted that is longer than a read of the console (512 units), an emoji
    # cut between two reads: the word arrives whole, and scores.
    dict(name="a long answer with an emoji at a read's end",
         file=BASE.replace("\nB\n", "\n" + "A" * 511 + "\U0001F600\n", 1).encode(),
         program="quiz",
         steps=["wait:" + PROMPT, "type:" + "a" * 511 + "\U0001F600\\r" + "c\\ra\\rd\\rb\\r",
                f"wait:{CLOSING}", "screen", "type:\\r", "exit"],
         text="Zdobyta ilość punktów: 5.", status=0),
    # Saved as ANSI by Notepad: each byte that is not UTF-8 a U+FFFD, and no line end lost.
    dict(name="a Windows-1250 file", file=BASE.encode("cp1250"), program="quiz",
         steps=["wait:" + PROMPT, "type:" + ANSWERED, f"wait:{CLOSING}", "screen", "type:\\r",
                "exit"],
         rows=HEAD_ROWS + screens_of([re.sub(f"[{POLISH}]", "\ufffd", line) for line in LINES],
                                     ["Odpowiedź: b c a d b"] + [PROMPT] * 4) + SCORE_ROWS(5),
         status=0),
    # A character cut short is one U+FFFD however many of its bytes stand, a stray byte another.
    dict(name="bytes that are not UTF-8 within a line",
         file=BASE.encode().replace(LINES[0].encode(),
                                    LINES[0].encode() + b" \xe2\xa0A \xbf", 1),
         program="quiz",
         steps=["wait:" + PROMPT, "type:" + ANSWERED, f"wait:{CLOSING}", "screen", "type:\\r",
                "exit"],
         rows=HEAD_ROWS + screens_of([LINES[0] + " \ufffdA \ufffd"] + LINES[1:],
                                     ["Odpowiedź: b c a d b"] + [PROMPT] * 4) + SCORE_ROWS(5),
         status=0),
    # A carriage return inside a line would send the console's cursor back over the text: it
    # is shown as ^M, as every control character from a file.
    dict(name="a CR inside a question line",
         file=BASE.encode().replace(LINES[0].encode(),
                                    LINES[0].replace(" ", "\r ", 1).encode(), 1),
         program="quiz",
         steps=["wait:" + PROMPT, "type:" + ANSWERED, f"wait:{CLOSING}", "screen", "type:\\r",
                "exit"],
         rows=HEAD_ROWS + screens_of([LINES[0].replace(" ", "^M ", 1)] + LINES[1:],
                                     ["Odpowiedź: b c a d b"] + [PROMPT] * 4) + SCORE_ROWS(5),
         status=0),
    # A DEL and an order to clear the screen: shown as placeholders, never given to the console
    # (only colours are taken for its attributes).
    dict(name="a DEL and ESC[2J in a question line",
         file=BASE.encode().replace(LINES[0].encode(),
                                    (LINES[0] + "  [2J").encode(), 1),
         program="quiz",
         steps=["wait:" + PROMPT, "type:" + ANSWERED, f"wait:{CLOSING}", "screen", "type:\\r",
                "exit"],
         rows=HEAD_ROWS + screens_of([LINES[0] + " ^? ^[[2J"] + LINES[1:],
                                     ["Odpowiedź: b c a d b"] + [PROMPT] * 4) + SCORE_ROWS(5),
         status=0),
    dict(name="a UTF-16 file, written anew when asked",
         file=b"\xff\xfe" + BASE.encode("utf-16-le"), program="quiz-check",
         steps=["wait:[t/N]", "type:tak\\r", f"wait:{CLOSING}", "screen", "type:\\r", "exit"],
         text="quiz.txt:1: poprawiono: zapisano plik w UTF-8 (był zapisany jako Unicode, UTF-16)",
         status=0, after=BASE.encode()),
    # A warning, and its mend offered: an answer that is neither yes nor no asks again.
    dict(name="a byte-order mark, left as it is", file=b"\xef\xbb\xbf" + BASE.encode(),
         program="quiz-check",
         steps=["wait:[t/N]", "type:x\\r", "type:nie\\r", f"wait:{CLOSING}", "screen",
                "type:\\r", "exit"],
         lines=["Poprawić plik quiz.txt? [t/N] x", "Poprawić plik quiz.txt? [t/N] nie"], status=0),
    dict(name="a Polish folder name as the argument", folder_name="Sprawdziany – Łódź",
         file="\n".join(without(LINES, 14)).encode(), program="quiz-check",
         args='"{folder}\\quiz.txt"',
         steps=["wait:[t/N]", "type:t\\r", f"wait:{CLOSING}", "screen", "type:\\r", "exit"],
         text="Sprawdziany – Łódź\\quiz.txt:14: poprawiono: wstawiono pustą linię przed linią 14",
         status=0, after=BASE.encode()),
]


class UsersDay(Programs):
    """The table above, each case in a console window of its own."""

    def test_table(self):
        for case in CASES:
            with self.subTest(case["name"]):
                self.run_case(case)

    def run_case(self, case):
        folder = self.work
        if "folder_name" in case:
            folder = os.path.join(self.work, case["folder_name"])
            os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "quiz.txt")
        if os.path.isdir(path):
            os.rmdir(path)
        elif os.path.exists(path):
            os.remove(path)
        if case.get("folder"):
            os.mkdir(path)
        else:
            with open(path, "wb") as f:
                f.write(case["file"])
        program = {"quiz": self.quiz, "quiz-check": self.checker}.get(case["program"],
                                                                       case["program"])
        args = case.get("args")
        if args is not None:
            args = args.replace("{folder}", windows_path(folder))
        output, screens = run(self.work, program, *case["steps"], args=args)
        screen = screens[-1]
        self.assertNotIn("\x1b", screen.text())
        self.assertEqual(output[-1], f"exit {case['status']}")
        if case.get("running"):
            self.assertIn("running", output)
        if "rows" in case:
            self.assertEqual(screen.lines()[:len(case["rows"])], case["rows"])
        if "text" in case:
            self.assertIn(case["text"], screen.text())
        if "lines" in case:
            at = screen.lines().index(case["lines"][0])
            self.assertEqual(screen.lines()[at:at + len(case["lines"])], case["lines"])
        if "absent" in case:
            self.assertNotIn(case["absent"], screen.text())
        for text, attribute in case.get("colours", {}).items():
            if attribute is not None:
                self.assertEqual(screen.attributes_of(text), {attribute}, text)
        if "after" in case:
            with open(path, "rb") as f:
                self.assertEqual(f.read(), case["after"])
        elif not case.get("folder"):
            with open(path, "rb") as f:
                self.assertEqual(f.read(), case["file"])


def wine_server(*options):
    subprocess.run([WINESERVER, *options], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)


def setUpModule():
    # A wine server kept up by the other tests has its desktop made without an X display: no
    # console window would open in it. The windows appear under a server started here, and the
    # server the others had is back for them afterwards.
    if WINESERVER:
        wine_server("--kill")
        wine_server("--wait")


def tearDownModule():
    if WINESERVER:
        wine_server("--kill")
        wine_server("--wait")
        wine_server("--persistent")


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

    def test_code_page_stays_when_ended_from_outside(self):
        # taskkill /F leaves the program no moment to put anything back: its colours stay as
        # they were, but the code page it never changed is the shell's.
        with open(FIXTURE, "rb") as f:
            self.put(f.read())
        output, _ = run(self.work, self.quiz, "wait:Odpowiedź:", "kill:quiz.exe", "exit",
                        "console", shared=True)
        self.assertEqual(output[-2], "exit 1")
        self.assertRegex(output[-1], r"^console [0-9A-F]{2} 437$")

    def test_checker_from_a_shell_closes_with_the_result(self):
        # A console is a terminal: the closing line is there, and no wait for ENTER.
        with open(FIXTURE, "rb") as f:
            self.put(f.read())
        output, screens = run(self.work, self.checker, "exit", "screen", "console", shared=True)
        self.assertEqual(output[-1], self.SHELL)
        self.assertIn("exit 0", output)
        self.assertEqual([line for line in screens[-1].lines() if line],
                         ["quiz.txt: nie znaleziono błędów."])


if __name__ == "__main__":
    if sys.argv[1] == "--cross-build":
        cross_build(*sys.argv[2:5])
        sys.exit(0)
    EKRAN, QUIZ, QUIZ_CHECK = (os.path.abspath(p) for p in sys.argv[1:4])
    unittest.main(argv=sys.argv[:1], verbosity=2)
