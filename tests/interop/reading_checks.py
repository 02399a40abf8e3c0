"""What every reader test asserts: the reader opened the table, saw its
records and its 123 columns with their names and types, and gave each value
as the file holds it, after the reader's own documented handling of blanks,
NUL bytes, code pages and dates.

A reader module describes itself (see readers/__init__.py); the check
collects every difference, naming table, record and column, and returns
them so that one run shows all of them.
"""

from dataclasses import dataclass, field


@dataclass
class Reading:
    """A table as a reader showed it."""
    names: list
    types: list           # the reader's own names for the column types
    rows: list            # one list of values per record, in column order
    record_count: int = None   # when the reader reports one of its own


@dataclass
class Problems:
    items: list = field(default_factory=list)

    def add(self, where, what):
        self.items.append(f"{where}: {what}")

    def expect_equal(self, where, seen, expected):
        if seen != expected:
            self.add(where, f"read {seen!r}, expected {expected!r}")


def compare(where, reading, table, reader, problems):
    """Names, types, count and every value of reading against table."""
    fields = table.fields
    problems.expect_equal(f"{where} column count", len(reading.names), len(fields))
    problems.expect_equal(f"{where} names", reading.names,
                          [reader.shown_name(f.name) for f in fields])
    problems.expect_equal(f"{where} types", reading.types,
                          [reader.shown_type(f) for f in fields])
    if reading.record_count is not None:
        problems.expect_equal(f"{where} record count", reading.record_count, len(table.records))
    problems.expect_equal(f"{where} rows", len(reading.rows), len(table.records))
    for k, (seen_row, raw_row) in enumerate(zip(reading.rows, table.records)):
        for f, seen, raw in zip(fields, seen_row, raw_row):
            expected = reader.expected_value(f, raw)
            if seen != expected:
                problems.add(f"{where} record {k} column {f.name}",
                             f"read {seen!r}, expected {expected!r} from bytes {raw!r}")


def holds_invalid_dates(table):
    """Whether a date column of table holds digits that are no calendar date."""
    import dbf_table
    return any(f.type == "D" and not dbf_table.is_calendar_date(raw)
               for row in table.records for f, raw in zip(table.fields, row))


class KeepingDates:
    """A reader read in the way the README shows for dates that are no
    calendar dates: its expected_value(field, raw, keep_invalid_dates=True)."""

    def __init__(self, reader):
        self.shown_name = reader.shown_name
        self.shown_type = reader.shown_type
        self.expected_value = lambda f, raw: reader.expected_value(f, raw, keep_invalid_dates=True)


def compare_refusing_invalid_dates(where, read, table, reader, problems):
    """A reader that raises ValueError on a date that is no calendar date:
    read() gives its Reading of table, which must raise exactly when a date
    column holds such a date, and otherwise match the table."""
    invalid = holds_invalid_dates(table)
    try:
        reading = read()
    except ValueError as error:
        if not invalid:
            problems.add(where, f"raised {error}")
        return
    if invalid:
        problems.add(where, "read dates that are not calendar dates without ValueError")
    else:
        compare(where, reading, table, reader, problems)


def compare_output(where, output: bytes, expected: bytes, problems):
    """A reader's whole printed output against the one the file implies."""
    if output == expected:
        return
    at = next((i for i, (a, b) in enumerate(zip(output, expected)) if a != b),
              min(len(output), len(expected)))
    problems.add(where, f"output differs from byte {at}: read {output[max(0, at - 40):at + 40]!r}, "
                        f"expected {expected[max(0, at - 40):at + 40]!r}")
