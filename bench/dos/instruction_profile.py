#!/usr/bin/python3
"""Counts the instructions a record of VARNHOLD.COM takes, by function.

    instruction_profile.py --dos-build DIR --tools DIR [--users A,B] [--top N]

Runs VARNHOLD.COM of the DOS build (make dos) on two realistic user logs of
A and B users (100 and 200; varnhold-sample with seed 1994, from --tools,
the Linux build's tools) on an emulated 386 in real mode (the unicorn
engine: python3-unicorn), under a small DOS of this script's own that
answers the DOS and BIOS calls the program makes, with the log's directory
as the current one and the console as standard input and output. Every
instruction executed is counted, each repetition of a string instruction
as one, as DOSBox counts its cycles; the counts are summed by the function
(the section) of VARNHOLD.MAP that holds them. The difference of the two
runs over B - A records is what a record costs, start and end left out:
printed by function, most first, with the calls of each and the DOS and
BIOS calls a record makes. Exits 1 when a run does not end with 0 or leaves
a table of the wrong size.
"""

import argparse
import bisect
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import unicorn
    from unicorn import x86_const as x86
except ImportError:
    sys.stderr.write("instruction_profile: needs python3-unicorn "
                     "(apt-get install python3-unicorn)\n")
    sys.exit(1)

SEED = 1994
SEGMENT = 0x1000  # the program's segment
ENVIRONMENT = 0x0800  # its environment's
CARRY, ZERO = 0x0001, 0x0040


class ProfileError(Exception):
    pass


def functions_of(map_path):
    """The start and name of every code section of the map, in order."""
    lines = open(map_path).read().splitlines()
    sections = []
    for i, line in enumerate(lines):
        m = re.match(r"^ (\.text\S*)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+))?", line)
        if not m:
            continue
        if m.group(2) is None:  # a long name: address and size on the next line
            rest = lines[i + 1].split() if i + 1 < len(lines) else []
            if len(rest) < 2 or not rest[0].startswith("0x"):
                continue
            start, size = int(rest[0], 16), int(rest[1], 16)
        else:
            start, size = int(m.group(2), 16), int(m.group(3), 16)
        if size:
            sections.append((start, m.group(1)[len(".text."):] or m.group(1)))
    sections.sort()
    return sections


