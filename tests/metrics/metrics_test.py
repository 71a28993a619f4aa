#!/usr/bin/env python3
"""ixo-sim-metrics against the emulated host: promtool accepts what it writes
on a storage, a NIC and a faulted host; the values are the host's (a counter
xelsim moved, a counter past 2^53 exact, a pulled cable, an offline target);
--textfile replaces DIR/ixo.prom and nothing else; a real node_exporter,
started here with only its textfile collector, serves the file, and a real
Prometheus server scraping it answers a query for an ixo_ series.

    metrics_test.py --bin DIR
"""

import argparse
import json
import os
import re
import socket
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

ARGS = None
TOPOLOGIES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "topologies")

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

    def metrics(self, *words):
        return subprocess.run([os.path.join(ARGS.bin, "ixo-sim-metrics"), *words], capture_output=True, text=True,
                              env=self.env, timeout=60)

    def xelsim(self, *words):
        r = subprocess.run([os.path.join(ARGS.bin, "xelsim"), *words], capture_output=True, text=True,
                           env=self.env, timeout=60)
        if r.returncode != 0:
            raise RuntimeError("xelsim %s: %s" % (" ".join(words), r.stderr))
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
        r = host.metrics()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, "")
        return r.stdout

    def test_promtool_accepts_every_host(self):
        faulted = self.host()
        # Port statistics of 1/1 fail with EIO; the FCoE function's port
        # attributes answer status 2.
        faulted.xelsim("fault", "add", "--fn", "0000:05:00.1", "--cmd", "0xC0184334", "--errno", "EIO")
        faulted.xelsim("fault", "add", "--fn", "0000:06:00.0", "--cmd", "0xC1804333", "--status", "2")
        cases = [("default", self.host(), "1", "0"), ("nic", self.host(NIC_HOST), "1", "0"),
                 ("mixed", self.host("mixed"), "1", "0"), ("faulted", faulted, "0", "2"),
                 ("empty", self.host("empty"), "1", "0")]
        for name, host, success, failed in cases:
            with self.subTest(host=name):
                text = self.collect(host)
                status, problems = promtool_problems(text)
                self.assertEqual((status, problems), (0, ""))
                self.assertEqual(value(text, "ixo_scrape_success"), success)
                self.assertEqual(value(text, "ixo_scrape_failed_requests"), failed)
        text = self.collect(faulted)
        self.assertEqual(value(text, "ixo_request_failed", adapter="1", port="1", request="port_stats"), "1")
        self.assertEqual(value(text, "ixo_request_failed", adapter="2", pcifn="0", request="port_attr",
                               status="2"), "1")
        # What did answer is still there.
        self.assertEqual(value(text, "ixo_port_fc_rx_frames_total", adapter="1", port="0"), "2048")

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

    def test_values_follow_the_host(self):
        host = self.host()
        before = self.collect(host)
        host.xelsim("counter", "0000:05:00.0", "rx_crc_err_frames", "7")
        host.xelsim("counter", "0000:05:00.0", "link_failure_lf_count", "2")
        host.xelsim("sfp", "0000:05:00.1", "--unplug")
        host.xelsim("sfp", "0000:06:00.0", "--overheat")
        after = self.collect(host)
        p10 = {"adapter": "1", "port": "0"}
        p11 = {"adapter": "1", "port": "1"}
        cases = [
            ("ixo_port_fc_rx_crc_err_frames_total", p10, "0", "7"),
            ("ixo_port_fc_link_failure_lf_count_total", p10, "0", "2"),
            ("ixo_port_up", dict(p11, pcifn="1"), "1", "0"),
            ("ixo_port_state", dict(p11, pcifn="1"), "5", "4"),
            ("ixo_port_speed_bytes", dict(p11, pcifn="1"), "1.6e+09", "0"),
            ("ixo_sfp_rx_power_watts", p11, "0.000487", "0"),
            ("ixo_sfp_alarm", dict(p11, flag="rx_power_low"), "0", "1"),
            ("ixo_sfp_temperature_celsius", {"adapter": "2", "port": "0"}, "36.5", "72"),
            ("ixo_sfp_warning", {"adapter": "2", "port": "0", "flag": "temperature_high"}, "0", "1"),
        ]
        for name, labels, was, now in cases:
            with self.subTest(metric=name):
                self.assertEqual(value(before, name, **labels), was)
                self.assertEqual(value(after, name, **labels), now)
        self.assertEqual(value(after, "ixo_sfp_rx_power_threshold_watts", threshold="low_warning", **p11), "3.1e-05")
        self.assertEqual(value(after, "ixo_adapter_info", adapter="1", serial="TSF16050001", pci_address="0000:05:00.0",
                               model="Tessary XF1602 16Gbps FC HBA"), "1")

    def test_a_target_leaving_the_fabric(self):
        host = self.host(os.path.join(TOPOLOGIES, "multipath.json"))
        target = {"adapter": "1", "port": "0", "pwwn": "50:00:7a:3c:10:00:00:01"}
        online = {"adapter": "1", "port": "0", "state": "online", "role": "target"}
        before = self.collect(host)
        self.assertEqual(value(before, "ixo_rport_up", **target), "1")
        self.assertEqual(value(before, "ixo_rport_speed_bytes", **target), "1.6e+09")
        self.assertEqual(value(before, "ixo_lport_remote_ports", **online), "2")
        host.xelsim("target", target["pwwn"], "plogi")
        self.assertEqual(value(self.collect(host), "ixo_rport_up", **target), "0")
        host.xelsim("target", target["pwwn"], "offline")
        after = self.collect(host)
        self.assertNotIn(target["pwwn"], after)
        self.assertEqual(value(after, "ixo_lport_remote_ports", **online), "1")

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

    def test_command_line(self):
        for words in (["--textfile"], ["--textfile", ""], ["--bogus"], ["--textfile", self.dir.name, "x"]):
            with self.subTest(words=words):
                r = self.host.metrics(*words)
                self.assertEqual((r.returncode, r.stdout), (2, ""))
                self.assertTrue(r.stderr.startswith("Usage: ixo-sim-metrics [--textfile DIR]\n"), r.stderr)
        r = self.host.metrics("--help")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertTrue(r.stdout.startswith("Usage: ixo-sim-metrics"))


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


