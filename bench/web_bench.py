#!/usr/bin/python3
"""The page's conversion beside varnhold's, on the same user log, and what
the page holds in memory (make bench-web).

    web_bench.py --page build/web/varnhold.html --programs build/release
                 [--users 32767] [--runs 7] [--out FILE]

Writes the log with the release build's varnhold-sample (realistic users)
and its template, then times:
  - varnhold, run in a directory of its own with its console to /dev/null;
  - the page in headless Chromium, from file://: the log given to its file
    chooser again and again in the same page, each run timed by the page
    from the reading of the file to the table's download ready, and to
    both downloads (the table and the CSV) ready, with the program's run
    alone beside them.
Medians over the runs, after one run of each that is not counted (the
first run of the page also compiles its WebAssembly for the fast tier).
Then the page's memory: its JavaScript heap before any run and after each
of two runs, its garbage collected first (each result keeps its table for
the preview; the downloads are the browser's blobs, outside the heap), and
the rows the preview draws.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import page_session  # noqa: E402


def options_of(argv):
    options = {"users": "32767", "runs": "7", "out": None}
    while len(argv) >= 2 and argv[0].startswith("--"):
        options[argv[0][2:]] = argv[1]
        argv = argv[2:]
    if argv or "page" not in options or "programs" not in options:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    return options


def native_times(programs, work, runs):
    times = []
    for _ in range(runs + 1):
        start = time.perf_counter()
        subprocess.run([os.path.join(programs, "src", "varnhold")], cwd=work, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000)
    return times[1:]


def heap(session):
    """The JavaScript heap in use once its garbage is collected."""
    time.sleep(0.5)
    return session.driver.execute_script(
        "if (window.gc) { window.gc(); window.gc(); }"
        "return performance.memory ? performance.memory.usedJSHeapSize : null;")


def page_times(session, log, runs):
    rows = []
    earlier = len(session.results())
    for k in range(runs + 1):
        session.give_logs(log)
        result = session.wait_for_results(earlier + k + 1)[-1]
        rows.append(tuple(int(result.get_attribute(name)) for name in
                          ("data-run-milliseconds", "data-table-milliseconds",
                           "data-milliseconds")))
    return rows[1:]


def main(argv):
    options = options_of(argv)
    missing = page_session.missing_tools()
    if missing:
        print("web_bench.py: not installed: %s (scripts/install-deps web)" % ", ".join(missing),
              file=sys.stderr)
        return 1
    users, runs = int(options["users"]), int(options["runs"])
    programs = os.path.abspath(options["programs"])
    lines = []
    with tempfile.TemporaryDirectory(prefix="varnhold-web-bench-") as work:
        log = os.path.join(work, "USERLOG.BBS")
        subprocess.run([os.path.join(programs, "tools", "varnhold-sample"), "--users", str(users),
                        "--output", log], check=True)
        subprocess.run([os.path.join(programs, "tools", "varnhold-template"),
                        os.path.join(work, "UL_BLANK.DBF")], check=True)
        native = statistics.median(native_times(programs, work, runs))

        # A fresh page for the memory: before a run, after one, after two.
        session = page_session.PageSession(options["page"], os.path.join(work, "memory"),
                                           ["--enable-precise-memory-info",
                                            "--js-flags=--expose-gc"])
        before = heap(session)
        page_times(session, log, 0)
        after_one = heap(session)
        page_times(session, log, 0)
        after_two = heap(session)
        drawn = len(session.preview_rows())
        session.close()

        session = page_session.PageSession(options["page"], os.path.join(work, "times"))
        timed = page_times(session, log, runs)
        session.close()
    run, table, both = (statistics.median(column) for column in zip(*timed))
    table_size = 3969 + 836 * users
    lines.append("Users: %d realistic (%.1f MB of user log, %.1f MB of table)" %
                 (users, 512 * users / 1e6, table_size / 1e6))
    lines.append("varnhold (console to /dev/null):          %7.0f ms" % native)
    lines.append("page, the program's run alone:            %7.0f ms  (%.2f x varnhold)" %
                 (run, run / native))
    lines.append("page, file given to USERLOG.DBF ready:    %7.0f ms  (%.2f x varnhold)" %
                 (table, table / native))
    lines.append("page, file given to both downloads ready: %7.0f ms  (%.2f x varnhold)" %
                 (both, both / native))
    if before is not None:
        lines.append("page's JavaScript heap: %.1f MB before a run, %.1f MB after one, "
                     "%.1f MB after two" % (before / 1e6, after_one / 1e6, after_two / 1e6))
    lines.append("preview: %d rows drawn of %d" % (drawn, users))
    text = "\n".join(lines) + "\n"
    sys.stdout.write(text)
    if options["out"]:
        with open(options["out"], "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
