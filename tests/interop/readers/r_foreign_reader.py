"""R's foreign::read.dbf (r-cran-foreign): the bytes as stored, with no
code-page translation, cut at the first NUL and stripped of trailing
blanks; an empty text and a date that is not a calendar date read NA."""

import os
import shutil
import subprocess
import sys

import dbf_table
from reading_checks import Reading, compare

PACKAGE = "r-cran-foreign"
TYPE_NAMES = {"C": "character", "N": "integer", "L": "logical", "D": "Date"}

# Prints the column names, their classes, then each record with every value
# as the hex of its bytes (texts), its decimal digits, TRUE/FALSE or
# YYYY-MM-DD, so that no byte of a text is lost on the way.
SCRIPT = r"""
args <- commandArgs(trailingOnly = TRUE)
d <- foreign::read.dbf(args[1], as.is = TRUE)
cat(names(d), sep = "\t"); cat("\n")
cat(sapply(d, function(c) class(c)[1]), sep = "\t"); cat("\n")
cat(nrow(d), "\n")
for (k in seq_len(nrow(d))) {
  cells <- vapply(d, function(c) {
    v <- c[k]
    if (is.na(v)) "NA"
    else if (is.character(v)) paste0("x", paste(as.character(charToRaw(v)), collapse = ""))
    else if (inherits(v, "Date")) format(v, "%Y-%m-%d")
    else if (is.logical(v)) if (v) "TRUE" else "FALSE"
    else format(v, scientific = FALSE)
  }, "")
  cat(cells, sep = "\t"); cat("\n")
}
"""


def available():
    if shutil.which("Rscript") is None:
        return False
    probe = subprocess.run(["Rscript", "-e", "library(foreign)"], capture_output=True)
    return probe.returncode == 0


def shown_name(name):
    return name


def shown_type(f):
    return TYPE_NAMES[f.type]


def expected_value(f, raw):
    if f.type == "C":
        text = raw.split(b"\0")[0].rstrip(b" ")
        return "x" + text.hex() if text else "NA"
    if f.type == "N":
        return str(int(raw))
    if f.type == "L":
        return "TRUE" if raw in b"TtYy" else "FALSE"
    if dbf_table.is_calendar_date(raw):
        return f"{raw[0:4].decode()}-{raw[4:6].decode()}-{raw[6:8].decode()}"
    return "NA"


def check(tables, workdir, problems):
    script = os.path.join(workdir, "read_dbf.R")
    with open(script, "w") as f:
        f.write(SCRIPT)
    for converted in tables:
        table = dbf_table.read(converted.path)
        where = f"{converted.name}: R read.dbf"
        run = subprocess.run(["Rscript", script, converted.path], capture_output=True, text=True)
        if run.returncode != 0:
            problems.add(where, f"Rscript failed: {run.stderr.strip()}")
            continue
        lines = run.stdout.split("\n")
        names, types = lines[0].split("\t"), lines[1].split("\t")
        count = int(lines[2])
        rows = [line.split("\t") for line in lines[3:3 + count]]
        compare(where, Reading(names, types, rows, count), table, sys.modules[__name__], problems)
