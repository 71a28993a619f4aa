#!/usr/bin/env python3
"""Runs every read-only command of the command table on the default host
and on a converged-only host, each on every target of its kind, and fails
when one command sends the same request (same code, same PCI function,
same bytes) to a driver twice: on hardware each is a firmware round trip.

Which rows are read-only the program's command table says (ixo
--command-table): those that read, and those that read or set, run in
their reading form; a row that sets something, runs a test or samples on
purpose is left out. Every name given arguments here must be a read-only
row of the table, and every read-only row must succeed at least once, so
a new row can neither escape the check nor pass it by failing at once.
The metrics collection (ixo-sim-metrics) is held to the same rule on
both hosts.

    repeated_requests.py --bin DIR
"""

import argparse
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

from command_table import TARGET, table_rows

HOSTS = ["default", "cna"]

# The arguments of read-only rows that take more than their target, or
# whose target alone would change something; {port}, {adapter} and {fn}
# run the row on every port, adapter or PCI function of the host, {rp}
# names a remote port of that function, {vp} the virtual port made for
# the run. A row not named here is given its target alone.
ARGUMENTS = {
    "adapter --count": [""],
    "adapter --list": [""],
    "bootdup --query": ["{adapter} -o q.xml", "-a -o qa.xml -l qa.log"],
    "bootdup --read": ["{adapter} -f fw.img"],
    "bootdup --swquery": ["{adapter} -o sw.xml -l sw.log"],
    "debug --dsave": ["{fn} dsave.bin"],
    "debug --dtrc": ["{fn} dtrc.txt"],
    "debug --fcoresave": ["{fn} core.bin"],
    "debug --fsave": ["{fn} fsave.bin"],
    "debug --ftrc": ["{fn} ftrc.txt"],
    "debug --itrc": ["itrc.txt"],
    "debug --memread": ["{fn} 1000 10"],
    "debug --regread": ["{fn} 100"],
    "fcdiag --fcecho": ["{fn} {rp}"],
    "fcdiag --fcping": ["{fn} {rp}"],
    "fcdiag --fctraceroute": ["{fn} {rp}"],
    "fcdiag --scsitest": ["{fn} {rp}"],
    "fcpim --lunlist": ["{fn}", "{fn} -v"],
    "fcpim --query": ["{fn} {rp}"],
    "fcpim --stats": ["{fn} {rp}"],
    "flash --dumpasicblk": ["{adapter} asic.bin"],
    "flash --read": ["{adapter} -s asic.bin"],
    "fruvpd --read": ["{adapter} fru.bin"],
    "phy --read": ["{port} phy.bin"],
    "port --faa": ["{port} --query"],
    "port --list": ["", "-verbose"],
    "port --pcifn_ethlist": ["{adapter} 0"],
    "port --pcifn_fclist": ["{adapter} 0"],
    "port --pcifn_list": ["{adapter} 0"],
    "rport --query": ["{fn} {rp}"],
    "rport --stats": ["{fn} {rp}"],
    "vport --query": ["{fn} {vp}"],
    "vport --stats": ["{fn} {vp}"],
}

# Read-only rows whose success is another status: the driver trace of the
# initiator module is not there on this platform (XEL_STATUS_NOT_SUPP).
SUCCESS = {"debug --itrc": 26}

# The virtual port made on the first FC function before the run.
VPORT = "20:00:00:7a:3c:ee:00:01"

def check_lists(rows):
    """The read-only rows (those that read, and those that read or set run
    in their reading form), and the names given arguments here that the
    table does not have or does not call read-only."""
    read_only = [name for name, row in rows.items() if row["effect"] in ("reads", "reads_or_sets")]
    errors = [f"{name}: given arguments here but not in the command table" for name in sorted(set(ARGUMENTS) - set(rows))]
    errors += [f"{name}: given read-only arguments but it changes the host" for name in sorted(set(ARGUMENTS) & set(rows))
               if name not in read_only]
    return read_only, errors


