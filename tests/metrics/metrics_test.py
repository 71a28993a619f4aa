#!/usr/bin/env python3
"""ixo-sim-metrics against the emulated host: promtool accepts what it writes
on a storage, a NIC and a faulted host; the values are the host's (a counter
xelsim moved, a counter past 2^53 exact, a pulled cable, an offline target,
the paths to each target); series keep their labels when an adapter before
them goes; a failed discovery, a hung request and a virtual port that is not
logged in are told apart; --textfile replaces DIR/ixo.prom and nothing else,
also when killed; a real node_exporter, started here with only its textfile
collector, serves the file, and a real Prometheus server scraping it answers
a query for an ixo_ series and loads the shipped rules as documented; FC
port series join node_exporter's own fibrechannel series on fc_host.

    metrics_test.py --bin DIR
"""

import argparse
import json
import os
import re
import shlex
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request

ARGS = None
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOPOLOGIES = os.path.join(SOURCE, "tests", "topologies")
TWO_FABRICS = os.path.join(TOPOLOGIES, "two_fabrics.json")

# A host whose adapter is a NIC only.
NIC_HOST = os.path.join(TOPOLOGIES, "nic_only.json")

# 2^53 + 1 frames already sent: a double cannot hold the counters this gives.
BIG_BASE = 2**53 + 1
BIG_HOST = os.path.join(TOPOLOGIES, "big_counters.json")

SAMPLE = re.compile(r'^([a-zA-Z_:][a-zA-Z0-9_:]*)(?:\{(.*)\})? (\S+)$')
LABEL = re.compile(r'([a-zA-Z_][a-zA-Z0-9_]*)="((?:[^"\\]|\\.)*)",?')


def samples(text):
    """Every sample: (name, {labels}) and its value as written."""
    out = []
    for line in text.splitlines():
        if line.startswith("#") or not line:
            continue
        m = SAMPLE.match(line)
        if not m:
            raise AssertionError("not a sample line: " + line)
        labels = dict(LABEL.findall(m.group(2) or ""))
        out.append((m.group(1), labels, m.group(3)))
    return out


def count(text, name, **labels):
    """How many samples of name have labels that include these."""
    return sum(1 for n, ls, _ in samples(text) if n == name and all(ls.get(k) == w for k, w in labels.items()))


def value(text, name, **labels):
    """The value of the one sample of name whose labels include these."""
    found = [v for n, ls, v in samples(text) if n == name and all(ls.get(k) == w for k, w in labels.items())]
    if len(found) != 1:
        raise AssertionError(f"{name} {labels}: {len(found)} samples")
    return found[0]


class Host:
    """A fresh emulated host: a preset name or a topology file."""

    def __init__(self, topology="default"):
        self.dir = tempfile.TemporaryDirectory(prefix="ixo-metrics-")
        self.root = os.path.join(self.dir.name, "root")
        self.env = dict(os.environ, IXO_SIM_ROOT=self.root)
        self.xelsim("create", topology)

    def close(self):
        self.dir.cleanup()

    def metrics(self, *words, **kwargs):
        kwargs.setdefault("capture_output", True)
        return subprocess.run([os.path.join(ARGS.bin, "ixo-sim-metrics"), *words], text=True, env=self.env,
                              timeout=60, **kwargs)

    def xelsim(self, *words):
        return self.run("xelsim", *words)

    def ixo(self, *words):
        return self.run("ixo-sim", *words)

    def run(self, program, *words):
        r = subprocess.run([os.path.join(ARGS.bin, program), *words], capture_output=True, text=True,
                           env=self.env, timeout=60)
        if r.returncode != 0:
            raise RuntimeError("%s %s: %s" % (program, " ".join(words), r.stderr))
        return r.stdout


def promtool_problems(text):
    r = subprocess.run(["promtool", "check", "metrics"], input=text, capture_output=True, text=True, timeout=60)
    return r.returncode, r.stdout + r.stderr


