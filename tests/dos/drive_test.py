#!/usr/bin/python3
"""VARNHOLD.COM on drives and devices that refuse what it writes.

    drive_test.py --programs DIR --program VARNHOLD.COM CASE
    drive_test.py --list

Each case writes a user log and a template into a fresh directory and runs
VARNHOLD.COM through dosbox_run.py with that directory as drive C: mounted as
a CD-ROM, or copied onto a 360 KB floppy image (and copied back afterwards)
on which an earlier table is read-only, or which the table fills, or with
its standard output on a device that fails. It checks the exit code, the
screen's text (standard output, redirected into a file), standard error's
lines (which, with standard output a file, repeat the error line) and what
the table holds. The expected texts are written here from what the program
is to say. Without DOSBox or mtools a case is skipped (77), or fails when
CI=true.
"""

import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RUNNER = os.path.join(HERE, "dosbox_run.py")
sys.path.insert(0, HERE)
import dos_cases  # noqa: E402
from dos_cases import (BANNER, HEADER_LENGTH, RECORD_LENGTH, dos_text,  # noqa: E402
                       refused_before_counting, write_inputs)


def refused(cause, kept):
    """The check of a table refused before anything is cut: the error line
    on the screen and on standard error, the cause after it, and the table
    as it was before the run (kept, None for none)."""
    def check(out, err, files, template, failures):
        table = files.get("USERLOG.DBF")
        expected_out = refused_before_counting("<< ERROR >> File access denied: USERLOG.DBF")
        expected_err = dos_text(["varnhold: << ERROR >> File access denied: USERLOG.DBF",
                                 "varnhold: USERLOG.DBF " + cause])
        if out != expected_out:
            failures.append("standard output %r, expected %r" % (out, expected_out))
        if err != expected_err:
            failures.append("standard error %r, expected %r" % (err, expected_err))
        if table != kept:
            failures.append("USERLOG.DBF holds %r, expected %r" %
                            (table if table is None else table[:40], kept))
    return check


def stopped_before_anything(line):
    """The check of a run ended by its first screen write: line alone on
    standard error, nothing on standard output, no table."""
    def check(out, err, files, template, failures):
        table = files.get("USERLOG.DBF")
        if out != b"" or err != dos_text([line]):
            failures.append("standard output %r and error %r, expected %r on standard error" %
                            (out, err, line))
        if table is not None:
            failures.append("a USERLOG.DBF of %d bytes was made" % len(table))
    return check


def output_into(name):
    """The check of a run whose standard output is the data file name
    (VARNHOLD > NAME): refused as standard output before it is read or
    written, the screen's text alone in it."""
    line = "<< ERROR >> File access denied: " + name
    def check(out, err, files, template, failures):
        table = files.get("USERLOG.DBF")
        expected_err = dos_text(["varnhold: " + line, "varnhold: " + name +
                                 " is standard output too: the shell emptied it for the "
                                 "screen's text before the run began; send standard output to "
                                 "another file and run again"])
        if out != b"" or err != expected_err:
            failures.append("standard output %r and error %r, expected %r on standard error" %
                            (out, err, expected_err))
        expected_text = dos_text([BANNER, "", "", "", line])
        if files.get(name) != expected_text:
            failures.append("%s holds %r, expected the screen's text %r" %
                            (name, files.get(name), expected_text))
        if name != "USERLOG.DBF" and table is not None:
            failures.append("a USERLOG.DBF of %d bytes was made" % len(table))
    return check


def output_into_another_file(out, err, files, template, failures):
    """VARNHOLD > OUT.TXT beside the table: a whole run, its text in OUT.TXT."""
    expected = dos_text([BANNER, "", "There are 3 users in the TBBS userlog file", "",
                         "Converting TBBS user data to xBase format....",
                         "Currently converting record # " +
                         "".join("%-8d" % k + "\b" * 8 for k in (1, 2, 3)),
                         "", "", "<<Finished conversion, 3 records output>>"])
    if out != b"" or err != b"" or files.get("OUT.TXT") != expected:
        failures.append("standard output %r, error %r, OUT.TXT %r, expected %r in OUT.TXT" %
                        (out, err, files.get("OUT.TXT"), expected))
    if dos_cases.table_records(os.path.join(files["."], "USERLOG.DBF"), template, failures) != 3:
        failures.append("USERLOG.DBF does not hold the 3 records")


OLD_TABLE = b"an earlier run's table"


# 400 records of 836 bytes do not fit on a 360 KB floppy beside the user log
# of 400 records of 512: the disk fills after some 120 of them.
FULL_DISK_USERS = 400


