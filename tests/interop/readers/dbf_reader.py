"""The dbf module (python3-dbf): follows the code-page byte, lower-cases the
column names, keeps the blanks of texts, and raises ValueError on a date
that is not a calendar date unless given a date class that keeps them."""

import datetime
import importlib.util
import sys

import dbf_table
from reading_checks import KeepingDates, Reading, compare, compare_refusing_invalid_dates

PACKAGE = "python3-dbf"


def available():
    return importlib.util.find_spec("dbf") is not None


def shown_type(f):
    return f.type


def shown_name(name):
    return name.lower()


def expected_value(f, raw, keep_invalid_dates=False):
    if f.type == "C":
        return raw.decode("cp437")
    if f.type == "N":
        return int(raw)
    if f.type == "L":
        return raw in b"TtYy"
    if dbf_table.is_calendar_date(raw):
        return datetime.date(int(raw[0:4]), int(raw[4:6]), int(raw[6:8]))
    if keep_invalid_dates:
        return raw.decode("ascii")
    raise ValueError(f"invalid date {raw!r}")


class DateOrText:
    """The date class that the README shows: a calendar date, or the digits."""
    def __new__(cls, year, month, day):
        try:
            return datetime.date(year, month, day)
        except ValueError:
            return f"{year:04d}{month:02d}{day:02d}"


def _read(path, **options):
    import dbf
    table = dbf.Table(path, **options)
    table.open(dbf.READ_ONLY)
    try:
        names = list(table.field_names)
        types = [chr(table.field_info(n)[0]) for n in names]
        rows = [list(record) for record in table]
        return Reading(names, types, rows, len(table)), table.codepage
    finally:
        table.close()


def check(tables, workdir, problems):
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: dbf"

        def read_plain():
            reading, codepage = _read(converted.path)
            if "cp437" not in str(codepage):
                problems.add(where, f"took code page {codepage}, not cp437")
            return reading

        compare_refusing_invalid_dates(where, read_plain, table, sys.modules[__name__], problems)
        reading, _ = _read(converted.path, default_data_types={"D": DateOrText})
        compare(f"{where} (date class DateOrText)", reading, table,
                KeepingDates(sys.modules[__name__]), problems)
