#!/usr/bin/env python3
"""The alerting rules of contrib/prometheus under `promtool test rules`, fed
with series the emulated host produced: each scenario runs ixo-sim-metrics
once a minute of test time while xelsim (and ixo-sim) change the host, and
records what node_exporter would have served at each minute: the file's
series, none while node_exporter is down (Prometheus then marks every series
stale), and the last file once the timer stops. The expected alerts name
the rules' own annotations, rendered from the alert's labels.

    rules_test.py --bin DIR --rules FILE
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

# What node_exporter and Prometheus add to every series of the file.
TARGET = {"instance": "san1:9100", "job": "node"}
TEXTFILE = "/var/lib/prometheus/node-exporter/ixo.prom"
TOPOLOGIES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "topologies")

# The node WWN the emulated host gives the target of two_fabrics.json that
# has a port on SAN-A only.
SINGLE_NWWN = "58:00:7a:3c:30:00:00:01"
CRC_FAULT = ["0xC0184334", "--errno", "EIO"]  # the port statistics request

SAMPLE = re.compile(r'^([a-zA-Z_:][a-zA-Z0-9_:]*)(?:\{(.*)\})? (\S+)$')
LABEL = re.compile(r'([a-zA-Z_][a-zA-Z0-9_]*)="((?:[^"\\]|\\.)*)",?')


class Recorder:
    """One scenario's host and the series node_exporter served, minute by
    minute."""

    def __init__(self, bindir, work):
        self.bindir, self.work = bindir, work
        self.env = None
        self.hosts = 0
        self.scrapes = []  # per minute: {series: value}, or None while node_exporter is down
        self.mtime = []
        self.last = {}  # the file node_exporter serves
        self.written = None

    def host(self, topology):
        """A new host (a new root): what a reboot with other adapters gives."""
        self.hosts += 1
        self.env = dict(os.environ, IXO_SIM_ROOT=os.path.join(self.work, f"root{self.hosts}"))
        self.run("xelsim", "create", topology)

    def run(self, program, *words):
        r = subprocess.run([os.path.join(self.bindir, program), *words], capture_output=True, text=True,
                           env=self.env, timeout=60)
        if r.returncode != 0:
            raise RuntimeError(f"{program} {' '.join(words)}: {r.stdout}{r.stderr}")
        return r.stdout

    def xelsim(self, *words):
        self.run("xelsim", *words)

    def minute(self, collect=True, scraped=True):
        """The timer runs (or not), then node_exporter is scraped (or is down)."""
        if collect:
            self.last = {}
            for line in self.run("ixo-sim-metrics").splitlines():
                if line and not line.startswith("#"):
                    name_labels, value = line.rsplit(" ", 1)
                    self.last[name_labels] = value
            self.written = 60 * len(self.scrapes)
        self.scrapes.append(dict(self.last) if scraped else None)
        self.mtime.append(str(self.written) if scraped else None)

    def labels(self, name, **match):
        """The labels of the one series of name in the last file whose labels
        include these."""
        found = []
        for name_labels in self.last:
            m = SAMPLE.match(name_labels + " 0")
            labels = dict(LABEL.findall(m.group(2) or ""))
            if m.group(1) == name and all(labels.get(k) == v for k, v in match.items()):
                found.append(labels)
        if len(found) != 1:
            raise AssertionError(f"{name} {match}: {len(found)} series")
        return found[0]

    def input_series(self):
        keys = {key for scrape in self.scrapes if scrape for key in scrape}
        out = []
        for key in sorted(keys):
            values, before = [], None
            for scrape in self.scrapes:
                now = scrape.get(key) if scrape is not None else None
                # A series a scrape no longer has is marked stale, as Prometheus does.
                values.append(now if now is not None else "stale" if before not in (None, "stale") else "_")
                before = values[-1]
            out.append({"series": with_target(key), "values": " ".join(values)})
        mtime = [m if m is not None else "stale" for m in self.mtime]
        out.append({"series": with_target(f'node_textfile_mtime_seconds{{file="{TEXTFILE}"}}'),
                    "values": " ".join(mtime)})
        return out


def with_target(name_labels):
    extra = ",".join(f'{k}="{v}"' for k, v in TARGET.items())
    if name_labels.endswith("}"):
        return name_labels[:-1] + "," + extra + "}"
    return name_labels + "{" + extra + "}"


class Rules:
    """The rules file's annotations, rendered as Prometheus would for an
    alert's labels and value."""

    def __init__(self, path):
        self.annotations = {}
        alert = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"\s*- alert: (\w+)", line)
                if m:
                    alert = m.group(1)
                    self.annotations[alert] = {}
                m = re.match(r'\s+(summary|runbook): "(.*)"$', line)
                if m and alert:
                    self.annotations[alert][m.group(1)] = m.group(2).replace('\\"', '"')

    def alert(self, name, labels, value=None):
        labels = dict(labels, **TARGET)
        labels.pop("__name__", None)

        def fill(m):
            word = m.group(1)
            if word == "$value":
                if value is None:
                    raise AssertionError(f"{name}: give the value its annotation shows")
                return str(value)
            return labels[word[len("$labels."):]]

        rendered = {k: re.sub(r"\{\{ (\$value|\$labels\.\w+) \}\}", fill, v)
                    for k, v in self.annotations[name].items()}
        severity = "critical" if name == "IxoRemotePortOffline" else "warning"
        return {"exp_labels": dict(labels, severity=severity), "exp_annotations": rendered}


