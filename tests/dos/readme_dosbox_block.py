#!/usr/bin/python3
"""The README's DOSBox block, pasted as it stands into bash in a checkout
(its make dos-package stood in for by a make that succeeds, the zip made
afresh from the DOS build with the ready template of the Linux build), with
HOME a fresh directory whose ~/bbs holds a
user log of 5 users.

    readme_dosbox_block.py --readme README --build DOS_BUILD_DIR --template UL_BLANK.DBF CASE
    readme_dosbox_block.py --list

no-display: without DISPLAY, pasted twice into one shell, the block unpacks
    VARNHOLD.COM and UL_BLANK.DBF into ~/bbs, says on standard error that
    DOSBox needs a display, starts no DOSBox and returns at once.
display: on a private Xvfb, pasted twice, one paste after the other, the
    block opens DOSBox's window, which converts in ~/bbs; "exit" typed into
    the window, once the table is whole, closes it and the block returns
    with exit code 0.
Without DOSBox, Xvfb, xdotool or unzip a case is skipped (77), or fails when
CI=true.
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import dos_cases  # noqa: E402
from dos_cases import HEADER_LENGTH, RECORD_LENGTH, USER_RECORD  # noqa: E402
import dosbox_run  # noqa: E402

CASES = ["no-display", "display"]
USERS = 5
TABLE_SIZE = HEADER_LENGTH + USERS * RECORD_LENGTH
ZIP = "varnhold-1.0-dos.zip"


def dosbox_block(readme):
    """The sh block of the README's section "On DOS" that runs DOSBox."""
    with open(readme, encoding="utf-8") as f:
        section = re.search(r"^## On DOS\n(.*?)(?=^## |\Z)", f.read(), re.M | re.S)
    blocks = re.findall(r"^```sh\n(.*?)^```", section.group(1) if section else "", re.M | re.S)
    found = [block for block in blocks if "dosbox " in block]
    return found[0] if len(found) == 1 else None


class Paste:
    """A checkout with the zip at build/dos/, a make that succeeds and a
    fresh HOME with ~/bbs/USERLOG.BBS, in which the block is pasted."""

    def __init__(self, work, build):
        self.checkout = os.path.join(work, "checkout")
        os.makedirs(os.path.join(self.checkout, "build", "dos"))
        subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-G", "ZIP",
                        "-B", os.path.join(work, "cpack")], check=True, stdout=subprocess.DEVNULL)
        os.rename(os.path.join(work, "cpack", ZIP),
                  os.path.join(self.checkout, "build", "dos", ZIP))
        tools = os.path.join(work, "bin")
        os.makedirs(tools)
        with open(os.path.join(tools, "make"), "w") as f:
            f.write('#!/bin/sh\n[ "$*" = dos-package ]\n')
        os.chmod(os.path.join(tools, "make"), 0o755)
        self.home = os.path.join(work, "home")
        self.bbs = os.path.join(self.home, "bbs")
        os.makedirs(self.bbs)
        with open(os.path.join(self.bbs, "USERLOG.BBS"), "wb") as f:
            f.write(bytes((i * 13 + 1) & 0xFF for i in range(USER_RECORD)) * USERS)
        self.env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        self.env.update(HOME=self.home, PATH=tools + os.pathsep + os.environ["PATH"],
                        SDL_AUDIODRIVER="dummy")

    def start(self, code, display=None):
        env = dict(self.env, DISPLAY=display) if display else self.env
        return subprocess.Popen(["bash", "-c", code], cwd=self.checkout, env=env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, start_new_session=True)

    def unpacked(self, failures):
        for name in ("VARNHOLD.COM", "UL_BLANK.DBF"):
            if not os.path.isfile(os.path.join(self.bbs, name)):
                failures.append("~/bbs/%s was not unpacked" % name)

    def table_size(self):
        table = os.path.join(self.bbs, "USERLOG.DBF")
        return os.path.getsize(table) if os.path.exists(table) else -1


