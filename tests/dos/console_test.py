#!/usr/bin/python3
"""VARNHOLD.COM on DOSBox's console: keys typed into its window, the screen read back.

    console_test.py --programs DIR --program VARNHOLD.COM CASE
    console_test.py --list

Each case writes a user log and a template into a fresh directory, runs
VARNHOLD.COM there through dosbox_run.py in DOSBox's window on a private Xvfb
(standard error left on the screen, as a user sees it), types its keys with
xdotool and reads the screen back from video memory once the program has
ended. It checks the exit code, the 80 by 25 text and its colours (light grey
on black), and that USERLOG.DBF is a whole table: the template's header with
the count of the records that follow it, each a blank and 835 bytes (or,
for /?, that no table was written). The expected screens are written here
from what the program is to show. Without
DOSBox, Xvfb or xdotool a case is skipped (77), or fails when CI=true.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RUNNER = os.path.join(HERE, "dosbox_run.py")
sys.path.insert(0, HERE)
import dos_cases  # noqa: E402
from dos_cases import (BANNER, broken_screen, check_screen, finished_screen,  # noqa: E402
                       redirected_screen, stopped_screen, stopped_text, table_records,
                       write_inputs)


def case(users, keys, code, screen, options=(), pause=0.2, args=(), converts=True, text=None,
         missing=None):
    """A run on the console; one with a file missing (missing) makes no table, nor
    does one that only answers its arguments (converts=False)."""
    return dict(users=users, keys=list(keys), code=code, screen=screen, options=list(options),
                pause=pause, args=list(args), converts=converts and missing is None, text=text,
                missing=missing)


def help_screen(_):
    """The usage on the 80 by 25 screen, as after VARNHOLD /? at DOS's prompt:
    its first line still in view at the top, its last on row 24, and the
    25th row left for the prompt (the end-to-end tests check every line)."""
    return ["Usage: varnhold [/? | /V]"] + [None] * 22 + [
        '         that has no test of its own ("Runtime error NNN at ...")', ""]


# A log long enough that the run is still converting when the keys arrive
# (DOSBox converts some thousands of records a second), short enough to end
# soon when they do not stop it.
LONG = 30000

CASES = {
    "esc_mid_run": case(LONG, [("key", "Escape")], 9, stopped_screen(LONG), pause=1.5),
    "ctrl_c_mid_run": case(LONG, [("key", "ctrl+c")], 9, stopped_screen(LONG), pause=1.5),
    # DOSBox's keyboard never sends Ctrl-Break: BREAKKEY.COM makes Ctrl+Scroll
    # Lock do what the BIOS does for it (tests/dos/break_key.cc).
    "ctrl_break_mid_run": case(LONG, [("key", "ctrl+Scroll_Lock")], 255, broken_screen(LONG),
                               options=["--break-key"], pause=1.5),
    # The keyboard is the user's also when standard input is redirected
    # (VARNHOLD < NUL > OUT.TXT, or keys from a file that has ended).
    "esc_with_input_from_nul": case(LONG, [("key", "Escape")], 9, redirected_screen(LONG),
                                    options=["--redirect-input", "NUL"], pause=1.5,
                                    text=stopped_text(LONG)),
    "ctrl_c_with_input_from_a_file": case(LONG, [("key", "ctrl+c")], 9, redirected_screen(LONG),
                                          options=["--redirect-input", "FILE"], pause=1.5,
                                          text=stopped_text(LONG)),
    # Standard error's lines on the console break at a blank before the
    # 80th column, which the screen would break mid-word.
    "standard_error_broken_at_blanks": case(
        3, [], 1, lambda n: [
            BANNER, "", "", "", "<< ERROR >> Unable to find file \"USERLOG.BBS\"",
            "varnhold: run varnhold in the directory that holds the user log; its name is",
            "matched without regard to case, so userlog.bbs is found as USERLOG.BBS"],
        missing="USERLOG.BBS"),
    # Letters, a function key, a cursor key and Ctrl-Z are read and ignored.
    "other_keys_are_ignored": case(3000, [("type", "abc"), ("key", "F1"), ("key", "Up"),
                                          ("key", "ctrl+z")], 0, finished_screen(3000),
                                   pause=0.1),
    "help_fits_the_screen": case(0, [], 0, help_screen, args=["/?"], converts=False),
}


def run_case(name, options):
    c = CASES[name]
    programs, program = options["programs"], options["program"]
    code = dos_cases.missing_tools_code(["/usr/bin/dosbox", "/usr/bin/Xvfb", "/usr/bin/xdotool"])
    if code is not None:
        return code
    failures = []
    with tempfile.TemporaryDirectory(prefix="varnhold-dos-console-") as work:
        case_dir = os.path.join(work, "case")
        os.mkdir(case_dir)
        template = write_inputs(case_dir, c["users"])
        if c["missing"]:
            os.remove(os.path.join(case_dir, c["missing"]))
        raw = os.path.join(work, "screen.bin")
        command = [sys.executable, RUNNER, "--timeout", "120", "--tools", programs, "--console",
                   "--stderr-on-screen", "--screen-raw", raw, "--pause", str(c["pause"])]
        command += c["options"]
        for kind, value in c["keys"]:
            command += ["--" + kind, value]
        command += [case_dir, program] + c["args"]
        run = subprocess.run(command, capture_output=True, stdin=subprocess.DEVNULL)
        if run.returncode != c["code"]:
            failures.append("exit code %d, expected %d; %s" %
                            (run.returncode, c["code"], run.stderr.decode("latin-1")))
        table = os.path.join(case_dir, "USERLOG.DBF")
        records = 0
        if c["converts"]:
            records = table_records(table, template, failures)
        elif os.path.exists(table):
            failures.append("a USERLOG.DBF was made" +
                            (" without %s" % c["missing"] if c["missing"] else ""))
        if c["text"] is not None and run.stdout != c["text"](records).encode("latin-1"):
            failures.append("standard output ends %r, expected %r" %
                            (run.stdout[-120:], c["text"](records).encode("latin-1")[-120:]))
        if c["code"] != 0 and c["converts"] and not 0 < records < c["users"]:
            failures.append("the run was not stopped mid-run: the table holds %d of %d records" %
                            (records, c["users"]))
        dump = open(raw, "rb").read() if os.path.exists(raw) else b""
        if len(dump) < 5 or dump[1] != 80 or dump[2] != 25:
            failures.append("no 80 by 25 text screen was read back (%d bytes)" % len(dump))
        else:
            check_screen(dump[5:], c["screen"](records), failures)
    return dos_cases.report(name, failures)


if __name__ == "__main__":
    sys.exit(dos_cases.main(sys.argv[1:], CASES, run_case, __doc__, ['programs', 'program']))