class MetricsTest(unittest.TestCase):
    def setUp(self):
        self.hosts = []

    def tearDown(self):
        for host in self.hosts:
            host.close()

    def host(self, topology="default"):
        host = Host(topology)
        self.hosts.append(host)
        return host

    def collect(self, host):
        return self.collect_with(host)

    def collect_with(self, host, *words):
        r = host.metrics(*words)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, "")
        return r.stdout

    def test_promtool_accepts_every_host(self):
        faulted = self.host()
        # Port statistics of 1/1 fail with EIO; the FCoE function's port
        # attributes answer status 2.
        faulted.xelsim("fault", "add", "--fn", "0000:05:00.1", "--cmd", "0xC0184334", "--errno", "EIO")
        faulted.xelsim("fault", "add", "--fn", "0000:06:00.0", "--cmd", "0xC1804333", "--status", "2")
        # Discovery cannot read the HBA's second function: it stays in the
        # file by its PCI address, and the other functions are all there.
        undiscovered = self.host()
        undiscovered.xelsim("fault", "add", "--fn", "0000:05:00.1", "--cmd", "0xC2104307", "--status", "2")
        cases = [("default", self.host(), "1", "0"), ("nic", self.host(NIC_HOST), "1", "0"),
                 ("mixed", self.host("mixed"), "1", "0"), ("faulted", faulted, "0", "2"),
                 ("undiscovered", undiscovered, "0", "1"), ("empty", self.host("empty"), "1", "0")]
        for name, host, success, failed in cases:
            with self.subTest(host=name):
                text = self.collect(host)
                status, problems = promtool_problems(text)
                self.assertEqual((status, problems), (0, ""))
                self.assertEqual(value(text, "ixo_scrape_success"), success)
                self.assertEqual(value(text, "ixo_scrape_failed_requests"), failed)
        text = self.collect(faulted)
        self.assertEqual(value(text, "ixo_request_failed", pci="0000:05:00.1", request="port_stats"), "1")
        self.assertEqual(value(text, "ixo_request_failed", pci="0000:06:00.0", pcifn="0", request="port_attr",
                               status="2"), "1")
        # What did answer is still there.
        self.assertEqual(value(text, "ixo_port_fc_rx_frames_total", pci="0000:05:00.0"), "2048")
        text = self.collect(undiscovered)
        self.assertEqual(value(text, "ixo_request_failed", pci="0000:05:00.1", driver="xel", request="ioc_info",
                               status="2"), "1")
        self.assertEqual(value(text, "ixo_function_unread", pci="0000:05:00.1", driver="xel"), "1")
        self.assertEqual(value(text, "ixo_port_up", pci="0000:05:00.0"), "1")
        self.assertEqual(value(text, "ixo_port_up", pci="0000:06:00.2"), "1")

    def test_families_are_whole_and_documented(self):
        text = self.collect(self.host())
        names = [n for n, _, _ in samples(text)]
        families = re.findall(r"^# TYPE (\S+) (\S+)$", text, re.M)
        helps = re.findall(r"^# HELP (\S+) ", text, re.M)
        self.assertEqual([n for n, _ in families], helps)
        self.assertEqual(len(set(helps)), len(helps), "a family's HELP comes once")
        # Each family's samples follow its TYPE line, none elsewhere.
        order = [n for n, _ in families]
        runs = [n for i, n in enumerate(names) if i == 0 or names[i - 1] != n]
        self.assertEqual(runs, [n for n in order if n in names])
        for name, kind in families:
            self.assertTrue(name.startswith("ixo_"), name)
            self.assertEqual(kind == "counter", name.endswith("_total"), name)
            # Octets are bytes, a count is the counter itself, and frames
            # are counted as frames whatever their size.
            self.assertNotRegex(name, r"octets|_count_total$|frames_.*bytes_total$")
        sizes = [ls["size"] for n, ls, _ in samples(text) if n == "ixo_port_eth_frames_total" and ls["port"] == "0"
                 and ls["adapter"] == "2"]
        self.assertEqual(sizes, ["64", "65_127", "128_255", "256_511", "512_1023", "1024_1518", "1519_1522"])

    def test_values_follow_the_host(self):
        host = self.host()
        before = self.collect(host)
        host.xelsim("counter", "0000:05:00.0", "rx_crc_err_frames", "7")
        host.xelsim("counter", "0000:05:00.0", "link_failure_lf_count", "2")
        host.xelsim("sfp", "0000:05:00.1", "--unplug")
        host.xelsim("sfp", "0000:06:00.0", "--overheat")
        host.ixo("port", "--disable", "2/1")
        after = self.collect(host)
        p10 = {"adapter": "1", "port": "0", "pci": "0000:05:00.0"}
        p11 = {"adapter": "1", "port": "1", "pci": "0000:05:00.1"}
        p21 = {"adapter": "2", "port": "1", "pcifn": "1", "pci": "0000:06:00.1"}
        cases = [
            ("ixo_port_fc_rx_crc_err_frames_total", p10, "0", "7"),
            ("ixo_port_fc_link_failure_lf_total", p10, "0", "2"),
            ("ixo_port_up", dict(p11, pcifn="1"), "1", "0"),
            ("ixo_port_state", dict(p11, pcifn="1"), "5", "4"),
            ("ixo_port_state_info", dict(p11, pcifn="1", state="Linkdown"), None, "1"),
            ("ixo_port_enabled", dict(p11, pcifn="1"), "1", "1"),
            ("ixo_port_speed_bytes", dict(p11, pcifn="1"), "1.6e+09", "0"),
            ("ixo_sfp_rx_power_watts", p11, "0.000487", "0"),
            ("ixo_sfp_alarm", dict(p11, flag="rx_power_low"), "0", "1"),
            ("ixo_sfp_temperature_celsius", {"adapter": "2", "port": "0"}, "36.5", "72"),
            ("ixo_sfp_warning", {"adapter": "2", "port": "0", "flag": "temperature_high"}, "0", "1"),
            ("ixo_port_enabled", p21, "1", "0"),
            ("ixo_port_state_info", dict(p21, state="Disabled"), None, "1"),
            # The logical port of an unplugged port is not logged in, and
            # its remote ports are not asked for.
            ("ixo_lport_up", dict(p11, lpwwn="10:00:00:7a:3c:05:10:01"), "1", "0"),
            ("ixo_lport_remote_ports", dict(p11, state="online", role="target"), "2", None),
        ]
        for name, labels, was, now in cases:
            with self.subTest(metric=name, labels=labels):
                self.assertEqual(value(before, name, **labels) if was else count(before, name, **labels), was or 0)
                self.assertEqual(value(after, name, **labels) if now else count(after, name, **labels), now or 0)
        self.assertEqual(value(after, "ixo_scrape_success"), "1")
        self.assertEqual(value(after, "ixo_sfp_rx_power_threshold_watts", threshold="low_warning", **p11), "3.1e-05")
        self.assertEqual(value(after, "ixo_adapter_info", adapter="1", serial="TSF16050001", pci="0000:05:00.0",
                               model="Tessary XF1602 16Gbps FC HBA", adapter_type="HBA"), "1")
        self.assertEqual(value(after, "ixo_adapter_temperature_celsius", serial="TSF16050001", sensor="board"), "35.5")

    def test_identity_is_the_kernels(self):
        """fc_host names the FC host whose port_name the kernel publishes as
        the function's WWN; the PCI address is the driver's function."""
        host = self.host()
        infos = [ls for n, ls, _ in samples(self.collect(host)) if n == "ixo_port_info"]
        self.assertEqual(len(infos), 6)
        for labels in infos:
            with self.subTest(pci=labels["pci"]):
                driver = "xel" if labels["type"] != "eth" else "kwo"
                self.assertTrue(os.path.isdir(os.path.join(host.root, "sys/bus/pci/drivers", driver, labels["pci"])))
                if driver == "xel":
                    with open(os.path.join(host.root, "sys/class/fc_host", labels["fc_host"], "port_name")) as f:
                        self.assertEqual(int(f.read(), 16), int(labels["pwwn"].replace(":", ""), 16))
                else:
                    self.assertNotIn("fc_host", labels)

    def test_labels_mean_one_thing(self):
        """Adapter families carry the serial number, remote port families
        the remote WWN; a series with a port WWN has its FC host and PCI
        address; type is a port's kind wherever it appears."""
        for topology in ("default", "mixed", TWO_FABRICS):
            for name, labels, _ in samples(self.collect(self.host(topology))):
                with self.subTest(host=topology, metric=name, labels=labels):
                    if name.startswith("ixo_adapter_"):
                        self.assertIn("serial", labels)
                    if name.startswith("ixo_rport_"):
                        self.assertIn("remote_pwwn", labels)
                    if "pwwn" in labels:
                        self.assertTrue({"fc_host", "pci"} <= set(labels))
                    if "type" in labels:
                        self.assertEqual(name, "ixo_port_info")
                        self.assertIn(labels["type"], ("fc", "fcoe", "eth"))

    def test_an_adapter_removed_leaves_the_others_series(self):
        """The second adapter of two becomes adapter 1 when the first goes:
        every one of its series keeps its labels but the positions, and its
        values."""
        with open(TWO_FABRICS, encoding="utf-8") as f:
            doc = json.load(f)
        second = {fn["pci"] for fn in doc["adapters"][1]["functions"]}
        del doc["adapters"][0]
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(doc, f)
        self.addCleanup(os.unlink, f.name)

        def series(text):
            out = {}
            for name, labels, v in samples(text):
                if labels.get("pci") in second:
                    key = tuple(sorted((k, w) for k, w in labels.items() if k not in ("adapter", "port")))
                    out[(name, key)] = (v, labels["adapter"])
            return out

        before, after = series(self.collect(self.host(TWO_FABRICS))), series(self.collect(self.host(f.name)))
        self.assertGreater(len(before), 100)
        self.assertEqual(set(before), set(after))
        for key, (v, adapter) in before.items():
            if key[0] != "ixo_scrape_duration_seconds":
                self.assertEqual((after[key][0], adapter, after[key][1]), (v, "2", "1"), key)

    def test_a_target_leaving_the_fabric(self):
        host = self.host(os.path.join(TOPOLOGIES, "multipath.json"))
        target = {"adapter": "1", "port": "0", "remote_pwwn": "50:00:7a:3c:10:00:00:01"}
        online = {"adapter": "1", "port": "0", "state": "online", "role": "target"}
        before = self.collect(host)
        self.assertEqual(value(before, "ixo_rport_up", **target), "1")
        self.assertEqual(value(before, "ixo_rport_speed_bytes", **target), "1.6e+09")
        self.assertEqual(value(before, "ixo_lport_remote_ports", **online), "2")
        host.xelsim("target", target["remote_pwwn"], "plogi")
        self.assertEqual(value(self.collect(host), "ixo_rport_up", **target), "0")
        host.xelsim("target", target["remote_pwwn"], "offline")
        after = self.collect(host)
        self.assertNotIn(target["remote_pwwn"], after)
        self.assertEqual(value(after, "ixo_lport_remote_ports", **online), "1")

    def test_paths_to_each_target(self):
        """The array of two_fabrics.json has a port in each fabric, seen by
        both adapters: four paths; its other target is in one fabric. A
        pulled cable and an array port leaving take paths away."""
        array, single = "58:00:7a:3c:20:00:00:00", "58:00:7a:3c:30:00:00:01"
        host = self.host(TWO_FABRICS)
        steps = [
            ([], {array: ("4", "2", "2"), single: ("2", "2", "1")}),
            (["sfp", "0000:05:00.1", "--unplug"], {array: ("3", "2", "2"), single: ("2", "2", "1")}),
            (["target", "50:00:7a:3c:20:00:00:02", "offline"], {array: ("2", "2", "1"), single: ("2", "2", "1")}),
            (["sfp", "0000:05:00.0", "--unplug"], {array: ("1", "1", "1"), single: ("1", "1", "1")}),
        ]
        for action, expected in steps:
            if action:
                host.xelsim(*action)
            text = self.collect(host)
            for nwwn, counts in expected.items():
                with self.subTest(action=action, target=nwwn):
                    got = tuple(value(text, f"ixo_target_{kind}", remote_nwwn=nwwn)
                                for kind in ("paths", "adapters", "fabrics"))
                    self.assertEqual(got, counts)
        # One adapter's two ports in one fabric: two paths, one adapter and
        # one fabric; the target that never logs in has none; an initiator
        # is no storage target.
        text = self.collect(self.host(os.path.join(TOPOLOGIES, "multipath.json")))
        self.assertEqual(sorted((ls["remote_nwwn"], v) for n, ls, v in samples(text) if n == "ixo_target_paths"),
                         [("58:00:7a:3c:10:00:00:01", "2"), ("58:00:7a:3c:10:00:00:02", "2"),
                          ("58:00:7a:3c:10:00:00:03", "0")])
        self.assertEqual(value(text, "ixo_target_adapters", remote_nwwn="58:00:7a:3c:10:00:00:01"), "1")
        self.assertEqual(value(text, "ixo_target_fabrics", remote_nwwn="58:00:7a:3c:10:00:00:01"), "1")

    def test_a_virtual_port_not_logged_in_is_a_state(self):
        vport = "21:00:00:7a:3c:05:10:00"
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0,
                                                    "pbc_vports": [vport]}]}]}, f)
        self.addCleanup(os.unlink, f.name)
        host = self.host(f.name)
        rports = "0xC020B105"  # the remote ports of a logical port
        for state, name, up, asked in [("online", "online", "1", 2), ("fdisc", "fdisc", "0", 1),
                                       ("error", "Error", "0", 1), ("online", "online", "1", 2)]:
            with self.subTest(state=state):
                host.xelsim("vport", vport, state)
                host.xelsim("log", "--clear")
                text = self.collect(host)
                self.assertEqual(value(text, "ixo_scrape_success"), "1")
                self.assertEqual(value(text, "ixo_lport_up", lpwwn=vport), up)
                self.assertEqual(value(text, "ixo_vport_state_info", lpwwn=vport, state=name), "1")
                self.assertEqual(count(text, "ixo_lport_remote_ports", lpwwn=vport), 2 if up == "1" else 0)
                self.assertEqual(host.xelsim("log").count(rports), asked)

    def test_remote_ports_left_out(self):
        host = self.host(TWO_FABRICS)
        full, lean = self.collect(host), self.collect_with(host, "--no-remote-ports")
        self.assertIn("ixo_rport_up{", full)
        dropped = {n for n, _, _ in samples(full)} - {n for n, _, _ in samples(lean)}
        self.assertEqual(dropped, {"ixo_rport_up", "ixo_rport_speed_bytes"})
        self.assertEqual((value(full, "ixo_scrape_remote_ports"), value(lean, "ixo_scrape_remote_ports")), ("1", "0"))
        self.assertEqual(value(lean, "ixo_target_paths", remote_nwwn="58:00:7a:3c:20:00:00:00"), "4")

    def test_counters_past_double_precision_are_exact(self):
        text = self.collect(self.host(BIG_HOST))
        self.assertEqual(value(text, "ixo_port_fc_rx_frames_total", adapter="1", port="0"), str(BIG_BASE + 2048))
        self.assertEqual(value(text, "ixo_port_fc_tx_words_total", adapter="1", port="0"), str(BIG_BASE + 65536))


