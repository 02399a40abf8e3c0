"""The tables the reader tests open: user logs converted by the built
varnhold in a fresh directory, each with the template it needs.

  realistic    made-up users with calendar dates, default template
  random       user records of random bytes, default template
  random-text  the same records, date columns typed C
  edges        hand-made records: all zeros (dates "19000000", NUL texts),
               a date "19991399", NUL bytes inside TEXT64 and TEXT124,
               code page 437 letters; default template
  edges-text   the same records, date columns typed C
  stopped      a run stopped by Esc before its first record: 0 records
  stopped-late a run stopped by Esc after some hundreds of its 2000 records
  failed       a user log with 100 bytes more than its whole records: the
               run converts them and fails reading beyond the end (exit 4)
"""

import fcntl
import os
import subprocess
from dataclasses import dataclass

USER_RECORD = 512
ESC = b"\x1b"


@dataclass(frozen=True)
class Tools:
    varnhold: str
    template: str
    sample: str


@dataclass(frozen=True)
class Converted:
    name: str
    path: str             # the USERLOG.DBF
    dates_as_text: bool
    exit_code: int


def edge_user_log() -> bytes:
    """Three user records written byte by byte."""
    zeros = bytearray(USER_RECORD)

    odd = bytearray(USER_RECORD)
    name = "MÜLLER ÅSA".encode("cp437")
    odd[0:len(name)] = name                    # first text of bytes 0-49, NUL after it
    odd[64:67] = b"A\0B"                       # TEXT64: NUL inside, taken byte for byte
    odd[130:133] = b"CDE"
    odd[124:128] = b"W\0XY"                    # TEXT124 from 124-127, 159-161, 241
    odd[159:162] = b"\0\0Z"
    odd[241] = ord("Q")
    odd[74:77] = bytes([13, 99, 99])           # month 13, day 99, year 99: "19991399"
    odd[77:79] = bytes([23, 59])
    odd[79:82] = bytes([2, 30, 94])            # February 30th: "19940230"
    odd[243:246] = bytes([12, 31, 99])         # a calendar date: "19991231"
    odd[440:443] = bytes([1, 1, 0])            # "19000101"
    city = "Café Zürich".encode("cp437")
    odd[170:170 + len(city)] = city

    plain = bytearray(USER_RECORD)
    plain[0:9] = b"ANNA BELL"
    for i in range(10):                        # ten calendar dates
        plain[74 + 5 * i:79 + 5 * i] = bytes([1 + i, 10 + i, 80 + i, 12, 0])
    plain[243:246] = bytes([6, 15, 93])
    plain[440:443] = bytes([7, 4, 76])
    return bytes(zeros + odd + plain)


def _run(args, cwd, stdin=None):
    return subprocess.run(args, cwd=cwd, stdin=stdin, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, check=False)


def _prepare(tools, directory, name, user_log, dates_as_text):
    os.makedirs(directory)
    template = [tools.template] + (["--dates-as-text"] if dates_as_text else [])
    made = _run(template, directory)
    if made.returncode != 0:
        raise RuntimeError(f"{name}: varnhold-template failed: {made.stderr!r}")
    with open(os.path.join(directory, "USERLOG.BBS"), "wb") as f:
        f.write(user_log)


def _wrong_exit(problems, name, seen, expected):
    """A run that ended with another exit code than its own: a problem when
    the caller collects them (the table it left is read all the same), else
    the end of the conversions."""
    message = f"varnhold exited {seen}, expected {expected}"
    if problems is None:
        raise RuntimeError(f"{name}: {message}")
    problems.add(name, message)


def _convert(tools, directory, name, user_log: bytes, dates_as_text, stop_with_esc=False,
             expected=0, problems=None):
    _prepare(tools, directory, name, user_log, dates_as_text)
    keys = os.path.join(directory, "keys")
    with open(keys, "wb") as f:
        f.write(ESC if stop_with_esc else b"")
    with open(keys, "rb") as stdin:
        run = _run([tools.varnhold], directory, stdin)
    expected = 9 if stop_with_esc else expected
    if run.returncode != expected:
        _wrong_exit(problems, name, run.returncode, expected)
    return Converted(name, os.path.join(directory, "USERLOG.DBF"), dates_as_text, run.returncode)


F_SETPIPE_SZ = 1031   # Linux: set a pipe's capacity
SHOWN_BEFORE_ESC = 1000  # bytes of the screen read before Esc is typed


def _convert_stopped_late(tools, directory, name, user_log: bytes, problems=None):
    """Esc typed while the run is under way. The screen goes to a small pipe
    that is read only to its first 1000 bytes before Esc is sent: some
    records are converted by then, and the run blocks on the full pipe
    long before its last one."""
    _prepare(tools, directory, name, user_log, False)
    run = subprocess.Popen([tools.varnhold], cwd=directory, stdin=subprocess.PIPE,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    fcntl.fcntl(run.stdout.fileno(), F_SETPIPE_SZ, 4096)
    shown = b""
    while len(shown) < SHOWN_BEFORE_ESC:
        chunk = run.stdout.read1(SHOWN_BEFORE_ESC - len(shown))
        if not chunk:
            break
        shown += chunk
    run.stdin.write(ESC)
    run.stdin.close()
    run.stdout.read()
    if run.wait(timeout=60) != 9:
        _wrong_exit(problems, name, run.returncode, 9)
    return Converted(name, os.path.join(directory, "USERLOG.DBF"), False, run.returncode)


def _sample(tools, directory, content, users, seed) -> bytes:
    path = os.path.join(directory, f"{content}-{seed}.BBS")
    made = _run([tools.sample, "--users", str(users), "--seed", str(seed), "--content", content,
                 "--output", path], directory)
    if made.returncode != 0:
        raise RuntimeError(f"varnhold-sample failed: {made.stderr!r}")
    with open(path, "rb") as f:
        return f.read()


def convert_all(tools: Tools, workdir: str, problems=None) -> list:
    """Every table of the list above, converted under workdir. A run that
    ends with another exit code than its own is added to problems, when
    given, else raises RuntimeError."""
    realistic = _sample(tools, workdir, "realistic", 40, 1994)
    many = _sample(tools, workdir, "realistic", 2000, 12)
    random_bytes = _sample(tools, workdir, "random", 25, 7)
    edges = edge_user_log()
    at = lambda name: os.path.join(workdir, name)
    return [
        _convert(tools, at("realistic"), "realistic", realistic, False, problems=problems),
        _convert(tools, at("random"), "random", random_bytes, False, problems=problems),
        _convert(tools, at("random-text"), "random-text", random_bytes, True, problems=problems),
        _convert(tools, at("edges"), "edges", edges, False, problems=problems),
        _convert(tools, at("edges-text"), "edges-text", edges, True, problems=problems),
        _convert(tools, at("stopped"), "stopped", realistic, False, stop_with_esc=True,
                 problems=problems),
        _convert_stopped_late(tools, at("stopped-late"), "stopped-late", many, problems),
        _convert(tools, at("failed"), "failed", realistic + bytes(100), False, expected=4,
                 problems=problems),
    ]
