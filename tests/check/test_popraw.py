#!/usr/bin/env python3
"""quiz-check --popraw: the mends that need no judgement, made so that the original is never
lost and the file never half-written.

usage: test_popraw.py   (quiz-check from the environment: see tests/lib/quiztest.py)

The question files are made from tests/fixtures/piec_pytan.txt, a sound file of five
questions (separators at lines 7, 14, 21, 28 and 35; correct answers B C A D B at lines 6,
13, 20, 27 and 34), by the slips that authors make.
"""
import os
import pwd
import re
import resource
import signal
import stat
import subprocess
import sys
import time
import unittest

import quiztest

LIMIT = 60
SOUND = quiztest.fixture("piec_pytan.txt")


def lines(data=SOUND):
    return data.decode().split("\n")[:-1]


def join(lines_, end="\n", final=True):
    text = end.join(lines_) + (end if final else "")
    return text.encode()


def without(lines_, *numbers):
    """The lines without those numbered (counted from 1)."""
    return [line for i, line in enumerate(lines_, 1) if i not in numbers]


def inserted(lines_, number, *texts):
    return lines_[:number - 1] + list(texts) + lines_[number - 1:]


def replaced(lines_, number, text):
    return lines_[:number - 1] + [text] + lines_[number:]


def mended(name, *what, backup=None):
    """The lines --popraw writes for the edits made, (line, words) pairs, and where the original
    went (NAME.bak unless `backup` names it; standard input has none)."""
    # Lines a conversion left out are told as such, not as a mend.
    lines = "".join(f"{name}:{line}: " + ("" if words.startswith("pominięto ") else "poprawiono: ")
                    + f"{words}\n" for line, words in what)
    if name != "-":
        lines += f"{name}: oryginał zachowano w {backup or name + '.bak'}\n"
    return lines.encode()


# The words of a mend made, as a dry run says it is to be made.
TO_BE_MADE = [("wstawiono ", "wstawi "), ("usunięto ", "usunie "), ("połączono ", "połączy "),
              ("przeniesiono ", "przeniesie "), ("zostawiono ", "zostawi "), ("(było ", "(jest "),
              ("(był ", "(jest "), ("zapisano ", "zapisze "), ("zamieniono ", "zamieni "),
              (" stała ", " stoi "), (" stał ", " stoi "), ("pominięto ", "pominie ")]


def to_be_mended(name, *what):
    """The lines --na-probe writes for the edits --popraw would make."""
    lines = ""
    for line, words in what:
        for made, to_be_made in TO_BE_MADE:
            words = words.replace(made, to_be_made)
        lines += f"{name}:{line}: " + ("" if words.startswith("pominie ") else "poprawi: ") + \
            f"{words}\n"
    return lines.encode()


def patched(data, diff):
    """`data` with a unified diff applied, as patch applies one: its hunks' context and deleted
    lines must be the lines there."""
    source = data.splitlines(keepends=True)
    out, at, last = [], 0, None
    lines = diff.splitlines(keepends=True)
    assert lines[0].startswith(b"--- ") and lines[1].startswith(b"+++ "), diff
    for line in lines[2:]:
        hunk = re.match(rb"@@ -(\d+)(?:,(\d+))? \+\d+(?:,\d+)? @@\n$", line)
        if hunk:
            start = int(hunk[1]) - (0 if hunk[2] == b"0" else 1)
            assert start >= at, diff
            out += source[at:start]
            at = start
        elif line.startswith(b"\\"):  # "\ No newline at end of file": the line before
            if last in (b" ", b"+"):
                out[-1] = out[-1][:-1]
        elif line[:1] in (b" ", b"-"):
            assert source[at].rstrip(b"\n") == line[1:].rstrip(b"\n"), (source[at], line)
            if line[:1] == b" ":
                out.append(line[1:])
            at += 1
        else:
            assert line[:1] == b"+", line
            out.append(line[1:])
        last = line[:1]
    return b"".join(out + source[at:])


def inserted_before(line):
    return line, f"wstawiono pustą linię przed linią {line}"


def deleted(line):
    return line, f"usunięto pustą linię {line}"


def letter(line, letter_, was, end="”"):
    return line, f"w linii {line} zostawiono tylko {letter_} (było „{was}{end})"


S = lines()
CRLF = join(S, "\r\n")


def mixed(lines_, crlf):
    """The lines, the first `crlf` of them ended with CR LF and the rest with LF."""
    return b"".join(line.encode() + (b"\r\n" if i < crlf else b"\n")
                    for i, line in enumerate(lines_))


def with_empty_line(data, before, end):
    """The file's bytes with an empty line ended by `end` inserted before line `before`."""
    lines_ = data.split(b"\n")
    head = b"\n".join(lines_[:before - 1]) + b"\n"
    return head + end + data[len(head):]

