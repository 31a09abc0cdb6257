#!/usr/bin/env python3
"""Whole-process comparisons for the quiz and quiz-check, over alternating runs:

  big file    the quiz answering five questions over a ~180 MB question file, against five
              `cat quiz.txt > /dev/null` passes over the same (page-cached) file;
  start-up    the quiz over a 35-line file, against a statically linked C program that
              reads the same file five times and writes the same bytes (floor.c, built here);
  checker     quiz-check over a ~100 MB question file, against one `cat` pass;
  chat test   quiz-check over a test of the same size written as a chat assistant writes one
              (numbered questions, "A) …" answers, "Odpowiedź: B" under each), against the
              plain check of the question file;
  mending     quiz-check --popraw over the same file when it needs nothing, against the plain
              check; and with one empty line to insert, against the floor of a careful mend
              (mend_floor.c: the file read once, a backup and a new file each written and
              flushed to the disk once, then renamed);
  long lines  the peak memory of both programs when a separator line and the line after
              the fifth block are 100 MB each: lines that neither program keeps; when the
              question line of question 2 is 100 MB: a line the quiz holds, once, and of which
              quiz-check keeps only what a message can show (a plain check, --popraw, with a
              slip to mend and without); and --popraw over 35 question lines of 20 MB.

Prints the median times, their ratios and the peak memory of one run.

usage: compare.py QUIZ QUIZ_CHECK [--runs N] [--blocks N]
       (--quick: a short smoke run on small files)
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ANSWERS = b"a\nb\nc\nd\na\n\n"
WORDS = ("zażółć gęślą jaźń pytanie odpowiedź który która stolica rzeka miasto województwo "
         "Kraków Łódź Gdańsk Wrocław Poznań").split()


def build(work, name):
    out = os.path.join(work, name)
    subprocess.run(["cc", "-O2", "-static", "-o", out, os.path.join(HERE, name + ".c")],
                   check=True)
    return out


def write_questions(path, blocks):
    rnd = random.Random(1)
    with open(path, "w", encoding="utf-8") as f:
        for n in range(blocks):
            words = " ".join(rnd.choice(WORDS) for _ in range(4))
            f.write(f"{words} ({n + 1})?\nA) {rnd.choice(WORDS)}\nB) {rnd.choice(WORDS)}\n"
                    f"C) {rnd.choice(WORDS)}\nD) {rnd.choice(WORDS)}\n{'ABCD'[n % 4]}\n\n")


def write_chat(path, size):
    """A test as a chat assistant answers, of about `size` bytes."""
    rnd = random.Random(2)
    with open(path, "w", encoding="utf-8") as f:
        f.write("Oczywiście! Oto pytania z kluczem:\n\n")
        n = 0
        while f.tell() < size:
            n += 1
            words = " ".join(rnd.choice(WORDS) for _ in range(4))
            f.write(f"**{n}. {words}?**\n")
            for letter in "ABCD":
                f.write(f"- {letter}) {rnd.choice(WORDS)}\n")
            f.write(f"\n**Poprawna odpowiedź: {'ABCD'[n % 4]}**\n\n")
        f.write("Powodzenia!\n")


def measure(measurer, folder, repeat, stdin, command):
    """(microseconds, peak KiB) of `repeat` runs of `command` in `folder`."""
    out = subprocess.run([measurer, str(repeat), stdin, *command], cwd=folder, check=True,
                         stdout=subprocess.PIPE, text=True).stdout.split()
    return int(out[0]), int(out[1])


def compare(measurer, folder, runs, first, second):
    """Alternates the two (repeat, command, stdin) runs, each in `folder` or in a folder of its
    own given fourth; returns their median times and the first one's peak memory."""
    times = ([], [])
    peak = 0
    for _ in range(runs):
        for i, (repeat, command, stdin, *own) in enumerate((first, second)):
            where = own[0] if own else folder
            us, kib = measure(measurer, where, repeat, os.path.join(where, stdin), command)
            times[i].append(us)
            if i == 0:
                peak = max(peak, kib)
    return statistics.median(times[0]), statistics.median(times[1]), peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("quiz")
    parser.add_argument("checker")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--blocks", type=int, default=2_000_000,
                        help="question blocks in the big file (2 million: about 180 MB)")
    parser.add_argument("--quick", action="store_true", help="3 runs, 20 000 blocks")
    args = parser.parse_args()
    if args.quick:
        args.runs, args.blocks = 3, 20_000
    quiz = os.path.abspath(args.quiz)
    checker = os.path.abspath(args.checker)
    cat = shutil.which("cat")

    with tempfile.TemporaryDirectory(prefix="quiz-compare-") as work:
        measurer = build(work, "measure")
        floor = build(work, "floor")
        small, big = os.path.join(work, "small"), os.path.join(work, "big")
        for folder, blocks in ((small, 5), (big, args.blocks)):
            os.mkdir(folder)
            write_questions(os.path.join(folder, "quiz.txt"), blocks)
            with open(os.path.join(folder, "answers"), "wb") as f:
                f.write(ANSWERS)
        size = os.path.getsize(os.path.join(big, "quiz.txt"))
        measure(measurer, big, 1, os.devnull, [cat, "quiz.txt"])  # into the page cache

        q, c, peak_big = compare(measurer, big, args.runs, (1, [quiz], "answers"),
                                  (5, [cat, "quiz.txt"], os.devnull))
        print(f"big file ({size / 1e6:.0f} MB, {args.runs} alternating runs, medians):")
        print(f"  quiz, five answers      {q / 1000:9.1f} ms   peak memory {peak_big / 1024:.1f} MiB")
        print(f"  five cat passes         {c / 1000:9.1f} ms")
        print(f"  ratio quiz / cat        {q / c:9.2f}")

        runs = args.runs * 10
        q, f, peak_small = compare(measurer, small, runs, (1, [quiz], "answers"),
                                     (1, [floor], "answers"))
        print(f"start-up (35-line file, {runs} alternating runs, medians):")
        print(f"  quiz                    {q / 1000:9.3f} ms   peak memory {peak_small / 1024:.1f} MiB")
        print(f"  static C floor          {f / 1000:9.3f} ms")
        print(f"  ratio quiz / floor      {q / f:9.2f}")

        medium = os.path.join(work, "medium")
        os.mkdir(medium)
        write_questions(os.path.join(medium, "quiz.txt"), args.blocks * 55 // 100)
        size = os.path.getsize(os.path.join(medium, "quiz.txt"))
        measure(measurer, medium, 1, os.devnull, [cat, "quiz.txt"])
        k, c, peak_check = compare(measurer, medium, args.runs, (1, [checker], os.devnull),
                                   (1, [cat, "quiz.txt"], os.devnull))
        print(f"checker ({size / 1e6:.0f} MB, {args.runs} alternating runs, medians):")
        print(f"  quiz-check              {k / 1000:9.1f} ms   peak memory {peak_check / 1024:.1f} MiB")
        print(f"  one cat pass            {c / 1000:9.1f} ms")
        print(f"  ratio quiz-check / cat  {k / c:9.2f}")

        chat = os.path.join(work, "chat")
        os.mkdir(chat)
        write_chat(os.path.join(chat, "quiz.txt"), size)
        measure(measurer, chat, 1, os.devnull, [cat, "quiz.txt"])
        t, k, peak_chat = compare(measurer, chat, args.runs, (1, [checker], os.devnull),
                                  (1, [checker], os.devnull, medium))
        print(f"chat test ({os.path.getsize(os.path.join(chat, 'quiz.txt')) / 1e6:.0f} MB, "
              f"{args.runs} alternating runs, medians):")
        print(f"  quiz-check, chat test   {t / 1000:9.1f} ms   peak memory {peak_chat / 1024:.1f} MiB")
        print(f"  quiz-check, quiz file   {k / 1000:9.1f} ms")
        print(f"  ratio chat / quiz file  {t / k:9.2f}")
        shutil.rmtree(chat)

        # --popraw: a file that needs nothing is only checked; one that needs a line costs
        # about what mending it must cost at least.
        p, k, peak_popraw = compare(measurer, medium, args.runs,
                                    (1, [checker, "--popraw"], os.devnull),
                                    (1, [checker], os.devnull))
        print(f"mending, nothing to mend ({size / 1e6:.0f} MB, {args.runs} alternating runs, "
              f"medians):")
        print(f"  quiz-check --popraw     {p / 1000:9.1f} ms   peak memory {peak_popraw / 1024:.1f} MiB")
        print(f"  quiz-check              {k / 1000:9.1f} ms")
        print(f"  ratio --popraw / check  {p / k:9.2f}")
        mend_floor = build(work, "mend_floor")
        quiz_txt = os.path.join(medium, "quiz.txt")
        with open(quiz_txt, "rb") as f:
            lines = f.read().split(b"\n", 14)
        damaged = os.path.join(medium, "damaged")
        with open(damaged, "wb") as f:
            f.write(b"\n".join(lines[:13] + lines[14:]))  # the separator of question 2 gone
        times = ([], [])
        peak_mend = 0
        for _ in range(max(3, args.runs // 3)):
            for i, command in enumerate(([checker, "--popraw"], [mend_floor, "quiz.txt"])):
                for name in os.listdir(medium):
                    if name.startswith("quiz.txt") and name != "quiz.txt":
                        os.remove(os.path.join(medium, name))
                shutil.copyfile(damaged, quiz_txt)
                us, kib = measure(measurer, medium, 1, os.devnull, command)
                times[i].append(us)
                peak_mend = max(peak_mend, kib) if i == 0 else peak_mend
        m, fl = statistics.median(times[0]), statistics.median(times[1])
        print(f"mending, one line to insert ({size / 1e6:.0f} MB, {len(times[0])} alternating "
              f"runs, medians):")
        print(f"  quiz-check --popraw     {m / 1000:9.1f} ms   peak memory {peak_mend / 1024:.1f} MiB")
        print(f"  careful mend floor      {fl / 1000:9.1f} ms")
        print(f"  ratio --popraw / floor  {m / fl:9.2f}")
        shutil.copyfile(damaged, quiz_txt)

        # Long lines that are not lines of a question: the separator of block 1 and line 36.
        long_lines = os.path.join(work, "long")
        os.mkdir(long_lines)
        long_line = b"x" * ((1 << 20) if args.quick else (100 << 20))
        with open(os.path.join(small, "quiz.txt"), "rb") as f:
            lines = f.read().split(b"\n")
        lines[6] = long_line
        with open(os.path.join(long_lines, "quiz.txt"), "wb") as f:
            f.write(b"\n".join(lines[:35]) + b"\n" + long_line + b"\n")
        with open(os.path.join(long_lines, "answers"), "wb") as f:
            f.write(ANSWERS)
        _, peak_quiz = measure(measurer, long_lines, 1, os.path.join(long_lines, "answers"),
                               [quiz])
        _, peak_checker = measure(measurer, long_lines, 1, os.devnull, [checker])
        print(f"long lines ({len(long_line) >> 20} MiB separator and line 36):")
        print(f"  quiz                    peak memory {peak_quiz / 1024:.1f} MiB")
        print(f"  quiz-check              peak memory {peak_checker / 1024:.1f} MiB")

        # A line of a question that long: the quiz holds it, once; quiz-check keeps of it only
        # what a message can show, in a plain check and in --popraw, with a slip to mend or
        # none (the separator of block 3 forgotten).
        lines[6] = b""
        lines[7] = long_line
        sound = b"\n".join(lines)
        quiz_txt = os.path.join(long_lines, "quiz.txt")
        with open(quiz_txt, "wb") as f:
            f.write(sound)
        _, peak_quiz = measure(measurer, long_lines, 1, os.path.join(long_lines, "answers"),
                               [quiz])
        line_kib = len(long_line) / 1024
        print(f"a question line of {len(long_line) >> 20} MiB (question 2):")
        print(f"  quiz                    peak memory {peak_quiz / 1024:.1f} MiB"
              f" ({peak_quiz / line_kib:.2f} × the line)")
        with_slip = b"\n".join(lines[:20] + lines[21:])
        for name, data, command in (("quiz-check", sound, [checker]),
                                    ("quiz-check --popraw", sound, [checker, "--popraw"]),
                                    ("quiz-check, a slip", with_slip, [checker]),
                                    ("  --popraw, a slip", with_slip, [checker, "--popraw"])):
            for old in os.listdir(long_lines):
                if old.startswith("quiz.txt"):
                    os.remove(os.path.join(long_lines, old))
            with open(quiz_txt, "wb") as f:
                f.write(data)
            _, peak = measure(measurer, long_lines, 1, os.devnull, command)
            print(f"  {name:22}  peak memory {peak / 1024:.1f} MiB"
                  f" ({peak / (len(data) / 1024):.2f} × the file)")

        # Every line of the five questions long (35 lines of a twentieth of that each), with a
        # slip to mend.
        many = os.path.join(work, "many")
        os.mkdir(many)
        piece = long_line[:len(long_line) // 5]
        data = b"\n".join([b"A" if i % 7 == 5 else b"" if i % 7 == 6 else piece
                           for i in range(35) if i != 13]) + b"\n"
        with open(os.path.join(many, "quiz.txt"), "wb") as f:
            f.write(data)
        _, peak = measure(measurer, many, 1, os.devnull, [checker, "--popraw"])
        print(f"35 lines of {len(piece) >> 20} MiB, a slip:")
        print(f"  quiz-check --popraw     peak memory {peak / 1024:.1f} MiB"
              f" ({peak / (len(data) / 1024):.2f} × the file)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
