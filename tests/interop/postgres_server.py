"""A PostgreSQL server of the test's own, for loading converted tables: a
cluster made by initdb in a temporary directory, run by an unprivileged user
(nobody when the test runs as root, else the test's own user), listening on
no network address, only on a socket in that directory, and stopped and
removed when the block ends.

    with postgres_server.TemporaryServer() as server:
        subprocess.run(["psql", "-c", "SELECT 1"], env=server.env(), check=True)
"""

import glob
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile

SUPERUSER = "postgres"
DATABASE = "postgres"


def server_program(name):
    """initdb or pg_ctl: on PATH, else in Debian's versioned directory."""
    found = shutil.which(name)
    if found:
        return found
    versions = glob.glob(f"/usr/lib/postgresql/[0-9]*/bin/{name}")
    return max(versions, key=lambda p: int(p.split("/")[4])) if versions else None


def available():
    return all(server_program(p) for p in ("initdb", "pg_ctl")) and bool(shutil.which("psql"))


class TemporaryServer:
    def __init__(self):
        self.root = None
        self.started = False
        self._as_user = []
        self._sigterm = None

    def env(self, base=None):
        """The environment that points psql and its kin at this server."""
        env = dict(os.environ if base is None else base)
        env.update(PGHOST=self.root, PGUSER=SUPERUSER, PGDATABASE=DATABASE, PGPORT="5432")
        for unwanted in ("PGSERVICE", "PGSERVICEFILE", "PGPASSFILE", "PGHOSTADDR"):
            env.pop(unwanted, None)
        return env

    def _run(self, args, log):
        run = subprocess.run(self._as_user + args, cwd=self.root, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             errors="replace", timeout=120)
        if run.returncode != 0:
            server_log = ""
            if os.path.exists(log):
                with open(log, errors="replace") as f:
                    server_log = f.read()[-2000:]
            raise RuntimeError(f"{' '.join(args[:2])} exited {run.returncode}: "
                               f"{run.stdout.strip()[-2000:]}\n{server_log}")

    def __enter__(self):
        # A test stopped by SIGTERM (ctest's timeout, a CI job cancelled)
        # still stops its server on the way out.
        self._sigterm = signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
        self.root = tempfile.mkdtemp(prefix="varnhold-postgres-")
        if os.geteuid() == 0:
            # The server refuses to run as root.
            nobody = pwd.getpwnam("nobody")
            os.chown(self.root, nobody.pw_uid, nobody.pw_gid)
            self._as_user = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                             "--clear-groups", "--"]
        data = os.path.join(self.root, "data")
        log = os.path.join(self.root, "server.log")
        try:
            self._run([server_program("initdb"), "--pgdata", data, "--username", SUPERUSER,
                       "--auth", "trust", "--encoding", "UTF8", "--locale", "C", "--no-sync"],
                      log)
            self.started = True
            self._run([server_program("pg_ctl"), "--pgdata", data, "--log", log, "--wait",
                       "--options", f"-c listen_addresses='' -c unix_socket_directories='{self.root}'"
                                    " -c fsync=off -c port=5432", "start"], log)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        data = os.path.join(self.root, "data")
        if self.started and os.path.exists(os.path.join(data, "postmaster.pid")):
            subprocess.run(self._as_user + [server_program("pg_ctl"), "--pgdata", data,
                                            "--mode", "immediate", "--wait", "stop"],
                           cwd=self.root, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=120)
        shutil.rmtree(self.root, ignore_errors=True)
        signal.signal(signal.SIGTERM, self._sigterm)
        return False
