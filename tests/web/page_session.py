"""The page (build/web/varnhold.html) in headless Chromium, driven through
Selenium and chromedriver as a person would use it: files given to its
file chooser, its results, downloads and preview read back from the page.

Chromium and chromedriver are found on PATH, or where VARNHOLD_CHROMIUM and
VARNHOLD_CHROMEDRIVER name them. A session has a profile and a download
folder of its own, in a fresh temporary directory.
"""

import json
import os
import shutil
import struct
import time

HEADER_LENGTH = 3969
RECORD_LENGTH = 836


def find_browser():
    """The paths of chromium and chromedriver, None for each that is
    missing."""
    chromium = os.environ.get("VARNHOLD_CHROMIUM") or shutil.which("chromium") or \
        shutil.which("chromium-browser")
    driver = os.environ.get("VARNHOLD_CHROMEDRIVER") or shutil.which("chromedriver")
    return chromium, driver


def has_module(name):
    import importlib.util
    return importlib.util.find_spec(name) is not None


def missing_tools():
    """What the page's tests need and do not find, as words; empty when
    nothing is missing."""
    chromium, driver = find_browser()
    missing = []
    if chromium is None:
        missing.append("chromium (package chromium, or VARNHOLD_CHROMIUM)")
    if driver is None:
        missing.append("chromedriver (package chromium-driver, or VARNHOLD_CHROMEDRIVER)")
    if not has_module("selenium"):
        missing.append("Python's selenium (package python3-selenium)")
    if not has_module("dbfread"):
        missing.append("Python's dbfread (package python3-dbfread)")
    return missing


class Failed(Exception):
    """What the page did not do, in words."""


