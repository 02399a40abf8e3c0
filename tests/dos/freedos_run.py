#!/usr/bin/python3
"""Runs one DOS program on a real DOS kernel: FreeDOS under QEMU.

    freedos_run.py [options] DIR PROGRAM.COM [ARGUMENTS...]

QEMU (qemu-system-i386) boots a copy of the FreeDOS boot floppy
(/work/shared/dos/freedos-boot.img, or $VARNHOLD_FREEDOS_IMAGE) as A:. DIR's
files are copied with mtools onto a data drive, which is the current drive:
a FAT16 hard disk D: (sized to hold them three times over), or with
--floppy-kb a FAT floppy B:. After the run they come back into DIR: what
DOS changed or made takes the place of what was there, what it removed is
removed, and an entry it left as it was stays as it is (a link as a link).
A file that DOS marks read-only comes back without write permission, and a
file of DIR without write permission is made read-only in DOS (ATTRIB +R)
before the program runs. The program and the harness's helpers are on a
drive of their own, the hard disk C:, so that nothing else appears in DIR.

The program's standard input is a file: a copy of this script's standard
input when that is a regular file or /dev/null, else empty. Its standard
output and standard error are captured in files on C: and copied to this
script's standard output and standard error, byte for byte (CR LF as DOS
wrote them). The exit code comes back through the batch file's chain of
"if errorlevel" tests (and is checked against the one that RUNWRAP.COM
wrote down); it is this script's. The batch file tells this script how far
it has come through the debug console port (SIGNAL.COM); keys are typed
into the BIOS keyboard through QEMU's monitor (sendkey), and the 80 by 25
text screen is read back from video memory (B800:0000, the monitor's
pmemsave) when the program has ended, before anything else is written.

Options:
  --tools DIR        where RUNWRAP.COM, SIGNAL.COM, VECPROBE.COM, HOLDMEM.COM,
                     OPENSHIM.COM and STUFFKEY.COM are (default: beside PROGRAM)
  --floppy-kb N      the data drive is a floppy B: of N KB (360, 720, 1200, 1440
                     or 2880) in place of the hard disk D:
  --disk-free BYTES  a hidden file FILLER.$$$ takes the data drive's room but
                     about BYTES (rounded down to whole clusters)
  --write-protected  the data drive is write-protected (QEMU's readonly=on);
                     DIR's read-only files are then marked so by mtools
  --no-disk          (floppy) the disk is taken out of the drive after it became
                     the current drive and before the program starts
  --eject            (floppy) the disk is taken out while the program runs: once
                     it has started and the screen shows --when's text
  --env NAME=VALUE   set in DOS's environment before the program runs
  --memory PARAS     the program gets a memory block of exactly PARAS paragraphs
                     (16 bytes; 4096 is 64 KB), as if resident programs held
                     the rest (HOLDMEM.COM)
  --vectors FILE     VECPROBE.COM's lines: the vectors 1Bh, 23h and 24h, DOS's
                     break checking and the console's mode before the program,
                     at its call that ends it, and after it
  --opens FILE       OPENSHIM.COM's lines: every open and create the program made
  --open-rule NAME=ACTION
                     (OPENSHIM.COM) every open and create of NAME fails with DOS's
                     error ACTION (a number: 32 is SHARE's sharing violation),
                     or every open of NAME opens the device ACTION (NUL, CON)
  --keys-waiting WORD,...
                     key words (4 hexadecimal digits: 011B Esc, 1E61 a) put into
                     the BIOS's keyboard buffer before the program starts, as
                     typed ahead (STUFFKEY.COM)
  --f12-gives WORD,...
                     F12 (--key f12) puts these key words into the BIOS's keyboard
                     buffer, without the keyboard's interrupt: 0000 is the word of
                     Ctrl-Break alone (STUFFKEY.COM /R, resident)
  --stdin SOURCE     the program's standard input comes from SOURCE (a DOS device
                     such as NUL, or a name on the data drive) in place of the
                     copy of this script's
  --stdout TARGET    the program's standard output goes to TARGET (a name on the
                     data drive, or a DOS device such as PRN or AUX) in place of
                     the file that this script copies to its own
  --console          the program's standard input and output stay the console;
                     standard error goes to its file unless --stderr-on-screen
  --stderr-on-screen (console) leave standard error on the console
  --key KEY          a key for the monitor's sendkey (esc, ctrl-c, ctrl-pause,
                     a, ret, ...), typed after the program has started; repeatable
  --when TEXT        type the keys (and --eject) only once the screen shows TEXT
                     (else at once, after the pause)
  --pause SECONDS    wait before each key (default 0.2)
  --screen FILE      the screen's text when the program has ended, one line a
                     row, trailing blanks dropped
  --screen-raw FILE  the screen's 4000 bytes: character and attribute of every cell
  --timeout SECONDS  QEMU is ended after this long: exit code 124 (default 60)
  --keep             keep the harness's directory and print where it is

Exit codes of its own: 124 time out, 125 the program did not end through
the wrapper (the machine stopped), 126 the harness failed, 127 DOS could
not run the program. Arguments cannot hold < > | (DOS's shell takes them);
% is passed as it stands. Each run has a directory of its own (images,
monitor socket), removed afterwards, so runs may go in parallel; QEMU dies
with the runner, and a run's directory that a runner killed outright left
behind is removed by the next run.
"""