class Dos:
    """Just enough of DOS and the BIOS for VARNHOLD.COM in one directory."""

    def __init__(self, uc, directory):
        self.uc = uc
        self.directory = directory
        self.files = {}
        self.next_handle = 5
        self.dta = 0x80
        self.exit_code = None
        self.calls = collections.Counter()

    def base(self):
        return SEGMENT * 16

    def reg(self, r):
        return self.uc.reg_read(r)

    def set(self, r, value):
        self.uc.reg_write(r, value)

    def flag(self, bit, on):
        flags = self.reg(x86.UC_X86_REG_EFLAGS)
        self.set(x86.UC_X86_REG_EFLAGS, flags | bit if on else flags & ~bit)

    def fail(self, code):
        self.set(x86.UC_X86_REG_AX, code)
        self.flag(CARRY, True)

    def name_at(self, offset):
        raw = bytes(self.uc.mem_read(self.base() + offset, 128)).split(b"\0")[0]
        name = raw.decode("latin-1").upper()
        if len(name) > 1 and name[1] == ":":
            name = name[2:]
        name = name.lstrip("\\")
        for entry in os.listdir(self.directory):
            if entry.upper() == name:
                return os.path.join(self.directory, entry)
        return os.path.join(self.directory, name)

    def interrupt(self, uc, number, _):
        ip = self.reg(x86.UC_X86_REG_IP)
        vector = uc.mem_read(self.base() + ip - 1, 1)[0]
        ax = self.reg(x86.UC_X86_REG_AX)
        ah, al = ax >> 8, ax & 0xFF
        self.calls["INT %02Xh %02Xh" % (vector, ah)] += 1
        self.flag(CARRY, False)
        if vector == 0x21:
            self.dos_call(ah, al)
        elif vector == 0x16:  # the keyboard: no key is ever waiting
            if ah in (0x01, 0x11):
                self.flag(ZERO, True)
            else:
                raise ProfileError("INT 16h %02Xh would wait for a key" % ah)
        elif vector == 0x10:  # video: an 80-column colour screen, page 0, cursor home
            if ah == 0x0F:
                self.set(x86.UC_X86_REG_AX, 0x5003)
                self.set(x86.UC_X86_REG_BX, 0)
            elif ah == 0x08:
                self.set(x86.UC_X86_REG_AX, 0x0720)
            elif ah == 0x03:
                self.set(x86.UC_X86_REG_DX, 0)
        elif vector != 0x2F:  # no multiplex handler answers
            raise ProfileError("INT %02Xh is not answered here" % vector)

    def dos_call(self, ah, al):
        bx, cx, dx = (self.reg(r) for r in (x86.UC_X86_REG_BX, x86.UC_X86_REG_CX,
                                             x86.UC_X86_REG_DX))
        if ah == 0x4C:
            self.exit_code = al
            self.uc.emu_stop()
        elif ah in (0x25, 0x1A):
            if ah == 0x1A:
                self.dta = dx
        elif ah == 0x35:
            self.set(x86.UC_X86_REG_ES, 0)
            self.set(x86.UC_X86_REG_BX, 0)
        elif ah == 0x19:
            self.set(x86.UC_X86_REG_AX, 0x1902)  # drive C:
        elif ah == 0x30:
            self.set(x86.UC_X86_REG_AX, 0x0005)  # DOS 5.0
        elif ah == 0x33:
            self.set(x86.UC_X86_REG_DX, 0)
        elif ah == 0x4E:
            path = self.name_at(dx)
            if not os.path.exists(path):
                return self.fail(2)
            entry = bytearray(43)
            entry[21] = 0x20
            entry[26:30] = os.path.getsize(path).to_bytes(4, "little")
            entry[30:43] = (os.path.basename(path).upper().encode() + b"\0").ljust(13, b"\0")
            self.uc.mem_write(self.base() + self.dta, bytes(entry))
        elif ah == 0x43:
            if not os.path.exists(self.name_at(dx)):
                return self.fail(2)
            self.set(x86.UC_X86_REG_CX, 0x20)
        elif ah in (0x3C, 0x3D):
            mode = "w+b" if ah == 0x3C else ("rb" if al & 3 == 0 else "r+b")
            try:
                opened = open(self.name_at(dx), mode)
            except OSError:
                return self.fail(2)
            self.files[self.next_handle] = opened
            self.set(x86.UC_X86_REG_AX, self.next_handle)
            self.next_handle += 1
        elif ah == 0x3E:
            if bx in self.files:
                self.files.pop(bx).close()
        elif ah == 0x3F:
            data = self.files[bx].read(cx) if bx in self.files else b""
            self.uc.mem_write(self.base() + dx, data)
            self.set(x86.UC_X86_REG_AX, len(data))
        elif ah == 0x40:
            if bx in self.files:
                if cx == 0:
                    self.files[bx].truncate()
                else:
                    self.files[bx].write(bytes(self.uc.mem_read(self.base() + dx, cx)))
            self.set(x86.UC_X86_REG_AX, cx)  # the console takes everything
        elif ah == 0x42:
            offset = (cx << 16) | dx
            if offset >= 1 << 31:
                offset -= 1 << 32
            position = self.files[bx].seek(offset, al)
            self.set(x86.UC_X86_REG_AX, position & 0xFFFF)
            self.set(x86.UC_X86_REG_DX, position >> 16)
        elif ah == 0x44 and al == 0x00:  # handles 0 to 2 are the console device
            self.set(x86.UC_X86_REG_DX, 0x80D3 if bx <= 2 else 0x0002)
        elif ah == 0x44 and al == 0x06:
            self.set(x86.UC_X86_REG_AX, 0)
        elif ah == 0x62:
            self.set(x86.UC_X86_REG_BX, SEGMENT)
        else:
            raise ProfileError("INT 21h %02Xh is not answered here" % ah)