# Files with slips that need no judgement: (name, file, the file mended, what is said).
SAFE = [
    ("one separator forgotten", join(without(S, 14)), SOUND, [inserted_before(14)]),
    ("every separator forgotten", join(without(S, 7, 14, 21, 28, 35)), join(without(S, 35)),
     [inserted_before(7), inserted_before(13), inserted_before(19), inserted_before(25)]),
    ("an empty line doubled", join(inserted(S, 8, "")), SOUND, [deleted(8)]),
    ("every separator doubled",
     join(inserted(inserted(inserted(inserted(S, 29, ""), 22, ""), 15, ""), 8, "")),
     SOUND, [deleted(8), deleted(16), deleted(24), deleted(32)]),
    # A run of empty lines deleted is one line of the report, however long it is.
    ("22 empty lines too many", join(inserted(S, 15, *[""] * 22)), SOUND,
     [(15, "usunięto 22 puste linie (15–36)")]),
    ("an empty line of blanks too many", join(inserted(S, 8, " \t ")), SOUND, [deleted(8)]),
    ("crlf, separator forgotten", join(without(S, 21), "\r\n"), CRLF, [inserted_before(21)]),
    ("no final line end, separator forgotten", join(without(without(S, 35), 7), final=False),
     join(without(S, 35), final=False), [inserted_before(7)]),
    ("a byte-order mark", b"\xef\xbb\xbf" + SOUND, SOUND,
     [(1, "usunięto niewidoczny znak z początku pliku (tzw. BOM)")]),
    ("windows-1250", SOUND.decode().encode("cp1250"), SOUND,
     [(1, "zapisano plik w UTF-8 (był w starym kodowaniu, ANSI)")]),
    ("windows-1250, crlf", CRLF.decode().encode("cp1250"), CRLF,
     [(1, "zapisano plik w UTF-8 (był w starym kodowaniu, ANSI)")]),
    # The old code pages told apart by their bytes: ISO-8859-2 ("pająk", "Struś" have its ą
    # and ś, which Windows-1250 would make ± and ¶); and a file of UTF-8 whose later lines were
    # saved as Windows-1250: only they are written anew.
    ("iso-8859-2", SOUND.decode().encode("iso-8859-2"), SOUND,
     [(1, "zapisano plik w UTF-8 (był w starym kodowaniu ISO-8859-2)")]),
    ("utf-8, then windows-1250",
     join(S[:14]).decode().encode() + join(S[14:]).decode().encode("cp1250"), SOUND,
     [(1, "zapisano w UTF-8 linie ze starym kodowaniem (ANSI)")]),
    ("utf-16 le with a byte-order mark, crlf", b"\xff\xfe" + CRLF.decode().encode("utf-16-le"),
     CRLF, [(1, "zapisano plik w UTF-8 (był zapisany jako Unicode, UTF-16)")]),
    ("utf-16 be", SOUND.decode().encode("utf-16-be"), SOUND,
     [(1, "zapisano plik w UTF-8 (był zapisany jako Unicode, UTF-16)")]),
    # The line inserted ends as the decoded lines do: CR LF, though no byte line of UTF-16 ends
    # with a CR before its LF.
    ("utf-16 le, crlf, separator forgotten",
     b"\xff\xfe" + join(without(S, 14), "\r\n").decode().encode("utf-16-le"), CRLF,
     [(1, "zapisano plik w UTF-8 (był zapisany jako Unicode, UTF-16)"), inserted_before(14)]),
    # A line inserted takes the line end most lines have; as many of each: a line feed alone.
    ("as many CR LF as LF", mixed(without(S, 14), 17),
     with_empty_line(mixed(without(S, 14), 17), 14, b"\n"), [inserted_before(14)]),
    ("more CR LF than LF", mixed(without(S, 14), 18),
     with_empty_line(mixed(without(S, 14), 18), 14, b"\r\n"), [inserted_before(14)]),
    # A last line without its end is not counted: one CR LF more than LF among the lines ended.
    ("more CR LF than LF, the last line without its end",
     mixed(without(S, 14, 21, 35), 16)[:-1],
     with_empty_line(with_empty_line(mixed(without(S, 14, 21, 35), 16)[:-1], 20, b"\r\n"), 14,
                     b"\r\n"),
     [inserted_before(14), inserted_before(20)]),
    # Counted to the end of a long file, past the lines it keeps whole.
    ("CR LF in the long rest of a file", join(without(S, 14)) + b"\r\n" * 2000,
     with_empty_line(join(without(S, 14)), 14, b"\r\n") + b"\r\n" * 2000,
     [inserted_before(14)]),
    # The lines read whole end in LF, most of those past them in CR LF: each counted once.
    ("CR LF in most of the rest, past a thousand empty lines in LF",
     join(without(S, 14)) + b"\n" * 1000 + b"\r\n" * 3000,
     with_empty_line(join(without(S, 14)), 14, b"\r\n") + b"\n" * 1000 + b"\r\n" * 3000,
     [inserted_before(14)]),
    # Files in another format: turned into the quiz's blocks, every piece of text kept.
    ("spreadsheet rows with a header, tabs",
     join(["Pytanie\tA\tB\tC\tD\tPoprawna"] + ["\t".join(S[k:k + 6]) for k in range(0, 35, 7)]),
     SOUND, [(1, "zamieniono wiersze arkusza na pytania quizu"),
             (1, "pominięto nagłówek arkusza: linia 1")]),
    ("CSV with semicolons, CR LF",
     join([";".join(S[k:k + 6]) for k in range(0, 35, 7)], "\r\n"), CRLF,
     [(1, "zamieniono wiersze arkusza na pytania quizu")]),
    # A chat assistant's answer: its opening, markdown, keys of its kinds, an explanation and its
    # closing line left out, and said so; a worksheet typed with a key list at its end.
    ("a chat's answer",
     join(["Oczywiście! Oto pięć pytań:", ""] + sum(
         [[f"### Pytanie {k // 7 + 1}", f"**{S[k]}**"] + [f"- {a}" for a in S[k + 1:k + 5]] +
          [f"**Poprawna odpowiedź: {S[k + 5]}**" if k != 14 else f"✅ {S[k + 5]}",
           *(["Wyjaśnienie: tak uczy podręcznik."] if k == 7 else []), ""]
          for k in range(0, 35, 7)], []) + ["Powodzenia na sprawdzianie!"]),
     SOUND, [(1, "zamieniono odpowiedź czatu na pytania quizu"),
             (1, "pominięto wstęp czatu: linia 1"), (18, "pominięto wyjaśnienia: linia 18"),
             (44, "pominięto zakończenie czatu: linia 44")]),
    ("a worksheet with a key list, CR LF",
     join(sum([[f"{k // 7 + 1}.\t{S[k]}"] + [f"\t{a[0].lower()})\t{a[3:]}" for a in S[k + 1:k + 5]]
               + [""] for k in range(0, 35, 7)], []) +
          ["Klucz: " + ", ".join(f"{k // 7 + 1}-{S[k + 5]}" for k in range(0, 35, 7))], "\r\n"),
     CRLF, [(1, "zamieniono test w innym układzie na pytania quizu")]),
    ("lines ended by CR alone", join(S, "\r"), SOUND,
     [(1, "zamieniono końce linii ze starego Maca na zwykłe")]),
    ("quoted in an e-mail", join([("> " + line).rstrip() for line in S]), SOUND,
     [(1, "usunięto „>” z początku linii")]),
    ("B)", join(replaced(S, 6, "B)")), SOUND, [letter(6, "B", "B)")]),
    # A letter in markdown's bold, and behind a chat's check mark.
    ("**B** and ✅ C", join(replaced(replaced(S, 6, "**B**"), 13, "✅ C")), SOUND,
     [letter(6, "B", "**B**"), letter(13, "C", "✅ C")]),
    ("B.", join(replaced(S, 34, "B.")), SOUND, [letter(34, "B", "B.")]),
    ("(c) and a no-break space", join(replaced(replaced(S, 13, "(c)"), 20, "\u00a0A")), SOUND,
     [letter(13, "C", "(c)"), letter(20, "A", " A”: przed literą stała twarda spacja", "")]),
    ("two slips of different kinds: windows-1250 and a forgotten separator",
     join(without(S, 14)).decode().encode("cp1250"), SOUND,
     [(1, "zapisano plik w UTF-8 (był w starym kodowaniu, ANSI)"), inserted_before(14)]),
    ("a decorated letter put out of place by a forgotten separator",
     join(replaced(without(S, 14), 19, "A)")), SOUND, [inserted_before(14), letter(19, "A", "A)")]),
    # Mended in two rounds (the letter of question 3 shows only once the separator is in), told
    # in the order of the lines.
    ("a letter out of place, and another further on",
     join(replaced(replaced(without(S, 14), 19, "A)"), 33, "B.")), SOUND,
     [inserted_before(14), letter(19, "A", "A)"), letter(33, "B", "B.")]),
]