class TextfileTest(unittest.TestCase):
    def setUp(self):
        self.host = Host()
        self.dir = tempfile.TemporaryDirectory(prefix="ixo-textfile-")

    def tearDown(self):
        self.host.close()
        self.dir.cleanup()

    def test_replaces_only_its_own_file(self):
        other = os.path.join(self.dir.name, "other.prom")
        with open(other, "w", encoding="utf-8") as f:
            f.write("other_metric 1\n")
        for _ in range(2):
            r = self.host.metrics("--textfile", self.dir.name)
            self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["ixo.prom", "other.prom"])
        with open(other, encoding="utf-8") as f:
            self.assertEqual(f.read(), "other_metric 1\n")
        path = os.path.join(self.dir.name, "ixo.prom")
        self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o644)
        with open(path, encoding="utf-8") as f:
            self.assertIn("ixo_scrape_success 1\n", f.read())

    def test_refuses_what_it_cannot_write(self):
        blocked = os.path.join(self.dir.name, "blocked")
        os.makedirs(os.path.join(blocked, "ixo.prom"))
        plain = os.path.join(self.dir.name, "plain")
        open(plain, "w", encoding="utf-8").close()
        cases = [(os.path.join(self.dir.name, "missing"), "No such file or directory"),
                 (plain, "not a directory"), (blocked, "ixo.prom: Is a directory")]
        for target, reason in cases:
            with self.subTest(target=target):
                r = self.host.metrics("--textfile", target)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stdout, "")
                self.assertRegex(r.stderr, r"^ixo-sim-metrics: cannot write the metrics: .*" + re.escape(reason) + "\n$")
        # No temporary file is left behind next to the directory in the way.
        self.assertEqual(os.listdir(blocked), ["ixo.prom"])

    def test_a_killed_run_leaves_no_temporary(self):
        """Killed as it names the finished file, a run leaves nothing; a
        staging name a run killed later left (here a link pointing away) is
        replaced, never followed."""
        if shutil.which("strace") is None:
            self.fail("strace is needed (scripts/install-deps installs it)")
        elsewhere = os.path.join(self.dir.name, "elsewhere")
        with open(elsewhere, "w", encoding="utf-8") as f:
            f.write("keep\n")
        target = os.path.join(self.dir.name, "prom")
        os.mkdir(target)
        argv = ["strace", "-f", "-o", "/dev/null", "-e", "inject=linkat:signal=KILL",
                os.path.join(ARGS.bin, "ixo-sim-metrics"), "--textfile", target]
        r = subprocess.run(argv, capture_output=True, text=True, env=self.host.env, timeout=60)
        self.assertNotEqual(r.returncode, 0, r.stderr)
        self.assertEqual(os.listdir(target), [])
        os.symlink(elsewhere, os.path.join(target, ".ixo.prom.new"))
        r = self.host.metrics("--textfile", target)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertEqual(os.listdir(target), ["ixo.prom"])
        with open(elsewhere, encoding="utf-8") as f:
            self.assertEqual(f.read(), "keep\n")

    def test_a_hung_request_ends_at_the_timeout(self):
        """Port statistics of 1/1 never answer: the file is written at the
        time-out with what was collected and the request that hung."""
        self.host.xelsim("fault", "add", "--fn", "0000:05:00.1", "--cmd", "0xC0184334", "--hang", "never")
        r = self.host.metrics("--timeout", "0.5", "--textfile", self.dir.name)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
        with open(os.path.join(self.dir.name, "ixo.prom"), encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(promtool_problems(text), (0, ""))
        self.assertEqual(value(text, "ixo_scrape_success"), "0")
        self.assertEqual(value(text, "ixo_request_failed", pci="0000:05:00.1", request="port_stats", status="timeout"),
                         "1")
        self.assertGreaterEqual(float(value(text, "ixo_scrape_duration_seconds")), 0.5)
        self.assertEqual(value(text, "ixo_port_fc_rx_frames_total", pci="0000:05:00.0"), "2048")

    def test_write_errors_are_reported(self):
        def closed_pipe():
            read, write = os.pipe()
            os.close(read)
            return write

        cases = [("full", lambda: os.open("/dev/full", os.O_WRONLY), "No space left on device"),
                 ("closed pipe", closed_pipe, "Broken pipe"),
                 ("closed", None, "Bad file descriptor")]
        for name, open_stdout, reason in cases:
            with self.subTest(stdout=name):
                fd = open_stdout() if open_stdout else None
                try:
                    r = subprocess.run([os.path.join(ARGS.bin, "ixo-sim-metrics")], env=self.host.env,
                                       stdout=fd, stderr=subprocess.PIPE, text=True, timeout=60,
                                       **({} if fd is not None else {"preexec_fn": lambda: os.close(1)}))
                finally:
                    if fd is not None:
                        os.close(fd)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stderr, f"ixo-sim-metrics: cannot write to standard output: {reason}\n")
        # Nothing went into a file that took standard output's place.
        self.assertIn("Drivers loaded", self.host.xelsim("show"))

    def test_command_line(self):
        for words in (["--textfile"], ["--textfile", ""], ["--bogus"], ["--textfile", self.dir.name, "x"],
                      ["--timeout"], ["--timeout", "0"], ["--timeout", "-1"], ["--timeout", "nan"],
                      ["--timeout", "1e9"], ["--timeout", "5s"], ["--textfile", "a", "--textfile", "b"],
                      ["--help", "--textfile", self.dir.name]):
            with self.subTest(words=words):
                r = self.host.metrics(*words)
                self.assertEqual((r.returncode, r.stdout), (2, ""))
                self.assertTrue(r.stderr.startswith("Usage: ixo-sim-metrics [--textfile DIR] [--timeout SECONDS] "
                                                    "[--no-remote-ports]\n"), r.stderr)
        r = self.host.metrics("--help")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertTrue(r.stdout.startswith("Usage: ixo-sim-metrics"))
        r = self.host.metrics("--no-remote-ports", "--timeout", "20.5", "--textfile", self.dir.name)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))

    def test_the_service_runs_what_its_unit_says(self):
        """The unit's command line, with each value its environment file
        documents, is one the program takes."""
        with open(os.path.join(SOURCE, "debian", "ixo.ixo-metrics.service"), encoding="utf-8") as f:
            unit = f.read()
        with open(os.path.join(SOURCE, "debian", "ixo.ixo-metrics.default"), encoding="utf-8") as f:
            default = f.read()
        words = shlex.split(re.search(r"^ExecStart=(.*)$", unit, re.M).group(1))
        self.assertEqual(words[:3], ["/usr/sbin/ixo-metrics", "--textfile", "/var/lib/prometheus/node-exporter"])
        self.assertEqual(words[3:], ["$IXO_METRICS_OPTIONS"])
        self.assertIn('IXO_METRICS_OPTIONS=""', default)
        options = set(re.findall(r"^# (--[a-z-]+)", default, re.M))
        self.assertEqual(options, {"--no-remote-ports", "--timeout"})
        # The program's own limit comes before the unit's.
        self.assertEqual(re.search(r"^TimeoutStartSec=(\d+)s$", unit, re.M).group(1), "55")
        for extra in ([], ["--no-remote-ports"], ["--timeout", "50"]):
            with self.subTest(options=extra):
                r = self.host.metrics("--textfile", self.dir.name, *extra)
                self.assertEqual((r.returncode, r.stderr), (0, ""))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def fetch(url, deadline):
    """The page once the server answers; None when the deadline passes."""
    while time.monotonic() < deadline:
        try:
            with urllib.request.urlopen(url, timeout=2) as page:
                return page.read().decode()
        except OSError:
            time.sleep(0.1)
    return None