class Host:
    def __init__(self, bindir, root, work):
        self.bindir, self.work = bindir, work
        self.env = dict(os.environ, IXO_SIM_ROOT=root, LC_ALL="C")

    def run(self, program, *words):
        return subprocess.run([os.path.join(self.bindir, program), *words], cwd=self.work, env=self.env,
                              capture_output=True, text=True, timeout=120)

    def targets(self):
        """Adapters, ports and PCI functions (with their kind) as port --list shows them."""
        listing = self.run("ixo-sim", "port", "--list").stdout
        ports, fns, port = [], [], None
        for line in listing.splitlines():
            m = re.match(r"\s*(\d+/\d+)\s+-\s", line)
            if m:
                port = m.group(1)
                ports.append(port)
                continue
            m = re.match(r"\s+(\d+)\s+(fc|fcoe|eth)\s", line)
            if m and port:
                fns.append((f"{port}/{m.group(1)}", m.group(2)))
        adapters = sorted({p.split("/")[0] for p in ports})
        return adapters, ports, fns

    def remote_port(self, fn):
        m = re.search(r"^\s*[0-9a-f]{6}\s+((?:[0-9a-f]{2}:){7}[0-9a-f]{2})", self.run("ixo-sim", "rport", "--list",
                                                                                   fn).stdout, re.M)
        return m.group(1) if m else "50:00:00:00:00:00:00:01"

    def repeats(self, words, program="ixo-sim"):
        """Runs one command; its status and the requests it sent more than once."""
        self.run("xelsim", "log", "--clear")
        status = self.run(program, *words).returncode
        seen = collections.Counter()
        for line in self.run("xelsim", "log", "--digest").stdout.splitlines():
            shown, _, digest = line.partition("\t")
            driver, _, code, _, _, pci = shown.split()[:6]
            seen[(driver, code, pci, digest)] += 1
        return status, [f"{n} x {d} {c} {p} {g}" for (d, c, p, g), n in seen.items() if n > 1]


def expand(template, adapters, ports, fns, host):
    if "{adapter}" in template:
        return [template.replace("{adapter}", a) for a in adapters]
    if "{port}" in template:
        return [template.replace("{port}", p) for p in ports]
    if "{fn}" in template:
        return [template.replace("{fn}", fn).replace("{rp}", host.remote_port(fn) if "{rp}" in template else "")
                .replace("{vp}", VPORT) for fn, _ in fns]
    return [template]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    args = parser.parse_args()
    rows = table_rows(os.path.abspath(args.bin))
    read_only, errors = check_lists(rows)
    succeeded = set()
    for preset in HOSTS:
        with tempfile.TemporaryDirectory() as root, tempfile.TemporaryDirectory() as work:
            host = Host(os.path.abspath(args.bin), root, work)
            if host.run("xelsim", "create", preset).returncode != 0:
                errors.append(f"{preset}: cannot create the host")
                continue
            adapters, ports, fns = host.targets()
            first_fc = next(fn for fn, kind in fns if kind in ("fc", "fcoe"))
            host.run("ixo-sim", "vport", "--create", first_fc, VPORT)
            for name in read_only:
                for template in ARGUMENTS.get(name, [TARGET[rows[name]["target"]]]):
                    for words in expand(template, adapters, ports, fns, host):
                        command = name.split() + words.split()
                        status, repeated = host.repeats(command)
                        if status == SUCCESS.get(name, 0):
                            succeeded.add(name)
                        errors += [f"{preset}: ixo {' '.join(command)}: {r}" for r in repeated]
            # The metrics collection reads every record of every function.
            status, repeated = host.repeats([], "ixo-sim-metrics")
            errors += [f"{preset}: ixo-sim-metrics: {r}" for r in repeated]
            if status != 0:
                errors.append(f"{preset}: ixo-sim-metrics failed with status {status}")
    errors += [f"{name}: failed on every target of every host" for name in read_only if name not in succeeded]
    for error in errors:
        print(error, file=sys.stderr)
    print(f"{len(read_only)} read-only rows of {len(rows)} run on {', '.join(HOSTS)}: "
          f"{'no request repeated' if not errors else f'{len(errors)} problems'}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
