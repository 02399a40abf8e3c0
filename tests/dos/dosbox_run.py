#!/usr/bin/python3
"""Runs one DOS program under DOSBox, headless, in a directory of the host.

    dosbox_run.py [options] DIR PROGRAM.COM [ARGUMENTS...]

DIR is drive C: and the current directory; the program and the harness's
own files are on a private drive D:, so nothing else appears in DIR. The
program's standard input is a file: a copy of this script's standard input
when that is a regular file or /dev/null, else empty. Its standard output
and standard error are captured in files on D: and copied to this script's
standard output and standard error, byte for byte (CR LF as DOS wrote
them), and its exit code is this script's. RUNWRAP.COM (tests/dos/
run_wrapper.cc) puts the file on handle 2, which DOS's shell cannot, and
writes the exit code down; SCRDUMP.COM reads the screen back in the
console mode.

Options:
  --tools DIR        where RUNWRAP.COM and SCRDUMP.COM are (default: beside PROGRAM)
  --cdrom            DIR is mounted as a CD-ROM drive: read-only
  --disk-kb N        DIR's files are copied onto a FAT floppy image of N KB
                     (160, 180, 320, 360, 720, 1200, 1440 or 2880), which is
                     mounted as C:; afterwards what DOS changed, made or removed
                     comes back into DIR (dos_runner.copy_back)
  --disk-free BYTES  with --disk-kb: a hidden file FILLER.$$$ takes the image's
                     room but about BYTES (rounded down to whole clusters)
  --read-only NAME   with --disk-kb: the file NAME of DIR has the read-only
                     attribute on the image (repeatable)
  --env NAME=VALUE   set in DOS's environment before the program runs
  --dos-version M.N  DOS's version call answers M.N to the program (RUNWRAP's /V)
  --output NAME      (headless) the program's standard output goes to NAME, a DOS
                     device or a file of DIR, not to this script's
  --serial1 MODE     DOSBox's first serial port, COM1 and AUX (default disabled:
                     AUX a file); dummy, as DOSBox's own configuration has it,
                     is a port whose writes fail
  --timeout SECONDS  DOSBox is ended after this long: exit code 124 (default 60)
  --console          the program's standard input and output stay the console
                     (DOSBox's window on a private Xvfb), keys are typed with
                     xdotool, and the screen is read back after the program ends
  --key KEYSYM       (console) a key for `xdotool key`, e.g. Escape, ctrl+c
  --type TEXT        (console) text for `xdotool type`
  --pause SECONDS    (console) wait between keys
  --screen FILE      (console) the screen's text, one line a row, trailing blanks dropped
  --screen-raw FILE  (console) SCRDUMP's bytes: mode, columns, rows, cursor row and
                     column, then character and attribute of every cell
  --break-key        (console) Ctrl+Scroll Lock becomes Ctrl-Break: BREAKKEY.COM
                     (tests/dos/break_key.cc) is loaded first, since DOSBox's own
                     keyboard never sends Ctrl-Break
  --stderr-on-screen (console) leave standard error on the console
  --redirect-input NAME
                     (console) the program's standard input is NAME, a DOS
                     device such as NUL, or FILE for a file holding this
                     script's standard input, and its standard output a file
                     (this script's standard output): keys still come typed
  --keep             keep the harness's directory and print where it is

Exit codes of its own: 124 time out, 125 the program did not end through
the wrapper (DOSBox failed), 126 the harness failed, 127 DOS could not run
the program. Arguments cannot hold < > | (DOS's shell takes them); % is
passed as it stands.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import dos_runner
from dos_runner import (HarnessError, batch_argument, copy_back, copy_in, dos_name, end_process,
                        make_floppy, standard_input_bytes, take_room)

DOSBOX = os.environ.get("VARNHOLD_DOSBOX", "/usr/bin/dosbox")
XVFB = "/usr/bin/Xvfb"
XDOTOOL = "/usr/bin/xdotool"

# A quiet, fast machine: no sound, no mouse, no joystick, the fastest
# emulation, no keyboard layout of DOS's own; the shell's banner goes to the
# window, which is not shown.
CONFIG = """\
[sdl]
fullscreen=false
output=surface
autolock=false
usescancodes=true
[dosbox]
machine=svga_s3
memsize=16
[render]
frameskip=0
aspect=false
scaler=none
[cpu]
core=auto
cputype=auto
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled
[dos]
xms=true
ems=true
umb=true
keyboardlayout=none
[ipx]
ipx=false
"""

FLOPPY_KB = (160, 180, 320, 360, 720, 1200, 1440, 2880)


def parse_arguments(argv):
    parser = dos_runner.argument_parser(__doc__)
    parser.add_argument("--tools")
    parser.add_argument("--cdrom", action="store_true")
    parser.add_argument("--disk-kb", type=int)
    parser.add_argument("--disk-free", type=int)
    parser.add_argument("--read-only", action="append", default=[])
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("--dos-version")
    parser.add_argument("--output")
    parser.add_argument("--serial1", default="disabled")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--console", action="store_true")
    parser.add_argument("--key", dest="keys", action="append", type=lambda k: ("key", k))
    parser.add_argument("--type", dest="keys", action="append", type=lambda t: ("type", t))
    parser.add_argument("--pause", type=float, default=0.2)
    parser.add_argument("--screen")
    parser.add_argument("--screen-raw")
    parser.add_argument("--break-key", action="store_true")
    parser.add_argument("--stderr-on-screen", action="store_true")
    parser.add_argument("--redirect-input")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("dir")
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args(argv)
    if options.disk_kb is not None and options.disk_kb not in FLOPPY_KB:
        parser.error("--disk-kb takes one of %s" % ", ".join(map(str, FLOPPY_KB)))
    if options.cdrom and options.disk_kb is not None:
        parser.error("--cdrom and --disk-kb exclude each other")
    if options.output and options.console:
        parser.error("--output is for a headless run, whose output is a file anyway")
    if options.redirect_input and not options.console:
        parser.error("--redirect-input needs --console: without it both are files anyway")
    if options.read_only and options.disk_kb is None:
        parser.error("--read-only needs --disk-kb: a mounted directory keeps no attribute")
    options.keys = options.keys or []
    return options


def write_batch(path, options, program):
    lines = ["@echo off"]
    for setting in options.env:
        name, _, value = setting.partition("=")
        if "%" in value:
            raise HarnessError("DOSBox's set takes no %% in a value: %r" % setting)
        lines.append("set %s=%s" % (name.upper(), batch_argument(value)))
    tail = "".join(" " + batch_argument(a) for a in options.arguments)
    error_file = "-" if options.console and options.stderr_on_screen else "D:\\E"
    version = " /V:" + options.dos_version if options.dos_version else ""
    command = "D:\\RUNWRAP.COM%s %s D:\\R D:\\%s%s" % (version, error_file, program, tail)
    if options.console:
        if options.break_key:
            lines.append("D:\\BREAKKEY.COM")
        if options.redirect_input:
            source = "D:\\I" if options.redirect_input == "FILE" else options.redirect_input
            command += " < %s > D:\\O" % source
        lines += ["cls", "echo started > D:\\S", command, "D:\\SCRDUMP.COM D:\\V"]
    else:
        lines += [command + " < D:\\I > %s" % batch_argument(options.output or "D:\\O")]
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))


def make_disk(image, kb, source_dir, free, read_only=()):
    make_floppy(image, kb)
    copy_in(image, source_dir)
    for name in read_only:
        subprocess.run(["mattrib", "-i", image, "+r", "::" + name], check=True)
    if free is not None:
        take_room(image, os.path.dirname(image), free)


class Display:
    """A private Xvfb for DOSBox's window, taking connections."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [XVFB, "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            self.close()
            raise HarnessError("Xvfb did not start")
        self.name = ":" + number
        # Several servers starting at once on a loaded machine may name their
        # display a moment before a client can open it.
        deadline = time.monotonic() + 10
        while xdotool(self.name, "getdisplaygeometry").returncode != 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise HarnessError("Xvfb on %s takes no connection" % self.name)
            time.sleep(0.05)

    def close(self):
        end_process(self.process)


