#!/usr/bin/env python3
"""The emulated host's sysfs read by tools we did not write, as they read a
real host: node_exporter's fibrechannel collector (started here on a free
loopback port, stopped by its pid) gives the values `ixo-sim port --stats`
gives; lsscsi lists every LUN with the identity `fcpim --lunlist -v` shows
and the target's WWN as its FC transport; lsblk shows the disks' sizes.

    sysfs_tools_test.py --bin DIR
"""

import argparse
import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

ARGS = None
TOPOLOGIES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "topologies")
PRESETS = ["default", "hba", "cna", "quad", "mixed"]
FILES = ["multipath.json", "loop.json", "p2p.json", "large.json", "big_counters.json"]

# The collector's counters and the lines of `port --stats` they stand for.
FC_COUNTERS = {
    "tx_frames": "Tx frames", "rx_frames": "Rx frames", "tx_words": "Tx words", "rx_words": "Rx words",
    "link_failure": "Link Failure (LF) count", "loss_of_sync": "Loss of sync count",
    "loss_of_signal": "Loss of signal count", "invalid_crc": "Rx CRC err frames", "error_frames": "Errored frames",
    "dumped_frames": "Dropped frames", "nos": "Rx NOS", "invalid_tx_words": "Invalid ordered sets",
    "seconds_since_last_reset": "Seconds since stats is reset",
}


class Host:
    """A fresh emulated host: a preset name or a topology file."""

    def __init__(self, topology):
        self.dir = tempfile.TemporaryDirectory(prefix="ixo-sysfs-")
        self.root = os.path.join(self.dir.name, "root")
        self.env = dict(os.environ, IXO_SIM_ROOT=self.root)
        if topology.endswith(".json"):
            topology = os.path.join(TOPOLOGIES, topology)
        self.run("xelsim", "create", topology)

    def close(self):
        self.dir.cleanup()

    def run(self, program, *words, check=True):
        r = subprocess.run([os.path.join(ARGS.bin, program), *words], capture_output=True, text=True,
                           env=self.env, timeout=120)
        if check and r.returncode != 0:
            raise AssertionError(f"{program} {' '.join(words)}: {r.stderr}")
        return r.stdout

    def ixo(self, *words, check=True):
        return self.run("ixo-sim", *words, check=check)

    def storage_ports(self):
        """The WWNs of the FC transport's hosts, as the library writes them."""
        wwns = []
        for name in sorted(os.listdir(os.path.join(self.root, "sys/class/fc_host"))):
            with open(os.path.join(self.root, "sys/class/fc_host", name, "port_name")) as f:
                digits = f.read().strip().removeprefix("0x").rjust(16, "0")
            wwns.append(":".join(digits[i:i + 2] for i in range(0, 16, 2)))
        return wwns


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def scrape(sysfs):
    """What node_exporter's fibrechannel collector serves for the tree."""
    port = free_port()
    log = tempfile.TemporaryFile()
    proc = subprocess.Popen(["prometheus-node-exporter", f"--web.listen-address=127.0.0.1:{port}",
                             "--collector.disable-defaults", "--collector.fibrechannel", f"--path.sysfs={sysfs}"],
                            stdout=subprocess.DEVNULL, stderr=log)
    try:
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/metrics", timeout=5) as page:
                    return page.read().decode()
            except OSError:
                if proc.poll() is not None:
                    break
                time.sleep(0.1)
        log.seek(0)
        raise AssertionError("node_exporter did not answer: " + log.read().decode(errors="replace"))
    finally:
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(timeout=10)
        log.close()


def samples(text, name):
    """{fc_host: value} of one family, and the labels of each sample."""
    out = {}
    for line in text.splitlines():
        m = re.match(r'^' + name + r'\{(.*)\} (\S+)$', line)
        if m:
            labels = dict(re.findall(r'(\w+)="([^"]*)"', m.group(1)))
            out[labels["fc_host"]] = (float(m.group(2)), labels)
    return out


