"""What the DOS runners (dosbox_run.py, freedos_run.py) share: the FAT
images they copy a directory onto and back with mtools, the standard input
they hand on, the names and arguments that DOS's shell takes, the end of
the emulator's process, and their command line's way out."""

import argparse
import filecmp
import os
import shutil
import stat
import subprocess
import sys

# The hidden file that takes a disk's room (take_room), never copied back.
FILLER = "FILLER.$$$"


class HarnessError(Exception):
    pass


def standard_input_bytes():
    """This script's standard input when it is a file or /dev/null, else nothing."""
    try:
        st = os.fstat(0)
    except OSError:
        return b""
    if stat.S_ISREG(st.st_mode):
        with open(0, "rb", closefd=False) as f:
            return f.read()
    return b""


def dos_name(path):
    name = os.path.basename(path).upper()
    stem, _, extension = name.partition(".")
    if not 1 <= len(stem) <= 8 or len(extension) > 3:
        raise HarnessError("%s is not an 8.3 name" % name)
    return name


def batch_argument(text):
    for c in "<>|\r\n":
        if c in text:
            raise HarnessError("DOS's shell cannot pass %r in an argument" % c)
    # The batch file's own expansion turns %% into %.
    return text.replace("%", "%%")


def make_floppy(image, kb):
    """A formatted floppy image of kb KB; its mtools name."""
    subprocess.run(["mformat", "-i", image, "-C", "-f", str(kb), "::"], check=True,
                   stdout=subprocess.DEVNULL)
    return image


def copy_in(target, source_dir):
    """Every entry of source_dir onto the drive target (an mtools name)."""
    names = sorted(os.listdir(source_dir))
    if names:
        subprocess.run(["mcopy", "-i", target, "-s", "-p", "-m", "-Q"] +
                       [os.path.join(source_dir, n) for n in names] + ["::"], check=True)


def free_bytes(target):
    listing = subprocess.run(["mdir", "-i", target, "-a", "::"], capture_output=True,
                             text=True).stdout
    for line in listing.splitlines():
        if "bytes free" in line:
            return int(line.split("bytes free")[0].replace(" ", ""))
    return 0


def take_room(target, work, free):
    """A hidden FILLER.$$$ that leaves about free bytes on the drive (rounded
    down to whole clusters); work is a directory for the file on its way."""
    info = subprocess.run(["minfo", "-i", target, "::"], check=True, capture_output=True,
                          text=True).stdout
    cluster = 0
    for line in info.splitlines():
        if line.startswith("cluster size:"):
            cluster = int(line.split()[2]) * 512
    take = (free_bytes(target) - free) // cluster * cluster if cluster else 0
    if take > 0:
        filler = os.path.join(work, FILLER)
        with open(filler, "wb") as f:
            f.truncate(take)
        subprocess.run(["mcopy", "-i", target, filler, "::" + FILLER], check=True)
        subprocess.run(["mattrib", "-i", target, "+h", "::" + FILLER], check=True)
        os.remove(filler)


def same_entry(a, b):
    """Whether host entries a and b hold the same: a file's bytes, or a
    directory's names and their contents."""
    if os.path.isdir(a) or os.path.isdir(b):
        if not (os.path.isdir(a) and os.path.isdir(b)):
            return False
        names = sorted(os.listdir(a))
        return names == sorted(os.listdir(b)) and all(
            same_entry(os.path.join(a, n), os.path.join(b, n)) for n in names)
    return os.path.isfile(a) and os.path.isfile(b) and filecmp.cmp(a, b, shallow=False)


def remove_entry(path):
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    else:
        os.remove(path)


def copy_back(target, target_dir, work):
    """The drive's files into target_dir. An entry whose content is still
    what target_dir holds under that name (in any case) is left there as it
    is, a link too; a changed or new one takes its place, under the name
    target_dir gave it; one that DOS removed is removed. A file that DOS
    marks read-only loses its write permission. work is a directory for the
    files on their way."""
    staged = os.path.join(work, "back")
    os.mkdir(staged)
    listing = subprocess.run(["mdir", "-i", target, "-a", "-b", "::"], capture_output=True,
                             text=True).stdout.split("\n")
    for entry in listing:
        name = entry.strip().rstrip("/").split("/")[-1]
        if not name or name.upper() == FILLER:
            continue
        subprocess.run(["mcopy", "-i", target, "-s", "-p", "-m", "-n", "::" + name, staged],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    host = {n.upper(): n for n in os.listdir(target_dir)}
    for name in os.listdir(staged):
        existing = host.pop(name.upper(), None)
        destination = os.path.join(target_dir, existing or name)
        if existing is not None:
            if same_entry(destination, os.path.join(staged, name)):
                continue
            remove_entry(destination)
        shutil.move(os.path.join(staged, name), destination)
    for leftover in host.values():
        remove_entry(os.path.join(target_dir, leftover))
    attributes = subprocess.run(["mattrib", "-i", target, "::*"], capture_output=True,
                                text=True).stdout
    for line in attributes.splitlines():
        flags, _, path = line.partition("::/")
        host_name = {n.upper(): n for n in os.listdir(target_dir)}.get(path.upper())
        if "R" in flags and host_name:
            host_path = os.path.join(target_dir, host_name)
            if os.path.isfile(host_path) and not os.path.islink(host_path):
                os.chmod(host_path, os.stat(host_path).st_mode & ~0o222)


def argument_parser(doc):
    """A parser whose --help (-h) prints doc, the runner's own description
    of its command line and options, and ends."""
    class PrintDoc(argparse.Action):
        def __call__(self, parser, namespace, values, option_string=None):
            sys.stdout.write(doc.lstrip("\n"))
            parser.exit()

    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("-h", "--help", nargs=0, action=PrintDoc)
    return parser


def wrapper_exit_code(runner, program, record):
    """The exit code in RUNWRAP.COM's record (its bytes, or None when it
    wrote none): the program's, 125 when there is no record (the program did
    not end through the wrapper), 127 when DOS could not run it; those two
    said on standard error, behind runner's name."""
    if record is None:
        sys.stderr.write("%s: %s did not end through the wrapper\n" % (runner, program))
        return 125
    words = record.decode("latin-1").split()
    if words and words[0] == "exec":
        sys.stderr.write("%s: DOS could not run %s: error %s\n" % (runner, program, words[1]))
        return 127
    if not words or not words[0].isdigit():
        raise HarnessError("RUNWRAP wrote %r" % record)
    return int(words[0])


def end_process(process):
    """The emulator ended: asked to, then killed after 5 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main(name, parse_arguments, run):
    """A runner's command line: its exit code, or 126 when the harness failed
    (saying why on standard error behind name)."""
    options = parse_arguments(sys.argv[1:])
    try:
        return run(options)
    except (HarnessError, OSError, subprocess.CalledProcessError) as e:
        sys.stderr.write("%s: %s\n" % (name, e))
        return 126
