"""What the tests of the quiz and of quiz-check share: the programs' own texts, where the
programs under test are, and running them with a time limit.

CTest passes the programs in the environment (tests/CMakeLists.txt sets it):

  QUIZ          the quiz
  QUIZ_CHECK    quiz-check
  QUIZ_WRAPPER  a command that the programs run under (wine, valgrind), split as a shell
                splits words; none: they run directly
  QUIZ_CRLF     1 when the programs end their lines with CR LF (a Windows build); the
                output is then compared with CR LF folded to LF
  QUIZ_SANITIZE the sanitizers the programs are built with, if any

To run a test by hand: QUIZ=build/quiz QUIZ_CHECK=build/quiz-check PYTHONPATH=tests/lib
python3 tests/faults/test_faults.py
"""
import atexit
import contextlib
import difflib
import os
import pwd
import shlex
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

TIMEOUT = 30.0  # seconds for one run

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")

# ----- the quiz's texts ---------------------------------------------------------------------

ESC = "\x1b"
TITLE = f"\n{ESC}[1;36;40m======= QUIZ ======={ESC}[0m\n".encode()
INSTRUCTION = f"{ESC}[1;30;40mUdziel odpowiedzi: A / B / C / D{ESC}[0m\n".encode()
HEAD = TITLE + INSTRUCTION
PROMPT = "Odpowiedź: ".encode()
SEPARATOR = b"-" * 16 + b"\n"
FAILURE = f"{ESC}[1;31;40mJakiś problem z otwarciem pliku z pytaniami...{ESC}[0m\n".encode()
CLOSING = "\nNaciśnij ENTER, aby zakończyć...\n".encode()
OUT_OF_MEMORY = "quiz: zabrakło pamięci: linia pliku z pytaniami jest za długa\n".encode()


def write_error(program: str) -> bytes:
    """The line on standard error when standard output could not be written."""
    return f"{program}: nie udało się zapisać na standardowe wyjście\n".encode()


def score(points: int) -> bytes:
    return f"\nZdobyta ilość punktów: {ESC}[1;32;40m{points}{ESC}[0m.\n".encode()


REPLACEMENT = "\ufffd".encode()


def _colour_end(line: bytes, i: int) -> int:
    """Where the colour sequence ESC [ (digits ; :)* m at line[i] ends; 0: none starts there."""
    if line[i + 1:i + 2] != b"[":
        return 0
    for k in range(i + 2, len(line)):
        if line[k:k + 1] == b"m":
            return k + 1
        if line[k:k + 1] not in b"0123456789;:":
            return 0
    return 0


def shown(line: bytes):
    """A line of the question file as it reaches the terminal, and whether a colour of its own
    passed: a control character is never given to the terminal but shown as a placeholder (C0
    but TAB, ESC and DEL in caret notation: ^[ ^G ^M ^?; C1, in UTF-8 or as a single byte
    0x80 to 0x9F, as U+FFFD); colour sequences (ESC [ … m) pass as they are."""
    out = bytearray()
    colour = False
    i = 0
    while i < len(line):
        b = line[i]
        if b == 0x1B and _colour_end(line, i):
            end = _colour_end(line, i)
            out += line[i:end]
            colour = True
            i = end
        elif (b < 0x20 and b != 0x09) or b == 0x7F:
            out += b"^" + (b"?" if b == 0x7F else bytes([b + 0x40]))
            i += 1
        elif b < 0x80:
            out.append(b)
            i += 1
        else:
            for n in (2, 3, 4):
                try:
                    char = line[i:i + n].decode("utf-8")
                except UnicodeDecodeError:
                    continue
                out += REPLACEMENT if 0x80 <= ord(char) <= 0x9F else line[i:i + n]
                i += n
                break
            else:  # not UTF-8
                out += REPLACEMENT if 0x80 <= b <= 0x9F else bytes([b])
                i += 1
    return bytes(out), colour


