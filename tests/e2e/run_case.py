#!/usr/bin/env python3
"""Runs one end-to-end case of the quiz and compares its dialogue byte for byte.

usage: run_case.py [--wrapper "COMMAND ARGS"] [--fold-crlf] QUIZ CASE_DIR

--wrapper runs the quiz under another program (valgrind, wine), which must stay silent on
standard error when all is well. --fold-crlf compares the output with CR LF line ends
folded to LF, for Windows builds.

A case folder holds:
  quiz.txt   the question file put into the empty working folder (none: no file)
  input      bytes typed on standard input, which is then closed (none: empty input)
  steps      instead of `input`: a script that interleaves typing with changes to the
             working folder, one step a line (see STEPS below)
  expected   the expected standard output; the four characters \\033 stand for ESC
  status     the expected exit status (none: 0)

Standard error must stay empty. A case that does not finish in time fails.

STEPS, in order; the quiz is started at the first step that talks to it:
  type TEXT     write TEXT to standard input (Python escapes: \\n \\r \\t \\x00 ...)
  prompt N      wait until the N-th "Odpowiedź: " prompt has been written
  put FILE      copy FILE of the case folder over quiz.txt
  rm            remove quiz.txt (file or folder)
  mkdir         make quiz.txt a folder
  stdin closed  start the quiz with standard input closed (first step only)
"""
import codecs
import difflib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading

PROMPT = "Odpowiedź: ".encode()
TIMEOUT = 30.0
WRAPPER = []


def decode_expected(raw: bytes) -> bytes:
    return raw.replace(b"\\033", b"\x1b")


def show(data: bytes) -> str:
    return "\n".join(repr(line) for line in data.splitlines(keepends=True))


class Run:
    def __init__(self, quiz, workdir, stdin_closed=False):
        command = WRAPPER + [quiz]
        self.output = bytearray()
        self.errors = bytearray()
        self.changed = threading.Condition()
        self.proc = subprocess.Popen(
            command,
            cwd=workdir,
            stdin=None if stdin_closed else subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            preexec_fn=(lambda: os.close(0)) if stdin_closed else None,
        )
        self.threads = [
            threading.Thread(target=self._pump, args=(self.proc.stdout, self.output)),
            threading.Thread(target=self._pump, args=(self.proc.stderr, self.errors)),
        ]
        for t in self.threads:
            t.start()

    def _pump(self, stream, into):
        while True:
            chunk = os.read(stream.fileno(), 65536)
            with self.changed:
                if not chunk:
                    self.changed.notify_all()
                    return
                into.extend(chunk)
                self.changed.notify_all()

    def type(self, data: bytes):
        try:
            self.proc.stdin.write(data)
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass

    def await_prompt(self, n: int):
        with self.changed:
            ok = self.changed.wait_for(
                lambda: self.output.count(PROMPT) >= n or self.proc.poll() is not None,
                timeout=TIMEOUT,
            )
        if not ok:
            raise SystemExit(f"timed out waiting for prompt {n}; output so far:\n"
                             + show(bytes(self.output)))

    def finish(self):
        if self.proc.stdin:
            try:
                self.proc.stdin.close()
            except BrokenPipeError:
                pass
        try:
            status = self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise SystemExit("the quiz did not end in time; output so far:\n"
                             + show(bytes(self.output)))
        for t in self.threads:
            t.join()
        return status


def main():
    global WRAPPER
    args = sys.argv[1:]
    fold_crlf = False
    while args[0].startswith("--"):
        if args[0] == "--wrapper":
            WRAPPER = shlex.split(args[1])
            args = args[2:]
        elif args[0] == "--fold-crlf":
            fold_crlf = True
            args = args[1:]
        else:
            raise SystemExit(f"unknown option {args[0]}")
    quiz, case = os.path.abspath(args[0]), args[1]

    def case_file(name):
        path = os.path.join(case, name)
        return path if os.path.exists(path) else None

    expected = decode_expected(open(case_file("expected"), "rb").read())
    status_file = case_file("status")
    expected_status = int(open(status_file).read()) if status_file else 0

    steps = []
    typed = b""  # without steps: all of `input` at once
    if case_file("steps"):
        steps = [line.rstrip("\n") for line in open(case_file("steps"), encoding="utf-8")]
        steps = [s for s in steps if s.strip() and not s.startswith("#")]
    elif case_file("input"):
        typed = open(case_file("input"), "rb").read()

    with tempfile.TemporaryDirectory(prefix="quiz-e2e-") as work:
        target = os.path.join(work, "quiz.txt")
        if case_file("quiz.txt"):
            shutil.copyfile(case_file("quiz.txt"), target)

        def remove():
            if os.path.isdir(target):
                shutil.rmtree(target)
            elif os.path.lexists(target):
                os.remove(target)

        run = None
        stdin_closed = False
        for step in steps:
            verb, _, arg = step.partition(" ")
            if verb == "put":
                remove()
                shutil.copyfile(os.path.join(case, arg), target)
                continue
            if verb == "rm":
                remove()
                continue
            if verb == "mkdir":
                remove()
                os.mkdir(target)
                continue
            if verb == "stdin" and arg == "closed":
                stdin_closed = True
                continue
            if run is None:
                run = Run(quiz, work, stdin_closed)
            if verb == "type":
                run.type(codecs.escape_decode(arg.encode("utf-8"))[0])
            elif verb == "prompt":
                run.await_prompt(int(arg))
            else:
                raise SystemExit(f"unknown step: {step!r}")
        if run is None:
            run = Run(quiz, work, stdin_closed)
        if typed:
            run.type(typed)
        status = run.finish()

    output = bytes(run.output)
    if fold_crlf:
        output = output.replace(b"\r\n", b"\n")
    failures = []
    if output != expected:
        diff = difflib.unified_diff(show(expected).splitlines(),
                                    show(output).splitlines(),
                                    "expected", "actual", lineterm="")
        failures.append("standard output differs:\n" + "\n".join(diff))
    if run.errors:
        failures.append("standard error is not empty:\n" + show(bytes(run.errors)))
    if status != expected_status:
        failures.append(f"exit status {status}, expected {expected_status}")
    if failures:
        print("\n\n".join(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
