"""PostgreSQL through pgdbf (pgdbf; postgresql for the server and psql):
"pgdbf -s cp437 USERLOG.DBF | psql" loads the table "userlog" into a
server that the test starts for itself. pgdbf translates the texts from
code page 437 (the database is UTF-8) and writes C columns as VARCHAR,
N as NUMERIC, L as BOOLEAN and D as DATE. A D column whose digits are not a
calendar date (a date never set is "19000000") stops the whole load with
"date/time field value out of range" and nothing is loaded; a table made
with the dates-as-text template loads whatever its dates."""

import shutil
import subprocess
import sys

import dbf_table
import postgres_server
from reading_checks import Reading, compare

PACKAGE = "pgdbf postgresql"
REFUSED_DATE = "date/time field value out of range"


def available():
    return shutil.which("pgdbf") is not None and postgres_server.available()


def shown_name(name):
    return name.lower()


def shown_type(f):
    if f.type == "C":
        return f"character varying({f.width})"
    if f.type == "N":
        return f"numeric({f.width},{f.decimals})"
    return {"L": "boolean", "D": "date"}[f.type]


def expected_value(f, raw):
    if f.type == "C":
        return raw.split(b"\0")[0].rstrip(b" ").decode("cp437")
    if f.type == "N":
        return str(int(raw))
    if f.type == "L":
        return {b"T": "t", b"F": "f"}[raw]
    return f"{raw[0:4].decode()}-{raw[4:6].decode()}-{raw[6:8].decode()}"


COPY_ESCAPES = {"\\": "\\", "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t", "v": "\v"}


def _copy_value(text):
    """One value of COPY's text format: \\N for NULL, backslash escapes."""
    if text == "\\N":
        return None
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in COPY_ESCAPES:
            out.append(COPY_ESCAPES[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def load(path, env):
    """pgdbf piped into psql, as the README shows it; the finished psql run."""
    pgdbf = subprocess.Popen(["pgdbf", "-s", "cp437", path], stdout=subprocess.PIPE)
    psql = subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1"], stdin=pgdbf.stdout,
                          env=env, capture_output=True, text=True, errors="replace")
    pgdbf.stdout.close()
    if pgdbf.wait() != 0:
        raise RuntimeError(f"pgdbf exited {pgdbf.returncode} on {path}")
    return psql


def _query(sql, env):
    return subprocess.run(["psql", "-X", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-c", sql], env=env,
                          capture_output=True, text=True, check=True).stdout


def _reading(env):
    columns = [line.split("|") for line in _query(
        "SELECT column_name, data_type, character_maximum_length, numeric_precision, "
        "numeric_scale FROM information_schema.columns WHERE table_name = 'userlog' "
        "ORDER BY ordinal_position", env).splitlines()]
    names = [c[0] for c in columns]
    types = [f"{c[1]}({c[2]})" if c[2] else f"{c[1]}({c[3]},{c[4]})" if c[3] else c[1]
             for c in columns]
    copied = _query("COPY userlog TO STDOUT", env)
    rows = [[_copy_value(v) for v in line.split("\t")] for line in copied.split("\n")[:-1]]
    count = int(_query("SELECT count(*) FROM userlog", env))
    return Reading(names, types, rows, count)


def _has_other_dates(table):
    return any(f.type == "D" and not dbf_table.is_calendar_date(raw)
               for row in table.records for f, raw in zip(table.fields, row))


def check(tables, workdir, problems):
    with postgres_server.TemporaryServer() as server:
        env = server.env()
        for converted in tables:
            table = dbf_table.read(converted.path)
            where = f"{converted.name}: pgdbf"
            loaded = load(converted.path, env)
            if _has_other_dates(table):
                if loaded.returncode == 0 or REFUSED_DATE not in loaded.stderr:
                    problems.add(where, f"a date that is not a calendar date did not stop the load "
                                        f"(psql exited {loaded.returncode}: {loaded.stderr[-300:]!r})")
                continue
            if loaded.returncode != 0:
                problems.add(where, f"psql exited {loaded.returncode}: {loaded.stderr[-600:]}")
                continue
            compare(where, _reading(env), table, sys.modules[__name__], problems)