def end(shell):
    """Ends the pasted block and whatever it started (a DOSBox)."""
    try:
        os.killpg(shell.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    shell.communicate()


def no_display(paste, block, failures):
    started = time.monotonic()
    shell = paste.start(block + "\n" + block)
    try:
        out, err = shell.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        end(shell)
        failures.append("without DISPLAY the block did not return within 30 s")
        return
    if shell.returncode != 0:
        failures.append("without DISPLAY the block exited %d: %s" % (shell.returncode, err))
    if err.count("DOSBox needs a display") != 2:
        failures.append("without DISPLAY standard error was %r" % err)
    paste.unpacked(failures)
    if paste.table_size() != -1:
        failures.append("without DISPLAY a USERLOG.DBF was written")
    if time.monotonic() - started > 10:
        failures.append("without DISPLAY the block took %.1f s" % (time.monotonic() - started))


def with_display(paste, block, failures):
    screen = dosbox_run.Display()
    try:
        for paste_number in (1, 2):
            if os.path.exists(os.path.join(paste.bbs, "USERLOG.DBF")):
                os.remove(os.path.join(paste.bbs, "USERLOG.DBF"))
            shell = paste.start(block, screen.name)
            if not type_exit_once_converted(screen.name, paste, shell, failures, paste_number):
                end(shell)
                return
            try:
                _, err = shell.communicate(timeout=30)
            except subprocess.TimeoutExpired:
                end(shell)
                failures.append("paste %d: the block did not return after exit" % paste_number)
                return
            if shell.returncode != 0:
                failures.append("paste %d: the block exited %d: %s" %
                                (paste_number, shell.returncode, err[-600:]))
            paste.unpacked(failures)
            if paste.table_size() != TABLE_SIZE:
                failures.append("paste %d: ~/bbs/USERLOG.DBF has %d bytes, not %d" %
                                (paste_number, paste.table_size(), TABLE_SIZE))
    finally:
        screen.close()


def type_exit_once_converted(display, paste, shell, failures, paste_number):
    """Types exit into DOSBox's window once the table is whole; False when
    the window or the table did not come."""
    deadline = time.monotonic() + 60
    window = None
    while window is None or paste.table_size() != TABLE_SIZE:
        if time.monotonic() > deadline or shell.poll() is not None:
            failures.append("paste %d: %s" % (paste_number, "no DOSBox window opened"
                                              if window is None else "the table was not written"))
            return False
        if window is None:
            found = dosbox_run.xdotool(display, "search", "--class", "dosbox").stdout.split()
            window = found[0] if found else None
        time.sleep(0.2)
    # The run's last lines and DOSBox's prompt after them.
    time.sleep(1)
    dosbox_run.xdotool(display, "windowfocus", "--sync", window)
    dosbox_run.xdotool(display, "type", "exit")
    dosbox_run.xdotool(display, "key", "Return")
    return True


def run_case(name, options):
    code = dos_cases.missing_tools_code([dosbox_run.DOSBOX, dosbox_run.XVFB, dosbox_run.XDOTOOL,
                                         "/usr/bin/unzip"])
    if code is not None:
        return code
    if not os.path.isfile(options["template"]):
        return dos_cases.report(name, ["no %s, the ready template the zip holds: make release "
                                       "writes it" % options["template"]])
    block = dosbox_block(options["readme"])
    if block is None:
        return dos_cases.report(name, ["the section \"On DOS\" has not one sh block that runs "
                                       "dosbox"])
    failures = []
    with tempfile.TemporaryDirectory(prefix="varnhold-readme-dosbox-") as work:
        paste = Paste(work, options["build"])
        (no_display if name == "no-display" else with_display)(paste, block, failures)
    return dos_cases.report(name, failures)


if __name__ == "__main__":
    sys.exit(dos_cases.main(sys.argv[1:], CASES, run_case, __doc__,
                            ["readme", "build", "template"]))
