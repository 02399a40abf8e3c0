"""Python's dbfread (python3-dbfread): follows the code-page byte, strips
trailing blanks and NULs of texts, and raises ValueError on a date that is
not a calendar date unless a field parser keeps such dates as text."""

import datetime
import importlib.util
import os
import sys

import dbf_table
from reading_checks import KeepingDates, Reading, compare, compare_refusing_invalid_dates

PACKAGE = "python3-dbfread"


def available():
    return importlib.util.find_spec("dbfread") is not None


def shown_type(f):
    return f.type


def shown_name(name):
    return name


def expected_value(f, raw, keep_invalid_dates=False):
    if f.type == "C":
        return raw.rstrip(b"\0 ").decode("cp437")
    if f.type == "N":
        return int(raw) if raw.strip() else None
    if f.type == "L":
        return raw in b"TtYy"
    if dbf_table.is_calendar_date(raw):
        return datetime.date(int(raw[0:4]), int(raw[4:6]), int(raw[6:8]))
    if raw.strip(b" 0") == b"":
        return None
    if keep_invalid_dates:
        return raw.decode("ascii")
    raise ValueError(f"invalid date {raw!r}")


def dates_kept_as_text():
    """The field parser that the README shows."""
    import dbfread

    class DatesKeptAsText(dbfread.FieldParser):
        def parseD(self, field, data):
            try:
                return super().parseD(field, data)
            except ValueError:
                return data.decode("ascii")

    return DatesKeptAsText


def _read(path, **options):
    import dbfread
    table = dbfread.DBF(path, **options)
    rows = [list(record.values()) for record in table]
    return Reading(table.field_names, [f.type for f in table.fields], rows, len(table)), table


def check(tables, workdir, problems):
    import dbfread
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: dbfread"
        if dbfread.DBF(converted.path).encoding != "cp437":
            problems.add(where, "does not take code page 437 from the header")
        compare_refusing_invalid_dates(where, lambda: _read(converted.path)[0], table,
                                       sys.modules[__name__], problems)
        # With the parser that keeps invalid dates as text, every table reads whole.
        reading, _ = _read(converted.path, parserclass=dates_kept_as_text())
        compare(f"{where} (dates kept as text)", reading, table,
                KeepingDates(sys.modules[__name__]), problems)
        _check_pandas(converted, table, problems)


def _check_pandas(converted, table, problems):
    """pandas through dbfread, as the README shows it."""
    if importlib.util.find_spec("pandas") is None:
        if os.environ.get("CI") == "true":
            problems.add(f"{converted.name}: pandas", "not installed: apt-get install python3-pandas")
        else:
            print(f"{converted.name}: pandas left out, not installed: apt-get install python3-pandas")
        return
    import dbfread
    import pandas
    frame = pandas.DataFrame(iter(dbfread.DBF(converted.path, parserclass=dates_kept_as_text())))
    where = f"{converted.name}: pandas"
    if len(table.records) == 0:
        problems.expect_equal(f"{where} shape", frame.shape, (0, 0))
        return
    problems.expect_equal(f"{where} shape", frame.shape, (len(table.records), len(table.fields)))
    problems.expect_equal(f"{where} columns", list(frame.columns), [f.name for f in table.fields])
    for f in table.fields:
        if f.type == "N":
            expected = [int(row[table.fields.index(f)]) for row in table.records]
            problems.expect_equal(f"{where} {f.name}", [int(v) for v in frame[f.name]], expected)