def port_stats(host, port):
    counters = {}
    for line in host.ixo("port", "--stats", port).splitlines():
        name, sep, value = line.strip().rpartition(" : ")
        if sep:
            counters[name] = int(value)
    return counters


class NodeExporterTest(unittest.TestCase):
    def check_host(self, host, unreported=()):
        page = scrape(os.path.join(host.root, "sys"))
        self.assertIn('node_scrape_collector_success{collector="fibrechannel"} 1', page)
        info = samples(page, "node_fibrechannel_info")
        by_wwn = {labels["port_name"].rjust(16, "0"): fc_host for fc_host, (_, labels) in info.items()}
        wwns = host.storage_ports()
        self.assertEqual(len(info), len(wwns))
        for wwn in wwns:
            if wwn in unreported:
                continue
            fc_host = by_wwn[wwn.replace(":", "")]
            stats = port_stats(host, wwn)
            if "Tx frames" not in stats:
                continue  # FCoE: the port's counters are its Ethernet ones
            for family, line in FC_COUNTERS.items():
                got = samples(page, f"node_fibrechannel_{family}_total")[fc_host][0]
                self.assertEqual(got, float(stats[line]), f"{fc_host} {family}")
        return info

    def test_every_host_reads_as_the_driver_answers(self):
        for topology in PRESETS + FILES:
            with self.subTest(topology=topology):
                host = Host(topology)
                try:
                    # The mixed host's second 4G function the library does not report.
                    self.check_host(host, ["10:00:00:7a:3c:04:01:01"] if topology == "mixed" else [])
                finally:
                    host.close()

    def test_values_move_with_the_host(self):
        host = Host("default")
        try:
            host.run("xelsim", "counter", "0000:05:00.0", "rx_crc_err_frames", "5")
            host.run("xelsim", "counter", "0000:05:00.0", "tx_frames", "7")
            info = self.check_host(host)
            labels = info["host2"][1]
            self.assertEqual((labels["port_state"], labels["speed"], labels["port_type"]),
                             ("Online", "16 Gbit", "NPort (fabric via point-to-point)"))
            self.assertEqual(labels["fabric_name"], "100002000000000a")
            host.ixo("port", "--disable", "1/0")
            labels = self.check_host(host)["host2"][1]
            self.assertEqual((labels["port_state"], labels["speed"], labels["port_id"]),
                             ("Offline", "Unknown", "000000"))
        finally:
            host.close()


def lun_number(word):
    """The Linux LUN of the library's "0001-0000-0000-0000"."""
    return sum(int(part, 16) << (16 * i) for i, part in enumerate(word.split("-")))


def lunlist(host, port, *more):
    """{H:C:T:L: (remote port WWN, vendor, product, rev)} of `fcpim --lunlist -v`."""
    rows = {}
    for line in host.ixo("fcpim", "--lunlist", port, *more, "-v", check=False).splitlines():
        m = re.match(r'^ (\d+):(\d+):(\d+):([0-9a-f-]{19})\s+(\S+) (.*)$', line)
        if not m:
            continue
        fields = m.group(6).split()
        identity = tuple(fields[:3]) if len(fields) >= 5 else ()
        rows[f"{m.group(1)}:{m.group(2)}:{m.group(3)}:{lun_number(m.group(4))}"] = (m.group(5), identity)
    return rows


def lsscsi(host, *options):
    r = subprocess.run(["lsscsi", *options, "-y", os.path.join(host.root, "sys")], capture_output=True, text=True,
                       timeout=120)
    if r.returncode != 0:
        raise AssertionError("lsscsi: " + r.stderr)
    return r.stdout.splitlines()


