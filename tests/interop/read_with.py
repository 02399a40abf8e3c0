"""Converts the sample user logs with the built varnhold and reads every
resulting USERLOG.DBF with one general-purpose reader.

  read_with.py READER VARNHOLD TEMPLATE_TOOL SAMPLE_TOOL
  read_with.py --missing READER    prints the package to install, if any

Exits 0 when the reader read every table as the file holds it, 1 with the
list of differences otherwise, and 77 (a skip) when the reader is not
installed, naming the Debian package; with CI=true a missing reader fails.
"""

import collections
import importlib
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import converted_tables  # noqa: E402
from missing_readers import skip_or_fail  # noqa: E402
import dbf_table  # noqa: E402
from reading_checks import Problems  # noqa: E402

DATE_COLUMNS = 12
# What each kind of column holds: decimal digits right-aligned (a minus sign
# for 32-bit values), T or F, "19" and six digits.
VALUE_FORMS = {"N": re.compile(rb" *-?[0-9]+"), "L": re.compile(rb"[TF]"),
               "D": re.compile(rb"19[0-9]{6}")}


def check_files(tables, problems):
    """What every reader relies on, read from the bytes themselves."""
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: file"
        problems.expect_equal(f"{where} version byte", table.version, 0x03)
        problems.expect_equal(f"{where} code page byte", table.code_page_byte, 0x01)
        problems.expect_equal(f"{where} header length", table.header_length, 3969)
        problems.expect_equal(f"{where} record length", table.record_length, 836)
        problems.expect_equal(f"{where} columns", len(table.fields), 123)
        problems.expect_equal(f"{where} record count", table.record_count, len(table.records))
        problems.expect_equal(f"{where} bytes after the last record", table.trailing, b"")
        problems.expect_equal(f"{where} deletion flags", set(table.deleted) - {0x20}, set())
        dates = [f for f in table.fields if f.name.startswith(("STAMPDATE", "DATE"))]
        problems.expect_equal(f"{where} date columns", len(dates), DATE_COLUMNS)
        kinds = collections.Counter(f.type for f in table.fields)
        problems.expect_equal(f"{where} column types", dict(kinds),
                              {"C": 40, "N": 68, "L": 15} if converted.dates_as_text else
                              {"C": 28, "D": 12, "N": 68, "L": 15})
        for k, row in enumerate(table.records):
            for f, raw in zip(table.fields, row):
                form = VALUE_FORMS.get("D" if f in dates else f.type)
                if form is not None and not form.fullmatch(raw):
                    problems.add(f"{where} record {k} column {f.name}", f"holds {raw!r}")
        wanted = "C" if converted.dates_as_text else "D"
        problems.expect_equal(f"{where} date column types", {(f.type, f.width) for f in dates},
                              {(wanted, 8)})
    counts = {t.name: len(dbf_table.read(t.path).records) for t in tables}
    late = counts.pop("stopped-late", None)
    problems.expect_equal("record counts", counts, {"realistic": 40, "random": 25,
                                                    "random-text": 25, "edges": 3,
                                                    "edges-text": 3, "stopped": 0,
                                                    "failed": 40})
    # At least the records shown on the screen's first 1000 bytes (16 bytes a
    # record after the opening lines), and far fewer than all 2000.
    if late is None or not 40 <= late < 1000:
        problems.add("stopped-late", f"{late} records, expected 40 to 999")


def main(argv):
    if len(argv) == 3 and argv[1] == "--missing":
        reader = importlib.import_module(f"readers.{argv[2]}_reader")
        if not reader.available():
            print(reader.PACKAGE, end="")
        return 0
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    name, varnhold, template_tool, sample_tool = argv[1:]
    reader = importlib.import_module(f"readers.{name}_reader")
    if not reader.available():
        message = f"{name} is not installed: apt-get install {reader.PACKAGE}"
        return skip_or_fail(message)
    problems = Problems()
    with tempfile.TemporaryDirectory(prefix=f"varnhold-interop-{name}-") as workdir:
        tables = converted_tables.convert_all(
            converted_tables.Tools(*map(os.path.abspath, (varnhold, template_tool, sample_tool))),
            workdir, problems)
        check_files(tables, problems)
        reader.check(tables, workdir, problems)
    if problems.items:
        print(f"{name}: {len(problems.items)} differences")
        for item in problems.items[:200]:
            print("  " + item)
        return 1
    print(f"{name}: read {len(tables)} tables as they are written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
