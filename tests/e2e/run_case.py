#!/usr/bin/env python3
"""Runs one end-to-end case of the quiz and compares its dialogue byte for byte.

usage: run_case.py CASE_DIR      (the quiz from the environment: see tests/lib/quiztest.py)

A case folder holds:
  quiz.txt   the question file put into the empty working folder
  fixture    instead of quiz.txt: the name of a file in tests/fixtures to use as quiz.txt
             (neither: no question file)
  input      bytes typed on standard input, which is then closed (none: empty input)
  steps      instead of `input`: a script that interleaves typing with changes to the
             working folder, one step a line (see STEPS below)
  expected   the expected standard output; the four characters \\033 stand for ESC
  status     the expected exit status (none: 0)

Standard error must stay empty. A case that does not finish in time fails.

STEPS, in order; the quiz is started at the first step that talks to it:
  type TEXT     write TEXT to standard input (Python escapes: \\n \\r \\t \\x00 ...)
  prompt N      wait until the N-th "Odpowiedź: " prompt has been written
  put FILE      copy FILE of the case folder (or of tests/fixtures) over quiz.txt
  rm            remove quiz.txt (file or folder)
  mkdir         make quiz.txt a folder
  stdin closed  start the quiz with standard input closed (first step only)
"""
import codecs
import os
import shutil
import sys

import quiztest


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


def main(case):
    def case_file(name):
        path = os.path.join(case, name)
        return path if os.path.exists(path) else None

    expected = read(case_file("expected")).replace(b"\\033", b"\x1b")
    expected_status = int(read(case_file("status"), "r")) if case_file("status") else 0

    steps = []
    typed = b""  # without steps: all of `input` at once
    if case_file("steps"):
        steps = [line.rstrip("\n") for line in read(case_file("steps"), "r").splitlines()]
        steps = [s for s in steps if s.strip() and not s.startswith("#")]
    elif case_file("input"):
        typed = read(case_file("input"))

    with quiztest.workdir("quiz-e2e-") as work:
        target = os.path.join(work, "quiz.txt")
        if case_file("quiz.txt"):
            shutil.copyfile(case_file("quiz.txt"), target)
        elif case_file("fixture"):
            shutil.copyfile(os.path.join(quiztest.FIXTURES, read(case_file("fixture"), "r").strip()),
                            target)

        def remove():
            if os.path.isdir(target):
                shutil.rmtree(target)
            elif os.path.lexists(target):
                os.remove(target)

        session = None
        stdin_closed = False
        try:
            for step in steps:
                verb, _, arg = step.partition(" ")
                if verb == "put":
                    remove()
                    source = os.path.join(case, arg)
                    if not os.path.exists(source):
                        source = os.path.join(quiztest.FIXTURES, arg)
                    shutil.copyfile(source, target)
                elif verb == "rm":
                    remove()
                elif verb == "mkdir":
                    remove()
                    os.mkdir(target)
                elif verb == "stdin" and arg == "closed":
                    stdin_closed = True
                elif verb in ("type", "prompt"):
                    if session is None:
                        session = quiztest.Session(work, stdin_closed)
                    if verb == "type":
                        session.type(codecs.escape_decode(arg.encode("utf-8"))[0])
                    else:
                        session.await_prompt(int(arg))
                else:
                    raise SystemExit(f"unknown step: {step!r}")
            if session is None:
                session = quiztest.Session(work, stdin_closed)
            if typed:
                session.type(typed)
            status = session.finish()
        except BaseException:
            if session is not None:
                session.kill()
            raise

    output = session.stdout()
    failures = quiztest.difference("standard output", expected, output)
    failures += quiztest.difference("standard error", b"", session.stderr())
    if status != expected_status:
        failures.append(f"exit status {status}, expected {expected_status}")
    return quiztest.report(failures)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
