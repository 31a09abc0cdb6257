#!/usr/bin/env python3
"""Runs cases of quiz-check and compares what it writes byte for byte.

usage: run_case.py CASE_DIR...   (quiz-check from the environment: see tests/lib/quiztest.py)

A case folder holds:
  the question files   copied into an empty working folder (quiz.txt is the one checked
                       when no argument names another)
  args                 the arguments, one a line (none: no arguments)
  expected             the expected standard output
  stderr               the expected standard error (none: empty)
  status               the expected exit status (none: 0)
"""
import os
import shutil
import sys

import quiztest

CASE_FILES = {"args", "expected", "stderr", "status"}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run_case(case):
    def optional(name, default=b""):
        path = os.path.join(case, name)
        return read(path) if os.path.exists(path) else default

    args = optional("args").decode().splitlines()
    expected_status = int(optional("status", b"0"))
    with quiztest.workdir("quiz-check-") as work:
        for name in os.listdir(case):
            if name not in CASE_FILES:
                shutil.copyfile(os.path.join(case, name), os.path.join(work, name))
        result = quiztest.run("QUIZ_CHECK", args, cwd=work)

    failures = quiztest.difference("standard output", optional("expected"), result.stdout)
    failures += quiztest.difference("standard error", optional("stderr"), result.stderr)
    if result.returncode != expected_status:
        failures.append(f"exit status {result.returncode}, expected {expected_status}")
    return failures


def main(cases):
    failures = []
    for case in cases:
        failures += [f"{os.path.basename(case)}: {f}" for f in run_case(case)]
    return quiztest.report(failures)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
