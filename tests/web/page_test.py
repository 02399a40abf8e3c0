#!/usr/bin/python3
"""The page, build/web/varnhold.html, in headless Chromium, as a person uses
it: user logs given to its file chooser, its results, its downloads and its
preview read back, from file://.

    page_test.py --page PAGE --varnhold VARNHOLD --template-tool TOOL
                 --sample-tool TOOL CASE
    page_test.py --list

Each case makes its inputs with the Linux build's companion tools in a
fresh directory, converts them in the page, and holds what the page gives
to what the Linux program gives for the same files: USERLOG.DBF byte for
byte, and USERLOG.CSV value for value to what dbfread reads from that
table. The page's words are written here from what it is to say. Without
Chromium, chromedriver or Selenium a case is skipped (77), or fails when
CI=true.
"""

import csv
import datetime
import io
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The reader tests' own parser for dbfread, the one the README gives.
sys.path.insert(0, os.path.join(HERE, "..", "interop"))
import page_session  # noqa: E402
from page_session import (HEADER_LENGTH, RECORD_LENGTH, Failed, PageSession,  # noqa: E402
                          table_count)

BANNER = "Varnhold, Version 1.0, 04/09/94"
TEMPLATE_HINT = "give a UL_BLANK.DBF of exactly 3970 bytes, or none to use the page's " \
                "built-in template"


