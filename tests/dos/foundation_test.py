#!/usr/bin/python3
"""The DOS foundation's tests: CALLTEST.COM and KEYTEST.COM under DOSBox.

    foundation_test.py --programs DIR [--launcher FILE] CASE
    foundation_test.py --list

Each case prepares a fresh directory, runs one test program there through
dosbox_run.py (or the launcher made for CALLTEST, as the end-to-end tests
run theirs) and compares its exit code, its standard output and standard
error (CR LF as DOS writes them), the screen it left, and the files it left
in the directory, with what is written below. Where DOSBox 0.74 answers
otherwise than DOS would, the case says so. Without DOSBox (or Xvfb and
xdotool for the console cases) a case is skipped (77), or fails when CI=true.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RUNNER = os.path.join(HERE, "dosbox_run.py")
sys.path.insert(0, HERE)
import dos_cases  # noqa: E402


def case(args, out, code=0, files=None, setup=None, options=(), console=False, err="",
         screen=None, stdin=None, launcher=False, program="CALLTEST.COM"):
    return dict(args=args, out=out, code=code, files=files or {}, setup=setup or {},
                options=list(options), console=console, err=err, screen=screen, stdin=stdin,
                launcher=launcher, program=program)


def key_case(options, code, screen):
    return case([], "", code=code, options=options, console=True, screen=screen,
                program="KEYTEST.COM")


# What DEVICES says after the kinds of the three standard handles, which
# are the same whether they are files or the console.
DEVICES_AFTER_KINDS = """\
handles 1 and 2 one open file: 0
handle 19 open: 0
handle 300 open: 0
standard input ready: 0
force handle 2 onto 1: 0
handles 1 and 2 one open file: 1
given back: 0
"""

CASES = {
    # On a mounted directory: the file calls as DOS defines them. The host
    # keeps what was written: 0123456789 cut at 6.
    "files": case(["FILES"], """\
create: 0
write 10: 10
seek start 4: 4
read 3: 3
bytes: [456]
seek current -2: 5
seek end 0: 10
seek start 6: 6
truncate: 0
size after truncate: 6
seek past end 70000: 70000
write 1 there: 1
size after extending: 70001
seek start 6 again: 6
truncate again: 0
close: 0
close again: 6
open read-only, lower-case name: 0
read 16: 6
bytes: [012345]
read at end: 0
write to read-only handle: error 5
close: 0
open missing file: error 2
open in missing directory: error 3
open directory: error 5
open directory read-only: error 5
create over directory: error 2
create in missing directory: error 3
attributes of T.DAT: 32
attributes of SUBDIR: 48
attributes of missing: error 2
""", files={"T.DAT": b"012345"}, setup={"SUBDIR/": None}),
    # (DOSBox: a create over a directory fails with 2, not 5; a directory's
    # attributes have the archive bit too.)

    # A CD-ROM drive is read-only. DOSBox opens a file there for reading
    # when reading and writing is asked for (handle 5), so only the write
    # fails (5); a create fails with 2, and the attributes cannot be set.
    "read_only_drive": case(["READONLY"], """\
open for reading and writing: 5
open for reading: 0
write: error 5
create over it: error 2
create a new file: error 2
set read-only: 5
attributes: 33
""", options=["--cdrom"], setup={"FILE.TXT": b"hello\r\n"}, files={"FILE.TXT": b"hello\r\n"}),

    # The directory search; DOSBox shows a host name in lower case in upper
    # case and a long one as its 8.3 alias.
    "find": case(["FIND"], """\
file: FILE.TXT attributes 0020 size 6
file, lower-case pattern: FILE.TXT attributes 0020 size 6
file, no attributes asked: FILE.TXT attributes 0020 size 6
directory: SUBDIR attributes 0010
directory, not asked for: error 18
missing: error 18
in missing directory: error 3
wildcard: FILE.TXT attributes 0020 size 6
host name in lower case: LOWER.TXT attributes 0020 size 2
host long name: LONGNA~1.TXT attributes 0020 size 2
""", setup={"FILE.TXT": b"hello\n", "SUBDIR/": None, "lower.txt": b"x\n",
            "longname_file.txt": b"y\n"}),

    # A create under the upper-case or 8.3 name of a host file writes that
    # file, under its host name; a new file's host name is upper case.
    "names": case(["NAMES"], """\
LOWER.TXT create: 0
LONGNA~1.TXT create: 0
MixCase.Dat create: 0
new file: MIXCASE.DAT attributes 0020 size 3
""", setup={"lower.txt": b"old", "longname_file.txt": b"old"},
        files={"lower.txt": b"new", "longname_file.txt": b"new", "MIXCASE.DAT": b"new",
               "LOWER.TXT": None, "LONGNA~1.TXT": None}),

    # A 360 KB floppy image with ten clusters of 1 KB left: the last write
    # is short, with no error, as DOS reports a full disk.
    "full_disk": case(["FULL"], """\
