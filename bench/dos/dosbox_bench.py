#!/usr/bin/python3
"""Times VARNHOLD.COM beside the floor of its work under DOSBox (make bench-dos).

    dosbox_bench.py --dos-build DIR --tools DIR --work DIR --results FILE
                    [--users N] [--cycles N,N...] [--rounds N]

In WORK it makes a template and a user log of N realistic users (32767,
varnhold-sample with seed 1994, from --tools, the Linux build's tools), then,
for each fixed cycles setting (3000, a 386-class PC, and 20000), runs in
turn, round after round, EMPTY.COM (nothing: DOSBox's own start and end),
FLOOR.COM (bench/dos/io_floor.cc: only the file actions and the progress
writes) and VARNHOLD.COM, each in a DOSBox of its own, headless, with the
log's directory as drive C: and the program's output on the emulated
screen, as a sysop runs it.

At fixed cycles DOSBox runs that many emulated cycles a millisecond (one an
instruction, one a repetition of a string instruction, and four for each
byte that a DOS read or write moves, at most what is left of the slice), so
a run's wall time less EMPTY.COM's is its emulated time. For each program it
prints the median of its runs, that net time, the time and the cycles a
record, and the ratio of the net times to the floor's, and writes the same
lines to FILE. A run that fails, or leaves a table of the wrong size, stops
the benchmark.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "dos"))
import dosbox_run  # noqa: E402  (the test harness's DOSBox, its machine and settings)

SEED = 1994
HEADER_LENGTH = 3969
RECORD_LENGTH = 836

# Each program's .COM in the DOS build, its arguments and the table it writes.
PROGRAMS = (
    ("EMPTY.COM", "bench/dos/EMPTY.COM", "", None),
    ("FLOOR.COM", "bench/dos/FLOOR.COM", "USERLOG.BBS FLOOR.DBF", "FLOOR.DBF"),
    ("VARNHOLD.COM", "src/VARNHOLD.COM", "", "USERLOG.DBF"),
)


class BenchError(Exception):
    pass


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description="VARNHOLD.COM beside its floor under DOSBox")
    parser.add_argument("--dos-build", required=True, help="the DOS build (make dos)")
    parser.add_argument("--tools", required=True,
                        help="varnhold-template and varnhold-sample (make release)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--results", required=True)
    parser.add_argument("--users", type=int, default=32767)
    parser.add_argument("--cycles", default="3000,20000",
                        help="fixed cycles settings, comma-separated")
    parser.add_argument("--rounds", type=int, default=1)
    options = parser.parse_args(argv)
    options.cycles = [int(c) for c in options.cycles.split(",")]
    options.dos_build = os.path.abspath(options.dos_build)
    options.tools = os.path.abspath(options.tools)
    return options


def config_with_cycles(cycles):
    setting = "cycles=max\n"
    if setting not in dosbox_run.CONFIG:
        raise BenchError("the harness's DOSBox settings no longer say %r" % setting.strip())
    return dosbox_run.CONFIG.replace(setting, "cycles=fixed %d\n" % cycles)


def run_once(com, arguments, log_dir, cycles):
    """Seconds from DOSBox's start to its exit; the program must end with 0."""
    work = tempfile.mkdtemp(prefix="varnhold-dos-bench-")
    try:
        drive_d, home = dosbox_run.make_drives(work)
        name = os.path.basename(com)
        shutil.copyfile(com, os.path.join(drive_d, name))
        with open(os.path.join(drive_d, "RUN.BAT"), "wb") as f:
            f.write(("@echo off\r\ncls\r\nD:\\%s %s\r\nif errorlevel 1 goto end\r\n"
                     "echo ok > D:\\OK\r\n:end\r\n" % (name, arguments)).encode("ascii"))
        config = os.path.join(work, "dosbox.conf")
        with open(config, "w") as f:
            f.write(config_with_cycles(cycles))
        command = dosbox_run.dosbox_command(config, 'mount c "%s"' % log_dir, drive_d)
        env = dict(dosbox_run.dosbox_environment(home), SDL_VIDEODRIVER="dummy")
        start = time.monotonic()
        subprocess.run(command, env=env, cwd=work, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        seconds = time.monotonic() - start
        if not os.path.exists(os.path.join(drive_d, "OK")):
            raise BenchError("%s %s did not end with exit code 0 at cycles=%d" %
                             (name, arguments, cycles))
        return seconds
    finally:
        shutil.rmtree(work, ignore_errors=True)


def make_log(options, log_dir):
    os.makedirs(log_dir, exist_ok=True)
    for name in os.listdir(log_dir):
        os.remove(os.path.join(log_dir, name))
    subprocess.run([os.path.join(options.tools, "varnhold-template")], cwd=log_dir, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([os.path.join(options.tools, "varnhold-sample"), "--users",
                    str(options.users), "--seed", str(SEED), "--content", "realistic"],
                   cwd=log_dir, check=True, stdout=subprocess.DEVNULL)


def measure(options, log_dir, cycles):
    """The wall seconds of each program's runs at cycles, rounds alternating."""
    seconds = {name: [] for name, _, _, _ in PROGRAMS}
    table_size = HEADER_LENGTH + RECORD_LENGTH * options.users
    for _ in range(options.rounds):
        for name, path, arguments, table in PROGRAMS:
            if table is not None and os.path.exists(os.path.join(log_dir, table)):
                os.remove(os.path.join(log_dir, table))
            seconds[name].append(run_once(os.path.join(options.dos_build, path), arguments,
                                          log_dir, cycles))
            if table is not None:
                size = os.path.getsize(os.path.join(log_dir, table))
                if size != table_size:
                    raise BenchError("%s left %s of %d bytes, not %d" %
                                     (name, table, size, table_size))
    return seconds


def dosbox_version():
    listing = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "dosbox"],
                             capture_output=True, text=True)
    return listing.stdout.strip() or "unknown"


