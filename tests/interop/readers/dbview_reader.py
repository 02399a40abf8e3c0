"""dbview: -e for the columns (names shown capitalised, '_' as a blank),
-b -t -d for the values: the bytes as stored, no code-page translation,
trimmed of blanks, cut at the first NUL, each followed by the delimiter."""

import shutil
import subprocess

import dbf_table
from reading_checks import compare_output

PACKAGE = "dbview"
DELIMITER = b"|"


def available():
    return shutil.which("dbview") is not None


def shown_name(name):
    return name.capitalize().replace("_", " ")


def expected_value(f, raw):
    return raw.split(b"\0")[0].strip()


def expected_output(table):
    return b"".join(b"".join(expected_value(f, raw) + DELIMITER
                             for f, raw in zip(table.fields, row)) + b"\n"
                    for row in table.records)


def expected_description(table):
    lines = ["Field Name\tType\tLength\tDecimal Pos"]
    lines += [f"{shown_name(f.name):<10s}\t  {f.type}\t{f.width:5d}\t{f.decimals:5d}"
              for f in table.fields]
    return ("\n".join(lines) + "\n").encode()


def check(tables, workdir, problems):
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: dbview"
        described = subprocess.run(["dbview", "-e", "-o", converted.path], capture_output=True,
                                   check=True).stdout
        compare_output(f"{where} -e", described, expected_description(table), problems)
        values = subprocess.run(["dbview", "-b", "-t", "-d", DELIMITER.decode(), converted.path],
                                capture_output=True, check=True).stdout
        compare_output(f"{where} -b -t", values, expected_output(table), problems)