def node_exporter(port, textdir):
    return Server(["prometheus-node-exporter", f"--web.listen-address=127.0.0.1:{port}",
                   "--collector.disable-defaults", "--collector.textfile",
                   f"--collector.textfile.directory={textdir}"])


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
        self.assertEqual(value(page, "ixo_port_fc_rx_crc_err_frames_total", adapter="1", port="0"), "5")
        self.assertIn("# TYPE ixo_port_fc_rx_crc_err_frames_total counter", page)
        self.assertNotIn("node_cpu", page)

    def test_prometheus_scrapes_it(self):
        """The whole path: a Prometheus server scrapes that node_exporter
        every second, and an instant query returns an ixo_ series."""
        ne_port, prom_port = free_port(), free_port()
        with tempfile.TemporaryDirectory(prefix="ixo-prom-") as work:
            config = os.path.join(work, "prometheus.yml")
            with open(config, "w", encoding="utf-8") as f:
                json.dump({"global": {"scrape_interval": "1s"},
                           "scrape_configs": [{"job_name": "node",
                                               "static_configs": [{"targets": [f"127.0.0.1:{ne_port}"]}]}]}, f)
            servers = [node_exporter(ne_port, self.textdir.name),
                       Server(["prometheus", f"--config.file={config}", f"--storage.tsdb.path={work}/data",
                               f"--web.listen-address=127.0.0.1:{prom_port}"])]
            query = (f"http://127.0.0.1:{prom_port}/api/v1/query?query="
                     "ixo_port_fc_rx_crc_err_frames_total%7Badapter%3D%221%22%2Cport%3D%220%22%7D")
            result, deadline = [], time.monotonic() + 30
            try:
                while not result and time.monotonic() < deadline:
                    page = fetch(query, deadline)
                    result = json.loads(page)["data"]["result"] if page else []
                    if not result:
                        time.sleep(0.5)
            finally:
                logs = [s.stop() for s in reversed(servers)]
        self.assertEqual(len(result), 1, logs[0][-2000:])
        self.assertEqual(result[0]["value"][1], "5")
        self.assertEqual(result[0]["metric"]["job"], "node")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.bin = os.path.abspath(ARGS.bin)
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
