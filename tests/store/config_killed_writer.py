#!/usr/bin/env python3
"""ixo-sim writers killed at the steps of their write-back, by SIGKILL that
strace injects into a system call on the configuration file or its
journal:

- naming a converged port (an FCoE and an Ethernet function) killed at
  any step leaves the two functions' names in the file agreeing, old or
  new;
- a writer killed as it removes its journal leaves its new text and the
  complete journal; another program that keeps the locking protocol puts
  the old text back, and the next command's load keeps that revert and
  drops the journal.

Skipped (status 77) where strace cannot trace.

    config_killed_writer.py --bin DIR
"""

import argparse
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
# The steps of a write-back, and of the load before it.
STEPS = "openat,write,pwrite64,ftruncate,fallocate,fsync,unlink,unlinkat"


def run(ixo, env, *words):
    return subprocess.run([ixo, *words], env=env, capture_output=True, text=True)


def killed_at(strace, env, paths, calls, when, ixo, *words):
    """Runs ixo-sim with SIGKILL injected into the when-th of the calls on
    paths; its exit status (negative: killed)."""
    watch = [arg for path in paths for arg in ("-P", path)]
    # The leak checker of a sanitized build cannot run under ptrace.
    asan = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    return subprocess.run([strace, "-f", "-qq", "-o", os.devnull, *watch, "-e", f"trace={calls}",
                           "-e", f"inject={calls}:signal=KILL:when={when}", ixo, *words],
                          env=dict(env, ASAN_OPTIONS=asan), capture_output=True).returncode


def names(conf):
    with open(conf) as f:
        return {f"{kind}{n}": name for kind, n, name in re.findall(r'^(xel|kwo)(\d+)-port-name = "([^"]*)";$',
                                                                    f.read(), re.M)}


def revert_under_lock(path, text):
    """Lock, read, truncate, rewrite in place, as another program would."""
    fd = os.open(path, os.O_RDWR)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX)
        os.read(fd, 1 << 20)
        os.ftruncate(fd, 0)
        os.pwrite(fd, text, 0)
        os.fsync(fd)
    finally:
        os.close(fd)


def converged_name(ixo, strace, tmp, errors):
    env = dict(os.environ, IXO_SIM_ROOT=os.path.join(tmp, "converged"))
    conf = os.path.join(tmp, "converged", "etc", "xel.conf")
    run(ixo, env, "port", "--name", "2/0", "base")
    keys = sorted(key for key, name in names(conf).items() if name == "base")
    if len(keys) != 2:
        errors.append(f"port 2/0 is not one FCoE and one Ethernet function in the file: {keys}")
        return
    for when in range(1, 100):
        status = killed_at(strace, env, [conf, conf + ".journal"], STEPS, when, ixo, "port", "--name", "2/0",
                           f"n{when}")
        seen = [names(conf).get(key) for key in keys]
        if seen[0] != seen[1]:
            errors.append(f"killed at step {when}: the port's functions are named {seen}")
        if status == 0:
            return
    errors.append("the naming never ended")


def journal_revert(ixo, strace, tmp, errors):
    env = dict(os.environ, IXO_SIM_ROOT=os.path.join(tmp, "revert"))
    conf = os.path.join(tmp, "revert", "etc", "xel.conf")
    journal = conf + ".journal"
    run(ixo, env, "port", "--name", "1/0", "before")
    with open(conf, "rb") as f:
        old = f.read()
    status = killed_at(strace, env, [journal], "unlink,unlinkat", 1, ixo, "port", "--name", "1/0", "killed")
    if status == 0 or not os.path.exists(journal) or names(conf).get("xel0") != "killed":
        errors.append(f"the writer was not killed at the journal's removal: status {status}, "
                      f"journal {os.path.exists(journal)}, names {names(conf)}")
    revert_under_lock(conf, old)
    inode = os.stat(conf).st_ino
    r = run(ixo, env, "port", "--name", "1/1", "other")
    now = names(conf)
    if r.returncode != 0 or now.get("xel0") != "before" or now.get("xel1") != "other":
        errors.append(f"after the revert and a load: status {r.returncode} {r.stderr!r}, names {now}")
    if os.path.exists(journal) or os.stat(conf).st_ino != inode:
        errors.append("the journal stayed, or the file was replaced")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    args = ap.parse_args()
    ixo = os.path.abspath(os.path.join(args.bin, "ixo-sim"))
    strace = shutil.which("strace")
    if strace is None or subprocess.run([strace, "-o", os.devnull, "true"]).returncode != 0:
        print("strace cannot trace here: skipped")
        return SKIP
    errors = []
    with tempfile.TemporaryDirectory() as tmp:
        converged_name(ixo, strace, tmp, errors)
        journal_revert(ixo, strace, tmp, errors)
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