class PageSession:
    """One Chromium with the page open, from file://."""

    def __init__(self, page, work_dir, arguments=()):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        chromium, driver = find_browser()
        self.downloads = os.path.join(work_dir, "downloads")
        os.makedirs(self.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--user-data-dir=" + os.path.join(work_dir, "profile"),
                         # A desktop's window: the preview's view holds more
                         # rows than it draws before it has its height.
                         "--window-size=1280,1024", *arguments]:
            options.add_argument(argument)
        # Chromium's own sandbox cannot start for root.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        # Its shared memory in a file of its own, not in /dev/shm, which a
        # container may keep too small for a large log's page.
        options.add_argument("--disable-dev-shm-usage")
        options.add_experimental_option("prefs", {
            "download.default_directory": self.downloads,
            "download.prompt_for_download": False,
            "profile.default_content_setting_values.automatic_downloads": 1,
        })
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(driver), options=options)
        # What the browser did before the page (its own start page) is not the page's.
        self.driver.get_log("performance")
        self.url = "file://" + os.path.abspath(page)
        self.driver.get(self.url)
        self.requests = []

    def close(self):
        self.driver.quit()

    def element(self, selector):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def elements(self, selector):
        from selenium.webdriver.common.by import By
        return self.driver.find_elements(By.CSS_SELECTOR, selector)

    def wait_for(self, what, test, timeout=120):
        """test()'s value, once it is true; Failed after timeout seconds."""
        end = time.monotonic() + timeout
        while True:
            value = test()
            if value:
                return value
            if time.monotonic() > end:
                raise Failed("gave up waiting for " + what)
            time.sleep(0.02)

    # Giving files.

    def give_logs(self, *paths):
        """Gives the files to the page's chooser of user logs, at once."""
        self.element("#logs").send_keys("\n".join(os.path.abspath(p) for p in paths))

    def drop_files(self, *paths):
        """Drops the files on the page's drop zone at once, as a file
        manager does: the files taken from an input of the test's own (a
        browser gives a page a file from the disk no other way), handed to
        the zone in the drop event's DataTransfer."""
        source = self.driver.execute_script("""
            const input = document.createElement('input');
            input.type = 'file';
            input.multiple = true;
            input.id = 'test-drop-source';
            document.body.append(input);
            return input;""")
        source.send_keys("\n".join(os.path.abspath(p) for p in paths))
        self.driver.execute_script("""
            const input = document.getElementById('test-drop-source');
            const files = new DataTransfer();
            for (const file of input.files) files.items.add(file);
            input.remove();
            const zone = document.getElementById('drop');
            for (const type of ['dragenter', 'dragover', 'drop'])
              zone.dispatchEvent(new DragEvent(type, {dataTransfer: files, bubbles: true,
                                                      cancelable: true}));""")

    def give_template(self, path):
        self.element("#template").send_keys(os.path.abspath(path))

    # Results.

    def results(self):
        return self.elements("#results > li")

    def wait_for_results(self, count, timeout=300):
        """The first count results, once each is ready."""
        def ready():
            items = self.results()
            if len(items) < count:
                return None
            if any(item.get_attribute("data-ready") != "true" for item in items[:count]):
                return None
            return items[:count]
        return self.wait_for("%d results" % count, ready, timeout)

    @staticmethod
    def said(result):
        return result.find_element("css selector", ".said").text

    @staticmethod
    def quoted(result):
        quotes = result.find_elements("css selector", "blockquote")
        return quotes[0].text if quotes else None

    @staticmethod
    def exit_code(result):
        return int(result.get_attribute("data-exit-code"))

    def download(self, result, name):
        """Clicks the result's link whose download name is name; the bytes
        of the file that lands."""
        links = result.find_elements("css selector", 'a[download="%s"]' % name)
        if len(links) != 1:
            raise Failed("%d links download %s" % (len(links), name))
        target = os.path.join(self.downloads, name)
        if os.path.exists(target):
            os.remove(target)
        links[0].click()

        def landed():
            if not os.path.exists(target):
                return False
            return not any(n.endswith(".crdownload") for n in os.listdir(self.downloads))
        self.wait_for("the download of " + name, landed, 60)
        with open(target, "rb") as f:
            data = f.read()
        os.remove(target)
        return data

    # The run.

    def console(self):
        """The console pane's lines, without the blanks at their ends, nor
        the empty lines after the last one."""
        lines = [line.rstrip() for line in self.element("#console").text.split("\n")]
        while lines and lines[-1] == "":
            lines.pop()
        return lines

    def messages(self):
        return [item.text for item in self.elements("#messages li")]

    def shown_count(self):
        """The count the progress line of the console pane shows now."""
        for line in self.console():
            if line.startswith("Currently converting record # "):
                digits = line[len("Currently converting record # "):].strip()
                return int(digits) if digits else 0
        return 0

    # While a run goes on, the page gives the browser its turn only now and
    # then, and Selenium's commands, which each take several such turns, may
    # come after the run has ended. What happens mid-run goes through the
    # browser's own protocol: an expression evaluated, and input as the
    # mouse and the keyboard give it.

    def evaluate(self, expression):
        result = self.driver.execute_cdp_cmd(
            "Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result["result"].get("value")

    def count_shown_now(self):
        """The count the progress line shows, read mid-run."""
        return self.evaluate("""
            (() => {
              const m = /Currently converting record # (\\d+)/.exec(
                  document.getElementById('console').textContent);
              return m === null ? 0 : Number(m[1]);
            })()""")

    def click_at(self, selector):
        """A click of the mouse in the middle of the element, as a person
        clicks; its text."""
        box = self.evaluate("""
            (() => {
              const e = document.querySelector('%s');
              const r = e.getBoundingClientRect();
              e.scrollIntoView({block: 'center'});
              const s = e.getBoundingClientRect();
              return {x: s.x + s.width / 2, y: s.y + s.height / 2, text: e.textContent,
                      shown: !e.hidden};
            })()""" % selector)
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": box["x"], "y": box["y"], "button": "left", "clickCount": 1})
        return box

    def press_escape(self):
        for kind in ("keyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27})

    # The preview.

    def preview_rows(self):
        """The rows the preview draws now: each its record number and its
        values, as the cells show them."""
        rows = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#preview-table tbody tr:not(.spacer)'),
                              (row) => Array.from(row.cells, (cell) => cell.textContent));""")
        return [(int(row[0]), row[1:]) for row in rows]

    def preview_fills_its_view(self):
        """True when the rows the preview draws reach past the bottom of its
        view, with no gap below them."""
        return self.driver.execute_script("""
            const view = document.getElementById('preview');
            const rows = view.querySelectorAll('#preview-table tbody tr:not(.spacer)');
            return rows.length > 0 && rows[rows.length - 1].getBoundingClientRect().bottom >=
                                          view.getBoundingClientRect().bottom;""")

    def preview_header(self):
        return self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#preview-table thead th'),
                              (cell) => cell.textContent);""")

    def scroll_preview(self, where):
        """Scrolls the preview to its top or its bottom, and waits for it to
        draw the rows there."""
        self.driver.execute_script(
            "const view = document.getElementById('preview');"
            "view.scrollTop = arguments[0] === 'top' ? 0 : view.scrollHeight;", where)
        time.sleep(0.3)

    def filter_preview(self, text):
        field = self.element("#filter")
        field.clear()
        field.send_keys(text)
        time.sleep(0.5)
        return self.element("#preview-count").text

    # What the browser recorded.

    def page_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

    def network_requests(self):
        """Every request the browser recorded since the page was opened: its
        URL, and the document it was made for."""
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                params = message["params"]
                self.requests.append((params["request"]["url"], params.get("documentURL", "")))
            elif message["method"] == "Network.webSocketCreated":
                self.requests.append((message["params"]["url"], "websocket"))
        return self.requests


def table_count(table):
    """The record count a table's header holds."""
    return struct.unpack_from("<I", table, 4)[0]

