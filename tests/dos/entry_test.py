#!/usr/bin/python3
"""The start-up's checks run on any 8086: every instruction before
varnhold_dos_386_code is an 8086 instruction.

    entry_test.py PROGRAM.COM PROGRAM.MAP

The program's bytes from its entry (_start, at 100h) up to the label, as its
map gives their addresses, are disassembled as 8086 code with objdump; the
test fails on an instruction that an 8086 does not have: an operand or
address size prefix (66h, 67h), a segment register of the 386 (FS, GS,
64h, 65h), a two-byte opcode (0Fh), or one of the 80186's and 80286's own
(PUSHA, POPA, BOUND, PUSH and IMUL of an immediate, INS, OUTS, the shifts by
an immediate, ENTER, LEAVE). Without objdump it is skipped (77), or fails
when CI=true.
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import dos_cases  # noqa: E402

LOAD_ADDRESS = 0x100
OBJDUMP = "/usr/bin/objdump"
NOT_8086 = {0x0F, 0x60, 0x61, 0x62, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D,
            0x6E, 0x6F, 0xC0, 0xC1, 0xC8, 0xC9}


def symbol_address(map_text, name):
    match = re.search(r"^\s+0x([0-9a-f]+)\s+%s$" % re.escape(name), map_text, re.M)
    if not match:
        raise SystemExit("no %s in the map" % name)
    return int(match.group(1), 16)


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    code = dos_cases.missing_tools_code([OBJDUMP])
    if code is not None:
        return code
    program, map_file = argv
    map_text = open(map_file).read()
    start = symbol_address(map_text, "_start") - LOAD_ADDRESS
    end = symbol_address(map_text, "varnhold_dos_386_code") - LOAD_ADDRESS
    if start != 0 or end <= start:
        print("_start at %#x and varnhold_dos_386_code at %#x" % (start, end))
        return 1
    listing = subprocess.run([OBJDUMP, "-D", "-b", "binary", "-m", "i8086",
                              "--start-address=%d" % start, "--stop-address=%d" % end,
                              program], capture_output=True, text=True, check=True).stdout
    failures = []
    covered = 0
    for line in listing.splitlines():
        match = re.match(r"^\s+([0-9a-f]+):\t((?:[0-9a-f]{2} )+)\s*\t?(.*)$", line)
        if not match:
            continue
        at = int(match.group(1), 16)
        opcode = bytes.fromhex(match.group(2).replace(" ", ""))
        if at != covered:
            failures.append("%#x: an instruction where %#x was expected" % (at, covered))
        covered = at + len(opcode)
        if opcode[0] in NOT_8086 or "(bad)" in match.group(3):
            failures.append("%#x: %s (%s) is no 8086 instruction" %
                            (LOAD_ADDRESS + at, match.group(3).strip(), opcode.hex()))
    if covered != end:
        failures.append("the disassembly ends at %#x, not at %#x" % (covered, end))
    return dos_cases.report("entry", failures)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
