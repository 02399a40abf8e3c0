"""pyshp (python3-pyshp): ignores the code-page byte and decodes texts as
UTF-8 unless told encoding='cp437'; strips blanks around texts and NULs
after them; gives a date that is not a calendar date as its text."""

import datetime
import importlib.util
import sys

import dbf_table
from reading_checks import Reading, compare

PACKAGE = "python3-pyshp"


def available():
    return importlib.util.find_spec("shapefile") is not None


def shown_type(f):
    return f.type


def shown_name(name):
    return name


def expected_value(f, raw):
    if f.type == "C":
        return raw.decode("cp437").strip().rstrip("\0")
    if f.type == "N":
        digits = raw.split(b"\0")[0].replace(b"*", b"").strip()
        return int(digits) if digits else None
    if f.type == "L":
        return True if raw in b"YyTt1" else False if raw in b"NnFf0" else None
    if not raw.replace(b"\0", b"").replace(b" ", b"").replace(b"0", b""):
        return None
    if dbf_table.is_calendar_date(raw):
        return datetime.date(int(raw[0:4]), int(raw[4:6]), int(raw[6:8]))
    return raw.decode("ascii").strip()


def _read(path, **options):
    import shapefile
    with open(path, "rb") as dbf:
        reader = shapefile.Reader(dbf=dbf, **options)
        fields = reader.fields[1:]   # the first is pyshp's deletion flag
        rows = [list(record) for record in reader.iterRecords()]
        return Reading([f[0] for f in fields], [f[1] for f in fields], rows, len(reader))


def check(tables, workdir, problems):
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: pyshp"
        compare(where, _read(converted.path, encoding="cp437"), table, sys.modules[__name__], problems)
        if converted.name == "edges":
            # The code-page byte is not read: letters of code page 437 fail as UTF-8.
            try:
                _read(converted.path)
                problems.add(where, "read code page 437 letters without encoding='cp437'")
            except UnicodeDecodeError:
                pass
