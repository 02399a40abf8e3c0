"""Runs the commands of the README's "Using the result" section that read the
table, as a reader would paste them, in a directory holding a converted
USERLOG.DBF with the values that trouble readers (dates "19000000" and
"19991399", NUL bytes, code page 437 letters), in one holding the same
records made with the dates-as-text template, and in one of a run stopped
before its first record. A python3 without Debian's modules comes first on
PATH, as a version manager's shim does, and psql reaches a PostgreSQL server
of the test's own. The pgdbf load of the table with dates typed D must stop
with the message the README gives; every other block must run, the databases
must hold every record, and no two files written may differ only in case.
The R block, for R's prompt, and the shell's Rscript block beside it must run
the same lines.

  readme_commands.py README VARNHOLD TEMPLATE_TOOL SAMPLE_TOOL

Exits 0 when every block ran and left what it writes, 1 otherwise, and 77
when a reader is missing (a failure with CI=true).
"""

import importlib
import os
import re
import shlex
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import textwrap

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import converted_tables  # noqa: E402
import dbf_table  # noqa: E402
from missing_readers import skip_or_fail  # noqa: E402
import postgres_server  # noqa: E402
import readers  # noqa: E402
from readers.pgdbf_reader import REFUSED_DATE  # noqa: E402

RUNNERS = {"sh": ["bash", "-euo", "pipefail", "-c"], "r": ["Rscript", "-e"]}
# What the shell blocks write, next to the table.
WRITTEN = ["USERLOG.csv", "userlog-ogr.csv", "userlog.gpkg", "userlog.sqlite"]
TABLES = ["edges", "edges-text", "stopped"]
# A python3 first on PATH that has none of Debian's modules, as the shim
# of a version manager or a virtual environment has not.
SHIM = "#!/bin/sh\nexec /usr/bin/python3 -S \"$@\"\n"


def section_blocks(readme_text):
    """The section's blocks that read the table, as (language, code): those
    that name USERLOG.DBF. The others set up what the test provides itself
    (starting a PostgreSQL server) or convert again (the dates-as-text
    template), which readme_conversion.sh pastes."""
    section = re.search(r"^## Using the result\n(.*?)(?=^## )", readme_text, re.M | re.S)
    if section is None:
        raise SystemExit("README has no section \"Using the result\"")
    blocks = [(language, textwrap.dedent(code)) for language, code in
              re.findall(r"^ *```(\w+)\n(.*?)^ *```", section.group(1), re.M | re.S)]
    return [(language, code) for language, code in blocks
            if "USERLOG.DBF" in code and "/src/varnhold" not in code]


