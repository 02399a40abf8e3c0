"""Runs the commands of the README's "Using the result" section, as a reader
would paste them, in a directory holding a converted USERLOG.DBF with the
values that trouble readers (dates "19000000" and "19991399", NUL bytes,
code page 437 letters), and in one of a run stopped before its first
record.

  readme_commands.py README VARNHOLD TEMPLATE_TOOL SAMPLE_TOOL

Exits 0 when every block ran and left what it writes, 1 otherwise, and 77
when a reader is missing (a failure with CI=true).
"""

import importlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import converted_tables  # noqa: E402
from missing_readers import skip_or_fail  # noqa: E402
import readers  # noqa: E402

RUNNERS = {"python": ["/usr/bin/python3", "-c"], "sh": ["bash", "-euo", "pipefail", "-c"],
           "r": ["Rscript", "-e"]}
# What the shell blocks write, next to the table.
WRITTEN = ["userlog.csv", "userlog.gpkg", "USERLOG.csv"]


def section_blocks(readme_text):
    section = re.search(r"^## Using the result\n(.*?)(?=^## )", readme_text, re.M | re.S)
    if section is None:
        raise SystemExit("README has no section \"Using the result\"")
    return re.findall(r"^```(\w+)\n(.*?)^```", section.group(1), re.M | re.S)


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
    failures = []
    with tempfile.TemporaryDirectory(prefix="varnhold-readme-") as workdir:
        tables = {t.name: t for t in converted_tables.convert_all(tools, workdir)}
        for name in ("edges", "stopped"):
            here = os.path.join(workdir, f"readme-{name}")
            os.makedirs(here)
            shutil.copy(tables[name].path, here)
            # LibreOffice keeps its profile under HOME: a fresh one each time.
            env = dict(os.environ, HOME=here)
            for n, (language, code) in enumerate(blocks):
                run = subprocess.run(RUNNERS[language] + [code], cwd=here, env=env,
                                     capture_output=True, text=True, errors="replace",
                                     timeout=300)
                if run.returncode != 0:
                    failures.append(f"{name}: block {n} ({language}) exited {run.returncode}: "
                                    f"{run.stderr.strip()[-600:]}")
            for written in WRITTEN:
                path = os.path.join(here, written)
                if not os.path.exists(path) or os.path.getsize(path) == 0:
                    failures.append(f"{name}: {written} was not written")
    if failures:
        print("\n".join(failures))
        return 1
    print(f"{len(blocks)} README blocks ran on both tables")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
