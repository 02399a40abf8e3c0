"""LibreOffice Calc headless (libreoffice-calc-nogui with the dBASE filter
of libreoffice-base-drivers), converting to CSV. It ignores the code-page
byte (--infilter=dBase:IBMPC_437 names the code page), keeps NUL bytes,
strips trailing blanks, reads a carriage return inside a text as a line
feed, and rolls a date that is not a calendar date over into another day:
month 13 of 1999 is January 2000, day 30 of February a day of March, day 0
the last day of the month before; "19000000" becomes 12/31/1899."""

import csv
import datetime
import os
import shutil
import subprocess
import sys

from reading_checks import Reading, compare

PACKAGE = "libreoffice-calc-nogui libreoffice-base-drivers"
CODE_PAGE_437 = "--infilter=dBase:IBMPC_437"
# Comma, double quotes, UTF-8 (76), from line 1, cell contents not "as
# shown" (dates then keep four-digit years).
CSV_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false"


def available():
    if shutil.which("soffice") is None:
        return False
    # The dBASE filter comes with the base drivers.
    return any(os.path.exists(os.path.join(root, "libdbaselo.so"))
               for root in ("/usr/lib/libreoffice/program",))


def shown_name(name):
    return name


def shown_type(f):
    return {"C": f"C,{f.width}", "N": f"N,{f.width},{f.decimals}", "L": "L", "D": "D"}[f.type]


def rolled_over_date(raw):
    year, month, day = int(raw[0:4]), int(raw[4:6]), int(raw[6:8])
    if month == 0 and day == 0:
        return datetime.date(1899, 12, 31)
    year += (month - 1) // 12
    month = (month - 1) % 12 + 1
    return datetime.date(year, month, 1) + datetime.timedelta(days=day - 1)


def expected_value(f, raw):
    if f.type == "C":
        return raw.rstrip(b" ").replace(b"\r", b"\n").decode("cp437")
    if f.type == "N":
        return str(int(raw))
    if f.type == "L":
        return "TRUE" if raw in b"TtYy" else "FALSE"
    return rolled_over_date(raw).strftime("%m/%d/%Y")


def convert(path, workdir, *options):
    """The table as LibreOffice's CSV: header cells and rows."""
    out = os.path.join(workdir, "libreoffice-out")
    shutil.rmtree(out, ignore_errors=True)
    profile = "file://" + os.path.join(workdir, "libreoffice-profile")
    subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", *options,
                    "--convert-to", CSV_FILTER, "--outdir", out, path],
                   check=True, capture_output=True, timeout=240)
    with open(os.path.join(out, "USERLOG.csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


def check(tables, workdir, problems):
    for converted in tables:
        from dbf_table import read
        table = read(converted.path)
        where = f"{converted.name}: LibreOffice"
        header, rows = convert(converted.path, workdir, CODE_PAGE_437)
        names = [cell.split(",", 1)[0] for cell in header]
        types = [cell.split(",", 1)[1] if "," in cell else "" for cell in header]
        compare(where, Reading(names, types, rows), table, sys.modules[__name__], problems)
        if converted.name == "edges":
            # Without the filter option the code-page byte is not read: the
            # same table marked as Windows ANSI (0x03) reads the same.
            with open(converted.path, "rb") as f:
                marked = bytearray(f.read())
            marked[29] = 0x03
            ansi = os.path.join(workdir, "ansi", "USERLOG.DBF")
            os.makedirs(os.path.dirname(ansi), exist_ok=True)
            with open(ansi, "wb") as f:
                f.write(marked)
            if convert(converted.path, workdir)[1] != convert(ansi, workdir)[1]:
                problems.add(where, "follows the code-page byte")
