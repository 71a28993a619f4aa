#!/usr/bin/env python3
"""ansible-test sanity on the collection, offline: validate-modules,
ansible-doc, compile, import, pep8, pylint, yamllint, runtime-metadata and
the code-smell checks, with the checkers Debian packages.

    sanity_test.py --source REPO

ansible-test puts each checker in a virtual environment that it fills
with pip from the network. Here each one is made beforehand from the
system's Python with its site packages (where scripts/install-deps put
the checkers), and marked as filled, so that ansible-test uses it as it
is. Everything is written under a temporary directory (HOME included)."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

# A checker environment ansible-test could not fill, as it reports it.
NO_PIP = re.compile(r'^FATAL: Python \S+ at "(.*)/bin/python" does not have pip available', re.M)
# One environment per checker; more rounds than checkers means a loop.
MAX_ROUNDS = 12
# PowerShell is not packaged in Debian.
SKIPPED = ("pslint",)


def interpreter(tool):
    """The Python that runs ansible-test (its #! line)."""
    with open(shutil.which(tool), encoding="utf-8") as f:
        first = f.readline()
    return first[2:].split()[0] if first.startswith("#!") and "python" in first else sys.executable


def make_environment(python, path):
    shutil.rmtree(path, ignore_errors=True)
    subprocess.run([python, "-m", "venv", "--system-site-packages", "--without-pip", path], check=True)
    for name, text in (("meta.install.json", "[]"), ("meta.yaml.json", "true"), ("marker.txt", "")):
        with open(os.path.join(path, name), "w", encoding="ascii") as f:
            f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    if shutil.which("ansible-test") is None:
        print("ansible-test is not installed; scripts/install-deps installs ansible-core", file=sys.stderr)
        return 1
    python = interpreter("ansible-test")
    version = subprocess.run([python, "-c", "import sys; print('%d.%d' % sys.version_info[:2])"],
                             capture_output=True, text=True, check=True).stdout.strip()
    work = tempfile.mkdtemp(prefix="ixo-sanity-")
    try:
        collection = os.path.join(work, "ansible_collections", "tessary", "ixo")
        shutil.copytree(os.path.join(args.source, "ansible"), collection,
                        ignore=shutil.ignore_patterns("__pycache__", "*.pyc"))
        env = dict(os.environ, HOME=os.path.join(work, "home"), TMPDIR=work)
        env.pop("ANSIBLE_CONFIG", None)
        argv = ["ansible-test", "sanity", "--color", "no", "--python-interpreter", python, "--python", version]
        for test in SKIPPED:
            argv += ["--skip-test", test]
        for _ in range(MAX_ROUNDS):
            r = subprocess.run(argv, cwd=collection, env=env, capture_output=True, text=True, timeout=1800)
            missing = NO_PIP.search(r.stdout + r.stderr)
            if not missing:
                break
            make_environment(python, missing.group(1))
        sys.stdout.write(r.stdout)
        sys.stderr.write(r.stderr)
        return r.returncode
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
