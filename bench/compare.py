#!/usr/bin/env python3
"""Whole-process comparisons for the quiz, over alternating runs:

  big file   the quiz answering five questions over a ~180 MB question file, against five
             `cat quiz.txt > /dev/null` passes over the same (page-cached) file;
  start-up   the quiz over a 35-line file, against a statically linked C program that reads
             the same file five times and writes the same bytes (floor.c, built here).

Prints the median times, their ratio and the peak memory of one quiz run.

usage: compare.py QUIZ [--runs N] [--blocks N]
       (--quick: a short smoke run on a small file)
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


def measure(measurer, folder, repeat, stdin, command):
    """(microseconds, peak KiB) of `repeat` runs of `command` in `folder`."""
    out = subprocess.run([measurer, str(repeat), stdin, *command], cwd=folder, check=True,
                         stdout=subprocess.PIPE, text=True).stdout.split()
    return int(out[0]), int(out[1])


def compare(measurer, folder, runs, first, second):
    """Alternates the two (repeat, command, stdin) runs; returns their median times and the
    first one's peak memory."""
    times = ([], [])
    peak = 0
    for _ in range(runs):
        for i, (repeat, command, stdin) in enumerate((first, second)):
            us, kib = measure(measurer, folder, repeat, os.path.join(folder, stdin), command)
            times[i].append(us)
            if i == 0:
                peak = max(peak, kib)
    return statistics.median(times[0]), statistics.median(times[1]), peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("quiz")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--blocks", type=int, default=2_000_000,
                        help="question blocks in the big file (2 million: about 180 MB)")
    parser.add_argument("--quick", action="store_true", help="3 runs, 20 000 blocks")
    args = parser.parse_args()
    if args.quick:
        args.runs, args.blocks = 3, 20_000
    quiz = os.path.abspath(args.quiz)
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
