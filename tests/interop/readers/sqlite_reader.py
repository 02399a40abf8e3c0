"""SQLite through GDAL/OGR (gdal-bin; sqlite3 for the command line):
ogr2ogr -f SQLite writes the table "userlog" into a database file, with the
column names in lower case and a key column ogc_fid in front. The values
are those OGR reads: code page 437 followed, texts cut at their first NUL
and stripped of trailing blanks (NULL when nothing is left), L columns as the strings T and F, N
columns as integers, D columns as the text YYYY-MM-DD whatever their
digits ("19000000" becomes "1900-00-00")."""

import os
import shutil
import sqlite3
import subprocess
import sys

import dbf_table
from reading_checks import Reading, compare

PACKAGE = "gdal-bin sqlite3"


def available():
    return shutil.which("ogr2ogr") is not None and shutil.which("sqlite3") is not None


def shown_name(name):
    return name.lower()


def shown_type(f):
    if f.type == "N":
        return "INTEGER" if f.width < 10 else "BIGINT"
    return {"C": f"VARCHAR({f.width})", "L": "VARCHAR(1)", "D": "DATE"}[f.type]


def expected_value(f, raw):
    if f.type == "C":
        return raw.split(b"\0")[0].rstrip(b" ").decode("cp437") or None
    if f.type == "N":
        return int(raw)
    if f.type == "L":
        return raw.decode("ascii")
    return f"{raw[0:4].decode()}-{raw[4:6].decode()}-{raw[6:8].decode()}"


def _load(path, workdir):
    database = os.path.join(workdir, "userlog.sqlite")
    if os.path.exists(database):
        os.remove(database)
    subprocess.run(["ogr2ogr", "-f", "SQLite", database, path], check=True, capture_output=True)
    return database


def _reading(database):
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as connection:
        columns = connection.execute("PRAGMA table_info(userlog)").fetchall()
        rows = connection.execute("SELECT * FROM userlog ORDER BY ogc_fid").fetchall()
        count = connection.execute("SELECT count(*) FROM userlog").fetchone()[0]
    if not columns or columns[0][1] != "ogc_fid":
        raise AssertionError(f"the first column is not ogc_fid: {columns[:1]}")
    keys = [row[0] for row in rows]
    if keys != list(range(1, len(rows) + 1)):
        raise AssertionError(f"ogc_fid runs {keys[:5]}..., not 1, 2, 3, ...")
    return Reading([c[1] for c in columns[1:]], [c[2] for c in columns[1:]],
                   [list(row[1:]) for row in rows], count)


def check(tables, workdir, problems):
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: sqlite"
        reading = _reading(_load(converted.path, workdir))
        compare(where, reading, table, sys.modules[__name__], problems)