create: 0
last write: 2048
whole blocks of 4 KB: 2
size: 10240
close: 0
""", options=["--disk-kb", "360", "--disk-free", "10000"], files={"FULL.DAT": 10240}),

    # Standard input and output are the runner's files; handle 2 its own
    # file until it is made a copy of handle 1.
    "devices": case(["DEVICES"], """\
handle 0: file
handle 1: file
handle 2: file
""" + DEVICES_AFTER_KINDS),
    "environment": case(["ENV", "VHTEST"], """\
length: 14
value: [a value, x=100]
length cut: 14
value cut: [a v]
program: [D:\\CALLTEST.COM]
""", options=["--env", "VHTEST=a value, x=100"]),
    "environment_prefix_of_a_name": case(["ENV", "VHTES"], """\
length: -1
value: []
length cut: -1
value cut: []
program: [D:\\CALLTEST.COM]
""", options=["--env", "VHTEST=x"]),
    "command_tail": case(["TAIL", "a", "b  c", "\td", "100%"], """\
tail: [ TAIL a b  c \td 100%]
argc: 7
arg: [TAIL]
arg: [a]
arg: [b]
arg: [c]
arg: [d]
arg: [100%]
"""),
    "division": case(["MATH"], "".join("%s: ok\n" % label for label in [
        "u 10^12 / 7", "u 10^12 % 7", "u max / 2^32", "u max % 2^32", "u max / (2^32 + 1)",
        "u max % (2^32 + 1)", "u max / max", "u 0x123456789ABCDEF0 / (2^32 + 1)",
        "u 0x123456789ABCDEF0 % (2^32 + 1)", "u 5 / 2^32", "u 5 % 2^32", "u 2^63 / 3",
        "u 2^63 % 3", "s -10^12 / 7", "s -10^12 % 7", "s 10^12 / -7", "s 10^12 % -7",
        "s -9 / -4", "s -9 % -4", "s min / 2", "s 7 / -3 * 10^12", "s 7 % -3 * 10^12",
        "u 123456789012345 / 1000", "u 123456789012345 % 1000",
        "s -123456789012345 / 1000", "s -123456789012345 % 1000"])),
    "memory": case(["MEMORY"], """\