def screen(question: bytes, answers) -> bytes:
    """One question's screen, up to and with the prompt."""
    out = b"\n" + f"{ESC}[1;33;40m".encode() + shown(question)[0] + f"{ESC}[0m\n".encode()
    for answer in answers:
        text, colour = shown(answer)
        out += text + (f"{ESC}[0m".encode() if colour else b"") + b"\n"
    return out + SEPARATOR + PROMPT


def lines_of(data: bytes):
    """A question file's lines as the quiz reads them: split at LF, one CR before it (or at
    the end of a last line without LF) dropped."""
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    return [line[:-1] if line.endswith(b"\r") else line for line in lines]


def dialogue(data: bytes, points: int) -> bytes:
    """The whole dialogue of a run on question file `data` that scores `points`."""
    lines = lines_of(data)
    out = HEAD
    for n in range(5):
        block = (lines[7 * n:7 * n + 5] + [b""] * 5)[:5]
        out += screen(block[0], block[1:])
    return out + score(points) + CLOSING


def fixture(name: str) -> bytes:
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


# ----- the programs under test ---------------------------------------------------------------

def command(program: str = "QUIZ", wrapped: bool = True):
    """The command that starts a program under test: QUIZ or QUIZ_CHECK."""
    path = os.environ.get(program)
    if not path:
        raise SystemExit(f"{program} is not set: see tests/lib/quiztest.py")
    wrapper = shlex.split(os.environ.get("QUIZ_WRAPPER", "")) if wrapped else []
    return wrapper + [os.path.abspath(path)]


def wrapped() -> bool:
    """Whether the programs run under another program (which may add output of its own)."""
    return bool(os.environ.get("QUIZ_WRAPPER"))


def sanitized() -> bool:
    """Whether the programs are built with sanitizers (QUIZ_SANITIZE, as in the build)."""
    return bool(os.environ.get("QUIZ_SANITIZE"))


def fold(output: bytes) -> bytes:
    return output.replace(b"\r\n", b"\n") if os.environ.get("QUIZ_CRLF") == "1" else output


def unprivileged():
    """What a test runs a program under so that it runs as a user without special rights: []
    when the tests already run as one; when they run as root (CI does), setpriv or runuser
    to become the user nobody; None when root has no such user or no such tool."""
    if os.geteuid() != 0:
        return []
    try:
        user = pwd.getpwnam("nobody")
    except KeyError:
        return None
    setpriv = shutil.which("setpriv")
    if setpriv:
        return [setpriv, f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups",
                "--"]
    runuser = shutil.which("runuser")
    if runuser:
        return [runuser, "-u", user.pw_name, "--"]
    return None


_copies = {}


def _reachable_copy(path):
    """The program copied into a folder any user can reach: the build folder may lie under
    one that only root may enter."""
    if path not in _copies:
        folder = tempfile.mkdtemp(prefix="quiz-program-")
        os.chmod(folder, 0o755)
        atexit.register(shutil.rmtree, folder, True)
        _copies[path] = shutil.copy2(path, folder)
    return _copies[path]


def skip_unless_unprivileged(test):
    """Skips a test that needs an unprivileged user where none can be had, and says so."""
    return unittest.skipIf(unprivileged() is None,
                           "running as root, and no user 'nobody' or no setpriv/runuser to "
                           "become one")(test)