def xdotool(display, *arguments):
    return subprocess.run([XDOTOOL] + list(arguments), env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=20)


def type_keys(display, options, started_marker, dosbox, deadline):
    window = None
    while window is None:
        if time.monotonic() > deadline or dosbox.poll() is not None:
            return
        found = xdotool(display, "search", "--class", "dosbox").stdout.split()
        if found:
            window = found[0]
        else:
            time.sleep(0.1)
    xdotool(display, "windowfocus", "--sync", window)
    while not os.path.exists(started_marker):
        if time.monotonic() > deadline or dosbox.poll() is not None:
            return
        time.sleep(0.05)
    for kind, value in options.keys:
        time.sleep(options.pause)
        if kind == "key":
            xdotool(display, "key", value)
        else:
            xdotool(display, "type", value)


def render_screen(dump):
    if len(dump) < 5:
        return ""
    columns, rows = dump[1], dump[2]
    cells = dump[5:]
    lines = []
    for row in range(rows):
        chars = cells[row * columns * 2:(row + 1) * columns * 2:2]
        lines.append(chars.decode("cp437").rstrip(" \0"))
    return "\n".join(lines) + "\n"


def make_drives(work):
    """Drive D: (the harness's files) and DOSBox's own HOME, made in work."""
    drive_d = os.path.join(work, "d")
    home = os.path.join(work, "home")
    os.mkdir(drive_d)
    os.mkdir(home)
    return drive_d, home


