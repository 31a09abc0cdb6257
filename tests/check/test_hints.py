#!/usr/bin/env python3
"""quiz-check's hints followed as a teacher follows them: top to bottom, in an editor, each
found where the hint says, with the hints above it already done (so the lines below them have
moved). Files with several slips that need no text of the author's; followed, every one gives
the sound file back.

usage: test_hints.py   (quiz-check from the environment: see tests/lib/quiztest.py)
"""
import re
import unittest

import quiztest

SOUND = quiztest.fixture("piec_pytan.txt").decode()
S = SOUND.split("\n")

QUOTE = re.compile(r"[„«](.*?)[”»]")
VERBS = ("usuń", "wstaw", "połącz", "zostaw", "przenieś", "jeśli to")
PART = re.compile(r"(?:, | i )(?=(?:%s) )" % "|".join(VERBS))


class Person(unittest.TestCase):
    """A teacher at an editor: she goes to the line a hint names and, where the hints above
    have moved it, looks for the text the hint quotes around it."""

    def __init__(self, text):
        super().__init__()
        self.lines = text.split("\n")
        self.joined = None  # the line just joined with the next, for "wstaw nad nią"

    def find(self, number, quote):
        """The index of the line that the hint means: the one nearest line `number` whose text
        is the quote (or begins with it, where it was cut with "…")."""
        def fits(line):
            if quote.endswith("…"):
                return line.startswith(quote[:-1])
            return line == quote
        candidates = [i for i, line in enumerate(self.lines) if fits(line)]
        if not candidates:
            raise AssertionError(f"line {number} ({quote!r}) not found in {self.lines!r}")
        return min(candidates, key=lambda i: (abs(i + 1 - number), i))

    def follow(self, line_of_finding, description, hint):
        for part in PART.split(hint):
            self.do(line_of_finding, description, part)

    def do(self, at, description, part):
        if m := re.match(r"usuń (?:pustą linię|puste linie|linie|linię) (\d+)(?:–(\d+))? "
                         r"\(przed „(.*)”\)$", part):
            first, last = int(m[1]), int(m[2] or m[1])
            below = self.find(last + 1, m[3])
            count = last - first + 1
            self.assertFalse("".join(self.lines[below - count:below]).strip(), part)
            del self.lines[below - count:below]
        elif m := re.match(r"usuń linię (\d+) \(„(.*)”\)$", part):
            del self.lines[self.find(int(m[1]), m[2])]
        elif m := re.match(r"wstaw (pustą linię|(\d+) puste linie) przed (?:linią (\d+) )?"
                           r"\(?„(.*)”\)?$", part):
            index = self.find(int(m[3] or at), m[4])
            self.lines[index:index] = [""] * int(m[2] or 1)
        elif m := re.match(r"połącz linię (\d+) \(„(.*)”\) z następną$", part):
            index = self.find(int(m[1]), m[2])
            self.lines[index:index + 2] = [self.lines[index] + " " + self.lines[index + 1]]
        elif part == "połącz tę linię z następną":
            # The line the description quotes, near the line of the message.
            quoted = QUOTE.findall(description)
            self.assertTrue(quoted, description)
            index = self.find(at, quoted[0])
            self.lines[index:index + 2] = [self.lines[index] + " " + self.lines[index + 1]]
            self.joined = index
        elif part == "wstaw nad nią pustą":
            self.lines.insert(self.joined, "")
        elif m := re.match(r"zostaw w linii (\d+) tylko ([A-D])$", part):
            # The line the description quotes, near the line named.
            quoted = QUOTE.findall(description)
            self.assertTrue(quoted, description)
            index = self.find(int(m[1]), quoted[0])
            self.lines[index] = m[2]
        elif m := re.match(r"przenieś literę ([A-D]) z linii (\d+) za „(.*)”$", part):
            letter_line = self.find(int(m[2]), m[1])
            del self.lines[letter_line]
            above = self.find(int(m[2]) + 4, m[3])
            self.lines.insert(above + 1, m[1])
        else:
            self.fail(f"a hint this person cannot follow: {part!r}")

def replaced(lines, number, text):
    return lines[:number - 1] + [text] + lines[number:]


def inserted(lines, number, *texts):
    return lines[:number - 1] + list(texts) + lines[number - 1:]


def without(lines, *numbers):
    return [line for i, line in enumerate(lines, 1) if i not in numbers]


# Files with several slips, each a list of lines (numbers of the sound file, changed from the
# bottom up so that they stay true).
CASES = {
    "a title, a decorated letter, a forgotten separator":
        inserted(without(replaced(S, 13, "C)"), 14), 1, "Quiz z geografii"),
    "an empty line too many, a wrapped question, a letter with a dot":
        inserted(inserted(replaced(replaced(S, 34, "B."), 15, "Która rzeka jest"), 16,
                          "najdłuższa w Polsce?"), 8, ""),
    "a header above each question":
        inserted(inserted(inserted(inserted(inserted(S, 29, "Pytanie 5:"), 22, "Pytanie 4:"),
                                   15, "Pytanie 3:"), 8, "Pytanie 2:"), 1, "Pytanie 1:"),
    "empty lines at the top, two separators forgotten, a letter twice":
        inserted(inserted(without(inserted(S, 27, "D"), 14, 21), 1, "", "", ""), 1),
    "a question wrapped by a mail program onto the separator, letters with a dot":
        replaced(replaced(replaced(replaced(S, 34, "B."), 20, "A."), 15, "najdłuższa w Polsce?"),
                 14, "Która rzeka jest"),
    "a letter above the answers, a comment, an empty line too many":
        inserted(inserted(without(inserted(S, 9, "C"), 14), 22, "# zwierzęta"), 29, ""),
}


class FollowingTheHints(unittest.TestCase):
    def test_top_to_bottom_gives_the_sound_file(self):
        for name, lines in CASES.items():
            with self.subTest(name):
                with quiztest.workdir("quiz-hints-") as work:
                    with open(f"{work}/quiz.txt", "w", encoding="utf-8") as f:
                        f.write("\n".join(lines))
                    r = quiztest.run("QUIZ_CHECK", [], cwd=work)
                self.assertEqual(r.returncode, 1, r.stdout)
                person = Person("\n".join(lines))
                hints = 0
                for message in r.stdout.decode().splitlines():
                    m = re.match(r"quiz\.txt:(\d+): (?:błąd|ostrzeżenie): (.*?)"
                                 r"(?:; wskazówka: (.*))?$", message)
                    if m and m[3]:
                        person.follow(int(m[1]), m[2], m[3])
                        hints += 1
                self.assertGreaterEqual(hints, 3, r.stdout)
                self.assertEqual("\n".join(person.lines), SOUND, r.stdout.decode())


if __name__ == "__main__":
    unittest.main(verbosity=2)