def identity(labels):
    """A series' labels without the positions, as the fabric rules keep them."""
    return {k: v for k, v in labels.items() if k not in ("adapter", "port", "pcifn")}


def ports(rec, rules):
    """Counters, a hot module, a failing request, a pulled cable, a flapping
    link and a timer that stops, on one adapter with two ports."""
    rec.host(os.path.join(TOPOLOGIES, "multipath.json"))
    for minute in range(62):
        if minute == 5:
            rec.xelsim("counter", "0000:05:00.0", "rx_crc_err_frames", "5")
            rec.xelsim("counter", "0000:05:00.0", "link_failure_lf_count", "1")
            rec.xelsim("sfp", "0000:05:00.0", "--overheat")
            rec.xelsim("fault", "add", "--fn", "0000:05:00.1", "--cmd", *CRC_FAULT, "--times", "4")
        if minute == 10:
            rec.xelsim("sfp", "0000:05:00.0", "--cool")
        if minute in (18, 22):
            rec.xelsim("sfp", "0000:05:00.1", "--unplug" if minute == 18 else "--plug")
        # The cable of 1/1 is pulled and put back in every minute from 40 on.
        if 40 <= minute < 60:
            rec.xelsim("sfp", "0000:05:00.1", "--unplug" if minute % 2 == 0 else "--plug")
        rec.minute()
    p10 = rec.labels("ixo_sfp_present", pci="0000:05:00.0")
    p11 = rec.labels("ixo_sfp_present", pci="0000:05:00.1")
    fn11 = rec.labels("ixo_port_up", pci="0000:05:00.1")
    for _ in range(62, 72):  # the timer stopped; node_exporter serves the last file
        rec.minute(collect=False)
    names = ["IxoPortLinkDown", "IxoPortLinkFlapping", "IxoPortCrcErrors", "IxoPortLinkFailures",
             "IxoSfpRxPowerLow", "IxoSfpTemperatureHigh", "IxoCollectionFailing", "IxoMetricsStale"]
    host = {}
    return {
        "4m": {name: [] for name in names},
        # Pending: the temperature and the failures have not lasted long enough.
        "6m": {"IxoSfpTemperatureHigh": [], "IxoCollectionFailing": [], "IxoPortCrcErrors": []},
        "8m": {"IxoSfpTemperatureHigh": [rules.alert("IxoSfpTemperatureHigh", p10, 72)],
               "IxoCollectionFailing": [rules.alert("IxoCollectionFailing", host)]},
        "11m": {"IxoPortCrcErrors": [rules.alert("IxoPortCrcErrors", p10)],
                "IxoPortLinkFailures": [rules.alert("IxoPortLinkFailures", p10)],
                "IxoSfpTemperatureHigh": [], "IxoCollectionFailing": []},
        "17m": {"IxoPortCrcErrors": [], "IxoPortLinkFailures": []},
        "21m": {"IxoPortLinkDown": [rules.alert("IxoPortLinkDown", fn11)],
                "IxoSfpRxPowerLow": [rules.alert("IxoSfpRxPowerLow", p11, 0)]},
        "25m": {"IxoPortLinkDown": [], "IxoSfpRxPowerLow": []},
        # Down every other minute: no collection sees it down for two, and
        # ixo_port_up changed ten times in the last ten minutes.
        "50m": {"IxoPortLinkDown": [], "IxoSfpRxPowerLow": [],
                "IxoPortLinkFlapping": [rules.alert("IxoPortLinkFlapping", fn11, 10)]},
        "65m": {"IxoMetricsStale": []},
        "67m": {"IxoMetricsStale": [rules.alert("IxoMetricsStale", {"file": TEXTFILE}, 360)]},
    }