def full_disk(out, err, files, template, failures):
    table = files.get("USERLOG.DBF")
    lines = err.decode("latin-1").split("\r\n")
    holds = "varnhold: USERLOG.DBF holds "
    if len(lines) != 3 or lines[0] != "varnhold: << ERROR >> The disk seems to be full!!" or \
            not lines[1].startswith(holds) or lines[2] != "":
        failures.append("standard error %r" % err)
        return
    shown = lines[1][len(holds):]
    written, _, of = shown.partition(" of ")
    if of != "%d records" % FULL_DISK_USERS or not written.isdigit():
        failures.append("standard error says %r" % lines[1])
        return
    written = int(written)
    if not 0 < written < FULL_DISK_USERS:
        failures.append("the disk filled after %d records" % written)
    text = out.decode("latin-1")
    if not text.startswith(BANNER + "\r\n\r\nThere are %d users" % FULL_DISK_USERS) or \
            not text.endswith("\r\n\r\n<< ERROR >> The disk seems to be full!!\r\n"):
        failures.append("standard output %r" % text[-200:])
    # The progress line's last count drawn is the records written.
    progress = text.rstrip("\r\n").split("\r\n")[-3]
    fields = [f.strip() for f in progress.split("\b") if f.strip()]
    if not fields or fields[-1] != str(written):
        failures.append("the progress line's last count is %r, not the %d records written" %
                        (fields[-1:], written))
    # The header counts the records written, which are whole and behind it.
    # DOSBox 0.74's FAT image cuts no file, so the part of the record that
    # filled the disk stays behind them, less than a record long.
    if table is None or len(table) < HEADER_LENGTH:
        failures.append("USERLOG.DBF holds %s bytes, less than a header" %
                        (None if table is None else len(table)))
        return
    count = struct.unpack_from("<I", table, 4)[0]
    whole = (len(table) - HEADER_LENGTH) // RECORD_LENGTH
    if count != written or whole != written:
        failures.append("USERLOG.DBF's header counts %d records, and it holds %d whole ones, "
                        "not the %d written" % (count, whole, written))
    if table[:4] != template[:4] or table[8:HEADER_LENGTH] != template[8:HEADER_LENGTH]:
        failures.append("USERLOG.DBF's header is not the template's")
    for k in range(whole):
        if table[HEADER_LENGTH + RECORD_LENGTH * k] != 0x20:
            failures.append("record %d does not start with a blank" % k)
            break


CASES = {
    "read_only_drive": dict(
        users=3, options=["--cdrom"], code=4,
        check=refused("is on a read-only file system or drive: copy USERLOG.BBS and "
                      "UL_BLANK.DBF to a writable one and run varnhold there", None)),
    # DOSBox's create would cut a read-only file on a FAT image, as no DOS
    # does: the program asks for its attributes first.
    "read_only_table": dict(
        users=3, options=["--disk-kb", "360", "--read-only", "USERLOG.DBF"], code=4,
        old_table=OLD_TABLE,
        check=refused("is read-only: make it writable, or remove it", OLD_TABLE)),
    "full_disk": dict(users=FULL_DISK_USERS, options=["--disk-kb", "360"], code=4,
                      check=full_disk),
    # Standard output into the table or the user log, in a mounted directory
    # (the handle's name in DOS's system file table) and on a FAT image.
    "output_into_the_table": dict(users=3, options=["--output", "USERLOG.DBF"], code=4,
                                  old_table=OLD_TABLE, check=output_into("USERLOG.DBF")),
    "output_into_the_user_log": dict(users=3, options=["--output", "USERLOG.BBS"], code=4,
                                     check=output_into("USERLOG.BBS")),
    "output_into_another_file": dict(users=3, options=["--output", "OUT.TXT"], code=0,
                                     check=output_into_another_file),
    "output_into_the_table_on_a_disk": dict(
        users=3, options=["--disk-kb", "360", "--output", "USERLOG.DBF"], code=4,
        check=output_into("USERLOG.DBF")),
    # Standard output on a device that fails (AUX on DOSBox's dummy serial
    # port, whose writes fail with no critical error): the first screen
    # write takes the run-time error stop with a write fault's code.
    "failing_output_device": dict(
        users=3, options=["--output", "AUX", "--serial1", "dummy"], code=160,
        check=stopped_before_anything("Runtime error 160 at console output.")),
}


def run_case(name, options):
    c = CASES[name]
    programs, program = options["programs"], options["program"]
    code = dos_cases.missing_tools_code(["/usr/bin/dosbox", "/usr/bin/mformat"])
    if code is not None:
        return code
    failures = []
    with tempfile.TemporaryDirectory(prefix="varnhold-dos-drive-") as work:
        case_dir = os.path.join(work, "case")
        os.mkdir(case_dir)
        template = write_inputs(case_dir, c["users"])
        if "old_table" in c:
            with open(os.path.join(case_dir, "USERLOG.DBF"), "wb") as f:
                f.write(c["old_table"])
        command = [sys.executable, RUNNER, "--timeout", "120", "--tools", programs]
        command += c["options"] + [case_dir, program]
        run = subprocess.run(command, capture_output=True, stdin=subprocess.DEVNULL)
        if run.returncode != c["code"]:
            failures.append("exit code %d, expected %d" % (run.returncode, c["code"]))
        files = {n: open(os.path.join(case_dir, n), "rb").read() for n in os.listdir(case_dir)}
        files["."] = case_dir
        c["check"](run.stdout, run.stderr, files, template, failures)
    return dos_cases.report(name, failures)


if __name__ == "__main__":
    sys.exit(dos_cases.main(sys.argv[1:], CASES, run_case, __doc__, ['programs', 'program']))