import argparse
import ctypes
import os
import shutil
import signal
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import time

import dos_runner
from dos_runner import (HarnessError, batch_argument, copy_back, copy_in, dos_name, end_process,
                        make_floppy, standard_input_bytes, take_room)

QEMU = os.environ.get("VARNHOLD_QEMU", "/usr/bin/qemu-system-i386")
BOOT_IMAGE = os.environ.get("VARNHOLD_FREEDOS_IMAGE", "/work/shared/dos/freedos-boot.img")
TOOLS = ("RUNWRAP.COM", "SIGNAL.COM", "VECPROBE.COM", "HOLDMEM.COM", "OPENSHIM.COM",
         "STUFFKEY.COM")
FLOPPY_KB = (360, 720, 1200, 1440, 2880)

# A hard disk of 16 heads and 63 sectors a track, one FAT partition from
# sector 63 (the first track is the partition table's).
HEADS, SECTORS = 16, 63
PARTITION_START = 63
SCREEN_BYTES = 80 * 25 * 2
WORK_PREFIX = "varnhold-freedos-"


def remove_abandoned_runs():
    """The directories of runs whose runner was killed outright (SIGKILL, as a
    test's time out kills), which it could not remove itself: each names its
    runner's process, and one whose process is gone is removed."""
    parent = tempfile.gettempdir()
    for entry in os.listdir(parent):
        if not entry.startswith(WORK_PREFIX):
            continue
        try:
            with open(os.path.join(parent, entry, "runner.pid")) as f:
                pid = int(f.read())
            os.kill(pid, 0)
        except ProcessLookupError:
            shutil.rmtree(os.path.join(parent, entry), ignore_errors=True)
        except (OSError, ValueError):
            pass


def parse_arguments(argv):
    parser = dos_runner.argument_parser(__doc__)
    parser.add_argument("--tools")
    parser.add_argument("--floppy-kb", type=int)
    parser.add_argument("--disk-free", type=int)
    parser.add_argument("--write-protected", action="store_true")
    parser.add_argument("--no-disk", action="store_true")
    parser.add_argument("--eject", action="store_true")
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("--memory", type=int)
    parser.add_argument("--vectors")
    parser.add_argument("--opens")
    parser.add_argument("--open-rule")
    parser.add_argument("--keys-waiting")
    parser.add_argument("--f12-gives")
    parser.add_argument("--stdin")
    parser.add_argument("--stdout")
    parser.add_argument("--console", action="store_true")
    parser.add_argument("--stderr-on-screen", action="store_true")
    parser.add_argument("--key", dest="keys", action="append", default=[])
    parser.add_argument("--when")
    parser.add_argument("--pause", type=float, default=0.2)
    parser.add_argument("--screen")
    parser.add_argument("--screen-raw")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("dir")
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args(argv)
    if options.floppy_kb is not None and options.floppy_kb not in FLOPPY_KB:
        parser.error("--floppy-kb takes one of %s" % ", ".join(map(str, FLOPPY_KB)))
    if (options.no_disk or options.eject) and options.floppy_kb is None:
        parser.error("--no-disk and --eject need --floppy-kb: a hard disk cannot be taken out")
    if options.console and (options.stdin or options.stdout):
        parser.error("--stdin and --stdout are for a run whose handles are not the console")
    return options