def run(program="QUIZ", args=(), cwd=None, input=b"", timeout=TIMEOUT, as_user=False,
        **options):
    """Runs a program to its end with `input` on standard input (or options["stdin"]);
    returns the CompletedProcess, output folded as QUIZ_CRLF asks. With as_user, as a user
    without special rights (see unprivileged)."""
    settings = dict(cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    if "stdin" not in options:
        settings["input"] = input
    settings.update(options)
    prefix = unprivileged() if as_user else []
    if prefix is None:
        raise unittest.SkipTest("no unprivileged user to run the program as")
    started = command(program)
    if prefix:
        started[-1] = _reachable_copy(started[-1])
    result = subprocess.run(prefix + started + list(args), **settings)
    # Under wine on a busy machine the program now and then never starts, and wine ends with
    # a status and no word. The programs never end with a status other than 0 in silence (an
    # error is always said), so such an end is the wrapper's: the run is made again.
    for _ in range(2):
        if not ("wine" in os.environ.get("QUIZ_WRAPPER", "") and result.returncode != 0
                and result.stdout == b"" and result.stderr == b""):
            break
        time.sleep(1)
        result = subprocess.run(prefix + started + list(args), **settings)
    if isinstance(result.stdout, bytes):
        result.stdout = fold(result.stdout)
    if isinstance(result.stderr, bytes):
        result.stderr = fold(result.stderr)
    return result


class Session:
    """The quiz started with its standard streams on pipes, to talk to while it runs."""

    def __init__(self, workdir, stdin_closed=False, program="QUIZ"):
        self.output = bytearray()
        self.errors = bytearray()
        self.changed = threading.Condition()
        self.proc = subprocess.Popen(
            command(program), cwd=workdir,
            stdin=None if stdin_closed else subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            preexec_fn=(lambda: os.close(0)) if stdin_closed else None)
        self.threads = [
            threading.Thread(target=self._pump, args=(self.proc.stdout, self.output)),
            threading.Thread(target=self._pump, args=(self.proc.stderr, self.errors)),
        ]
        for thread in self.threads:
            thread.start()

    def _pump(self, stream, into):
        while True:
            chunk = os.read(stream.fileno(), 65536)
            with self.changed:
                if chunk:
                    into.extend(chunk)
                self.changed.notify_all()
                if not chunk:
                    return

    def type(self, data: bytes):
        try:
            self.proc.stdin.write(data)
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass

    def await_prompt(self, n: int):
        """Waits until the n-th prompt has been written (or the program has ended)."""
        with self.changed:
            ok = self.changed.wait_for(
                lambda: self.output.count(PROMPT) >= n or self.proc.poll() is not None,
                timeout=TIMEOUT)
        if not ok:
            raise AssertionError(f"timed out waiting for prompt {n}; output so far: "
                                 f"{bytes(self.output)!r}")

    def finish(self):
        """Closes standard input and waits for the end; returns the exit status."""
        if self.proc.stdin:
            with contextlib.suppress(BrokenPipeError):
                self.proc.stdin.close()
        try:
            status = self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise AssertionError(f"the program did not end in time; output so far: "
                                 f"{bytes(self.output)!r}")
        for thread in self.threads:
            thread.join()
        return status

    def kill(self):
        """Ends the program at once, as after a failed step."""
        self.proc.kill()
        self.finish()

    def stdout(self) -> bytes:
        return fold(bytes(self.output))

    def stderr(self) -> bytes:
        return fold(bytes(self.errors))


@contextlib.contextmanager
def workdir(prefix="quiz-test-"):
    """A fresh empty working folder, removed afterwards."""
    path = tempfile.mkdtemp(prefix=prefix)
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


def show(data: bytes) -> str:
    """Bytes as readable lines, for failure messages."""
    return "\n".join(repr(line) for line in data.splitlines(keepends=True))


def difference(what: str, expected: bytes, actual: bytes):
    """[] when the two are equal; otherwise one failure, with a diff of their lines."""
    if expected == actual:
        return []
    diff = difflib.unified_diff(show(expected).splitlines(), show(actual).splitlines(),
                                "expected", "actual", lineterm="")
    return [f"{what} differs:\n" + "\n".join(diff)]


def report(failures) -> int:
    """Prints the failures of a case, or "ok"; returns the script's exit status."""
    print("\n\n".join(failures) if failures else "ok")
    return 1 if failures else 0


class InWorkdir(unittest.TestCase):
    """A test in a fresh working folder of its own: self.work, with self.path its quiz.txt."""

    def setUp(self):
        folder = workdir()
        self.work = folder.__enter__()
        self.addCleanup(folder.__exit__, None, None, None)
        self.path = os.path.join(self.work, "quiz.txt")

    def put(self, data: bytes, name="quiz.txt"):
        with open(os.path.join(self.work, name), "wb") as f:
            f.write(data)
