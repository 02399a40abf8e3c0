"""What the DOS programs' tests share: the inputs they write, how they check
that USERLOG.DBF is a whole table, the screens and texts that VARNHOLD.COM
is to show (written here from what the program is to say), the skip when a
tool is missing, and the command line of a test file (its --list, its
options, one case to run)."""

import os
import struct

TEMPLATE_SIZE = 3970
HEADER_LENGTH = 3969
RECORD_LENGTH = 836
USER_RECORD = 512


def write_inputs(case_dir, users):
    # A template of the right size: a dBASE III table header (version 03h,
    # header 3969 bytes, records 836) whose bytes the table must repeat.
    template = bytearray(TEMPLATE_SIZE)
    template[0] = 0x03
    template[1:4] = bytes([94, 4, 9])
    struct.pack_into("<HH", template, 8, HEADER_LENGTH, RECORD_LENGTH)
    for i in range(32, HEADER_LENGTH - 1):
        template[i] = (i * 7) & 0x7F
    template[HEADER_LENGTH - 1] = 0x0D
    template[HEADER_LENGTH] = 0x1A
    with open(os.path.join(case_dir, "UL_BLANK.DBF"), "wb") as f:
        f.write(template)
    with open(os.path.join(case_dir, "USERLOG.BBS"), "wb") as f:
        record = bytes((i * 13 + 1) & 0xFF for i in range(USER_RECORD))
        f.write(record * users)
    return bytes(template)


def table_records(path, template, failures):
    """The count of a whole table: its header the template's but for the
    count, which says how many records of 836 bytes follow, each starting
    with a blank."""
    data = open(path, "rb").read() if os.path.exists(path) else b""
    if len(data) < HEADER_LENGTH:
        failures.append("USERLOG.DBF has %d bytes, less than a header" % len(data))
        return -1
    count = struct.unpack_from("<I", data, 4)[0]
    if data[:4] != template[:4] or data[8:HEADER_LENGTH] != template[8:HEADER_LENGTH]:
        failures.append("USERLOG.DBF's header is not the template's")
    if len(data) != HEADER_LENGTH + RECORD_LENGTH * count:
        failures.append("USERLOG.DBF has %d bytes; its header counts %d records" %
                        (len(data), count))
    for k in range(min(count, (len(data) - HEADER_LENGTH) // RECORD_LENGTH)):
        if data[HEADER_LENGTH + RECORD_LENGTH * k] != 0x20:
            failures.append("record %d does not start with a blank" % k)
            break
    return count


BANNER = "Varnhold, Version 1.0, 04/09/94"
CONVERTING = "Converting TBBS user data to xBase format...."
PROGRESS = "Currently converting record # "
ABORT = "Abort requested by user......"
LIGHT_GREY_ON_BLACK = 0x07


def dos_text(lines):
    """Lines as DOS writes them into a file: each with CR LF."""
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def counted(users):
    return "There are %d users in the TBBS userlog file" % users


def refused_before_counting(line):
    """Standard output of a run refused before the count line: the banner,
    the empty line after it, the two line ends before the error line."""
    return dos_text([BANNER, "", "", "", line])


def finished_output(users):
    """Standard output of a whole run, the count drawn in place for each
    record (eight columns, then eight backspaces)."""
    progress = "".join("%-8d" % n + "\b" * 8 for n in range(1, users + 1))
    return dos_text([BANNER, "", counted(users), "", CONVERTING, PROGRESS + progress, "", "",
                     "<<Finished conversion, %d records output>>" % users])


def stopped_screen(users):
    """The screen of a run stopped by Esc or Ctrl-C after N records: the count
    stays on the progress line, then the stop's line, then standard error's."""
    return lambda n: [BANNER, "", counted(users), "", CONVERTING, PROGRESS + str(n), "", ABORT,
                      "varnhold: USERLOG.DBF holds %d of %d records" % (n, users)]


def broken_screen(users):
    """The screens of a run ended by Ctrl-Break after N records: no line of
    the run's own after the count; standard error's line starts a line of
    its own. The break ends the run at its next key test or console write,
    which may be the drawing of the count of the record just written: the
    count then shown is one short of the records in the table, which
    standard error's line gives."""
    def screen(n, shown):
        return [BANNER, "", counted(users), "", CONVERTING, PROGRESS + str(shown),
                "varnhold: USERLOG.DBF holds %d of %d records" % (n, users)]
    return lambda n: [screen(n, n), screen(n, n - 1)]


def redirected_screen(users):
    """The screen of a run stopped with its standard output a file: standard
    error's lines alone, the error line among them."""
    return lambda n: ["varnhold: " + ABORT, "varnhold: USERLOG.DBF holds %d of %d records" %
                      (n, users)]


def stopped_text(users):
    """The text of a run stopped after N records, written into a file."""
    def text(n):
        progress = "".join("%-8d" % k + "\b" * 8 for k in range(1, n + 1))
        return ("%s\r\n\r\n%s\r\n\r\n%s\r\n%s%s\r\n\r\n%s\r\n" %
                (BANNER, counted(users), CONVERTING, PROGRESS, progress, ABORT))
    return text


def finished_screen(users):
    return lambda n: [BANNER, "", counted(users), "", CONVERTING, PROGRESS + str(users), "", "",
                      "<<Finished conversion, %d records output>>" % users]


def check_screen(cells, screens, failures):
    """cells: the 80 by 25 text screen, character and attribute of each cell.
    screens: the rows expected (trailing blanks dropped; None for a row not
    looked at), or a list of such alternatives; the screen must show one of
    them, in light grey on black."""
    if len(cells) < 80 * 25 * 2:
        failures.append("no 80 by 25 text screen was read back (%d bytes)" % len(cells))
        return
    rows = [cells[r * 160:(r + 1) * 160:2].decode("cp437").rstrip(" \0") for r in range(25)]
    if not isinstance(screens[0], list):
        screens = [screens]
    mismatches = []
    for expected in screens:
        expected = expected + [""] * 25
        mismatches.append(["row %d reads %r, expected %r" % (r, rows[r], expected[r])
                           for r in range(25)
                           if expected[r] is not None and rows[r] != expected[r]])
    if all(mismatches):
        failures.extend(mismatches[0])
    colours = set(cells[1:80 * 25 * 2:2])
    if colours != {LIGHT_GREY_ON_BLACK}:
        failures.append("the screen's attributes are %s, not light grey on black only" %
                        sorted("%02Xh" % a for a in colours))


def missing_tools_code(tools):
    """None when every tool is there; else what a case that cannot run exits
    with, having said what is missing: 77 (skipped), or 1 (failed) when
    CI=true, where scripts/install-deps dos has installed them."""
    missing = [t for t in tools if not os.path.exists(t)]
    if not missing:
        return None
    print("missing %s (scripts/install-deps dos)" % ", ".join(missing))
    return 1 if os.environ.get("CI") == "true" else 77


def report(name, failures):
    """Prints the failures of case name; its exit code."""
    for failure in failures:
        print("%s: %s" % (name, failure))
    return 1 if failures else 0


def main(argv, cases, run_case, doc, required):
    """A test file's command line: --list prints the cases; else the options
    (--NAME VALUE, those of required among them) and one case, which
    run_case(name, options) runs."""
    if argv[:1] == ["--list"]:
        print(";".join(cases))
        return 0
    options = {}
    while len(argv) >= 2 and argv[0].startswith("--"):
        options[argv[0][2:]] = argv[1]
        argv = argv[2:]
    if len(argv) != 1 or argv[0] not in cases or any(r not in options for r in required):
        print(doc)
        return 2
    return run_case(argv[0], options)