# Files with slips that only a person can mend, and the status they keep.
FOR_A_PERSON = [
    ("a wrapped question", join(inserted(replaced(S, 15, "Która rzeka jest"), 16,
                                         "najdłuższa w Polsce?"))),
    ("a title", join(inserted(S, 1, "Quiz z geografii"))),
    ("headers", join(inserted(inserted(S, 8, "Pytanie 2:"), 1, "Pytanie 1:"))),
    ("an answer missing", join(without(S, 10))),
    ("an answer twice", join(inserted(S, 10, "A) Kraków"))),
    ("two letters", join(replaced(S, 13, "A C"))),
    ("E", join(replaced(S, 13, "E"))),
    # A letter only guessed: the text of an answer, a look-alike letter of another alphabet.
    ("a word of an answer", join(replaced(S, 13, "Warszawa"))),
    ("a whole answer", join(replaced(S, 13, "C) Warszawa"))),
    ("a Cyrillic letter", join(replaced(S, 13, "\u0421"))),
    # The genuine empty line above would be blamed: deleting it would hide the text in a
    # separator line.
    ("a wrapped question after its separator",
     join(inserted(replaced(S, 8, "Stolica"), 9, "Polski to:"))),
    ("a comment between questions", join(inserted(S, 8, "Na podstawie lekcji 7"))),
    # Two slips that go together: an empty line too many, and question 5's question line
    # missing. Deleting the empty line alone would make question 5, which scores B (its
    # question line empty), score nothing.
    ("an empty line too many, and a question line missing further on",
     join(without(inserted(S, 1, ""), 30))),
]


if quiztest.wrapped():
    # Under wine every start of the program is slow: the cases that differ on Windows (line
    # ends, UTF-16, files written anew), the rest being the same code as on Linux.
    SAFE = [case for case in SAFE if case[0] in (
        "one separator forgotten", "crlf, separator forgotten", "utf-16 le with a byte-order "
        "mark, crlf", "B)", "no final line end, separator forgotten")]
    FOR_A_PERSON = FOR_A_PERSON[:2] + [FOR_A_PERSON[9]]