def rscript_differences(blocks):
    """Where the shell's Rscript block and the R block part: the R block's
    lines, each given to Rscript by one -e, in the same order."""
    r_lines = [line for language, code in blocks if language == "r"
               for line in code.strip().splitlines()]
    rscript = [code for language, code in blocks if language == "sh" and
               code.lstrip().startswith("Rscript ")]
    if len(rscript) != 1:
        return [f"{len(rscript)} sh blocks run Rscript, not 1"]
    words = shlex.split(rscript[0].replace("\\\n", " "))
    given = [words[i + 1] for i, word in enumerate(words[:-1]) if word == "-e"]
    if words[0] != "Rscript" or len(words) != 1 + 2 * len(given) or given != r_lines:
        return [f"the Rscript block runs {given}, not the R block's lines {r_lines}"]
    return []


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    readme = argv[1]
    tools = converted_tables.Tools(*map(os.path.abspath, argv[2:]))
    missing = [m.PACKAGE for m in (importlib.import_module(f"readers.{n}_reader")
                                   for n in readers.NAMES) if not m.available()]
    if importlib.util.find_spec("pandas") is None:
        missing.append("python3-pandas")
    if missing:
        message = f"readers missing: apt-get install {' '.join(missing)}"
        return skip_or_fail(message)
    with open(readme, encoding="utf-8") as f:
        blocks = section_blocks(f.read())
    languages = sorted({language for language, _ in blocks})
    if languages != sorted(RUNNERS):
        print(f"FAIL: the section's blocks are {languages}, expected {sorted(RUNNERS)}")
        return 1
    failures = rscript_differences(blocks)
    with tempfile.TemporaryDirectory(prefix="varnhold-readme-") as workdir, \
            postgres_server.TemporaryServer() as server:
        tables = {t.name: t for t in converted_tables.convert_all(tools, workdir)}
        shims = os.path.join(workdir, "shims")
        os.makedirs(shims)
        with open(os.path.join(shims, "python3"), "w") as f:
            f.write(SHIM)
        os.chmod(os.path.join(shims, "python3"), 0o755)
        for name in TABLES:
            here = os.path.join(workdir, f"readme-{name}")
            os.makedirs(here)
            shutil.copy(tables[name].path, here)
            table = dbf_table.read(tables[name].path)
            refused = not tables[name].dates_as_text and any(
                f.type == "D" and not dbf_table.is_calendar_date(raw)
                for row in table.records for f, raw in zip(table.fields, row))
            # LibreOffice keeps its profile under HOME: a fresh one each time.
            env = server.env(dict(os.environ, HOME=here,
                                  PATH=shims + os.pathsep + os.environ.get("PATH", "")))
            subprocess.run(["psql", "-X", "-q", "-c", "DROP TABLE IF EXISTS userlog"], env=env,
                           check=True, capture_output=True)
            for n, (language, code) in enumerate(blocks):
                run = subprocess.run(RUNNERS[language] + [code], cwd=here, env=env,
                                     capture_output=True, text=True, errors="replace",
                                     timeout=300)
                if refused and "pgdbf" in code:
                    if run.returncode == 0 or REFUSED_DATE not in run.stderr:
                        failures.append(f"{name}: block {n} ({language}) exited {run.returncode}, "
                                        f"not stopped by \"{REFUSED_DATE}\": "
                                        f"{run.stderr.strip()[-600:]}")
                elif run.returncode != 0:
                    failures.append(f"{name}: block {n} ({language}) exited {run.returncode}: "
                                    f"{run.stderr.strip()[-600:]}")
            for written in WRITTEN:
                path = os.path.join(here, written)
                if not os.path.exists(path) or os.path.getsize(path) == 0:
                    failures.append(f"{name}: {written} was not written")
            names = [n.lower() for n in os.listdir(here)]
            if len(set(names)) != len(names):
                failures.append(f"{name}: files whose names differ only in case: "
                                f"{sorted(os.listdir(here))}")
            failures += database_counts(name, here, env, len(table.records), refused)
    if failures:
        print("\n".join(failures))
        return 1
    print(f"{len(blocks)} README blocks ran on the tables {', '.join(TABLES)}")
    return 0


def database_counts(name, here, env, records, refused):
    """What the README's SQLite and PostgreSQL commands left: every record,
    or in PostgreSQL no table at all when the load was refused."""
    failures = []
    database = os.path.join(here, "userlog.sqlite")
    if os.path.exists(database):
        with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as connection:
            count = connection.execute("SELECT count(*) FROM userlog").fetchone()[0]
        if count != records:
            failures.append(f"{name}: userlog.sqlite holds {count} records, not {records}")
    found = subprocess.run(["psql", "-X", "-A", "-t", "-c", "SELECT to_regclass('userlog')"],
                           env=env, capture_output=True, text=True, check=True).stdout.strip()
    if refused:
        if found:
            failures.append(f"{name}: the refused load left a table userlog in PostgreSQL")
        return failures
    count = subprocess.run(["psql", "-X", "-A", "-t", "-c", "SELECT count(*) FROM userlog"],
                           env=env, capture_output=True, text=True).stdout.strip()
    if count != str(records):
        failures.append(f"{name}: PostgreSQL's userlog holds {count or 'no table'}, "
                        f"not {records} records")
    return failures


if __name__ == "__main__":
    sys.exit(main(sys.argv))
