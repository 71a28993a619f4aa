#!/usr/bin/env python3
"""What a fleet of hosts running ixo-metrics costs one Prometheus server.

First, per kind of host (the default host, and 32 two-port HBAs each port
of which sees 256 of 512 targets, tests/topologies/make_large.py 32 512),
with and without --no-remote-ports: the series and bytes of one
collection's file.

Then, for N emulated hosts of a kind (N from --hosts), each with the file
its collection wrote and its own node_exporter (only the textfile
collector, on a free loopback port), one Prometheus server scrapes them all
every --interval seconds for --scrapes rounds; the bench reads the server's
own metrics: head series (all, and those of ixo_ families) and resident
memory, and reports both per host, with the growth per host between the
smallest and the largest N (what each further host adds). Every server is
started here on 127.0.0.1 and stopped by its process id.

    bench/metrics_fleet_bench.py [--bin build/bin] [--hosts 1,8,32] [--kind default]
"""

import argparse
import contextlib
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_LARGE = os.path.join(HERE, "..", "tests", "topologies", "make_large.py")
sys.path.insert(0, os.path.join(HERE, "..", "tests", "metrics"))
from metrics_test import Server, fetch, free_port, node_exporter  # noqa: E402  (the servers the metrics test starts)


def query(port, expr, deadline):
    page = fetch(f"http://127.0.0.1:{port}/api/v1/query?query=" + urllib.parse.quote(expr), deadline)
    if page is None:
        raise RuntimeError(f"no answer to {expr} from the Prometheus server on port {port}")
    result = json.loads(page)["data"]["result"]
    return float(result[0]["value"][1]) if result else 0.0


def topology_file(work, kind):
    if kind == "default":
        return "default"
    path = os.path.join(work, kind + ".json")
    adapters, targets = (int(n) for n in kind.split("x"))
    # One LUN a target: LUNs make no series, only sysfs entries.
    with open(path, "w", encoding="utf-8") as f:
        subprocess.run([sys.executable, MAKE_LARGE, str(adapters), str(targets), str(targets)], stdout=f, check=True)
    return path


def collect(bindir, work, kind, option_sets):
    """An emulated host of that kind, and for each set of options the
    directory of the file one collection wrote with them."""
    env = dict(os.environ, IXO_SIM_ROOT=os.path.join(work, kind, "root"))
    subprocess.run([os.path.join(bindir, "xelsim"), "create", topology_file(work, kind)], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    dirs = []
    for i, options in enumerate(option_sets):
        textdir = os.path.join(work, kind, f"textfile{i}")
        os.makedirs(textdir)
        subprocess.run([os.path.join(bindir, "ixo-sim-metrics"), "--textfile", textdir, *options], env=env,
                       check=True)
        dirs.append(textdir)
    return dirs


def file_size(textdir):
    path = os.path.join(textdir, "ixo.prom")
    with open(path, encoding="utf-8") as f:
        series = sum(1 for line in f if line and not line.startswith("#"))
    return series, os.path.getsize(path)


def fleet(bindir, work, hosts, textdir, args):
    """N node_exporters serving textdir's file, one Prometheus scraping them:
    its head series, those of ixo_ families, and its resident bytes."""
    with contextlib.ExitStack() as stack:
        ports = [free_port() for _ in range(hosts)]
        prom_port = free_port()
        for port in ports:
            server = node_exporter(port, textdir)
            stack.callback(server.stop)
        data = tempfile.mkdtemp(dir=work)
        config = os.path.join(data, "prometheus.yml")
        with open(config, "w", encoding="utf-8") as f:
            json.dump({"global": {"scrape_interval": f"{args.interval}s"},
                       "scrape_configs": [
                           {"job_name": "node",
                            "static_configs": [{"targets": [f"127.0.0.1:{port}" for port in ports]}]},
                           {"job_name": "prometheus", "static_configs": [{"targets": [f"127.0.0.1:{prom_port}"]}]}]},
                      f)
        server = Server(["prometheus", f"--config.file={config}", f"--storage.tsdb.path={data}/tsdb",
                         f"--web.listen-address=127.0.0.1:{prom_port}"])
        stack.callback(server.stop)
        deadline = time.monotonic() + 120
        while query(prom_port, 'count(up{job="node"} == 1)', deadline) < hosts:
            time.sleep(0.5)
        time.sleep(args.interval * args.scrapes)
        return (query(prom_port, 'prometheus_tsdb_head_series{job="prometheus"}', deadline),
                query(prom_port, 'count({__name__=~"ixo_.*"})', deadline),
                query(prom_port, 'process_resident_memory_bytes{job="prometheus"}', deadline))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--hosts", default="1,8,32", help="fleet sizes, comma-separated")
    parser.add_argument("--kind", default="default", help="the fleet's hosts: default, or ADAPTERSxTARGETS")
    parser.add_argument("--options", default="", help="ixo-metrics options of the fleet's hosts")
    parser.add_argument("--interval", type=int, default=2, help="seconds between scrapes")
    parser.add_argument("--scrapes", type=int, default=15)
    args = parser.parse_args()
    bindir = os.path.abspath(args.bin)
    sizes = [int(n) for n in args.hosts.split(",")]
    option_sets = [[], ["--no-remote-ports"]]
    fleet_options = args.options.split()
    if fleet_options not in option_sets:
        option_sets.append(fleet_options)
    with tempfile.TemporaryDirectory(prefix="ixo-fleet-") as work:
        print(f"{'host':>10} {'options':>18} {'series':>8} {'bytes':>10}", flush=True)
        for kind in dict.fromkeys(["default", "32x512", args.kind]):
            dirs = collect(bindir, work, kind, option_sets)
            for options, textdir in zip(option_sets, dirs):
                series, size = file_size(textdir)
                print(f"{kind:>10} {' '.join(options) or '-':>18} {series:>8} {size:>10}", flush=True)
                if kind == args.kind and options == fleet_options:
                    textdir_of_fleet = textdir
        textdir = textdir_of_fleet
        print(f"\nfleet of {args.kind} hosts {args.options}, {args.scrapes} scrapes every {args.interval} s")
        print(f"{'hosts':>6} {'head series':>12} {'ixo series':>11} {'series/host':>12} {'RSS MiB':>8} "
              f"{'RSS KiB/host':>13}")
        rows = []
        for hosts in sizes:
            head, ixo, rss = fleet(bindir, work, hosts, textdir, args)
            rows.append((hosts, head, rss))
            print(f"{hosts:>6} {head:>12.0f} {ixo:>11.0f} {head / hosts:>12.0f} {rss / 2**20:>8.1f} "
                  f"{rss / hosts / 1024:>13.0f}", flush=True)
        if len(rows) > 1:
            (n0, h0, r0), (n1, h1, r1) = rows[0], rows[-1]
            per_series = (r1 - r0) / (h1 - h0) if h1 != h0 else 0
            print(f"each further host: {(h1 - h0) / (n1 - n0):.0f} series, {(r1 - r0) / (n1 - n0) / 1024:.0f} KiB "
                  f"({per_series:.0f} bytes a series)")
            for fleet_size in (1000, 10000):
                series = h0 + (h1 - h0) / (n1 - n0) * (fleet_size - n0)
                print(f"at {fleet_size:>6} hosts: {series / 1e6:.2f} M head series, about "
                      f"{(r0 + per_series * (series - h0)) / 2**30:.1f} GiB resident")


if __name__ == "__main__":
    main()
