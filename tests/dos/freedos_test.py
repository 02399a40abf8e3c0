#!/usr/bin/python3
"""VARNHOLD.COM on a real DOS kernel: what DOSBox cannot show, on FreeDOS.

    freedos_test.py --programs DIR --program VARNHOLD.COM CASE
    freedos_test.py --list

Each case writes a user log and a template (and what else it needs) into a
fresh directory and runs VARNHOLD.COM through freedos_run.py on FreeDOS
under QEMU, with that directory's files on a hard disk or a floppy: a
read-only USERLOG.DBF (ATTRIB +R) and read-only inputs, a write-protected
floppy, a drive with no disk in it and a disk taken out mid-run, a floppy
that fills, Esc, Ctrl-C and a true Ctrl-Break typed into the BIOS keyboard
mid-run (also with standard input redirected) with the screen read back
from video memory, keys typed ahead, Ctrl-Break's word alone, SHARE's
answers and a device in a data file's place (OPENSHIM.COM), a memory block
of 64 KB and less, a USERLOG.DBF that is the user log to all that DOS can
see, and standard output into the table. Every case runs under
VECPROBE.COM, which finds the vectors 1Bh, 23h and 24h, DOS's break
checking and the console's mode the same before the program, at its call
that ends it and after it, and under OPENSHIM.COM, which finds every open
of an input reading only and letting others read and write, and of the
table letting others only read. A case checks the exit code, standard
output (the screen's text, redirected into a file) or the screen itself,
standard error's lines, and what the files hold. The expected texts and
screens are written here from what the program is to say. Without QEMU,
the FreeDOS boot floppy or mtools a case is skipped (77), or fails when
CI=true.
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RUNNER = os.path.join(HERE, "freedos_run.py")
sys.path.insert(0, HERE)
import dos_cases  # noqa: E402
from dos_cases import (BANNER, CONVERTING, PROGRESS, broken_screen, check_screen,  # noqa: E402
                       counted, dos_text, finished_output, finished_screen, redirected_screen,
                       refused_before_counting, stopped_screen, stopped_text, table_records,
                       write_inputs)

QEMU = os.environ.get("VARNHOLD_QEMU", "/usr/bin/qemu-system-i386")
BOOT_IMAGE = os.environ.get("VARNHOLD_FREEDOS_IMAGE", "/work/shared/dos/freedos-boot.img")

EARLIER = b"a USERLOG.DBF of an earlier run\r\n"
DENIED = "<< ERROR >> File access denied: USERLOG.DBF"


def err_lines(*lines):
    return dos_text(["varnhold: " + line for line in lines])


class Run:
    """What a case's run left: exit code, standard output and error, the
    screen's cells, the vector probe's lines, and the directory."""

    def __init__(self, code, out, err, screen, vectors, opens, case_dir):
        self.code, self.out, self.err = code, out, err
        self.screen, self.vectors, self.opens, self.case_dir = screen, vectors, opens, case_dir

    def file(self, name):
        path = os.path.join(self.case_dir, name)
        return open(path, "rb").read() if os.path.exists(path) else None

    def writable(self, name):
        return os.stat(os.path.join(self.case_dir, name)).st_mode & 0o200 != 0


def expect(failures, what, got, expected):
    if got != expected:
        failures.append("%s: %r, expected %r" % (what, got, expected))


def expect_untouched(run, inputs, failures, names=("USERLOG.BBS", "UL_BLANK.DBF")):
    for name in names:
        expect(failures, name, run.file(name), inputs[name])


# Each case: the users of its log, what it adds to the directory before the
# run (setup), the runner's options, the exit code, and a check of the run.
def case(users, code, check, options=(), setup=None, program=None, args=()):
    return dict(users=users, code=code, check=check, options=list(options), setup=setup,
                program=program, args=list(args))


def keep_earlier_table(case_dir):
    with_file("USERLOG.DBF", EARLIER)(case_dir)


def with_file(name, content):
    def setup(case_dir):
        with open(os.path.join(case_dir, name), "wb") as f:
            f.write(content)
    return setup


def make_read_only(*names):
    def setup(case_dir):
        for name in names:
            path = os.path.join(case_dir, name)
            os.chmod(path, os.stat(path).st_mode & ~0o222)
    return setup


def both(*setups):
    def setup(case_dir):
        for s in setups:
            s(case_dir)
    return setup


# --- Read-only files: DOS's attribute, set with ATTRIB +R.

def read_only_table(run, inputs, failures):
    expect(failures, "standard output", run.out, refused_before_counting(DENIED))
    expect(failures, "standard error", run.err,
           err_lines(DENIED, "USERLOG.DBF is read-only: make it writable, or remove it"))
    expect(failures, "USERLOG.DBF", run.file("USERLOG.DBF"), EARLIER)
    if run.writable("USERLOG.DBF"):
        failures.append("USERLOG.DBF is no longer read-only")
    expect_untouched(run, inputs, failures)


def read_only_inputs(run, inputs, failures):
    expect(failures, "standard output", run.out, finished_output(3))
    expect(failures, "standard error", run.err, b"")
    table_failures = []
    expect(failures, "records", table_records(os.path.join(run.case_dir, "USERLOG.DBF"),
                                              inputs["UL_BLANK.DBF"], table_failures), 3)
    failures.extend(table_failures)
    expect_untouched(run, inputs, failures)
    for name in ("USERLOG.BBS", "UL_BLANK.DBF"):
        if run.writable(name):
            failures.append("%s is no longer read-only" % name)


# --- The drive: write-protected, without its disk, full.

# A create on a write-protected floppy: FreeDOS raises a critical error
# (INT 24h) for the write-protected disk, device error 0, which the
# program's handler fails; DOS then gives back access denied (5), not 83.
# The device's own failure is 150 plus its error number.
WRITE_PROTECTED = "<< ERROR >> unknown I/O error (150) filename: USERLOG.DBF"


def write_protected_disk(run, inputs, failures):
    expect(failures, "standard output", run.out, refused_before_counting(WRITE_PROTECTED))
    expect(failures, "standard error", run.err, err_lines(WRITE_PROTECTED))
    expect_untouched(run, inputs, failures)


def write_protected_disk_with_table(run, inputs, failures):
    write_protected_disk(run, inputs, failures)
    expect(failures, "USERLOG.DBF", run.file("USERLOG.DBF"), EARLIER)


# The drive is the current drive, but its disk is gone: the presence check's
# directory search fails (a critical error, failed), so UL_BLANK.DBF is not
# found, as for any failure of the search.
NOT_FOUND = '<< ERROR >> Unable to find file "UL_BLANK.DBF"'


def no_disk(run, inputs, failures):
    expect(failures, "standard output", run.out, refused_before_counting(NOT_FOUND))
    expect(failures, "standard error", run.err, err_lines(
        NOT_FOUND, "copy a ready UL_BLANK.DBF here (the DOS zip of varnhold holds one)"))
    expect_untouched(run, inputs, failures)


# The road of that failure, as CALLTEST.COM's critical error handler sees
# it: the create fails with 5 after the handler was asked about device
# error 0; then INT 24h raised by hand, as in the foundation's own test.
def critical_error_road(run, inputs, failures):
    expect(failures, "standard output", run.out, dos_text([
        "create: error 5", "critical error: 1", "device error: 0",
        "answer, fail allowed: 3", "critical error: 1", "device error: 0", "cleared: 0",
        "answer, fail not allowed: 0", "device error: 2", "answer, fail allowed, retry not: 3",
        "answer, retry allowed, fail not: 0", "vector given back: 1"]))
    expect_untouched(run, inputs, failures)


# The disk taken out mid-run: the next read of the user log or write of the
# table that reaches the drive meets a critical error, which FreeDOS gives
# as a general failure (device error 0Ch) for a floppy drive without its
# disk: 150 + 12.
PULLED_USERS = 800


def disk_pulled_mid_run(run, inputs, failures):
    rows = [run.screen[r * 160:(r + 1) * 160:2].decode("cp437").rstrip() for r in range(25)]
    shown = rows[5][len(PROGRESS):] if rows[5].startswith(PROGRESS) else ""
    if not shown.isdigit() or not 0 < int(shown) < PULLED_USERS:
        failures.append("the progress line reads %r" % rows[5])
        return
    error = rows[7]
    if error not in ["<< ERROR >> unknown I/O error (162) filename: " + f
                     for f in ("USERLOG.BBS", "USERLOG.DBF")]:
        failures.append("row 7 reads %r, expected 162 for USERLOG.BBS or USERLOG.DBF" % error)
    screen = [BANNER, "", counted(PULLED_USERS), "", CONVERTING, rows[5], "", error]
    # A failed read of the user log leaves the table's last writes in DOS's
    # buffers, where the seal finds them: its line may follow.
    sealed = screen + ["varnhold: USERLOG.DBF holds %s of %d records" % (shown, PULLED_USERS)]
    check_screen(run.screen, [screen, sealed] if error.endswith("USERLOG.BBS") else screen,
                 failures)


# 400 records of 836 bytes do not fit on a 360 KB floppy beside the user log
# of 400 records of 512: the disk fills after some 180 of them. The table
# left is whole: its count is the records in it, every one of them whole.
FULL_USERS = 400


def full_floppy(run, inputs, failures):
    lines = run.err.decode("latin-1").split("\r\n")
    holds = "varnhold: USERLOG.DBF holds "
    if len(lines) != 3 or lines[0] != "varnhold: << ERROR >> The disk seems to be full!!" or \
            not lines[1].startswith(holds) or lines[2] != "":
        failures.append("standard error %r" % run.err)
        return
    written, _, of = lines[1][len(holds):].partition(" of ")
    if of != "%d records" % FULL_USERS or not written.isdigit():
        failures.append("standard error says %r" % lines[1])
        return
    written = int(written)
    if not 0 < written < FULL_USERS:
        failures.append("the disk filled after %d records" % written)
    progress = "".join("%-8d" % n + "\b" * 8 for n in range(1, written + 1))
    expect(failures, "standard output", run.out,
           dos_text([BANNER, "", counted(FULL_USERS), "", CONVERTING, PROGRESS + progress, "",
                     "<< ERROR >> The disk seems to be full!!"]))
    expect(failures, "the table's count", table_records(
        os.path.join(run.case_dir, "USERLOG.DBF"), inputs["UL_BLANK.DBF"], failures), written)
    expect_untouched(run, inputs, failures)


# --- The keyboard: keys typed into the BIOS while the records are converted.

KEYS_USERS = 5000


def stopped_mid_run_of(users, screens, exactly=None):
    """A run stopped after some records of users (exactly so many, when
    given), with the screen that screens gives for them."""
    def check(run, inputs, failures):
        records = table_records(os.path.join(run.case_dir, "USERLOG.DBF"),
                                inputs["UL_BLANK.DBF"], failures)
        if exactly is not None:
            expect(failures, "records", records, exactly)
        elif not 0 < records < users:
            failures.append("the run was not stopped mid-run: the table holds %d of %d records" %
                            (records, users))
        check_screen(run.screen, screens(records), failures)
        expect_untouched(run, inputs, failures)
    return check


def stopped_mid_run(screens):
    return stopped_mid_run_of(KEYS_USERS, screens)


# With standard input redirected, the keys typed are the user's still: the
# screen shows standard error's lines, and standard output's file the run.
def stopped_with_input_redirected(run, inputs, failures):
    records = table_records(os.path.join(run.case_dir, "USERLOG.DBF"), inputs["UL_BLANK.DBF"],
                            failures)
    if not 0 < records < KEYS_USERS:
        failures.append("the run was not stopped mid-run: the table holds %d of %d records" %
                        (records, KEYS_USERS))
    expect(failures, "standard output", run.out,
           stopped_text(KEYS_USERS)(records).encode("latin-1"))
    lines = redirected_screen(KEYS_USERS)(records)
    expect(failures, "standard error", run.err, dos_text(lines))


# Keys typed before the run wait in the BIOS's buffer and are read one at
# each key test, twice a record: a and b let the first record through, Esc
# stops the run before the second.
def typed_ahead(records):
    def check(run, inputs, failures):
        expect(failures, "standard output", run.out,
               stopped_text(3)(records).encode("latin-1"))
        expect(failures, "standard error", run.err, dos_text(redirected_screen(3)(records)))
        expect(failures, "records", table_records(os.path.join(run.case_dir, "USERLOG.DBF"),
                                                  inputs["UL_BLANK.DBF"], failures), records)
    return check


def redirected(source, key):
    return ["--stdin", source, "--key", key, "--pause", "1.5"]


OTHER_KEYS_USERS = 1000


def other_keys_are_ignored(run, inputs, failures):
    expect(failures, "records", table_records(os.path.join(run.case_dir, "USERLOG.DBF"),
                                              inputs["UL_BLANK.DBF"], failures), OTHER_KEYS_USERS)
    check_screen(run.screen, finished_screen(OTHER_KEYS_USERS)(OTHER_KEYS_USERS), failures)


def console(keys, when=PROGRESS + "1"):
    options = ["--console", "--stderr-on-screen", "--when", when]
    for key in keys:
        options += ["--key", key]
    return options


# --- Files held by another program (SHARE's answer) or claimed by a device
# driver, which FreeDOS here has not: OPENSHIM.COM answers the opens so.

def refused_because(name, cause, table=None):
    def check(run, inputs, failures):
        line = "<< ERROR >> File access denied: " + name
        expect(failures, "standard output", run.out, refused_before_counting(line))
        expect(failures, "standard error", run.err, err_lines(line, name + cause))
        expect_untouched(run, inputs, failures)
        expect(failures, "USERLOG.DBF", run.file("USERLOG.DBF"),
               table(inputs) if table else None)
    return check


HELD = " is held open by another program: close it there, then run again"
DEVICE = " is a device, not a regular file: put a regular file in its place"


def header_alone(inputs):
    """The table as the header copy leaves it: the template's header with the
    count of three records."""
    header = bytearray(inputs["UL_BLANK.DBF"][:3969])
    header[4:8] = bytes([3, 0, 0, 0])
    return bytes(header)


# --- Memory: the .COM needs its whole 64 KB segment.

def not_enough_memory(run, inputs, failures):
    expect(failures, "standard output", run.out, b"")
    expect(failures, "standard error", run.err, b"Not enough memory\r\n")
    expect(failures, "USERLOG.DBF", run.file("USERLOG.DBF"), EARLIER)
    expect_untouched(run, inputs, failures)


# The file actions of a run, in order: the user log opened, and a second
# time for its size; the template; the table created, and opened again to
# append. The inputs are opened for reading only, letting others read and
# write them (40h); the table for reading and writing, letting others only
# read it (22h).
PLAIN_OPENS = dos_text(["open 40 USERLOG.BBS", "open 40 USERLOG.BBS", "open 40 UL_BLANK.DBF",
                        "create 0000 USERLOG.DBF", "open 22 USERLOG.DBF"])


def converted(users, opens=None):
    def check(run, inputs, failures):
        expect(failures, "standard output", run.out, finished_output(users))
        expect(failures, "standard error", run.err, b"")
        expect(failures, "records", table_records(os.path.join(run.case_dir, "USERLOG.DBF"),
                                                  inputs["UL_BLANK.DBF"], failures), users)
        expect_untouched(run, inputs, failures)
        if opens is not None:
            expect(failures, "the opens", run.opens, opens)
    return check


# --- The table and an input, or standard output, one file.

def copy_of_user_log(same_time):
    def setup(case_dir):
        source = os.path.join(case_dir, "USERLOG.BBS")
        target = os.path.join(case_dir, "USERLOG.DBF")
        with open(source, "rb") as f, open(target, "wb") as g:
            g.write(f.read())
        st = os.stat(source)
        later = 0 if same_time else 3600
        os.utime(target, (st.st_atime + later, st.st_mtime + later))
    return setup


SAME_AS_USER_LOG = ("USERLOG.DBF is the same file as USERLOG.BBS (a link to it): writing the "
                    "table would destroy that input; remove the link and run again")


def same_file(run, inputs, failures):
    expect(failures, "standard output", run.out, refused_before_counting(DENIED))
    expect(failures, "standard error", run.err, err_lines(DENIED, SAME_AS_USER_LOG))
    expect(failures, "USERLOG.DBF", run.file("USERLOG.DBF"), inputs["USERLOG.BBS"])
    expect_untouched(run, inputs, failures)


SAME_AS_OUTPUT = ("USERLOG.DBF is standard output too: the shell emptied it for the screen's text "
                  "before the run began; send standard output to another file and run again")


def output_into_table(run, inputs, failures):
    expect(failures, "USERLOG.DBF", run.file("USERLOG.DBF"), refused_before_counting(DENIED))
    expect(failures, "standard error", run.err, err_lines(DENIED, SAME_AS_OUTPUT))
    expect_untouched(run, inputs, failures)


CASES = {
    "read_only_table": case(3, 4, read_only_table,
                            setup=both(keep_earlier_table, make_read_only("USERLOG.DBF"))),
    "read_only_inputs": case(3, 0, read_only_inputs,
                             setup=make_read_only("USERLOG.BBS", "UL_BLANK.DBF")),
    "write_protected_disk": case(3, 4, write_protected_disk,
                                 options=["--floppy-kb", "1440", "--write-protected"]),
    "write_protected_disk_with_table": case(
        3, 4, write_protected_disk_with_table,
        options=["--floppy-kb", "1440", "--write-protected"], setup=keep_earlier_table),
    "critical_error_road": case(3, 0, critical_error_road, program="CALLTEST.COM",
                                args=["CRITICAL"],
                                options=["--floppy-kb", "1440", "--write-protected"]),
    "no_disk": case(3, 1, no_disk, options=["--floppy-kb", "1440", "--no-disk"]),
    "disk_pulled_mid_run": case(PULLED_USERS, 4, disk_pulled_mid_run,
                                options=["--floppy-kb", "1440", "--eject"] + console([])),
    "full_floppy": case(FULL_USERS, 4, full_floppy, options=["--floppy-kb", "360"]),
    "esc_mid_run": case(KEYS_USERS, 9, stopped_mid_run(stopped_screen(KEYS_USERS)),
                        options=console(["esc"])),
    "ctrl_c_mid_run": case(KEYS_USERS, 9, stopped_mid_run(stopped_screen(KEYS_USERS)),
                           options=console(["ctrl-c"])),
    # ctrl-pause is what a PC keyboard sends for Ctrl-Break: the BIOS raises
    # INT 1Bh.
    "ctrl_break_mid_run": case(KEYS_USERS, 255, stopped_mid_run(broken_screen(KEYS_USERS)),
                               options=console(["ctrl-pause"])),
    # The keyboard is the user's also when standard input is redirected
    # (VARNHOLD < NUL > OUT.TXT, or keys from a file that has ended).
    "esc_with_input_from_nul": case(KEYS_USERS, 9, stopped_with_input_redirected,
                                    options=redirected("NUL", "esc")),
    "ctrl_c_with_input_from_a_file": case(KEYS_USERS, 9, stopped_with_input_redirected,
                                          options=redirected("KEYS.TXT", "ctrl-c"),
                                          setup=with_file("KEYS.TXT", b"ab\r\n")),
    # On the console: a and b are read at the first record's two key
    # tests, so that Ctrl-C is at the head of the buffer while its count is
    # written; DOS's cooked console would take it there as its own break.
    "ctrl_c_typed_ahead_on_the_console": case(
        3, 9, stopped_mid_run_of(3, stopped_screen(3), 1),
        options=["--keys-waiting", "1E61,3062,2E03", "--console", "--stderr-on-screen"]),
    "keys_typed_ahead": case(3, 9, typed_ahead(1), options=["--keys-waiting", "1E61,3062,011B"]),
    "esc_typed_ahead": case(3, 9, typed_ahead(0), options=["--keys-waiting", "011B"]),
    # Ctrl-Break's word in the keyboard buffer is the break, also when it
    # comes without the BIOS's INT 1Bh (F12 puts it there alone).
    "break_word_mid_run": case(KEYS_USERS, 255, stopped_mid_run(broken_screen(KEYS_USERS)),
                               options=["--f12-gives", "0000"] + console(["f12"])),
    # Letters, a function key, a cursor key and Ctrl-Z are read and ignored.
    "other_keys_are_ignored": case(OTHER_KEYS_USERS, 0, other_keys_are_ignored,
                                   options=console(["a", "b", "f1", "up", "ctrl-z"])),
    # A sharing violation (32) and a lock violation (33), as SHARE answers
    # for a file that another program holds.
    "table_held_by_another_program": case(3, 4, refused_because("USERLOG.DBF", HELD),
                                          options=["--open-rule", "USERLOG.DBF=32"]),
    "user_log_held_by_another_program": case(3, 4, refused_because("USERLOG.BBS", HELD),
                                             options=["--open-rule", "USERLOG.BBS=33"]),
    # A name that DOS opens as a device: the user log refused before the
    # table is made; the table after its header was written, which stays.
    "user_log_is_a_device": case(3, 4, refused_because("USERLOG.BBS", DEVICE),
                                 options=["--open-rule", "USERLOG.BBS=NUL"]),
    "template_is_a_device": case(3, 4, refused_because("UL_BLANK.DBF", DEVICE),
                                 options=["--open-rule", "UL_BLANK.DBF=CON"]),
    "table_is_a_device": case(3, 4, refused_because("USERLOG.DBF", DEVICE, header_alone),
                              options=["--open-rule", "USERLOG.DBF=NUL"]),
    # A block of 4096 paragraphs is the whole segment; one less is not.
    "memory_64_kb": case(3, 0, converted(3, PLAIN_OPENS), options=["--memory", "4096"]),
    "memory_below_64_kb": case(3, 8, not_enough_memory, options=["--memory", "4095"],
                               setup=keep_earlier_table),
    "memory_60_kb": case(3, 8, not_enough_memory, options=["--memory", "3840"],
                         setup=keep_earlier_table),
    # A USERLOG.DBF alike to the user log in size, date, time and first
    # bytes is the user log, as far as DOS can tell; one written an hour
    # later is a table of its own, and is written over.
    "same_file": case(3, 4, same_file, setup=copy_of_user_log(True)),
    "alike_but_not_same_file": case(3, 0, converted(3), setup=copy_of_user_log(False)),
    # VARNHOLD > USERLOG.DBF: the shell has emptied the table before the run.
    "output_into_table": case(3, 4, output_into_table, options=["--stdout", "USERLOG.DBF"],
                              setup=keep_earlier_table),
}

OPEN_LINE = re.compile(r"^(open|create) ([0-9A-F]+) (.*)$")


def check_opens(text, failures):
    """Every open of an input reads only and lets others read and write
    (40h); of the table, reads and writes and lets others only read (22h),
    or reads only (40h) to look at it; every create is of the table, with
    normal attributes."""
    allowed = {("open", "USERLOG.BBS"): {"40"}, ("open", "UL_BLANK.DBF"): {"40"},
               ("open", "USERLOG.DBF"): {"22", "40"}, ("create", "USERLOG.DBF"): {"0000"}}
    for line in text.decode("latin-1").split("\r\n")[:-1]:
        m = OPEN_LINE.match(line)
        if not m or m.group(2) not in allowed.get((m.group(1), m.group(3).upper()), set()):
            failures.append("the program made the call %r" % line)


VECTOR_LINE = re.compile(r"^(before|exit|after) (1B=[0-9A-F]{4}:[0-9A-F]{4} 23=[0-9A-F]{4}:"
                         r"[0-9A-F]{4} 24=[0-9A-F]{4}:[0-9A-F]{4} BREAK=[01] CON=(-|[0-9A-F]{4}))$")


def check_vectors(text, failures):
    """The probe's three lines: the same three vectors, break checking and
    console mode every time."""
    lines = text.decode("latin-1").split("\r\n")
    found = {}
    for line in lines:
        m = VECTOR_LINE.match(line)
        if m:
            found[m.group(1)] = m.group(2)
    if sorted(found) != ["after", "before", "exit"] or lines[-1] != "":
        failures.append("the vector probe wrote %r" % text)
    elif not found["before"] == found["exit"] == found["after"]:
        failures.append("the program changed what it found: before %s, at the exit %s, after %s" %
                        (found["before"], found["exit"], found["after"]))


def run_case(name, options):
    c = CASES[name]
    programs, program = options["programs"], options["program"]
    code = dos_cases.missing_tools_code([QEMU, BOOT_IMAGE, "/usr/bin/mformat"])
    if code is not None:
        return code
    failures = []
    with tempfile.TemporaryDirectory(prefix="varnhold-freedos-case-") as work:
        case_dir = os.path.join(work, "case")
        os.mkdir(case_dir)
        write_inputs(case_dir, c["users"])
        inputs = {n: open(os.path.join(case_dir, n), "rb").read()
                  for n in ("USERLOG.BBS", "UL_BLANK.DBF")}
        if c["setup"]:
            c["setup"](case_dir)
        screen = os.path.join(work, "screen.bin")
        vectors = os.path.join(work, "vectors.txt")
        opens = os.path.join(work, "opens.txt")
        command = [sys.executable, RUNNER, "--timeout", "120", "--tools", programs,
                   "--screen-raw", screen, "--vectors", vectors, "--opens", opens] + c["options"]
        command += [case_dir, os.path.join(programs, c["program"]) if c["program"] else program]
        command += c["args"]
        result = subprocess.run(command, capture_output=True, stdin=subprocess.DEVNULL)
        if result.returncode != c["code"]:
            failures.append("exit code %d, expected %d" % (result.returncode, c["code"]))
        run = Run(result.returncode, result.stdout, result.stderr,
                  open(screen, "rb").read() if os.path.exists(screen) else b"",
                  open(vectors, "rb").read() if os.path.exists(vectors) else b"",
                  open(opens, "rb").read() if os.path.exists(opens) else b"", case_dir)
        c["check"](run, inputs, failures)
        check_vectors(run.vectors, failures)
        if not c["program"]:
            check_opens(run.opens, failures)
    return dos_cases.report(name, failures)


if __name__ == "__main__":
    sys.exit(dos_cases.main(sys.argv[1:], CASES, run_case, __doc__, ['programs', 'program']))