def targets(rec, rules):
    """Two adapters into two fabrics and an array with a port in each: a cable
    pulled, then one of the array's ports offline for 30 minutes while
    node_exporter restarts and a scan is refused."""
    rec.host(os.path.join(TOPOLOGIES, "two_fabrics.json"))
    array_b = "50:00:7a:3c:20:00:00:02"
    for minute in range(56):
        if minute == 8:
            a1 = identity(rec.labels("ixo_rport_up", pci="0000:05:00.1", remote_pwwn=array_b))
            b1 = identity(rec.labels("ixo_rport_up", pci="0000:07:00.1", remote_pwwn=array_b))
            rec.xelsim("sfp", "0000:05:00.1", "--unplug")
        if minute == 12:
            rec.xelsim("target", array_b, "offline")
        if minute == 26:
            rec.xelsim("caller", "nocaps")
        if minute == 30:
            rec.xelsim("caller", "root")
        if minute == 43:
            rec.xelsim("target", array_b, "online")
        if minute == 44:
            rec.xelsim("sfp", "0000:05:00.1", "--plug")
        # node_exporter restarts: two scrapes find nothing.
        rec.minute(scraped=minute not in (20, 21))
    array = {"remote_nwwn": "58:00:7a:3c:20:00:00:00"}
    single = {"remote_nwwn": SINGLE_NWWN}
    offline = [rules.alert("IxoRemotePortOffline", a1), rules.alert("IxoRemotePortOffline", b1)]
    return {
        "5m": {"IxoRemotePortOffline": [], "IxoTargetSinglePath": [], "IxoTargetSingleFabric": []},
        "11m": {"IxoTargetSingleFabric": [rules.alert("IxoTargetSingleFabric", single)],
                "IxoTargetSinglePath": [], "IxoRemotePortOffline": []},
        # The pulled cable's path to the array's second port went away at 8.
        "14m": {"IxoRemotePortOffline": offline[:1]},
        # Then that port left the fabric at 12: its last path is gone too,
        # and the array is reached through SAN-A alone.
        "18m": {"IxoRemotePortOffline": offline, "IxoTargetSinglePath": []},
        # node_exporter is down: nothing new fires, nothing resolves.
        "21m": {"IxoRemotePortOffline": offline, "IxoMetricsStale": [], "IxoCollectionFailing": []},
        # The scan is refused from 26 to 29: the collection's own alert, once.
        "29m": {"IxoCollectionFailing": [rules.alert("IxoCollectionFailing", {})],
                "IxoRemotePortOffline": offline},
        "34m": {"IxoCollectionFailing": [], "IxoRemotePortOffline": offline},
        # The array through SAN-A alone since 12, but a fabric alert that
        # has not fired yet starts again after each gap in the collections.
        "39m": {"IxoTargetSingleFabric": [rules.alert("IxoTargetSingleFabric", single)]},
        "41m": {"IxoTargetSingleFabric": [rules.alert("IxoTargetSingleFabric", array),
                                          rules.alert("IxoTargetSingleFabric", single)]},
        # 30 minutes after the port went away.
        "42m": {"IxoRemotePortOffline": offline, "IxoTargetSinglePath": []},
        "52m": {"IxoRemotePortOffline": [],
                "IxoTargetSingleFabric": [rules.alert("IxoTargetSingleFabric", single)]},
    }