class Case:
    """A fresh directory, the Linux build's programs, and the page."""

    def __init__(self, options, work_dir):
        self.options = options
        self.dir = work_dir
        self.failures = []
        self.session = None

    def open_page(self):
        self.session = PageSession(self.options["page"], os.path.join(self.dir, "browser"))
        return self.session

    def path(self, name):
        return os.path.join(self.dir, name)

    def check(self, what, got, expected):
        if got != expected:
            self.failures.append("%s: %r, expected %r" % (what, got, expected))

    def sample_log(self, name, users, content="realistic", seed=1):
        path = self.path(name)
        subprocess.run([self.options["sample-tool"], "--users", str(users), "--seed", str(seed),
                        "--content", content, "--output", path], check=True)
        return path

    def template(self, name="UL_BLANK.DBF", epoch=None):
        """The template the tool writes by default (today's date, as the
        page's built-in one), or of the day of SOURCE_DATE_EPOCH."""
        env = dict(os.environ)
        env.pop("SOURCE_DATE_EPOCH", None)
        if epoch is not None:
            env["SOURCE_DATE_EPOCH"] = str(epoch)
        path = self.path(name)
        subprocess.run([self.options["template-tool"], path], check=True, env=env)
        return path

    def linux_table(self, log, template=None):
        """What the Linux program writes from the same user log and template
        (the tool's default one when none is given): its exit code and its
        table, None when it writes none."""
        run_dir = tempfile.mkdtemp(dir=self.dir, prefix="linux-")
        with open(log, "rb") as f, open(os.path.join(run_dir, "USERLOG.BBS"), "wb") as out:
            out.write(f.read())
        if template is None:
            template = self.template("built-in-template.dbf")
        with open(template, "rb") as f, open(os.path.join(run_dir, "UL_BLANK.DBF"), "wb") as out:
            out.write(f.read())
        run = subprocess.run([self.options["varnhold"]], cwd=run_dir, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        table = os.path.join(run_dir, "USERLOG.DBF")
        if not os.path.exists(table):
            return run.returncode, None
        with open(table, "rb") as f:
            return run.returncode, f.read()

    def check_downloads(self, result, expected_table, name):
        """The result's USERLOG.DBF is expected_table, byte for byte, and its
        USERLOG.CSV holds what dbfread reads from it."""
        table = self.session.download(result, "USERLOG.DBF")
        if table != expected_table:
            self.failures.append("%s: USERLOG.DBF (%d bytes) is not the Linux program's "
                                 "(%d bytes)" % (name, len(table), len(expected_table)))
        compare_csv(self, name, table, self.session.download(result, "USERLOG.CSV"))
        return table


# The CSV against dbfread.

def csv_value(value, kind):
    """dbfread's value of a column of kind (its dBASE type) as the CSV is to
    show it: dates as YYYY-MM-DD, a date never set (19000000, kept as text
    by the parser below) empty, flags T or F, numbers in decimal, texts as
    they are, no value empty."""
    if value is None:
        return ""
    if value is True:
        return "T"
    if value is False:
        return "F"
    if isinstance(value, datetime.date):
        return value.isoformat()
    if kind == "D" and value == "19000000":
        return ""
    return str(value)


def dbfread_rows(table_bytes, work_dir):
    """The field names and the rows dbfread reads from the table, each value
    as the CSV is to show it (csv_value), with the parser the README gives,
    which keeps a date that is no calendar date as its eight digits."""
    import dbfread
    from readers.dbfread_reader import dates_kept_as_text

    path = os.path.join(work_dir, "read-by-dbfread.dbf")
    with open(path, "wb") as f:
        f.write(table_bytes)
    table = dbfread.DBF(path, parserclass=dates_kept_as_text())
    if table.encoding != "cp437":
        raise Failed("dbfread does not read the table as code page 437, but %s" % table.encoding)
    kinds = [field.type for field in table.fields]
    return table.field_names, [[csv_value(v, kind) for v, kind in zip(record.values(), kinds)]
                               for record in table]


def compare_csv(case, name, table_bytes, csv_bytes):
    try:
        text = csv_bytes.decode("utf-8")
    except UnicodeDecodeError as error:
        case.failures.append("%s: USERLOG.CSV is not UTF-8: %s" % (name, error))
        return
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    if not csv_bytes.endswith(b"\r\n") or b"\r\n" not in csv_bytes[:2000]:
        case.failures.append("%s: USERLOG.CSV's rows do not end with CR LF" % name)
    names, records = dbfread_rows(table_bytes, case.dir)
    case.check(name + ": the CSV's header row", rows[:1], [names])
    case.check(name + ": the CSV's rows", len(rows) - 1, len(records))
    differences = 0
    for k, (row, record) in enumerate(zip(rows[1:], records)):
        expected = record
        if row != expected:
            differences += 1
            if differences <= 3:
                wrong = [(names[i], got, want) for i, (got, want) in enumerate(zip(row, expected))
                         if got != want]
                case.failures.append("%s: CSV row %d differs from dbfread's record: %r" %
                                     (name, k + 1, wrong[:5] if wrong else (row, expected)))
    if differences > 3:
        case.failures.append("%s: %d CSV rows differ in all" % (name, differences))


def in_a_cell(value):
    """A value as the preview's cell shows it, on one line: each control
    character as its picture (U+2400 to U+241F), DEL as U+2421."""
    return "".join(chr(0x2400 + ord(c)) if ord(c) < 0x20 else "\u2421" if c == "\x7f" else c
                   for c in value)


def check_preview(case, name, table_bytes, filter_text=None):
    """The preview of the users: every column, its first and last rows as
    dbfread reads them, and, with filter_text, exactly the users whose
    TEXT0 holds it in any case."""
    session = case.session
    names, records = dbfread_rows(table_bytes, case.dir)
    case.check(name + ": the preview's columns", session.preview_header(), ["#"] + names)
    want = lambda k: (k + 1, [in_a_cell(v) for v in records[k]])  # noqa: E731
    if not records:
        case.check(name + ": the preview's rows", session.preview_rows(), [])
        return
    session.scroll_preview("top")
    rows = session.preview_rows()
    case.check(name + ": the preview's first row", rows[:1], [want(0)])
    if len(records) >= 100 and not session.preview_fills_its_view():
        case.failures.append("%s: the preview's rows end above the bottom of its view" % name)
    if len(rows) >= len(records) + 1 or len(rows) > 200:
        case.failures.append("%s: the preview draws %d rows at once" % (name, len(rows)))
    session.scroll_preview("bottom")
    rows = session.preview_rows()
    case.check(name + ": the preview's last row", rows[-1:], [want(len(records) - 1)])
    if filter_text is None:
        return
    text0 = names.index("TEXT0")
    matching = [k for k, r in enumerate(records) if filter_text.lower() in r[text0].lower()]
    shown = session.filter_preview(filter_text)
    case.check(name + ": the filter's count", shown, "%s of %s match" % (
        format(len(matching), ","), plural(len(records), "user", "users")))
    session.scroll_preview("top")
    rows = session.preview_rows()
    case.check(name + ": the filtered rows", [r[0] for r in rows],
               [k + 1 for k in matching][:len(rows)])
    if rows:
        case.check(name + ": the first filtered row", rows[0], want(matching[0]))
    session.filter_preview("")


def plural(n, one, many):
    return format(n, ",") + " " + (one if n == 1 else many)


def check_no_page_errors(case):
    errors = case.session.page_errors()
    if errors:
        case.failures.append("the page logged errors: %r" % errors[:3])


# The cases.

def converted(case, log, users, preview_filter=None):
    """log converted in the page as the Linux program converts it."""
    session = case.open_page()
    session.give_logs(log)
    result = session.wait_for_results(1)[0]
    name = os.path.basename(log)
    case.check(name + ": exit code", session.exit_code(result), 0)
    said = "Converted %s." % plural(users, "user", "users") if users > 0 else \
        "%s is empty: it holds no user records, so the table has its columns and no rows." % name
    case.check(name + ": what the page says", session.said(result), said)
    case.check(name + ": the program's words", session.quoted(result), None)
    expected_lines = [BANNER, "", "There are %d users in the TBBS userlog file" % users, "",
                      "Converting TBBS user data to xBase format....",
                      ("Currently converting record # " + (str(users) if users else "")).rstrip(),
                      "", "", "<<Finished conversion, %d records output>>" % users]
    case.check(name + ": the console pane", session.console(), expected_lines)
    _, linux = case.linux_table(log)
    table = case.check_downloads(result, linux, name)
    check_preview(case, name, table, preview_filter)
    check_no_page_errors(case)


def case_empty_log(case):
    log = case.path("USERLOG.BBS")
    open(log, "wb").close()
    converted(case, log, 0)


def case_one_record(case):
    converted(case, case.sample_log("USERLOG.BBS", 1), 1)


def case_realistic_log(case):
    log = case.sample_log("USERLOG.BBS", 300, seed=1994)
    names, records = dbfread_rows(case.linux_table(log)[1], case.dir)
    # Part of a name that some users have, typed in another case.
    first_word = records[150][names.index("TEXT0")].split(" ")[0]
    converted(case, log, 300, preview_filter=first_word[1:4].lower())


def case_random_log(case):
    converted(case, case.sample_log("USERLOG.BBS", 200, content="random", seed=7), 200)


def case_large_log(case):
    log = case.sample_log("USERLOG.BBS", 70000, seed=3)
    converted(case, log, 70000, preview_filter="a")


def failed(case, log, template=None):
    session = case.open_page()
    if template is not None:
        session.give_template(template)
    session.give_logs(log)
    return session, session.wait_for_results(1)[0]


def case_partial_last_record(case):
    log = case.sample_log("USERLOG.BBS", 3)
    with open(log, "ab") as f:
        f.write(b"\x01" * 100)
    session, result = failed(case, log)
    case.check("exit code", session.exit_code(result), 4)
    case.check("what the page says", session.said(result),
               "USERLOG.BBS ends in 100 bytes that are no whole 512-byte user record: the file "
               "may be cut short, or not a TBBS user log. The table holds the 3 users before "
               "them, and can be downloaded.")
    tail = ("USERLOG.BBS is 1636 bytes long, not a whole number of 512-byte records: its last "
            "100 bytes were not converted")
    case.check("the program's words", session.quoted(result), "\n".join([
        "<< ERROR >> Program Error: Tried to read beyond eof", tail,
        "USERLOG.DBF holds 3 of 3 records"]))
    case.check("the lines below the pane", session.messages(),
               [tail, "USERLOG.DBF holds 3 of 3 records"])
    code, linux = case.linux_table(log)
    case.check("the Linux program's exit code", code, 4)
    table = case.check_downloads(result, linux, "USERLOG.BBS")
    case.check("the table's count", table_count(table), 3)
    check_no_page_errors(case)


def case_template_of_the_wrong_size(case):
    log = case.sample_log("USERLOG.BBS", 3)
    template = case.path("MY_BLANK.DBF")
    with open(template, "wb") as f:
        f.write(b"\x03" + bytes(3999))
    session, result = failed(case, log, template)
    case.check("exit code", session.exit_code(result), 2)
    case.check("what the page says", session.said(result),
               "The template MY_BLANK.DBF is 4,000 bytes long; a template is exactly 3970 "
               "bytes. Nothing was converted: give the right template, or none to use the "
               "built-in one.")
    case.check("the program's words", session.quoted(result), "\n".join([
        "<< ERROR >> UL_BLANK.DBF is incorrect length, should be 3970, but is 4000",
        TEMPLATE_HINT]))
    case.check("downloads", result.find_elements("css selector", "a[download]"), [])
    check_no_page_errors(case)


def case_not_a_user_log(case):
    log = case.path("notes.txt")
    with open(log, "w") as f:
        f.write("These are the sysop's notes, not a user log.\n" * 2)
    session, result = failed(case, log)
    size = os.path.getsize(log)
    case.check("exit code", session.exit_code(result), 4)
    case.check("what the page says", session.said(result),
               "notes.txt is %d bytes long, less than one 512-byte user record: it is not a "
               "TBBS user log. Nothing was converted." % size)
    case.check("the program's words", session.quoted(result), "\n".join([
        "<< ERROR >> Program Error: Tried to read beyond eof",
        "USERLOG.BBS is %d bytes long, not a whole number of 512-byte records: its last %d "
        "bytes were not converted" % (size, size),
        "USERLOG.DBF holds 0 of 0 records"]))
    check_no_page_errors(case)


def stopped_mid_run(case, stop):
    """A large log stopped once the pane shows 1000 records: the run ends as
    Esc ends it, with a valid table of the records the pane shows, the
    Linux program's first records."""
    users = 150000
    log = case.sample_log("USERLOG.BBS", users, seed=5)
    session = case.open_page()
    session.give_logs(log)
    session.wait_for("1000 records converted", lambda: session.count_shown_now() >= 1000)
    stop(session)
    result = session.wait_for_results(1)[0]
    case.check("exit code", session.exit_code(result), 9)
    shown = session.shown_count()
    case.check("the pane's last lines", session.console()[-3:], [
        "Currently converting record # %d" % shown, "", "Abort requested by user......"])
    if not 1000 <= shown < users:
        case.failures.append("the run stopped after %d records" % shown)
    case.check("what the page says", session.said(result),
               "Stopped. The table holds the %s converted before the stop, and can be "
               "downloaded." % plural(shown, "user", "users"))
    case.check("the program's words", session.quoted(result), "\n".join([
        "Abort requested by user......",
        "USERLOG.DBF holds %d of %d records" % (shown, users)]))
    case.check("the Stop button once stopped", session.element("#stop").is_displayed(), False)
    table = session.download(result, "USERLOG.DBF")
    case.check("the table's count", table_count(table), shown)
    case.check("the table's size", len(table), HEADER_LENGTH + shown * RECORD_LENGTH)
    _, linux = case.linux_table(log)
    expected = linux[:4] + table[4:8] + linux[8:HEADER_LENGTH + shown * RECORD_LENGTH]
    if table != expected:
        case.failures.append("the stopped table's records are not the Linux program's first %d"
                             % shown)
    # The next run in the page starts afresh: no stop left over.
    small = case.sample_log("small.bbs", 3, seed=6)
    session.give_logs(small)
    result = session.wait_for_results(2)[1]
    case.check("the run after the stop: exit code", session.exit_code(result), 0)
    case.check("the run after the stop: what the page says", session.said(result),
               "Converted 3 users.")
    check_no_page_errors(case)


def case_stop_mid_run(case):
    def click_stop(session):
        button = session.click_at("#stop")
        case.check("the Stop button mid-run", (button["shown"], button["text"]), (True, "Stop"))
    stopped_mid_run(case, click_stop)


def case_esc_mid_run(case):
    stopped_mid_run(case, lambda session: session.press_escape())


def case_second_conversion(case):
    """Runs one after another in the same page, each from a fresh start:
    after a complete run, after a failed one and after a template of the
    wrong size. (The stop cases convert again after their stop.)"""
    first = case.sample_log("first.bbs", 5, seed=11)
    partial = case.path("partial.bbs")
    with open(partial, "wb") as f:
        f.write(b"\x02" * 1000)
    third = case.sample_log("USERLOG.BBS", 3, seed=12)
    wrong = case.path("short.dbf")
    with open(wrong, "wb") as f:
        f.write(b"\x03" + bytes(99))
    session = case.open_page()
    counted = lambda users: [BANNER, "", "There are %d users in the TBBS userlog file" % users]  # noqa: E731
    runs = [(first, None, 0, counted(5)), (partial, None, 4, counted(1)),
            (third, wrong, 2, [BANNER, "", "", "", "<< ERROR >> UL_BLANK.DBF is incorrect length, "
                                                   "should be 3970, but is 100"]),
            (third, None, 0, counted(3))]
    for k, (log, template, code, pane_start) in enumerate(runs):
        if template is not None:
            session.give_template(template)
        session.give_logs(log)
        result = session.wait_for_results(k + 1)[-1]
        name = "%s (run %d)" % (os.path.basename(log), k + 1)
        case.check(name + ": exit code", session.exit_code(result), code)
        case.check(name + ": the pane starts afresh", session.console()[:len(pane_start)],
                   pane_start)
        if template is not None:
            session.element("#built-in").click()
            continue
        _, linux = case.linux_table(log)
        case.check_downloads(result, linux, name)
    case.check("the results", [r.find_element("css selector", "h3").text
                               for r in session.results()],
               ["first.bbs", "partial.bbs", "USERLOG.BBS", "USERLOG.BBS"])
    check_no_page_errors(case)


def case_several_at_once(case):
    """Two logs and a template dropped at once: the logs converted one after
    the other with that template, each with its own result."""
    logs_dir = case.path("logs")
    os.mkdir(logs_dir)
    first = case.sample_log(os.path.join("logs", "userlog.bbs"), 4, seed=21)
    second = case.sample_log("board-two.bbs", 6, seed=22)
    template = case.template(os.path.join("logs", "ul_blank.dbf"), epoch=0)  # dated 1970-01-01
    session = case.open_page()
    session.drop_files(first, template, second)
    results = session.wait_for_results(2)
    case.check("the results", [r.find_element("css selector", "h3").text for r in results],
               ["userlog.bbs", "board-two.bbs"])
    case.check("the template taken", session.element("#template-state").text,
               "Template: ul_blank.dbf (3,970 bytes), one of your files.")
    for result, log, users in [(results[0], first, 4), (results[1], second, 6)]:
        name = os.path.basename(log)
        case.check(name + ": what the page says", session.said(result),
                   "Converted %s." % plural(users, "user", "users"))
        _, linux = case.linux_table(log, template)
        table = case.check_downloads(result, linux, name)
        case.check(name + ": the template's date in the header", list(table[1:4]), [70, 1, 1])
    # Back to the built-in template for the next log.
    session.element("#built-in").click()
    case.check("the template after the button", session.element("#template-state").text,
               "Template: the built-in one.")
    session.give_logs(second)
    result = session.wait_for_results(3)[2]
    _, linux = case.linux_table(second)
    case.check_downloads(result, linux, "board-two.bbs, with the built-in template")
    check_no_page_errors(case)


def case_no_network_request(case):
    """Nothing of the page reaches out: its policy forbids every connection,
    and the browser records no request but the page's own file and the
    downloads it makes from its own memory."""
    log = case.sample_log("USERLOG.BBS", 50)
    session = case.open_page()
    policy = session.driver.execute_script(
        "const meta = document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]');"
        "return meta === null ? null : meta.content;")
    for part in ["default-src 'none'", "connect-src 'none'"]:
        if policy is None or part not in policy:
            case.failures.append("the page's policy %r does not say %s" % (policy, part))
    session.give_logs(log)
    result = session.wait_for_results(1)[0]
    session.download(result, "USERLOG.DBF")
    session.download(result, "USERLOG.CSV")
    requests = session.network_requests()
    outside = [url for url, _ in requests
               if url.split(":", 1)[0] in ("http", "https", "ws", "wss", "ftp")]
    case.check("requests that leave the machine", outside, [])
    page = [url for url, document in requests if document.startswith(session.url)]
    strays = [url for url in page if url != session.url and not url.startswith("blob:")]
    case.check("the page's requests but its own file and its downloads", strays, [])
    if session.url not in page:
        case.failures.append("the performance log holds no request of the page at all: %r" %
                             requests[:5])
    check_no_page_errors(case)
    # A connection the page's script would make is refused (and the browser
    # says so).
    refused = session.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        fetch('data:text/plain,x').then(() => done('fetched'), (e) => done('refused'));""")
    case.check("a connection the page tries", refused, "refused")
    if not any("Content Security Policy" in e for e in session.page_errors()):
        case.failures.append("the browser did not say that the policy refused the connection")


CASES = {name[len("case_"):]: function for name, function in sorted(globals().items())
         if name.startswith("case_")}


def main(argv):
    if argv[:1] == ["--list"]:
        print(";".join(CASES))
        return 0
    options = {}
    while len(argv) >= 2 and argv[0].startswith("--"):
        options[argv[0][2:]] = argv[1]
        argv = argv[2:]
    required = ["page", "varnhold", "template-tool", "sample-tool"]
    if len(argv) != 1 or argv[0] not in CASES or any(r not in options for r in required):
        print(__doc__, file=sys.stderr)
        return 2
    missing = page_session.missing_tools()
    if missing:
        if os.environ.get("CI") == "true":
            print("FAIL: not installed: %s (CI must have them; see scripts/install-deps web)" %
                  ", ".join(missing))
            return 1
        print("SKIP: not installed: %s: scripts/install-deps web installs them" %
              ", ".join(missing))
        return 77
    name = argv[0]
    with tempfile.TemporaryDirectory(prefix="varnhold-page-" + name + "-") as work_dir:
        case = Case(options, work_dir)
        try:
            CASES[name](case)
        except Failed as failure:
            case.failures.append(str(failure))
        finally:
            if case.session is not None:
                case.session.close()
    for failure in case.failures:
        print("%s: %s" % (name, failure))
    return 1 if case.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
