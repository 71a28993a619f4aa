#!/usr/bin/env python3
"""Runs every row of the command table that names a target on a host of
one adapter and on one of 64, and fails when a row sends more requests to
the drivers on the large host than on the small one plus SLACK: a command
costs what it names, whatever else the host holds.

The hosts are topology files of tests/topologies (64 two-port HBAs; 64
one-port converged adapters); the small host is the large one's first
adapter alone, so that a target names the same adapter on both. Each row
runs on the adapter, its first port and its first PCI function of each
kind, with the arguments the request check gives it (the target alone
otherwise; a row the check runs without a target counts the whole host
and is left out), on both hosts in step, so that what a changing row
leaves is the same on both. A failing row names itself.

    host_size.py --bin DIR [--source DIR]
"""

import argparse
import json
import os
import sys
import tempfile

from command_table import TARGET, table_rows
from repeated_requests import ARGUMENTS, VPORT, Host, expand

TOPOLOGIES = ["many_hba.json", "many_cna.json"]
SLACK = 2


def logged(host):
    """The lines of the host's request log: one per driver request."""
    try:
        with open(os.path.join(host.env["IXO_SIM_ROOT"], ".xelsim", "requests.log"), "rb") as f:
            return f.read().count(b"\n")
    except FileNotFoundError:
        return 0


def requests(host, words):
    """The number of driver requests one command sends."""
    before = logged(host)
    host.run("ixo-sim", *words)
    return logged(host) - before


def make_host(bindir, root, work, topology):
    host = Host(bindir, root, work)
    done = host.run("xelsim", "create", topology)
    return host if done.returncode == 0 else None


def check(bindir, source, name, rows):
    """The problems of one pair of hosts."""
    with open(os.path.join(source, "tests", "topologies", name), encoding="utf-8") as f:
        large = json.load(f)
    small = dict(large, adapters=large["adapters"][:1])
    with tempfile.TemporaryDirectory() as scratch:
        small_file = os.path.join(scratch, "one.json")
        with open(small_file, "w", encoding="utf-8") as f:
            json.dump(small, f)
        hosts = []
        for label, topology in (("small", small_file), ("large", os.path.join(source, "tests", "topologies", name))):
            root, work = os.path.join(scratch, label), os.path.join(scratch, label + ".work")
            os.makedirs(work)
            host = make_host(bindir, root, work, topology)
            if host is None:
                return [f"{name}: cannot create the {label} host"]
            hosts.append(host)
        one, many = hosts
        adapters, ports, fns = one.targets()
        if not adapters:
            return [f"{name}: the small host lists no adapter"]
        # The first port, and the first function of each kind.
        ports = ports[:1]
        fns = [fn for i, fn in enumerate(fns) if fn[1] not in [kind for _, kind in fns[:i]]]
        first_fc = next((fn for fn, kind in fns if kind in ("fc", "fcoe")), None)
        for host in hosts:
            if first_fc:
                host.run("ixo-sim", "vport", "--create", first_fc, VPORT)
        errors = []
        for row, entry in rows.items():
            if entry["target"] == "none":
                continue
            for template in ARGUMENTS.get(row, [TARGET[entry["target"]]]):
                if not template:
                    continue  # a command over the whole host
                for words in expand(template, adapters, ports, fns, one):
                    command = row.split() + words.split()
                    a, b = requests(one, command), requests(many, command)
                    if b > a + SLACK:
                        errors.append(f"{name}: ixo {' '.join(command)}: {a} requests on 1 adapter, {b} on 64")
        return errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--source", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    args = parser.parse_args()
    rows, errors = table_rows(os.path.abspath(args.bin)), []
    for name in TOPOLOGIES:
        errors += check(os.path.abspath(args.bin), os.path.abspath(args.source), name, rows)
    for error in errors:
        print(error, file=sys.stderr)
    targeted = sum(row["target"] != "none" for row in rows.values())
    print(f"{targeted} targeted rows on 1 and 64 adapters ({', '.join(TOPOLOGIES)}): "
          f"{'each within ' + str(SLACK) + ' requests' if not errors else str(len(errors)) + ' problems'}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
