"""shapelib's dbfdump (shapelib): -h for the columns, -m -r for the values,
one "NAME: value" line each. The bytes come as stored, with no code-page
translation, cut at the first NUL, leading blanks dropped and padded to the
column's width. Without -r it prints L and D columns empty.
"""

import re
import shutil
import subprocess

import dbf_table
from reading_checks import compare_output

PACKAGE = "shapelib"


def available():
    return shutil.which("dbfdump") is not None


def shown_type(f):
    # The letter is the column's type; what dbfdump prints after the slash
    # for L and D columns is left over from the column before.
    return f.type


def expected_value(f, raw):
    return raw.split(b"\0")[0].lstrip(b" ").ljust(f.width)


def expected_output(table):
    out = b""
    for k, row in enumerate(table.records):
        out += b"\nRecord: %d\n" % k
        out += b"".join(f.name.encode() + b": " + expected_value(f, raw) + b"\n"
                        for f, raw in zip(table.fields, row))
    return out + b"\n"


def check(tables, workdir, problems):
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: dbfdump"
        header = subprocess.run(["dbfdump", "-h", converted.path], capture_output=True,
                                text=True, errors="replace", check=True).stdout
        seen = re.findall(r"^Field (\d+): Type=(\w)/\w+, Title=`(\w+)', Width=(\d+), Decimals=(\d+)$",
                          header, re.M)
        expected = [(str(i), shown_type(f), f.name, str(f.width), str(f.decimals))
                    for i, f in enumerate(table.fields)]
        problems.expect_equal(f"{where} -h columns", seen, expected)
        values = subprocess.run(["dbfdump", "-m", "-r", converted.path], capture_output=True,
                                check=True).stdout
        compare_output(f"{where} -m -r", values, expected_output(table), problems)