class Server:
    """A program started here, stopped by its process id."""

    def __init__(self, argv):
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=self.log)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(timeout=10)
        self.log.seek(0)
        text = self.log.read().decode(errors="replace")
        self.log.close()
        return text


def node_exporter(port, textdir, sysfs=None):
    """Its textfile collector on textdir; with sysfs, also its fibrechannel
    collector reading that tree."""
    fibrechannel = ["--collector.fibrechannel", f"--path.sysfs={sysfs}"] if sysfs else []
    return Server(["prometheus-node-exporter", f"--web.listen-address=127.0.0.1:{port}",
                   "--collector.disable-defaults", "--collector.textfile",
                   f"--collector.textfile.directory={textdir}", *fibrechannel])


def query(api, expr, deadline):
    """The vector an instant query returns, [] while there is none."""
    page = fetch(api + "query?" + urllib.parse.urlencode({"query": expr}), deadline)
    return json.loads(page)["data"]["result"] if page else []


class NodeExporterTest(unittest.TestCase):
    def setUp(self):
        self.host = Host()
        self.textdir = tempfile.TemporaryDirectory(prefix="ixo-ne-")
        self.host.xelsim("counter", "0000:05:00.0", "rx_crc_err_frames", "5")
        r = self.host.metrics("--textfile", self.textdir.name)
        self.assertEqual(r.returncode, 0, r.stderr)

    def tearDown(self):
        self.host.close()
        self.textdir.cleanup()

    def test_textfile_collector_serves_the_file(self):
        port = free_port()
        server = node_exporter(port, self.textdir.name)
        try:
            page = fetch(f"http://127.0.0.1:{port}/metrics", time.monotonic() + 20)
        finally:
            log = server.stop()
        self.assertIsNotNone(page, "node_exporter did not answer: " + log)
        self.assertEqual(value(page, "node_textfile_scrape_error"), "0")
        self.assertEqual(value(page, "ixo_scrape_success"), "1")
        self.assertEqual(value(page, "ixo_port_fc_rx_crc_err_frames_total", pci="0000:05:00.0"), "5")
        self.assertIn("# TYPE ixo_port_fc_rx_crc_err_frames_total counter", page)
        self.assertNotIn("node_cpu", page)

    def test_prometheus_scrapes_it_and_loads_the_rules(self):
        """The whole path: a Prometheus server with the configuration the
        rules' README documents, the rules where the package puts them,
        scrapes that node_exporter every second; an instant query returns an
        ixo_ series, and every rule group of the file is loaded and
        evaluates without an error."""
        with open(os.path.join(SOURCE, "contrib", "prometheus", "README.md"), encoding="utf-8") as f:
            documented = re.search(r"```yaml\nrule_files:\n((?:  - \S+\n)+)```", f.read()).group(1)
        paths = re.findall(r"- (\S+)", documented)
        with open(os.path.join(SOURCE, "debian", "ixo.install"), encoding="utf-8") as f:
            installed = ["/" + line.strip() for line in f]
        rules = os.path.join(SOURCE, "contrib", "prometheus", "ixo-alerts.yml")
        self.assertEqual(paths, ["/usr/share/doc/ixo/examples/ixo-alerts.yml"])
        self.assertIn(paths[0], installed)
        with open(rules, encoding="utf-8") as f:
            text = f.read()
        groups = re.findall(r"^  - name: (\S+)$", text, re.M)
        names = re.findall(r"^      - (?:alert|record): (\S+)$", text, re.M)
        ne_port, prom_port = free_port(), free_port()
        with tempfile.TemporaryDirectory(prefix="ixo-prom-") as work:
            os.makedirs(os.path.dirname(work + paths[0]))
            shutil.copy(rules, work + paths[0])
            config = os.path.join(work, "prometheus.yml")
            with open(config, "w", encoding="utf-8") as f:
                json.dump({"global": {"scrape_interval": "1s", "evaluation_interval": "1s"},
                           "rule_files": [work + path for path in paths],
                           "scrape_configs": [{"job_name": "node",
                                               "static_configs": [{"targets": [f"127.0.0.1:{ne_port}"]}]}]}, f)
            servers = [node_exporter(ne_port, self.textdir.name),
                       Server(["prometheus", f"--config.file={config}", f"--storage.tsdb.path={work}/data",
                               f"--web.listen-address=127.0.0.1:{prom_port}"])]
            api = f"http://127.0.0.1:{prom_port}/api/v1/"
            query = api + "query?query=ixo_port_fc_rx_crc_err_frames_total%7Bpci%3D%220000:05:00.0%22%7D"
            result, loaded, deadline = [], [], time.monotonic() + 30
            try:
                while time.monotonic() < deadline:
                    page = fetch(query, deadline)
                    result = json.loads(page)["data"]["result"] if page else []
                    page = fetch(api + "rules", deadline)
                    loaded = json.loads(page)["data"]["groups"] if page else []
                    if result and loaded and all(r["health"] != "unknown" for g in loaded for r in g["rules"]):
                        break
                    time.sleep(0.5)
            finally:
                logs = [s.stop() for s in reversed(servers)]
        self.assertEqual(len(result), 1, logs[0][-2000:])
        self.assertEqual(result[0]["value"][1], "5")
        self.assertEqual(result[0]["metric"]["job"], "node")
        self.assertEqual(sorted(g["name"] for g in loaded), sorted(groups), logs[0][-2000:])
        self.assertEqual(sorted(r["name"] for g in loaded for r in g["rules"]), sorted(names))
        for rule in (r for g in loaded for r in g["rules"]):
            with self.subTest(rule=rule["name"]):
                self.assertEqual((rule["health"], rule.get("lastError", "")), ("ok", ""))