def dosbox_command(config, mount_c, drive_d):
    """DOSBox with config, C: mounted by mount_c and drive_d as D:, running
    D:\\RUN.BAT on C: and ending with it."""
    return [DOSBOX, "-noconsole", "-conf", config, "-c", mount_c,
            "-c", 'mount d "%s"' % drive_d, "-c", "c:", "-c", "call D:\\RUN.BAT",
            "-c", "exit"]


def dosbox_environment(home):
    """DOSBox's environment: home as its HOME, no sound; the caller chooses the video."""
    return dict(os.environ, HOME=home, SDL_AUDIODRIVER="dummy")


def run(options):
    program = os.path.abspath(options.program)
    tools = os.path.abspath(options.tools or os.path.dirname(program))
    case_dir = os.path.abspath(options.dir)
    if not os.path.isdir(case_dir):
        raise HarnessError("no directory %s" % case_dir)
    if not os.path.exists(DOSBOX):
        raise HarnessError("no DOSBox at %s (scripts/install-deps dos)" % DOSBOX)
    name = dos_name(program)
    work = tempfile.mkdtemp(prefix="varnhold-dosbox-")
    try:
        drive_d, home = make_drives(work)
        shutil.copyfile(program, os.path.join(drive_d, name))
        for tool in ("RUNWRAP.COM", "SCRDUMP.COM", "BREAKKEY.COM"):
            shutil.copyfile(os.path.join(tools, tool), os.path.join(drive_d, tool))
        with open(os.path.join(drive_d, "I"), "wb") as f:
            f.write(standard_input_bytes() if not options.console or options.redirect_input
                    else b"")
        write_batch(os.path.join(drive_d, "RUN.BAT"), options, name)
        config = os.path.join(work, "dosbox.conf")
        with open(config, "w") as f:
            f.write(CONFIG.replace("serial1=disabled", "serial1=" + options.serial1))

        image = None
        if options.cdrom:
            mount_c = 'mount c "%s" -t cdrom' % case_dir
        elif options.disk_kb is not None:
            image = os.path.join(work, "c.img")
            make_disk(image, options.disk_kb, case_dir, options.disk_free, options.read_only)
            mount_c = 'imgmount c "%s" -t floppy' % image
        else:
            mount_c = 'mount c "%s"' % case_dir
        command = dosbox_command(config, mount_c, drive_d)
        env = dosbox_environment(home)
        display = None
        if options.console:
            display = Display()
            env["DISPLAY"] = display.name
            env.pop("SDL_VIDEODRIVER", None)
        else:
            env["SDL_VIDEODRIVER"] = "dummy"
        timed_out = False
        try:
            dosbox = subprocess.Popen(command, env=env, cwd=work, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      start_new_session=True)
            deadline = time.monotonic() + options.timeout
            if options.console:
                type_keys(display.name, options, os.path.join(drive_d, "S"), dosbox, deadline)
            try:
                dosbox.wait(max(0.0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                timed_out = True
                os.killpg(dosbox.pid, signal.SIGKILL)
                dosbox.wait()
        finally:
            if display is not None:
                display.close()

        if image is not None:
            copy_back(image, case_dir, work)
        for option, file in ((options.screen_raw, "V"), (options.screen, "V")):
            if option is None:
                continue
            path = os.path.join(drive_d, file)
            dump = open(path, "rb").read() if os.path.exists(path) else b""
            with open(option, "wb") as f:
                f.write(dump if option == options.screen_raw else
                        render_screen(dump).encode("utf-8"))
        for file, stream in (("O", sys.stdout), ("E", sys.stderr)):
            path = os.path.join(drive_d, file)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    stream.buffer.write(f.read())
                stream.flush()
        if timed_out:
            sys.stderr.write("dosbox_run: %s did not end within %g s\n" % (name, options.timeout))
            return 124
        code_path = os.path.join(drive_d, "R")
        record = open(code_path, "rb").read() if os.path.exists(code_path) else None
        return dos_runner.wrapper_exit_code("dosbox_run", name, record)
    finally:
        if options.keep:
            sys.stderr.write("dosbox_run: kept %s\n" % work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def main():
    return dos_runner.main("dosbox_run", parse_arguments, run)


if __name__ == "__main__":
    sys.exit(main())