def exit_code_chain():
    """The lines that write the exit code of the command before them into
    C:\\X as three decimal digits. "if errorlevel N" is true for N and
    above, so each digit is the largest that keeps the number at or below
    the code; FreeCOM takes N modulo 256, so no N above 255 is tested. (One
    line for each of the 256 codes would take two seconds: FreeCOM reads a
    batch file's lines one at a time.)"""
    return [
        "set H=0", "set T=0", "set U=0",
        "for %%d in (1 2) do if errorlevel %%d00 set H=%%d",
        "if not %H%==2 for %%d in (1 2 3 4 5 6 7 8 9) do if errorlevel %H%%%d0 set T=%%d",
        "if %H%==2 for %%d in (1 2 3 4 5) do if errorlevel 2%%d0 set T=%%d",
        "if not %H%%T%==25 for %%d in (1 2 3 4 5 6 7 8 9) do if errorlevel %H%%T%%%d set U=%%d",
        "if %H%%T%==25 for %%d in (1 2 3 4 5) do if errorlevel 25%%d set U=%%d",
        "echo %H%%T%%U% >C:\\X",
    ]


def read_only_names(case_dir):
    return sorted(n for n in os.listdir(case_dir)
                  if os.path.isfile(os.path.join(case_dir, n)) and
                  not os.stat(os.path.join(case_dir, n)).st_mode & stat.S_IWUSR)


def autoexec(options, program, data_drive, attrib_names):
    lines = ["@echo off", "set PATH=C:\\"]
    for setting in options.env:
        name, _, value = setting.partition("=")
        lines.append("set %s=%s" % (name.upper(), batch_argument(value)))
    lines.append(data_drive)
    lines += ["A:\\ATTRIB.COM +R %s > NUL" % dos_name(n) for n in attrib_names]
    if options.no_disk:
        lines.append("C:\\SIGNAL.COM /W EJECT")
    if options.f12_gives:
        lines.append("C:\\STUFFKEY.COM /R " +
                     " ".join(batch_argument(w) for w in options.f12_gives.split(",")))
    chain = []
    if options.vectors:
        chain.append("C:\\VECPROBE.COM C:\\V")
    if options.opens or options.open_rule:
        chain.append("C:\\OPENSHIM.COM C:\\L %s" % batch_argument(options.open_rule or "-"))
    if options.memory is not None:
        chain.append("C:\\HOLDMEM.COM %d" % options.memory)
    tail = "".join(" " + batch_argument(a) for a in options.arguments)
    error_file = "-" if options.console and options.stderr_on_screen else "C:\\E"
    command = " ".join(["C:\\RUNWRAP.COM", error_file, "C:\\R"] + chain +
                       ["C:\\" + program]) + tail
    if not options.console:
        source = batch_argument(options.stdin) if options.stdin else "C:\\I"
        output = batch_argument(options.stdout) if options.stdout else "C:\\O"
        command += " < " + source + " > " + output
    if options.console:
        lines.append("cls")
    lines.append("C:\\SIGNAL.COM START")
    if options.keys_waiting:
        lines.append("C:\\STUFFKEY.COM " +
                     " ".join(batch_argument(w) for w in options.keys_waiting.split(",")))
    lines.append(command)
    lines += exit_code_chain()
    lines.append("C:\\SIGNAL.COM /H END")
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def write_boot_floppy(image, work, batch):
    shutil.copyfile(BOOT_IMAGE, image)
    os.chmod(image, 0o644)
    config = subprocess.run(["mtype", "-i", image, "::CONFIG.SYS"], check=True,
                            capture_output=True).stdout
    # No wait for F5 or F8 at start-up.
    files = {"CONFIG.SYS": b"SWITCHES=/N\r\n" + config, "AUTOEXEC.BAT": batch}
    for name, content in files.items():
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(content)
        subprocess.run(["mcopy", "-o", "-i", image, path, "::" + name], check=True)
        os.remove(path)