class FibreChannelJoinTest(unittest.TestCase):
    def test_series_join_node_exporters_by_fc_host(self):
        """A storage host and the two-fabric host, each served by a
        node_exporter that reads its emulated sysfs with the fibrechannel
        collector and its ixo.prom with the textfile collector, scraped by
        one Prometheus: every FC port's series joins node_exporter's on
        (instance, fc_host) alone, to the FC host of its own WWN and
        counters. Both hosts name their FC hosts host2 to host5, and every
        FC port's CRC counter is moved by a different amount, so that a join
        to the wrong port or host shows."""
        hosts, servers, targets, fc_ports = [], [], [], 0
        work = tempfile.TemporaryDirectory(prefix="ixo-fc-join-")
        self.addCleanup(work.cleanup)
        try:
            for i, topology in enumerate(["default", TWO_FABRICS]):
                host = Host(topology)
                hosts.append(host)
                for name, labels, _ in samples(host.metrics().stdout):
                    if name == "ixo_port_info" and labels["type"] == "fc":
                        fc_ports += 1
                        host.xelsim("counter", labels["pci"], "rx_crc_err_frames", str(fc_ports))
                textdir = os.path.join(work.name, f"text{i}")
                os.mkdir(textdir)
                r = host.metrics("--textfile", textdir)
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                port = free_port()
                servers.append(node_exporter(port, textdir, os.path.join(host.root, "sys")))
                targets.append(f"127.0.0.1:{port}")
            prom_port = free_port()
            config = os.path.join(work.name, "prometheus.yml")
            with open(config, "w", encoding="utf-8") as f:
                json.dump({"global": {"scrape_interval": "1s"},
                           "scrape_configs": [{"job_name": "node", "static_configs": [{"targets": targets}]}]}, f)
            servers.append(Server(["prometheus", f"--config.file={config}", f"--storage.tsdb.path={work.name}/data",
                                   f"--web.listen-address=127.0.0.1:{prom_port}"]))
            api = f"http://127.0.0.1:{prom_port}/api/v1/"
            joins = {
                "info": "ixo_port_info * on(instance, fc_host) group_left(port_name) node_fibrechannel_info",
                "crc": "ixo_port_fc_rx_crc_err_frames_total - on(instance, fc_host) node_fibrechannel_invalid_crc_total",
                "ixo": "ixo_port_info{fc_host!=\"\"}",
            }
            got, deadline = {}, time.monotonic() + 30
            while time.monotonic() < deadline:
                got = {name: query(api, expr, deadline) for name, expr in joins.items()}
                if all(got.values()) and len({r["metric"]["instance"] for r in got["info"]}) == 2:
                    break
                time.sleep(0.5)
        finally:
            logs = [s.stop() for s in reversed(servers)]
            for host in hosts:
                host.close()
        # Four FC hosts on each: the default host's HBA and converged
        # adapter, and the two HBAs of the two fabrics.
        self.assertEqual(len(got.get("ixo", [])), 8, logs[0][-2000:])
        self.assertEqual(fc_ports, 6)
        self.assertEqual(sorted((r["metric"]["instance"], r["metric"]["fc_host"]) for r in got["info"]),
                         sorted((r["metric"]["instance"], r["metric"]["fc_host"]) for r in got["ixo"]))
        for r in got["info"]:
            with self.subTest(instance=r["metric"]["instance"], fc_host=r["metric"]["fc_host"]):
                self.assertEqual(r["metric"]["port_name"], r["metric"]["pwwn"].replace(":", ""))
        self.assertEqual(len(got["crc"]), fc_ports)
        self.assertEqual({r["value"][1] for r in got["crc"]}, {"0"})


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.bin = os.path.abspath(ARGS.bin)
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
