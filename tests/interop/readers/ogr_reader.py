"""GDAL/OGR (gdal-bin): ogrinfo for the columns and the count, ogr2ogr -f CSV
for the values. Follows the code-page byte (texts come out as UTF-8), cuts
a text at its first NUL, shows L columns as strings and dates as
YYYY/MM/DD whatever their digits."""

import csv
import os
import re
import shutil
import subprocess
import sys

import dbf_table
from reading_checks import Reading, compare

PACKAGE = "gdal-bin"


def available():
    return shutil.which("ogrinfo") is not None and shutil.which("ogr2ogr") is not None


def shown_name(name):
    return name


def shown_type(f):
    if f.type == "N":
        return "Integer64" if f.width >= 10 else "Integer"
    return {"C": "String", "L": "String", "D": "Date"}[f.type]


def expected_value(f, raw):
    if f.type == "C":
        return raw.split(b"\0")[0].rstrip(b" ").decode("cp437")
    if f.type == "N":
        return str(int(raw))
    if f.type == "L":
        return raw.decode("ascii")
    return f"{raw[0:4].decode()}/{raw[4:6].decode()}/{raw[6:8].decode()}"


def _columns(path):
    info = subprocess.run(["ogrinfo", "-ro", "-al", "-so", path], capture_output=True,
                          text=True, check=True).stdout
    count = int(re.search(r"^Feature Count: (\d+)$", info, re.M).group(1))
    columns = re.findall(r"^(\w+): (\w+) \(\d+\.\d+\)$", info, re.M)
    return count, [c[0] for c in columns], [c[1] for c in columns]


def _csv(path, workdir):
    out = os.path.join(workdir, "ogr.csv")
    if os.path.exists(out):
        os.remove(out)
    subprocess.run(["ogr2ogr", "-f", "CSV", out, path], check=True, capture_output=True)
    with open(out, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    return (rows[0], rows[1:]) if rows else ([], [])


def check(tables, workdir, problems):
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: ogr"
        count, names, types = _columns(converted.path)
        header, rows = _csv(converted.path, workdir)
        if table.records:
            problems.expect_equal(f"{where} CSV header", header, names)
        compare(where, Reading(names, types, rows, count), table, sys.modules[__name__], problems)
        _check_geopackage(converted, table, workdir, problems)


def _check_geopackage(converted, table, workdir, problems):
    """ogr2ogr to a GeoPackage, as the README shows it, and what arrived there."""
    gpkg = os.path.join(workdir, "userlog.gpkg")
    if os.path.exists(gpkg):
        os.remove(gpkg)
    subprocess.run(["ogr2ogr", "-f", "GPKG", gpkg, converted.path], check=True, capture_output=True)
    count, names, _ = _columns(gpkg)
    where = f"{converted.name}: ogr GeoPackage"
    problems.expect_equal(f"{where} record count", count, len(table.records))
    problems.expect_equal(f"{where} names", names, [f.name for f in table.fields])
