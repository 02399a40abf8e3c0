"""The messages that the README quotes are the programs' own: each one it
marks as a message is printed by one of the runs below of varnhold,
varnhold-template or varnhold-sample, each in a fresh directory of its own.
A message that only the DOS or the Windows program prints, quoted in the
section "On DOS" or "On Windows", is looked for in that host's own sources
instead (src/platform/dos/, src/platform/windows/), where its text is.

The README marks a message as
- a code span that begins with "varnhold: ", "varnhold-template: ",
  "varnhold-sample: ", "<< ERROR >> " or "Runtime error ": a part of a line
  that a program writes;
- a line of a fenced block with no language: a whole line, as the screen
  shows it once the count is drawn in place, or as standard error holds it.
In a message, NNN stands for a code of three digits and "..." for any text.

  readme_messages.py README SOURCES VARNHOLD TEMPLATE_TOOL SAMPLE_TOOL

Exits 0 when every message was printed, 1 otherwise, naming each one that
was not.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

MARKS = ("varnhold: ", "varnhold-template: ", "varnhold-sample: ", "<< ERROR >> ",
         "Runtime error ")
NOBODY = 65534
# The sections of the hosts whose own messages the runs here cannot print,
# and the folders of the sources that hold them.
HOST_SECTIONS = {"On DOS": "platform/dos", "On Windows": "platform/windows"}


def quoted_messages(readme_text):
    """The README's messages, as (text, whole_line, section): the lines of
    its fenced blocks with no language and its marked code spans, each with
    the heading of the section ("## ...") it stands in."""
    messages = []
    fence = re.compile(r"^ *```(\w*)\n(.*?)^ *```\n", re.M | re.S)
    for section in re.split(r"^(?=## )", readme_text, flags=re.M):
        heading = section.splitlines()[0][3:] if section.startswith("## ") else ""
        for language, code in fence.findall(section):
            if not language:
                messages += [(line, True, heading) for line in code.splitlines() if line.strip()]
        for span in re.findall(r"`([^`]+)`", fence.sub("", section)):
            span = span.replace("\n", " ")
            if span.startswith(MARKS):
                messages.append((span, False, heading))
    return messages


def host_source_text(sources, folder):
    """The text of every source file of one host's folder."""
    text = []
    for directory, _, files in os.walk(os.path.join(sources, folder)):
        for name in sorted(files):
            with open(os.path.join(directory, name), encoding="latin-1") as f:
                text.append(f.read())
    return "\n".join(text)


def pattern(message):
    """A message as a regular expression: NNN three digits, ... any text."""
    parts = re.split(r"(NNN|\.\.\.)", message)
    return "".join({"NNN": r"\d{3}", "...": ".*"}.get(part, re.escape(part)) for part in parts)


def screen_lines(output):
    """The lines of a run's redirected screen text as a terminal shows them:
    each backspace moves back one column, and what follows overwrites."""
    lines = []
    for raw in output.split("\n"):
        cells, column = [], 0
        for char in raw:
            if char == "\b":
                column = max(column - 1, 0)
                continue
            if column == len(cells):
                cells.append(char)
            else:
                cells[column] = char
            column += 1
        lines.append("".join(cells).rstrip())
    return lines