class LsscsiTest(unittest.TestCase):
    def test_lists_every_lun_as_the_library_does(self):
        for topology in ["multipath.json", "large.json", "default"]:
            with self.subTest(topology=topology):
                host = Host(topology)
                try:
                    listed = {}
                    for wwn in host.storage_ports():
                        listed.update(lunlist(host, wwn))
                    devices = {}
                    for line in lsscsi(host):
                        m = re.match(r'^\[([\d:]+)\]\s+(.*)$', line)
                        devices[m.group(1)] = m.group(2)
                    # Every device the host has; the library lists those
                    # REPORT LUNS names, with the same identity.
                    self.assertEqual(len(devices), len([n for n in os.listdir(os.path.join(host.root, "dev"))
                                                        if n.startswith("sg")]))
                    self.assertLessEqual(set(listed), set(devices))
                    for hctl, (rport, identity) in listed.items():
                        if identity:
                            self.assertEqual(devices[hctl].split()[1:4], list(identity), hctl)
                    transports = {re.match(r'^\[([\d:]+)\]', line).group(1): re.search(r' (fc:\S+)', line).group(1)
                                  for line in lsscsi(host, "-t")}
                    for hctl, (rport, _) in listed.items():
                        self.assertTrue(transports[hctl].startswith("fc:0x" + rport.replace(":", "") + ",0x"),
                                        transports[hctl])
                    hosts = "\n".join(lsscsi(host, "-H", "-t"))
                    for wwn in host.storage_ports():
                        self.assertIn("fc:0x" + wwn.replace(":", "").lstrip("0") + ",", hosts)
                finally:
                    host.close()

    def test_a_virtual_port_has_its_own_host(self):
        vport = "21:00:00:7a:3c:05:10:00"
        host = Host("default")
        try:
            host.ixo("vport", "--create", "1/0", vport)
            hosts = [line.split() for line in lsscsi(host, "-H", "-t")]
            number = next(words[0].strip("[]") for words in hosts if words[2].startswith("fc:0x2100007a3c051000,"))
            self.assertEqual(number, "6")
            # Its own LUN devices, those the library lists for it, named
            # after its host and with the identity the library shows.
            listed = lunlist(host, "1/0", "-l", vport)
            self.assertTrue(listed)
            self.assertTrue(all(hctl.startswith("6:0:") for hctl in listed), listed)
            devices = {re.match(r'^\[([\d:]+)\]', line).group(1): line.split()[2:5] for line in lsscsi(host)}
            own = {hctl for hctl in devices if hctl.startswith("6:")}
            self.assertLessEqual(set(listed), own)
            self.assertEqual(len(own), len({h for h in devices if h.startswith("2:")}))
            for hctl, (_, identity) in listed.items():
                if identity:
                    self.assertEqual(devices[hctl], list(identity), hctl)
            info = NodeExporterTest.check_host(self, host, [vport])
            labels = info["host6"][1]
            self.assertEqual((labels["port_type"], labels["port_state"], labels["port_id"]),
                             ("NPIV VPORT", "Online", "0a1001"))
            host.ixo("vport", "--delete", "1/0", vport)
            self.assertFalse([line for line in lsscsi(host) if line.startswith("[6:")])
            self.assertNotIn("[6]", "\n".join(lsscsi(host, "-H")))
        finally:
            host.close()

    def test_lsblk_shows_the_disks_sizes(self):
        host = Host("multipath.json")
        try:
            r = subprocess.run(["lsblk", "--sysroot", host.root, "-b", "-n", "-o", "NAME,SIZE,HCTL,TYPE"],
                               capture_output=True, text=True, timeout=60)
            self.assertEqual(r.returncode, 0, r.stderr)
            sizes = {fields[2]: int(fields[1]) for fields in (line.split() for line in r.stdout.splitlines())}
            # Port 1/0 sees the array's 1 GiB LUN 0, its 4 TiB LUN 1 and
            # the flat-addressed 10 GiB disks.
            self.assertEqual(sizes["2:0:0:0"], 1 << 30)
            self.assertEqual(sizes["2:0:0:1"], 4 << 40)
            self.assertEqual(sizes["2:0:1:16384"], 10 << 30)
            self.assertEqual(len(sizes), len(os.listdir(os.path.join(host.root, "sys/block"))))
        finally:
            host.close()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.bin = os.path.abspath(ARGS.bin)
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