def main():
    options = parse_arguments(sys.argv[1:])
    if not os.path.exists(dosbox_run.DOSBOX):
        sys.stderr.write("dosbox_bench: no DOSBox at %s (scripts/install-deps dos)\n" %
                         dosbox_run.DOSBOX)
        return 1
    log_dir = os.path.join(os.path.abspath(options.work), "log")
    lines = []

    def line(text=""):
        print(text, flush=True)
        lines.append(text)

    try:
        make_log(options, log_dir)
        line("DOS programs under DOSBox (dosbox_bench.py)")
        line("DOSBox %s, core auto, fixed cycles; %d realistic users (varnhold-sample, seed %d);"
             % (dosbox_version(), options.users, SEED))
        line("output on the emulated screen; wall time of DOSBox from start to exit, median of "
             "%d run(s);" % options.rounds)
        line("net: less EMPTY.COM's; cycles a record: net time x cycles a millisecond / users")
        line()
        line("%7s  %-13s %9s %9s %11s %14s %8s" % ("cycles", "program", "median s", "net s",
                                                   "ms/record", "cycles/record", "x floor"))
        for cycles in options.cycles:
            seconds = measure(options, log_dir, cycles)
            empty = statistics.median(seconds["EMPTY.COM"])
            floor = statistics.median(seconds["FLOOR.COM"]) - empty
            for name, _, _, _ in PROGRAMS:
                median = statistics.median(seconds[name])
                if name == "EMPTY.COM":
                    line("%7d  %-13s %9.2f" % (cycles, name, median))
                    continue
                net = median - empty
                per_record = net * 1000 / options.users
                line("%7d  %-13s %9.2f %9.2f %11.3f %14.0f %8.2f" %
                     (cycles, name, median, net, per_record, per_record * cycles, net / floor))
    except (BenchError, OSError, subprocess.CalledProcessError) as e:
        sys.stderr.write("dosbox_bench: %s\n" % e)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(options.results)), exist_ok=True)
    with open(options.results, "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
