#!/usr/bin/env python3
"""The generated manual pages against their sources, read independently:
every command row of the command table (as ixo --command-table prints it)
under its class in ixo(8), every preset and topology key of a freshly created
emulated host in ixo-sim(1), and every metric family ixo-sim-metrics
writes on the default and the mixed host in ixo-metrics(8)."""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile


def table_rows(bindir):
    """(class, command) for every row of the program's command table."""
    r = subprocess.run([os.path.join(bindir, "ixo-sim"), "--command-table"], check=True, capture_output=True,
                       text=True)
    return [(cls["name"], row["name"]) for cls in json.loads(r.stdout)["classes"] for row in cls["commands"]]


def page_commands(page):
    """(class, command) for every command tag of ixo(8)."""
    found, cls, tag = set(), None, False
    for line in open(page):
        line = line.rstrip("\n")
        if line.startswith(".SS "):
            cls = line[4:]
        elif line in (".TP", ".TQ"):
            tag = True
            continue
        elif tag and cls:
            m = re.match(r"\\fB((?:\\-)+[^\\ ]*(?:\\-[^\\ ]*)*)\\fR", line)
            if m:
                found.add((cls, m.group(1).replace("\\-", "-")))
        tag = False
    return found


# The statistics families, documented by the table they come from.
STATS_PREFIXES = ["ixo_port_fc_", "ixo_port_eth_", "ixo_fcoe_"]


def metric_families_missing(page, bindir):
    text = open(page).read()
    documented = set(re.findall(r"^\.(?:B|TP|TQ) (ixo_\w+)$", text, re.M))
    patterns = set(re.findall(r"^\.BI (ixo_\w+) counter _total$", text, re.M))
    if patterns != set(STATS_PREFIXES):
        return [f"ixo-metrics.8 documents the statistics families as {sorted(patterns)}"]
    missing = set()
    # Each host with its first FC function, whose port attributes fail.
    for preset, faulted in [("default", "0000:05:00.0"), ("mixed", "0000:04:00.0")]:
        with tempfile.TemporaryDirectory() as root:
            env = dict(os.environ, IXO_SIM_ROOT=root)
            subprocess.run([os.path.join(bindir, "xelsim"), "create", preset], env=env, check=True,
                           capture_output=True)
            subprocess.run([os.path.join(bindir, "xelsim"), "fault", "add", "--fn", faulted, "--cmd",
                            "0xC1804333", "--status", "2"], env=env, check=True, capture_output=True)
            out = subprocess.run([os.path.join(bindir, "ixo-sim-metrics")], env=env, check=True,
                                 capture_output=True, text=True).stdout
        for family in re.findall(r"^# TYPE (\S+) ", out, re.M):
            statistics = family.endswith("_total") and any(family.startswith(p) for p in STATS_PREFIXES)
            if not statistics and family not in documented:
                missing.add(family)
    return [f"ixo-metrics.8 lacks the family {family}" for family in sorted(missing)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--man", required=True)
    parser.add_argument("--bin", required=True)
    args = parser.parse_args()
    failures = []

    rows = table_rows(args.bin)
    documented = page_commands(os.path.join(args.man, "ixo.8"))
    failures += [f"ixo.8 lacks {cls} {cmd}" for cls, cmd in rows if (cls, cmd) not in documented]

    sim_page = open(os.path.join(args.man, "ixo-sim.1")).read().replace("\\-", "-")
    tags = set(re.findall(r"^\.TP\n(.*)$", sim_page, re.M))
    with tempfile.TemporaryDirectory() as root:
        env = dict(os.environ, IXO_SIM_ROOT=root)
        xelsim = os.path.join(args.bin, "xelsim")
        presets = subprocess.run([xelsim, "presets"], env=env, check=True, capture_output=True, text=True)
        for line in presets.stdout.splitlines():
            if f"\\fB{line.split()[0]}\\fR" not in tags:
                failures.append(f"ixo-sim.1 lacks the preset {line.split()[0]}")
        subprocess.run([xelsim, "create", "default"], env=env, check=True, capture_output=True)
        topology = json.load(open(os.path.join(root, ".xelsim/host.json")))["topology"]
        keys = set(topology) | set(topology["adapters"][0]) | set(topology["adapters"][0]["functions"][0])
        for key in sorted(keys - {"adapters", "functions"}):
            if not any(re.search(rf"\\fB{re.escape(key)}\\fR", tag) for tag in tags):
                failures.append(f"ixo-sim.1 lacks the topology key {key}")

    failures += metric_families_missing(os.path.join(args.man, "ixo-metrics.8"), args.bin)

    for failure in failures:
        print("FAIL: " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
