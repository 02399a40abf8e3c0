"""Converts the sample user logs with the built varnhold and reads every
resulting USERLOG.DBF with one general-purpose reader.

  read_with.py READER VARNHOLD TEMPLATE_TOOL SAMPLE_TOOL
  read_with.py --missing READER    prints the package to install, if any

Exits 0 when the reader read every table as the file holds it, 1 with the
list of differences otherwise, and 77 (a skip) when the reader is not
installed, naming the Debian package; with CI=true a missing reader fails.
"""

import importlib
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import converted_tables  # noqa: E402
import dbf_table  # noqa: E402
from reading_checks import Problems  # noqa: E402

SKIP = 77
DATE_COLUMNS = 12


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
        wanted = "C" if converted.dates_as_text else "D"
        problems.expect_equal(f"{where} date column types", {(f.type, f.width) for f in dates},
                              {(wanted, 8)})
    counts = {t.name: len(dbf_table.read(t.path).records) for t in tables}
    problems.expect_equal("record counts", counts, {"realistic": 40, "random": 25,
                                                    "random-text": 25, "edges": 3,
                                                    "edges-text": 3, "stopped": 0})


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
        if os.environ.get("CI") == "true":
            print(f"FAIL: {message} (CI must have every reader; see scripts/install-readers)")
            return 1
        print(f"SKIP: {message}")
        return SKIP
    problems = Problems()
    with tempfile.TemporaryDirectory(prefix=f"varnhold-interop-{name}-") as workdir:
        tables = converted_tables.convert_all(
            converted_tables.Tools(varnhold, template_tool, sample_tool), workdir)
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