class Runs:
    """The runs of the programs, each in a directory of its own, and every
    line they wrote to the screen or to standard error."""

    def __init__(self, work, varnhold, template_tool, sample_tool):
        self.work, self.varnhold = work, varnhold
        self.template_tool, self.sample_tool = template_tool, sample_tool
        self.lines = []
        self.count = 0

    def directory(self, template=True, users=None):
        self.count += 1
        here = os.path.join(self.work, f"run{self.count}")
        os.makedirs(here)
        if template:
            subprocess.run([self.template_tool], cwd=here, check=True)
        if users is not None:
            subprocess.run([self.sample_tool, "--users", str(users)], cwd=here, check=True)
        return here

    def run(self, here, command, stdin=b"", stdout=None, as_user=None):
        """Runs command in here with stdin as its standard input (a file),
        its standard output into a file unless given, and keeps the lines."""
        keys = os.path.join(self.work, f"keys{self.count}")
        with open(keys, "wb") as f:
            f.write(stdin)
        if as_user is not None:
            command = ["setpriv", f"--reuid={as_user}", f"--regid={as_user}",
                       "--clear-groups"] + command
        with open(keys, "rb") as keys_file, tempfile.TemporaryFile() as screen:
            done = subprocess.run(command, cwd=here, stdin=keys_file,
                                  stdout=screen if stdout is None else stdout,
                                  stderr=subprocess.PIPE, timeout=60)
            screen.seek(0)
            self.lines += screen_lines(screen.read().decode("latin-1"))
        self.lines += done.stderr.decode("latin-1").splitlines()

    def all(self):
        v = self.varnhold
        # The whole screen of 3 users, and a run stopped by Esc.
        self.run(self.directory(users=3), [v])
        self.run(self.directory(users=3), [v], stdin=b"\x1b")
        # No template, a template too long, no user log, a user log that is
        # a directory, one of 1000 bytes (1 record and 488), a USERLOG.DBF
        # that is a link to the user log.
        self.run(self.directory(template=False, users=3), [v])
        here = self.directory(template=False, users=3)
        with open(os.path.join(here, "UL_BLANK.DBF"), "wb") as f:
            f.write(b"\0" * 4000)
        self.run(here, [v])
        self.run(self.directory(), [v])
        here = self.directory()
        os.mkdir(os.path.join(here, "USERLOG.BBS"))
        self.run(here, [v])
        here = self.directory()
        with open(os.path.join(here, "USERLOG.BBS"), "wb") as f:
            f.write(bytes(range(256)) * 3 + bytes(232))
        self.run(here, [v])
        here = self.directory(users=3)
        os.symlink("USERLOG.BBS", os.path.join(here, "USERLOG.DBF"))
        self.run(here, [v])
        self.read_only_table()
        # A screen that is full, and an answer that cannot be written.
        with open("/dev/full", "wb") as full:
            self.run(self.directory(users=3), [v], stdout=full)
            self.run(self.directory(), [v, "--help"], stdout=full)
        # Usage errors.
        self.run(self.directory(template=False), [v, "--bogus"])
        self.run(self.directory(template=False), [self.sample_tool, "--users", "x"])
        self.run(self.directory(template=False), [self.sample_tool, "--users"])
        self.run(self.directory(template=False), [self.template_tool, "--bogus"])
        return self.lines

    def read_only_table(self):
        """A USERLOG.DBF of mode 0444, which binds only a user other than
        root: as root, the run is nobody's, with a copy of varnhold."""
        here = self.directory(users=3)
        table = os.path.join(here, "USERLOG.DBF")
        with open(table, "wb") as f:
            f.write(b"an earlier table")
        os.chmod(table, 0o444)
        if os.geteuid() != 0:
            self.run(here, [self.varnhold])
            return
        os.chmod(self.work, 0o755)
        os.chmod(here, 0o777)
        program = os.path.join(self.work, "varnhold-for-nobody")
        shutil.copy(self.varnhold, program)
        os.chmod(program, 0o755)
        self.run(here, [program], as_user=NOBODY)


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        messages = quoted_messages(f.read())
    sources = argv[2]
    programs = [os.path.abspath(p) for p in argv[3:]]
    with tempfile.TemporaryDirectory(prefix="varnhold-readme-messages-") as work:
        lines = Runs(work, *programs).all()
    missing = []
    for message, whole_line, section in messages:
        expression = re.compile(pattern(message))
        match = expression.fullmatch if whole_line else expression.search
        if any(match(line) for line in lines):
            continue
        if section in HOST_SECTIONS and \
                expression.search(host_source_text(sources, HOST_SECTIONS[section])):
            continue
        missing.append(f"{message} (in \"{section}\")")
    if not messages:
        print("FAIL: the README marks no message")
        return 1
    if missing:
        print("FAIL: messages the README quotes that no run printed:")
        print("\n".join(f"  {m}" for m in missing))
        return 1
    print(f"the README's {len(messages)} messages are each printed by the programs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