class Popraw(quiztest.InWorkdir):
    def check(self, *args, **options):
        return quiztest.run("QUIZ_CHECK", args, cwd=self.work, timeout=LIMIT, **options)

    def read(self, name="quiz.txt"):
        with open(os.path.join(self.work, name), "rb") as f:
            return f.read()

    def assertSilentCheck(self, name="quiz.txt"):
        r = self.check(name)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, b"", b""))

    def test_safe_slips_are_mended(self):
        for name, damaged, expected, said in SAFE:
            with self.subTest(name):
                if os.path.exists(self.path + ".bak"):
                    os.remove(self.path + ".bak")
                self.put(damaged)
                os.chmod(self.path, 0o640)
                r = self.check("--popraw")
                self.assertEqual((r.returncode, r.stderr), (0, b""))
                self.assertEqual(r.stdout, mended("quiz.txt", *said))
                self.assertEqual(self.read(), expected)
                self.assertEqual(self.read("quiz.txt.bak"), damaged)
                if not quiztest.wrapped():  # POSIX permission bits; Windows has none
                    self.assertEqual(stat.S_IMODE(os.stat(self.path).st_mode), 0o640)
                self.assertSilentCheck()

    def test_dry_run_says_the_same_and_writes_nothing(self):
        for name, damaged, expected, said in SAFE:
            with self.subTest(name):
                self.put(damaged)
                before = os.listdir(self.work)
                plain = self.check()
                r = self.check("--na-probe")
                # The lines of --popraw, each as what it would do, but where the original would
                # go, and what would be left; the status of a plain check of the file.
                self.assertEqual((r.returncode, r.stderr), (plain.returncode, b""))
                self.assertEqual(r.stdout, to_be_mended("quiz.txt", *said))
                self.assertNotIn(b"poprawiono", r.stdout)
                self.assertEqual(self.read(), damaged)
                self.assertEqual(os.listdir(self.work), before)
        # What would be left is said as a plain check says it, into a pipe uncoloured; a file
        # with nothing to mend gets no line there.
        for name, damaged in FOR_A_PERSON[:2]:
            with self.subTest(name):
                self.put(damaged)
                plain = self.check()
                r = self.check("--na-probe")
                self.assertEqual((r.returncode, r.stdout), (plain.returncode, plain.stdout))
        self.put(SOUND)
        r = self.check("--na-probe")
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, b"", b""))
        # Beside --popraw, in either order, a dry run stays dry.
        damaged = join(without(S, 14))
        for options in (["--popraw", "--na-probe"], ["--na-probe", "--popraw"],
                        ["--popraw", "--diff"]):
            with self.subTest(options):
                self.put(damaged)
                self.check(*options)
                self.assertEqual(self.read(), damaged)
                self.assertEqual(os.listdir(self.work), ["quiz.txt"])

    def test_diff_is_the_change_as_diff_shows_it(self):
        for name, damaged, expected, _ in SAFE:
            if name.startswith(("utf-16", "windows-1250", "iso", "utf-8, then", "two slips")):
                continue  # every line differs: the same hunk, in any order of its lines
            if name.startswith(("a chat", "a worksheet")):
                # Most lines move: its lines aligned in another order than diff's, the same
                # change once applied.
                with self.subTest(name):
                    self.put(damaged)
                    r = self.check("--diff")
                    self.assertEqual((r.returncode, r.stderr), (1, b""))
                    self.assertEqual(patched(damaged, r.stdout), expected)
                continue
            with self.subTest(name):
                self.put(damaged)
                # Its bytes as written, not folded: a patch program takes them as they are (on
                # Windows, a text-mode stream would write CR CR LF for a CR LF line).
                r = subprocess.run(quiztest.command("QUIZ_CHECK") + ["--diff"], cwd=self.work,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   timeout=LIMIT, check=False)
                # As diff -u and linters' --diff: status 1 where a change is written.
                self.assertEqual((r.returncode, r.stderr), (1, b""))
                self.assertEqual(self.read(), damaged)
                self.assertEqual(os.listdir(self.work), ["quiz.txt"])
                self.put(expected, name="po.txt")
                diff = subprocess.run(["diff", "-u", "quiz.txt", "po.txt"], cwd=self.work,
                                      stdout=subprocess.PIPE, check=False).stdout
                os.remove(os.path.join(self.work, "po.txt"))
                hunks = diff[diff.index(b"\n@@") + 1:]
                self.assertEqual(r.stdout, b"--- quiz.txt\n+++ quiz.txt\n" + hunks)
        # A file with nothing to mend, sound or not: no change, and status 0.
        for data in (SOUND, join(inserted(S, 1, "Quiz z geografii"))):
            self.put(data)
            r = self.check("--diff")
            self.assertEqual((r.returncode, r.stdout, r.stderr), (0, b"", b""))

    def test_letters_as_answers_with_two_empty_lines_in_a_row(self):
        # Answers that are letters themselves leave a slip's lines open to several readings;
        # two empty lines in a row read every way give the same file without one of them.
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "tabela",
                               "164-odpowiedzi-to-litery-dwie-puste-linie", "quiz.txt"),
                  "rb") as f:
            damaged = f.read()
        self.put(damaged)
        r = self.check("--popraw")
        self.assertEqual((r.returncode, r.stdout, r.stderr),
                         (0, mended("quiz.txt", deleted(8)), b""))
        lines = damaged.split(b"\n")
        self.assertEqual(self.read(), b"\n".join(lines[:7] + lines[8:]))
        self.assertSilentCheck()

    def test_what_needs_a_person_is_left_as_it_is(self):
        for name, damaged in FOR_A_PERSON:
            with self.subTest(name):
                self.put(damaged)
                plain = self.check()
                r = self.check("--popraw")
                self.assertEqual((r.returncode, r.stdout, r.stderr), (1, plain.stdout, b""))
                self.assertEqual(self.read(), damaged)
                self.assertFalse(os.path.exists(self.path + ".bak"))

    def test_safe_mends_are_made_beside_those_for_a_person(self):
        damaged = join(inserted(inserted(S, 22, ""), 1, "Quiz z geografii"))
        self.put(damaged)
        r = self.check("--popraw")
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stdout.startswith(mended("quiz.txt", deleted(23))), r.stdout)
        self.assertEqual(self.read(), join(inserted(S, 1, "Quiz z geografii")))
        # What remains is said as a plain check of the mended file says it.
        self.assertEqual(r.stdout[len(mended("quiz.txt", deleted(23))):], self.check().stdout)

    def test_mends_of_later_rounds_are_told_in_the_order_of_lines(self):
        # Question 4's letter shows as one to mend only once the empty line above it is out,
        # in a later round than the separator after it: told in the order of the lines.
        damaged = join(without(inserted(without(replaced(S, 27, "B)"), 28), 24, ""), 11))
        self.put(damaged)
        r = self.check("--popraw")
        self.assertEqual(r.returncode, 1)
        said = mended("quiz.txt", deleted(23), letter(27, "B", "B)"), inserted_before(28))
        self.assertTrue(r.stdout.startswith(said), r.stdout)
        self.assertEqual(self.read(), join(without(replaced(S, 27, "B"), 11)))
        self.assertEqual(r.stdout[len(said):], self.check().stdout)

    def test_a_mend_alone_where_not_all_can_be_made(self):
        # A wrapped question and the separator it goes with are for a person; the empty line
        # too many further on is mended on its own.
        wrapped = inserted(replaced(S, 1, "Ile to 2"), 2, " + 2?")
        damaged = join(inserted(without(wrapped, 15), 22, ""))
        self.put(damaged)
        r = self.check("--popraw")
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stdout.startswith(mended("quiz.txt", deleted(22))), r.stdout)
        self.assertEqual(self.read(), join(without(wrapped, 15)))

    def test_sound_file_is_not_touched(self):
        files = (("sound", SOUND), ("crlf", CRLF), ("ten questions", SOUND + SOUND))
        for name, data in files[1:2] if quiztest.wrapped() else files:
            with self.subTest(name):
                self.put(data)
                os.utime(self.path, (1_000_000_000, 1_000_000_000))
                plain = self.check()
                r = self.check("--popraw")
                self.assertEqual((r.returncode, r.stdout, r.stderr),
                                 (plain.returncode, plain.stdout, b""))
                self.assertEqual(self.read(), data)
                self.assertEqual(os.stat(self.path).st_mtime, 1_000_000_000)
                self.assertFalse(os.path.exists(self.path + ".bak"))

    def test_older_backups_stay(self):
        # The author's own copy, and the backups of earlier mends: each mend takes the first
        # free name, and says so when it is not NAME.bak.
        self.put(b"stara kopia\n", name="quiz.txt.bak")
        self.put(b"druga kopia\n", name="quiz.txt.1.bak")
        damaged = join(without(S, 14))
        self.put(damaged)
        r = self.check("--popraw")
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertEqual(r.stdout, mended("quiz.txt", inserted_before(14),
                                          backup="quiz.txt.2.bak, bo quiz.txt.bak już istnieje"))
        self.assertEqual(self.read("quiz.txt.bak"), b"stara kopia\n")
        self.assertEqual(self.read("quiz.txt.1.bak"), b"druga kopia\n")
        self.assertEqual(self.read("quiz.txt.2.bak"), damaged)
        self.assertEqual(self.read(), SOUND)

    @unittest.skipIf(quiztest.wrapped(), "POSIX permissions")
    @quiztest.skip_unless_unprivileged
    def test_write_that_fails_leaves_the_file_as_it_was(self):
        damaged = join(without(S, 14))
        self.put(damaged)
        self.put(b"stara kopia\n", name="quiz.txt.bak")
        os.chmod(self.path, 0o666)  # the file may be written, its folder not
        os.chmod(self.work, 0o555)
        self.addCleanup(os.chmod, self.work, 0o755)
        r = self.check("--popraw", as_user=True)
        self.assertEqual((r.returncode, r.stdout),
                         (2, b""))
        self.assertEqual(r.stderr, "quiz-check: quiz.txt: nie udało się zapisać poprawionego "
                         "pliku: brak uprawnień do zapisu; plik został bez zmian\n".encode())
        self.assertEqual(self.read(), damaged)
        self.assertEqual(self.read("quiz.txt.bak"), b"stara kopia\n")
        self.assertEqual(sorted(os.listdir(self.work)), ["quiz.txt", "quiz.txt.bak"])

    @unittest.skipIf(quiztest.wrapped(), "symbolic links of POSIX")
    def test_symbolic_link_stays_a_link(self):
        os.mkdir(os.path.join(self.work, "pytania"))
        target = os.path.join(self.work, "pytania", "geografia.txt")
        damaged = join(without(S, 14))
        with open(target, "wb") as f:
            f.write(damaged)
        os.symlink(os.path.join("pytania", "geografia.txt"), self.path)
        r = self.check("--popraw")
        # The backup stands beside the file the link leads to.
        self.assertEqual((r.returncode, r.stdout),
                         (0, mended("quiz.txt", inserted_before(14), backup=target + ".bak")))
        self.assertTrue(os.path.islink(self.path))
        with open(target, "rb") as f:
            self.assertEqual(f.read(), SOUND)
        # The original is kept beside the file it points to, under that file's name.
        self.assertEqual(self.read(os.path.join("pytania", "geografia.txt.bak")), damaged)
        self.assertEqual(sorted(os.listdir(self.work)), ["pytania", "quiz.txt"])

    def refused(self, reason, name="quiz.txt"):
        return (f"quiz-check: {name}: nie udało się zapisać poprawionego pliku: {reason}; plik "
                "został bez zmian\n").encode()

    def test_read_only_file_is_refused(self):
        # Made read-only by its owner: refused for the owner and for root alike (under wine,
        # the mode without write bits is the file's read-only attribute).
        damaged = join(without(S, 14))
        # Run by an ordinary user the first case is already the user's own.
        as_root = os.geteuid() == 0 and not quiztest.wrapped()
        for as_user in (False, True) if as_root else (False,):
            with self.subTest(as_user=as_user):
                if os.path.exists(self.path):
                    os.chmod(self.path, 0o644)  # left read-only by the case before
                self.put(damaged)
                os.chmod(self.path, 0o444)
                os.chmod(self.work, 0o777)
                if as_user:
                    if quiztest.unprivileged() is None:
                        continue
                    if os.geteuid() == 0:
                        os.chown(self.path, pwd.getpwnam("nobody").pw_uid, -1)
                r = self.check("--popraw", as_user=as_user)
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                self.assertEqual(r.stderr, self.refused(
                    "plik jest tylko do odczytu (zdejmij tę ochronę, jeśli ma zostać poprawiony)"))
                self.assertEqual(self.read(), damaged)
                self.assertEqual(sorted(os.listdir(self.work)), ["quiz.txt"])
                os.chmod(self.work, 0o755)

    def test_hard_link_is_refused(self):
        damaged = join(without(S, 14))
        self.put(damaged)
        os.link(self.path, os.path.join(self.work, "kopia.txt"))
        r = self.check("--popraw")
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertEqual(r.stderr, self.refused("plik ma więcej niż jedną nazwę (twarde "
                                                "dowiązanie), a nowy plik odłączyłby od nich tę "
                                                "jedną"))
        self.assertEqual(self.read(), damaged)
        self.assertEqual(self.read("kopia.txt"), damaged)
        self.assertEqual(sorted(os.listdir(self.work)), ["kopia.txt", "quiz.txt"])

    @unittest.skipUnless(os.environ.get("QUIZ_HOLDER"), "a Windows build's helper")
    def test_file_open_in_another_program_stays(self):
        # Held open as Word holds a document: others may read it, not replace it.
        damaged = join(without(S, 14))
        self.put(damaged)
        holder = subprocess.Popen(quiztest.command("QUIZ_HOLDER") + ["quiz.txt"], cwd=self.work,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            self.assertEqual(holder.stdout.readline().strip(), b"otwarty")
            r = self.check("--popraw")
        finally:
            holder.stdin.close()
            holder.wait(timeout=LIMIT)
            holder.stdout.close()
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertEqual(r.stderr, self.refused("plik jest otwarty w innym programie (zamknij go "
                                                "tam i spróbuj jeszcze raz)"))
        self.assertEqual(self.read(), damaged)
        self.assertEqual(os.listdir(self.work), ["quiz.txt"])

    @unittest.skipIf(quiztest.wrapped(), "FIFOs of POSIX")
    def test_fifo_is_refused_unread(self):
        os.mkfifo(self.path)
        r = self.check("--popraw")  # no writer: reading it would wait for ever
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertEqual(r.stderr, "quiz-check: quiz.txt: to nie jest zwykły plik, więc nie da "
                         "się go poprawić\n".encode())
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path).st_mode))
        self.assertEqual(os.listdir(self.work), ["quiz.txt"])

    @unittest.skipIf(quiztest.wrapped() or os.geteuid() != 0, "root mending a user's file")
    def test_owner_group_and_mode_stay(self):
        # Root mends a teacher's file: the file stays the teacher's, with its setgid bit and
        # its attributes, and the backup is the teacher's too, as readable as the file was.
        nobody = pwd.getpwnam("nobody")
        damaged = join(without(S, 14))
        self.put(damaged)
        os.chown(self.path, nobody.pw_uid, nobody.pw_gid)
        os.chmod(self.path, 0o2640)
        try:
            os.setxattr(self.path, "user.autor", b"nauczyciel")
            attributes = True
        except OSError:
            attributes = False
        r = self.check("--popraw")
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertEqual(self.read(), SOUND)
        for name in ("quiz.txt", "quiz.txt.bak"):
            with self.subTest(name):
                info = os.stat(os.path.join(self.work, name))
                self.assertEqual((info.st_uid, info.st_gid), (nobody.pw_uid, nobody.pw_gid))
                self.assertEqual(stat.S_IMODE(info.st_mode), 0o2640)
                if attributes:
                    self.assertEqual(os.getxattr(os.path.join(self.work, name), "user.autor"),
                                     b"nauczyciel")

    @unittest.skipIf(quiztest.wrapped(), "locks of POSIX")
    def test_leftover_of_a_killed_run_is_put_right(self):
        import fcntl
        damaged = join(without(S, 14))
        self.put(damaged)
        self.put(b"x" * 1000, name=".quiz.txt.quiz-check-a1B2c3")
        self.put(b"y" * 1000, name=".quiz.txt.quiz-check-d4E5f6")
        self.put(b"z" * 1000, name=".quiz.txt.quiz-check-g7H8i9")
        # A run that is still writing holds a write lock on its file...
        held = open(os.path.join(self.work, ".quiz.txt.quiz-check-d4E5f6"), "r+b")
        self.addCleanup(held.close)
        fcntl.lockf(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
        # ...which a lock of a reader's is not: it keeps nothing.
        read = open(os.path.join(self.work, ".quiz.txt.quiz-check-g7H8i9"), "rb")
        self.addCleanup(read.close)
        fcntl.flock(read, fcntl.LOCK_SH)
        # The original of a run killed in its last step, taken out of its place already: its
        # name marks the new file (1) and the original it was to replace (the file itself).
        self.put(b"oryginal\n", name=".quiz.txt.quiz-check-j1K2l3")
        original = os.path.join(self.work, ".quiz.txt.quiz-check-j1K2l3")
        os.rename(original, f"{original}.i1.o{os.stat(original).st_ino}")
        # A dry run and a diff say what --popraw will do with it, and do nothing.
        before = sorted(os.listdir(self.work))
        for option, stream in (("--na-probe", "stdout"), ("--diff", "stderr")):
            with self.subTest(option):
                r = self.check(option)
                self.assertIn("quiz.txt: oryginał, który przerwane wcześniej poprawianie "
                              "zostawiło obok, quiz-check --popraw zachowa w pliku "
                              "quiz.txt.bak".encode(), getattr(r, stream))
                self.assertEqual(sorted(os.listdir(self.work)), before)
        r = self.check("--popraw")
        self.assertEqual(r.returncode, 0)
        self.assertIn("oryginał, który przerwane wcześniej poprawianie zostawiło obok, "
                      "zachowano w pliku quiz.txt.bak".encode(), r.stdout)
        self.assertEqual(self.read("quiz.txt.bak"), b"oryginal\n")
        self.assertEqual(self.read("quiz.txt.1.bak"), damaged)
        self.assertEqual(sorted(os.listdir(self.work)),
                         [".quiz.txt.quiz-check-d4E5f6", "quiz.txt", "quiz.txt.1.bak",
                          "quiz.txt.bak"])

    @unittest.skipIf(quiztest.wrapped(), "owners of POSIX")
    def test_leftover_of_another_user_or_a_save_meanwhile(self):
        # What stood in the file's place when a run was killed in its last step is not the
        # original it read (its name marks another file): a save made just then, kept as such.
        damaged = join(without(S, 14))
        self.put(damaged)
        self.put(b"zapis edytora\n", name=".quiz.txt.quiz-check-m1N2o3.i1.o1")
        r = self.check("--popraw")
        self.assertEqual(r.returncode, 0)
        self.assertIn("quiz.txt: tekst zapisany w innym programie w czasie przerwanego wcześniej "
                      "poprawiania zachowano w pliku quiz.txt.zapis.bak (może być nowszy niż "
                      "quiz.txt)".encode(), r.stdout)
        self.assertEqual(self.read("quiz.txt.zapis.bak"), b"zapis edytora\n")
        self.assertEqual(self.read("quiz.txt.bak"), damaged)
        # In a folder anyone may write to, a file another user put there under such a name is
        # never touched, whoever mends the file (root too): not made a backup, not removed.
        if os.geteuid() != 0:
            return
        for name in os.listdir(self.work):
            os.remove(os.path.join(self.work, name))
        os.chmod(self.work, 0o1777)
        self.put(damaged)
        for planted in (".quiz.txt.quiz-check-AAAAAA.i1", ".quiz.txt.quiz-check-BBBBBB",
                        ".quiz.txt.quiz-check-CCCCCC.i1.o1"):
            self.put(b"podrzucony\n", name=planted)
            os.chown(os.path.join(self.work, planted), 65534, 65534)
        r = self.check("--popraw")
        self.assertEqual((r.returncode, r.stdout), (0, mended("quiz.txt", inserted_before(14))))
        self.assertEqual(sorted(os.listdir(self.work)),
                         [".quiz.txt.quiz-check-AAAAAA.i1", ".quiz.txt.quiz-check-BBBBBB",
                          ".quiz.txt.quiz-check-CCCCCC.i1.o1", "quiz.txt", "quiz.txt.bak"])

    def test_two_runs_at_once(self):
        # Two teachers (or two clicks) mend the same file at the same moment: one mends it, the
        # other mends it too or says it changed meanwhile, never both refuse; the original is
        # in one backup and nothing else is left.
        damaged = join(without(S, 14))
        changed = self.refused("plik zmienił się w czasie poprawiania (czy zapisano go w innym "
                               "programie?); uruchom quiz-check --popraw jeszcze raz")
        # On Windows the second run may also meet the file while the first holds it open: that
        # is as true of it, and which of the two it meets depends only on timing.
        held = self.refused("plik jest otwarty w innym programie (zamknij go tam i spróbuj "
                            "jeszcze raz)")
        for round_ in range(3 if quiztest.wrapped() else 20):
            with self.subTest(round_):
                for name in os.listdir(self.work):
                    os.remove(os.path.join(self.work, name))
                self.put(damaged)
                runs = [subprocess.Popen(quiztest.command("QUIZ_CHECK") + ["--popraw"],
                                         cwd=self.work, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE) for _ in range(2)]
                results = [(run.returncode, quiztest.fold(out), quiztest.fold(err))
                           for run in runs for out, err in [run.communicate(timeout=LIMIT)]]
                winner = (0, mended("quiz.txt", inserted_before(14)), b"")
                self.assertIn(winner, results)
                results.remove(winner)
                # The other came after, to a sound file; or while the file was being mended.
                self.assertIn(results[0], [(0, b"", b""), (2, b"", changed), (2, b"", held)])
                self.assertEqual(self.read(), SOUND)
                self.assertEqual(self.read("quiz.txt.bak"), damaged)
                self.assertEqual(sorted(os.listdir(self.work)), ["quiz.txt", "quiz.txt.bak"])

    @unittest.skipIf(quiztest.wrapped(), "signals of POSIX")
    def test_signal_during_the_write_leaves_nothing(self):
        # A large file, so that the signal comes while it is written: afterwards the file is
        # whole (old or new), and no temporary file is left.
        big = join(without(S, 14)) + b"\n".join([b"notatka " * 20] * 150_000) + b"\n"
        for signal_ in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal_.name):
                for name in os.listdir(self.work):
                    os.remove(os.path.join(self.work, name))
                self.put(big)
                proc = subprocess.Popen(quiztest.command("QUIZ_CHECK") + ["--popraw"],
                                        cwd=self.work, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
                deadline = time.monotonic() + LIMIT
                while time.monotonic() < deadline and proc.poll() is None and not any(
                        n.startswith(".quiz.txt.quiz-check-") for n in os.listdir(self.work)):
                    time.sleep(0.001)
                proc.send_signal(signal_)
                proc.wait(timeout=LIMIT)
                left = [n for n in os.listdir(self.work) if n.startswith(".")]
                self.assertEqual(left, [])
                self.assertIn(self.read(), (big, SOUND + big[len(join(without(S, 14))):]))

    @unittest.skipIf(quiztest.wrapped(), "resource limits of POSIX")
    def test_file_size_limit_is_reported(self):
        damaged = join(without(S, 14)) + b"notatka\n" * 2000
        self.put(damaged)

        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (len(damaged) // 2, len(damaged) // 2))

        r = self.check("--popraw", preexec_fn=limit)
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertEqual(r.stderr, self.refused("plik byłby większy, niż pozwala ograniczenie "
                                                "rozmiaru plików"))
        self.assertEqual(self.read(), damaged)
        self.assertEqual(os.listdir(self.work), ["quiz.txt"])

    @unittest.skipIf(quiztest.wrapped() or quiztest.sanitized(), "limits of POSIX address space")
    def test_memory(self):
        # A question line of 120 MB is mended within 64 MB: of a long line only what a message
        # can show is kept.
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (64 << 20, 64 << 20))

        damaged = join(replaced(without(S, 14), 8, "x" * (120 << 20)))
        self.put(damaged)
        r = self.check("--popraw", preexec_fn=limit)
        self.assertEqual((r.returncode, r.stdout, r.stderr),
                         (0, mended("quiz.txt", inserted_before(14)), b""))
        self.assertEqual(self.read(), join(replaced(S, 8, "x" * (120 << 20))))
        self.assertEqual(self.read("quiz.txt.bak"), damaged)
        # Standard input is mended in memory: one too large for the memory allowed is reported.
        r = self.check("--popraw", "-", preexec_fn=limit, input=damaged)
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertTrue(r.stderr.startswith("quiz-check: -: zabrakło pamięci".encode()),
                        r.stderr)

    def test_list_of_the_mended_file(self):
        # With -l, the five questions of the file as mended, as a plain -l lists them after.
        self.put(join(without(S, 14)))
        r = self.check("--popraw", "-l")
        self.assertEqual(r.returncode, 0)
        listing = self.check("-l")
        self.assertIn("quiz.txt: pytanie 5 (linie 29–34)".encode(), listing.stdout)
        self.assertEqual(r.stdout, mended("quiz.txt", inserted_before(14)) + listing.stdout)

    def test_standard_input(self):
        damaged = join(without(S, 14))
        r = self.check("--popraw", "-", input=damaged)
        self.assertEqual((r.returncode, r.stdout, r.stderr),
                         (0, SOUND, mended("-", inserted_before(14))))
        r = self.check("--popraw", "-", input=join(inserted(S, 1, "Quiz z geografii")))
        self.assertEqual((r.returncode, r.stdout), (1, join(inserted(S, 1, "Quiz z geografii"))))
        self.assertTrue(r.stderr.startswith("-:1: błąd: przed pytaniem 1".encode()), r.stderr)
        self.assertEqual(os.listdir(self.work), [])

    def test_several_files(self):
        self.put(join(without(S, 14)), name="a.txt")
        self.put(join(replaced(S, 13, "E")), name="b.txt")
        self.put(SOUND, name="c.txt")
        r = self.check("--popraw", "a.txt", "b.txt", "c.txt", "brak.txt")
        self.assertEqual(r.returncode, 2)
        self.assertTrue(r.stdout.startswith(mended("a.txt", inserted_before(14))), r.stdout)
        self.assertIn(b"b.txt:13: b", r.stdout)
        self.assertEqual(r.stderr, "quiz-check: brak.txt: nie ma takiego pliku\n".encode())
        self.assertEqual(self.read("a.txt"), SOUND)
        self.assertEqual(sorted(os.listdir(self.work)), ["a.txt", "a.txt.bak", "b.txt", "c.txt"])

    @unittest.skipIf(quiztest.wrapped(), "options are read by the same code as on Linux")
    def test_only_the_long_option(self):
        self.put(join(without(S, 14)))
        # A file is changed only when --popraw is written whole: no short form, no abbreviation.
        for option, message in (("-p", "nieznana opcja „-p”"),
                                ("--pop", "opcję „--popraw” trzeba wpisać w całości"),
                                ("--popra", "opcję „--popraw” trzeba wpisać w całości"),
                                ("--po", "niejednoznaczna opcja „--po”"),
                                ("--popraw=tak", "opcja „--popraw” nie przyjmuje argumentu")):
            with self.subTest(option):
                r = self.check(option)
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                self.assertTrue(r.stderr.startswith(f"quiz-check: {message}\n".encode()), r.stderr)
        self.assertEqual(self.read(), join(without(S, 14)))
        self.assertFalse(os.path.exists(self.path + ".bak"))

    def test_never_asks_with_input_from_a_pipe(self):
        # Under wine too: started with its input redirected, quiz-check never offers to mend.
        damaged = join(without(S, 14))
        self.put(damaged)
        r = self.check(input=b"t\n\n")
        self.assertEqual(r.returncode, 1)
        self.assertNotIn("Poprawić".encode(), r.stdout)
        self.assertEqual(self.read(), damaged)
        self.assertFalse(os.path.exists(self.path + ".bak"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