def run(com, sections, directory):
    """Instructions by function, and the DOS and BIOS calls, of one run."""
    uc = unicorn.Uc(unicorn.UC_ARCH_X86, unicorn.UC_MODE_16)
    uc.mem_map(0, 0x100000)
    base = SEGMENT * 16
    uc.mem_write(base + 0x100, open(com, "rb").read())
    prefix = bytearray(256)
    prefix[0:2] = b"\xcd\x20"
    prefix[2:4] = (0x9FFF).to_bytes(2, "little")  # the memory's end: 64 KB and more
    prefix[0x18:0x2C] = bytes([1, 1, 1, 0, 2] + [0xFF] * 15)  # the job file table
    prefix[0x2C:0x2E] = ENVIRONMENT.to_bytes(2, "little")
    prefix[0x32:0x34] = (20).to_bytes(2, "little")
    prefix[0x34:0x38] = (0x18).to_bytes(2, "little") + SEGMENT.to_bytes(2, "little")
    prefix[0x81] = 0x0D  # an empty command tail
    uc.mem_write(base, bytes(prefix))
    uc.mem_write(ENVIRONMENT * 16, b"PATH=C:\\\0\0\x01\0C:\\VARNHOLD.COM\0")
    for register in (x86.UC_X86_REG_CS, x86.UC_X86_REG_DS, x86.UC_X86_REG_ES,
                     x86.UC_X86_REG_SS):
        uc.reg_write(register, SEGMENT)
    uc.reg_write(x86.UC_X86_REG_SP, 0xFFFE)

    starts = [start for start, _ in sections]
    at = collections.Counter()

    def count(_uc, address, _size, _data):
        at[address - base] += 1

    dos = Dos(uc, directory)
    uc.hook_add(unicorn.UC_HOOK_CODE, count)
    uc.hook_add(unicorn.UC_HOOK_INTR, dos.interrupt)
    uc.emu_start(base + 0x100, base + 0x100000)
    if dos.exit_code != 0:
        raise ProfileError("VARNHOLD.COM ended with %s" % dos.exit_code)
    by_function = collections.Counter()
    calls = collections.Counter()
    entries = set(starts)
    for offset, n in at.items():
        i = bisect.bisect_right(starts, offset) - 1
        name = sections[i][1] if i >= 0 else "?"
        by_function[name] += n
        if offset in entries:
            calls[name] += n
    return by_function, calls, dos.calls


def main():
    parser = argparse.ArgumentParser(description="VARNHOLD.COM's instructions a record")
    parser.add_argument("--dos-build", required=True)
    parser.add_argument("--tools", required=True)
    parser.add_argument("--users", default="100,200")
    parser.add_argument("--top", type=int, default=40)
    options = parser.parse_args()
    first, second = (int(n) for n in options.users.split(","))
    com = os.path.join(options.dos_build, "src", "VARNHOLD.COM")
    sections = functions_of(os.path.join(options.dos_build, "src", "VARNHOLD.MAP"))
    work = tempfile.mkdtemp(prefix="varnhold-profile-")
    try:
        results = []
        for users in (first, second):
            directory = os.path.join(work, str(users))
            os.mkdir(directory)
            tools = os.path.abspath(options.tools)
            subprocess.run([os.path.join(tools, "varnhold-template")], cwd=directory,
                           check=True, stdout=subprocess.DEVNULL)
            subprocess.run([os.path.join(tools, "varnhold-sample"), "--users", str(users),
                            "--seed", str(SEED)], cwd=directory, check=True,
                           stdout=subprocess.DEVNULL)
            results.append(run(com, sections, directory))
            size = os.path.getsize(os.path.join(directory, "USERLOG.DBF"))
            if size != 3969 + 836 * users:
                raise ProfileError("USERLOG.DBF of %d users is %d bytes" % (users, size))
    except (ProfileError, unicorn.UcError, subprocess.CalledProcessError, OSError) as e:
        sys.stderr.write("instruction_profile: %s\n" % e)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)

    records = second - first
    (f1, c1, d1), (f2, c2, d2) = results
    per_record = {name: (f2[name] - f1[name]) / records for name in f2}
    names = sorted((n for n in per_record if per_record[n] > 0), key=lambda n: -per_record[n])
    plain = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                           text=True).stdout.splitlines() if shutil.which("c++filt") else names
    print("VARNHOLD.COM, realistic users (seed %d): instructions a record, from runs of %d and "
          "%d users" % (SEED, first, second))
    print("%9.1f  in all" % sum(per_record[n] for n in names))
    for name, shown in list(zip(names, plain))[:options.top]:
        print("%9.1f  %5.1f calls  %s" % (per_record[name], (c2[name] - c1[name]) / records,
                                          shown[:100]))
    for call in sorted(d2):
        if d2[call] - d1[call]:
            print("%9.1f  %s" % ((d2[call] - d1[call]) / records, call))
    return 0


if __name__ == "__main__":
    sys.exit(main())