move up by 2, overlapping: [0101234789]
move down by 3, overlapping: [3456756789]
move up, apart: [0123450123]
copy: [.abcdefgh.]
fill: [.a###efgh.]
compare equal: 0
compare less: -1
compare more, high byte: 1
compare none: 0
length: 12
length of empty: 0
find comma: 5
find beyond the length: 1
"""),
    # DOSBox raises no critical error for a read-only drive (the create just
    # fails), so the handler is also reached through INT 24h raised by hand.
    "critical_error": case(["CRITICAL"], """\
create: error 2
critical error: 0
device error: 0
answer, fail allowed: 3
critical error: 1
device error: 0
cleared: 0
answer, fail not allowed: 0
device error: 2
answer, fail allowed, retry not: 3
answer, retry allowed, fail not: 0
vector given back: 1
""", options=["--cdrom"]),
    # The start-up refuses a DOS older than 3.3 (DOS's version call answers
    # what RUNWRAP's /V makes it): one line on standard error and exit code
    # 11; on DOS 1, which has neither, on standard output with no code.
    "dos_3_20": case(["EXIT", "3", "ran"], "", code=11,
                     err="varnhold: needs DOS 3.3 or later\n", options=["--dos-version", "3.20"]),
    "dos_2_11": case(["EXIT", "3", "ran"], "", code=11,
                     err="varnhold: needs DOS 3.3 or later\n", options=["--dos-version", "2.11"]),
    "dos_1_0": case(["EXIT", "3", "ran"], "varnhold: needs DOS 3.3 or later\n", code=0,
                    options=["--dos-version", "1.0"]),
    "dos_3_30": case(["EXIT", "3", "ran"], "exiting\n", code=3, err="ran\n",
                     options=["--dos-version", "3.30"]),
    "dos_4_0": case(["EXIT", "3", "ran"], "exiting\n", code=3, err="ran\n",
                     options=["--dos-version", "4.0"]),

    # The runner: standard input from a file, standard error and the exit
    # code, through the launcher as the end-to-end tests run programs.
    "launcher_standard_input": case(["ECHO"], "read: 10\ninput: [one\ntwo\n]\n",
                                    stdin=b"one\r\ntwo\r\n", launcher=True),
    "launcher_exit_code_and_standard_error": case(["EXIT", "201", "oops"], "exiting\n",
                                                  code=201, err="oops\n", launcher=True),

    # The console: keys typed into DOSBox's window reach INT 16h; the screen
    # is read back after the program.
    "console_letter": key_case(["--key", "a"], 0x61, "KEYTEST waiting for a key\nkey 1E61\n"),
    "console_escape": key_case(["--key", "Escape"], 27,
                               "KEYTEST waiting for a key\nkey 011B\n"),
    "console_ctrl_c": key_case(["--key", "ctrl+c"], 3, "KEYTEST waiting for a key\nkey 2E03\n"),
    "console_function_key": key_case(["--key", "F1"], 0x3B,
                                     "KEYTEST waiting for a key\nkey 3B00\n"),
    # Ctrl+Scroll Lock with BREAKKEY.COM is Ctrl-Break: INT 1Bh, not a key.
    "console_ctrl_break": key_case(["--break-key", "--key", "ctrl+Scroll_Lock", "--key", "a"],
                                   255, "KEYTEST waiting for a key\nbreak\n"),
    # The three standard handles on the console: the CON device, console
    # input and output alike. DOSBox's shell opens CON for handles 1 and 2
    # apart, so their job file table entries differ (under DOS's own shell
    # handle 2 is a copy of 1): only the device bits tell that both are the
    # console.
    "console_devices": case(["DEVICES"], "", console=True, options=["--stderr-on-screen"],
                            screen="""\
handle 0: device, console input, console output
handle 1: device, console input, console output
handle 2: device, console input, console output
""" + DEVICES_AFTER_KINDS),
}


def dos_text(text):
    return text.replace("\n", "\r\n").encode("latin-1")


def run_case(name, options):
    c = CASES[name]
    programs, launcher = options["programs"], options.get("launcher")
    tools = ["/usr/bin/dosbox", "/usr/bin/mformat"]
    if c["console"]:
        tools += ["/usr/bin/Xvfb", "/usr/bin/xdotool"]
    code = dos_cases.missing_tools_code(tools)
    if code is not None:
        return code
    failures = []
    with tempfile.TemporaryDirectory(prefix="varnhold-dos-case-") as work:
        case_dir = os.path.join(work, "case")
        os.mkdir(case_dir)
        for path, content in c["setup"].items():
            if path.endswith("/"):
                os.mkdir(os.path.join(case_dir, path))
            else:
                with open(os.path.join(case_dir, path), "wb") as f:
                    f.write(content)
        screen = os.path.join(work, "screen.txt")
        if c["launcher"]:
            command = [launcher] + c["args"]
        else:
            command = [sys.executable, RUNNER, "--timeout", "30"] + c["options"]
            if c["console"]:
                command += ["--console", "--screen", screen]
            command += [case_dir, os.path.join(programs, c["program"])] + c["args"]
        # Standard input is a file, as the runner copies only a file's bytes.
        stdin_path = os.path.join(work, "stdin")
        with open(stdin_path, "wb") as f:
            f.write(c["stdin"] or b"")
        with open(stdin_path, "rb") as stdin:
            run = subprocess.run(command, cwd=case_dir, capture_output=True, stdin=stdin)
        if run.returncode != c["code"]:
            failures.append("exit code %d, expected %d" % (run.returncode, c["code"]))
        if run.stdout != dos_text(c["out"]):
            failures.append("standard output:\n%r\nexpected:\n%r" % (run.stdout, dos_text(c["out"])))
        if run.stderr != dos_text(c["err"]):
            failures.append("standard error:\n%r\nexpected:\n%r" % (run.stderr, dos_text(c["err"])))
        if c["screen"] is not None:
            shown = open(screen).read() if os.path.exists(screen) else ""
            if shown.rstrip("\n") != c["screen"].rstrip("\n"):
                failures.append("screen:\n%s\nexpected:\n%s" % (shown, c["screen"]))
        present = set(os.listdir(case_dir))
        for file, expected in c["files"].items():
            path = os.path.join(case_dir, file)
            if expected is None:
                if file in present:
                    failures.append("%s exists, expected none" % file)
            elif file not in present:
                failures.append("no %s (the directory holds %s)" % (file, sorted(present)))
            elif isinstance(expected, int):
                if os.path.getsize(path) != expected:
                    failures.append("%s has %d bytes, expected %d" %
                                    (file, os.path.getsize(path), expected))
            elif open(path, "rb").read() != expected:
                failures.append("%s holds %r, expected %r" %
                                (file, open(path, "rb").read(), expected))
    return dos_cases.report(name, failures)


if __name__ == "__main__":
    sys.exit(dos_cases.main(sys.argv[1:], CASES, run_case, __doc__, ['programs']))