def spares(rec, rules):
    """A port without a cable from the start and a port the operator
    disabled fire nothing, in the hour that follows and after it."""
    with open(os.path.join(rec.work, "spares.json"), "w", encoding="utf-8") as f:
        json.dump({"adapters": [{"functions": [
            {"pci": "0000:05:00.0", "type": "fc", "port": 0},
            {"pci": "0000:05:00.1", "type": "fc", "port": 1, "link": False}]}]}, f)
    rec.host(f.name)
    for minute in range(75):
        if minute == 3:
            rec.run("ixo-sim", "port", "--disable", "1/0")
        rec.minute()
    quiet = {"IxoPortLinkDown": [], "IxoSfpRxPowerLow": [], "IxoPortLinkFlapping": [], "IxoRemotePortOffline": []}
    return {"10m": quiet, "40m": quiet, "70m": quiet}


def renumbered(rec, rules):
    """The first of two adapters is removed: the second becomes adapter 1. Its
    port had CRC errors long ago; none is new, and none of its paths is
    taken for lost. The removed adapter's logical ports went with it: what
    shows is that the targets are now reached through one adapter."""
    topology = os.path.join(TOPOLOGIES, "two_fabrics.json")
    with open(topology, encoding="utf-8") as f:
        doc = json.load(f)
    del doc["adapters"][0]
    without_first = os.path.join(rec.work, "without_first.json")
    with open(without_first, "w", encoding="utf-8") as f:
        json.dump(doc, f)
    for minute in range(25):
        if minute in (0, 10):
            rec.host(topology if minute == 0 else without_first)
            rec.xelsim("counter", "0000:07:00.0", "rx_crc_err_frames", "7")
        rec.minute()
    quiet = {"IxoPortCrcErrors": [], "IxoPortLinkDown": [], "IxoRemotePortOffline": []}
    one_adapter = [rules.alert("IxoTargetSinglePath", {"remote_nwwn": nwwn})
                   for nwwn in ("58:00:7a:3c:20:00:00:00", SINGLE_NWWN)]
    return {"12m": dict(quiet, IxoTargetSinglePath=[]), "16m": quiet,
            "21m": dict(quiet, IxoTargetSinglePath=one_adapter)}


SCENARIOS = [ports, targets, spares, renumbered]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--rules", required=True)
    args = parser.parse_args()
    rules = Rules(args.rules)
    shown = set()
    with tempfile.TemporaryDirectory(prefix="ixo-rules-") as work:
        tests = []
        for scenario in SCENARIOS:
            rec = Recorder(os.path.abspath(args.bin), os.path.join(work, scenario.__name__))
            os.makedirs(rec.work)
            expected = scenario(rec, rules)
            shown |= {name for at in expected.values() for name, alerts in at.items() if alerts}
            tests.append({"name": scenario.__name__, "interval": "1m", "input_series": rec.input_series(),
                          "alert_rule_test": [{"eval_time": at, "alertname": name, "exp_alerts": alerts}
                                              for at, names in expected.items() for name, alerts in names.items()]})
        # JSON is YAML to promtool.
        path = os.path.join(work, "ixo-alerts.test.yml")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"rule_files": [os.path.abspath(args.rules)], "evaluation_interval": "1m", "tests": tests},
                      f, indent=1)
        r = subprocess.run(["promtool", "test", "rules", path], capture_output=True, text=True, timeout=300)
        sys.stdout.write(r.stdout + r.stderr)
    missing = set(rules.annotations) - shown
    if missing:
        print("rules never shown firing:", " ".join(sorted(missing)))
        return 1
    return r.returncode


if __name__ == "__main__":
    sys.exit(main())