def make_hard_disk(image, megabytes):
    """A hard disk image of one FAT partition; its mtools name."""
    cylinders = max(1, -(-megabytes * 2048 // (HEADS * SECTORS)))
    total = cylinders * HEADS * SECTORS
    with open(image, "wb") as f:
        f.truncate(total * 512)
        last = min(cylinders - 1, 1023)

        def chs(cylinder, head, sector):
            return bytes([head, sector | (cylinder >> 8 & 3) << 6, cylinder & 0xFF])

        entry = (b"\x00" + chs(0, 1, 1) + b"\x06" + chs(last, HEADS - 1, SECTORS) +
                 struct.pack("<II", PARTITION_START, total - PARTITION_START))
        f.seek(446)
        f.write(entry + bytes(48) + b"\x55\xaa")
    target = "%s@@%d" % (image, PARTITION_START * 512)
    subprocess.run(["mformat", "-i", target, "-h", str(HEADS), "-s", str(SECTORS), "-H",
                    str(PARTITION_START), "-T", str(total - PARTITION_START), "::"],
                   check=True, stdout=subprocess.DEVNULL)
    return target


class Monitor:
    """QEMU's human monitor on a Unix socket: one command at a time, each
    answered once the prompt comes back."""

    PROMPT = b"(qemu) "

    def __init__(self, path, deadline, process):
        while True:
            try:
                self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.sock.connect(path)
                break
            except OSError:
                self.sock.close()
                if time.monotonic() > deadline or process.poll() is not None:
                    raise HarnessError("QEMU's monitor did not open")
                time.sleep(0.01)
        self.sock.settimeout(10)
        self._read_to_prompt()

    def _read_to_prompt(self):
        data = b""
        while not data.endswith(self.PROMPT):
            chunk = self.sock.recv(4096)
            if not chunk:
                raise HarnessError("QEMU's monitor closed")
            data += chunk
        return data

    def command(self, text):
        self.sock.sendall(text.encode("ascii") + b"\n")
        return self._read_to_prompt()

    def close(self):
        self.sock.close()


class Signals:
    """The words that SIGNAL.COM writes to the debug console port, as they
    come into the file that QEMU writes them to."""

    def __init__(self, path):
        self.path = path
        self.seen = []
        self._offset = 0
        self._partial = b""

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return
        self._offset += len(data)
        lines = (self._partial + data).split(b"\n")
        self._partial = lines.pop()
        self.seen += [line.decode("latin-1") for line in lines]


def screen_text(raw):
    rows = []
    for row in range(25):
        cells = raw[row * 160:(row + 1) * 160:2]
        rows.append(cells.decode("cp437").rstrip(" \0"))
    return "\n".join(rows) + "\n"


def die_with_parent():
    """In QEMU's process before it starts: it is killed when this script
    dies, however it dies (a test's time out kills it with SIGKILL)."""
    pr_set_pdeathsig = 1
    ctypes.CDLL(None).prctl(pr_set_pdeathsig, signal.SIGKILL)


class Machine:
    """One QEMU run: its process, its monitor, what it has signalled."""

    def __init__(self, work, command, deadline):
        self.work = work
        self.deadline = deadline
        self.signals = Signals(os.path.join(work, "signals.txt"))
        self.errors = os.path.join(work, "qemu.err")
        with open(self.errors, "wb") as errors:
            self.process = subprocess.Popen(command, cwd=work, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=errors,
                                            preexec_fn=die_with_parent)
        self.monitor = None
        try:
            self.monitor = Monitor(os.path.join(work, "monitor.sock"), deadline, self.process)
        except HarnessError as e:
            self.stop()
            with open(self.errors, "rb") as errors:
                said = errors.read().decode("latin-1", "replace").strip()
            raise HarnessError("%s%s" % (e, ": " + said if said else ""))

    def wait_for(self, word, screen_text_wanted=None):
        """True once the machine signalled word (and the screen shows
        screen_text_wanted), False when it ended or the time ran out."""
        while True:
            self.signals.poll()
            if word in self.signals.seen and (screen_text_wanted is None or
                                              screen_text_wanted in self.screen()[1]):
                return True
            if self.process.poll() is not None or time.monotonic() > self.deadline:
                return False
            time.sleep(0.02)

    def screen(self):
        path = os.path.join(self.work, "screen.bin")
        self.monitor.command('pmemsave 0xb8000 %d "%s"' % (SCREEN_BYTES, path))
        with open(path, "rb") as f:
            raw = f.read()
        return raw, screen_text(raw)

    def send_key(self, key):
        self.monitor.command("sendkey " + key)

    def eject(self, drive):
        self.monitor.command("eject -f " + drive)

    def stop(self):
        """QEMU ended: at once, as the machine has nothing left to write."""
        if self.monitor is not None:
            self.monitor.close()
        end_process(self.process)


def run(options):
    program = os.path.abspath(options.program)
    tools = os.path.abspath(options.tools or os.path.dirname(program))
    case_dir = os.path.abspath(options.dir)
    if not os.path.isdir(case_dir):
        raise HarnessError("no directory %s" % case_dir)
    for needed, what in ((QEMU, "QEMU"), (BOOT_IMAGE, "the FreeDOS boot floppy")):
        if not os.path.exists(needed):
            raise HarnessError("no %s at %s (scripts/install-deps dos)" % (what, needed))
    name = dos_name(program)
    remove_abandoned_runs()
    work = tempfile.mkdtemp(prefix=WORK_PREFIX)
    with open(os.path.join(work, "runner.pid"), "w") as f:
        f.write("%d\n" % os.getpid())
    try:
        read_only = read_only_names(case_dir)
        floppy = options.floppy_kb is not None
        data_image = os.path.join(work, "data.img")
        if floppy:
            data = make_floppy(data_image, options.floppy_kb)
        else:
            size = sum(os.path.getsize(os.path.join(root, f))
                       for root, _, files in os.walk(case_dir) for f in files)
            data = make_hard_disk(data_image, max(16, 3 * size // 2**20 + 8))
        copy_in(data, case_dir)
        if options.disk_free is not None:
            take_room(data, work, options.disk_free)
        attrib_names = read_only
        if options.write_protected:
            # DOS's ATTRIB cannot write on the disk: mtools marks them.
            for n in read_only:
                subprocess.run(["mattrib", "-i", data, "+r", "::" + dos_name(n)], check=True)
            attrib_names = []

        stdin = b"" if options.console else standard_input_bytes()
        harness_image = os.path.join(work, "harness.img")
        harness = make_hard_disk(harness_image, 16 + len(stdin) // 2**20)
        staged = os.path.join(work, "stage")
        os.mkdir(staged)
        shutil.copyfile(program, os.path.join(staged, name))
        for tool in TOOLS:
            shutil.copyfile(os.path.join(tools, tool), os.path.join(staged, tool))
        with open(os.path.join(staged, "I"), "wb") as f:
            f.write(stdin)
        copy_in(harness, staged)

        boot_image = os.path.join(work, "boot.img")
        write_boot_floppy(boot_image, work, autoexec(
            options, name, "B:" if floppy else "D:", attrib_names))

        read_only_flag = ",readonly=on" if options.write_protected else ""
        command = [QEMU, "-display", "none", "-no-reboot", "-m", "16", "-boot", "a",
                   "-drive", "file=%s,format=raw,if=floppy,index=0" % boot_image,
                   "-drive", "file=%s,format=raw,if=ide,index=0" % harness_image,
                   "-monitor", "unix:monitor.sock,server=on,wait=off",
                   "-debugcon", "file:signals.txt"]
        if floppy:
            command += ["-drive", "file=%s,format=raw,if=floppy,index=1%s" %
                        (data_image, read_only_flag)]
        else:
            command += ["-drive", "file=%s,format=raw,if=ide,index=1%s" %
                        (data_image, read_only_flag)]
        deadline = time.monotonic() + options.timeout
        machine = Machine(work, command, deadline)
        raw_screen = b""
        ended = False
        try:
            if options.no_disk and machine.wait_for("EJECT"):
                machine.eject("floppy1")
                machine.send_key("spc")
            if (options.keys or options.eject) and machine.wait_for("START", options.when):
                if options.eject:
                    machine.eject("floppy1")
                for key in options.keys:
                    time.sleep(options.pause)
                    machine.send_key(key)
            ended = machine.wait_for("END")
            if ended:
                raw_screen = machine.screen()[0]
        finally:
            machine.stop()

        copy_back(data, case_dir, work)
        for option, content in ((options.screen_raw, raw_screen),
                                (options.screen, screen_text(raw_screen).encode("utf-8")
                                 if raw_screen else b"")):
            if option is not None:
                with open(option, "wb") as f:
                    f.write(content)

        def harness_file(file):
            listing = subprocess.run(["mtype", "-i", harness, "::" + file], capture_output=True)
            return listing.stdout if listing.returncode == 0 else None

        for option, file in ((options.vectors, "V"), (options.opens, "L")):
            if option is not None:
                with open(option, "wb") as f:
                    f.write(harness_file(file) or b"")
        for file, stream in (("O", sys.stdout), ("E", sys.stderr)):
            content = harness_file(file)
            if content:
                stream.buffer.write(content)
                stream.flush()
        if not ended:
            if time.monotonic() > deadline:
                sys.stderr.write("freedos_run: %s did not end within %g s\n" %
                                 (name, options.timeout))
                return 124
            sys.stderr.write("freedos_run: the machine stopped before the batch file ended\n")
            return 125
        code = dos_runner.wrapper_exit_code("freedos_run", name, harness_file("R"))
        if code in (125, 127):
            return code
        chained = (harness_file("X") or b"").decode("latin-1").strip()
        if not chained.isdigit() or int(chained) != code:
            raise HarnessError("the errorlevel chain says %r, RUNWRAP %d" % (chained, code))
        return code
    finally:
        if options.keep:
            sys.stderr.write("freedos_run: kept %s\n" % work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def main():
    # A SIGTERM ends the run through its clean-up: QEMU ended, files removed.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
    return dos_runner.main("freedos_run", parse_arguments, run)


if __name__ == "__main__":
    sys.exit(main())
