#!/usr/bin/env python3
"""ixo -j against the emulated host: every row of the command table gives
one document that validates against docs/json, the typed rows against their
own schema; a typed row sends the requests its text form sends and shows the
same values; errors carry their status and message; counters are exact.
Validated with python3-jsonschema, values read with Python's json and jq."""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

import json_rows
from jsonschema import Draft202012Validator

ARGS = None
SCHEMA_BASE = "https://schemas.ixo.invalid/json/"

# The rows that display data and their schemas, from the program's own
# command table (ixo --command-table); a row not here gives the setting
# schema.
TYPED = {}

TOPOLOGIES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "topologies")

# A host whose adapter is a NIC only.
NIC_HOST = os.path.join(TOPOLOGIES, "nic_only.json")

# 2^53 + 1 frames already sent: a double cannot hold the counters this gives.
BIG_BASE = 2**53 + 1
BIG_HOST = os.path.join(TOPOLOGIES, "big_counters.json")


# Every statistics read moves the counters: port --perf shows rates in B, K and M.
TRAFFIC_HOST = {"traffic": True, "adapters": [
    {"model": "XF1602", "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0},
                                      {"pci": "0000:05:00.1", "type": "fc", "port": 1, "link": False}]},
    {"model": "XC1002", "functions": [{"pci": "0000:06:00.0", "type": "fcoe", "port": 0},
                                      {"pci": "0000:06:00.2", "type": "eth", "port": 0}]},
    {"model": "XN1002", "functions": [{"pci": "0000:03:00.0", "type": "eth", "port": 0}]}]}


def command_table():
    """(class, command) to its row of the program's command table."""
    r = subprocess.run([os.path.join(ARGS.bin, "ixo-sim"), "--command-table"], capture_output=True, text=True,
                       check=True)
    return {(cls["name"], row["name"]): row for cls in json.loads(r.stdout)["classes"] for row in cls["commands"]}


def validator_factory(schemas):
    """Validators that resolve the schemas' references among themselves:
    with the referencing library where jsonschema has it (4.18 on), else
    with the resolver of older releases (Debian 12 has 4.10)."""
    try:
        from referencing import Registry, Resource
    except ImportError:
        from jsonschema import RefResolver
        resolver = RefResolver(SCHEMA_BASE, {}, store=schemas)
        return lambda uri: Draft202012Validator(schemas[uri], resolver=resolver)
    registry = Registry().with_resources((uri, Resource.from_contents(s)) for uri, s in schemas.items())
    return lambda uri: Draft202012Validator({"$ref": uri}, registry=registry)


def load_validators(schema_dir):
    schemas = {}
    for name in sorted(n for n in os.listdir(schema_dir) if n.endswith(".schema.json")):
        with open(os.path.join(schema_dir, name), encoding="utf-8") as f:
            schema = json.load(f)
        Draft202012Validator.check_schema(schema)
        schemas[schema["$id"]] = schema
    make = validator_factory(schemas)
    return {uri[len(SCHEMA_BASE):-len(".schema.json")]: make(uri) for uri in schemas}


class Host:
    """A fresh emulated host: a preset name or a topology given as a dict."""

    def __init__(self, topology="default"):
        self.text_runs = {}
        self.doc_runs = {}
        self.sent_requests = {}
        self.table_rows = None
        self.root = tempfile.mkdtemp(prefix="ixo-json-")
        self.cwd = tempfile.mkdtemp(prefix="ixo-json-cwd-")
        self.env = dict(os.environ, IXO_SIM_ROOT=self.root, IXO_SIM_TIME_SCALE="0")
        if isinstance(topology, dict):
            path = os.path.join(self.cwd, "topology.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(topology, f)
            topology = path
        self.xelsim("create", topology)

    def run(self, *words, stdin=None):
        return subprocess.run([os.path.join(ARGS.bin, "ixo-sim"), *words], input=stdin, capture_output=True,
                              text=True, env=self.env, cwd=self.cwd, timeout=60)

    def xelsim(self, *words):
        r = subprocess.run([os.path.join(ARGS.bin, "xelsim"), *words], capture_output=True, text=True,
                           env=self.env, timeout=60)
        if r.returncode != 0:
            raise RuntimeError("xelsim %s: %s" % (" ".join(words), r.stderr))
        return r.stdout

    def requests(self, *words):
        """The driver requests one command sends."""
        return self.run_logged(*words)[1]

    def run_logged(self, *words, stdin=None):
        """One run of a command and the driver requests it sent."""
        self.xelsim("log", "--clear")
        result = self.run(*words, stdin=stdin)
        return result, self.xelsim("log").splitlines()

    def documented(self, *words):
        """The run of a display's document, made once on this host: the
        checks of one display share it (see shared_host)."""
        if words not in self.doc_runs:
            self.doc_runs[words] = self.run("-j", *words, stdin="")
        return self.doc_runs[words]

    def shown(self, *words):
        """The runs of a display's text form and of its document, each made
        once on this host."""
        if words not in self.text_runs:
            self.text_runs[words] = self.run(*words, stdin="")
        return self.text_runs[words], self.documented(*words)

    def shown_with_requests(self, *words):
        """As shown, with the driver requests each form sent. A first query
        may set a record up (ethboot writes a fresh configuration), so
        both forms run after the text form ran once. The log only grows
        between its reads: the document's requests are what the second
        read adds to the first."""
        if words not in self.sent_requests:
            if words not in self.text_runs:
                self.run(*words, stdin="")
            text, text_requests = self.run_logged(*words, stdin="")
            doc = self.run("-j", *words, stdin="")
            both = self.xelsim("log").splitlines()
            if both[:len(text_requests)] != text_requests:
                raise RuntimeError("the request log changed between its reads: %s" % " ".join(words))
            self.text_runs.setdefault(words, text)
            self.doc_runs.setdefault(words, doc)
            self.sent_requests[words] = (text_requests, both[len(text_requests):])
        return self.shown(*words), self.sent_requests[words]

    def complete(self, *words):
        return self.run("--complete", *words).stdout.split()

    def rows(self):
        """Every row of the command table with its first target on this
        host, as completion offers them when first asked."""
        if self.table_rows is None:
            self.table_rows = []
            for cls in self.complete():
                if cls.startswith("-") or cls == "shell":
                    continue
                for cmd in self.complete(cls):
                    if cmd in ("--help", "--ehelp"):
                        continue
                    targets = [w for w in self.complete(cls, cmd) if re.fullmatch(r"\d+(/\d+)*", w)]
                    self.table_rows.append((cls, cmd, targets[:1]))
        return self.table_rows


# The hosts that only displays run on, one per topology (a preset, a file
# or a dict): every check of a display's text and document on a host
# nothing was set up on reads the same two runs (Host.shown).
SHARED = {}


def shared_host(topology):
    key = json.dumps(topology, sort_keys=True)
    if key not in SHARED:
        SHARED[key] = Host(topology)
    return SHARED[key]


# The hosts whose typed rows are also compared by the requests they send.
REQUEST_HOSTS = ("default", NIC_HOST)


class JsonTest(unittest.TestCase):
    def document(self, result):
        """The one document of a run: a single line that parses."""
        lines = result.stdout.split("\n")
        self.assertEqual(len(lines), 2, result.stdout[:300])
        self.assertEqual(lines[1], "")
        return json.loads(lines[0])

    def stream(self, result, schema):
        """The documents of a monitor: one line each, every one valid."""
        self.assertTrue(result.stdout.endswith("\n"), result.stdout[-300:])
        docs = [json.loads(line) for line in result.stdout.splitlines()]
        for doc in docs:
            self.assert_valid(doc, "ixo")
            self.assert_valid(doc, schema)
        return docs

    def assert_valid(self, doc, schema):
        errors = [e.message for e in VALIDATORS[schema].iter_errors(doc)]
        self.assertEqual(errors, [], doc["command"])

    def test_every_row_gives_a_valid_document(self):
        """The typed rows' documents are those the other checks of the
        displays read; the setting rows run in the table's order on a host
        of their own."""
        kinds = {key: row["target"] for key, row in command_table().items()}
        for topology in ("default", "cna", NIC_HOST, "mixed"):
            shared, settings = shared_host(topology), Host(topology)
            listed = self.listed(shared)
            for cls, cmd, target in shared.rows():
                with self.subTest(host=str(topology)[:20], row=(cls, cmd, *target)):
                    if (cls, cmd) not in TYPED:
                        r = settings.run("-j", cls, cmd, *target, stdin="")
                    elif topology in REQUEST_HOSTS:
                        r = shared.shown_with_requests(cls, cmd, *target)[0][1]
                    else:
                        r = shared.documented(cls, cmd, *target)
                    doc = self.document(r)
                    self.assert_valid(doc, "ixo")
                    self.assertEqual(doc["command"], [cls, cmd, *target])
                    self.assertEqual(doc["exit_status"], r.returncode)
                    self.assertEqual(doc["exit_status"], doc["status"] & 255)
                    if (cls, cmd) in TYPED:
                        self.assert_valid(doc, TYPED[(cls, cmd)])
                        if doc["status"] == 0:
                            self.assertNotIn("output", doc)
                    else:
                        self.assert_valid(doc, "setting")
                        self.assertNotIn("output", doc)
                    self.assert_target(doc, kinds[(cls, cmd)], target, listed)

    def listed(self, host):
        """The adapters by number and the PCI functions by adapter, port and
        function, as adapter --list and port --list show them."""
        adapters = self.document(host.documented("adapter", "--list"))["adapters"]
        ports = self.document(host.documented("port", "--list"))["ports"]
        return ({a["adapter"]: a for a in adapters},
                {(p["adapter"], p["port"], f["pci_function"]): f for p in ports for f in p["functions"]})

    def assert_target(self, doc, kind, target, listed):
        """A row that takes a target names what its word resolved to, as
        the lists show it; only a word that did not resolve leaves it out."""
        if kind in ("none", "team") or not target:
            self.assertNotIn("target", doc)
            return
        if "target" not in doc:
            self.assertGreaterEqual(doc["status"], 4001)
            return
        t = doc["target"]
        self.assertEqual(t["word"], target[0])
        adapters, functions = listed
        if kind == "adapter":
            shown = adapters[t["adapter"]]
            self.assertEqual((t["pci_address"], t["serial_number"]), (shown["pci_address"], shown["serial_number"]))
        else:
            shown = functions[(t["adapter"], t["port"], t["pci_function"])]
            self.assertEqual((t["pwwn"], t["mac"]), (shown["pwwn"], shown["mac"]))

    def test_command_table_rows_name_known_schemas(self):
        for key, row in command_table().items():
            self.assertIn(row["schema"], VALIDATORS, key)

    def test_setting_rows_print_their_lines_as_messages(self):
        # Each case on a fresh host: its words, its status, the severities of its messages.
        cases = [
            (["port", "--disable", "1/0"], 0, ["info"]),
            (["qos", "--enable", "1/0"], 0, ["info", "notice"]),
            (["fcpim", "--profile_on", "1/0"], 0, ["info", "warning"]),
            (["fcpim", "--throttleset", "1/0", "100"], 0, ["notice", "notice"]),
            (["lport", "--statsclr", "1/0"], 0, ["info"]),
            (["trunk", "--disable", "1"], 165, ["error", "error"]),
            (["adapter", "--name", "1", "lab-1"], 0, ["info"]),
            # A severity is the writer's, not read from the words.
            (["adapter", "--name", "1", "failed"], 0, ["info"]),
            (["port", "--name", "1/0", "lab-1"], 0, ["info"]),
        ]
        for words, status, severities in cases:
            with self.subTest(words=words):
                text = Host().run(*words)
                doc = self.document(Host().run("-j", *words))
                self.assertEqual((doc["status"], text.returncode), (status, status & 255))
                self.assertNotIn("output", doc)
                self.assertEqual([m["severity"] for m in doc["messages"]], severities)
                shown = [line for line in (text.stdout + text.stderr).splitlines() if line.strip()]
                self.assertEqual(sorted(m["text"] for m in doc["messages"]), sorted(shown))

    def test_refused_words_give_the_usage_as_messages(self):
        host = Host()
        text = host.run("vhba", "--intr", "1/0")
        doc = self.document(host.run("-j", "vhba", "--intr", "1/0"))
        self.assertEqual(doc["status"], 4006)
        self.assertNotIn("output", doc)
        self.assertEqual(doc["messages"][0]["severity"], "error")
        usage = [line for line in text.stdout.splitlines() if line.strip()]
        self.assertEqual([m["text"] for m in doc["messages"][1:]], usage)
        self.assertEqual({m["severity"] for m in doc["messages"][1:]}, {"info"})

    def test_adapter_count_name_and_auth_stats_show_what_the_text_shows(self):
        host = Host("default")
        self.assertEqual(host.run("adapter", "--count").stdout,
                         "%d\n" % self.document(host.run("-j", "adapter", "--count"))["adapter_count"])
        for name in (None, "lab-1"):
            if name:
                host.run("adapter", "--name", "1", name)
            doc = self.document(host.run("-j", "adapter", "--name", "1"))
            self.assertEqual((doc["adapter"], doc["name"]), (1, name))
            self.assertEqual(host.run("adapter", "--name", "1").stdout,
                             "adapter id 1; current name is %s\n" % (name or ""))
        text = host.run("auth", "--stats", "1/0").stdout
        stats = self.document(host.run("-j", "auth", "--stats", "1/0"))["statistics"]
        lines = text.splitlines()
        for key, value in leaves(stats):
            self.assertTrue(any(re.fullmatch(r"%s:\t+%d" % (key, value), line) for line in lines), key)
        self.assertEqual(len(list(leaves(stats))), len([line for line in lines if re.search(r"\t\d+$", line)]))

    def test_typed_rows_send_the_same_requests(self):
        for topology in REQUEST_HOSTS:
            host = shared_host(topology)
            for cls, cmd, target in host.rows():
                if (cls, cmd) not in TYPED:
                    continue
                with self.subTest(host=str(topology)[:20], row=(cls, cmd, *target)):
                    text, document = host.shown_with_requests(cls, cmd, *target)[1]
                    self.assertEqual(document, text)

    def test_port_list_shows_what_the_table_shows(self):
        for topology in ("default", "cna", "quad", NIC_HOST, "mixed"):
            host = shared_host(topology)
            for form in ([], ["-terse"]):
                with self.subTest(host=str(topology)[:20], form=form):
                    text, r = host.shown("port", "--list", *form)
                    table = text.stdout.splitlines()[4:-1]
                    doc = self.document(r)
                    rows = list(doc["trunks"])
                    for port in doc["ports"]:
                        rows += [port] + port["functions"]
                    table = [line for line in table if line.strip() and not line.startswith("#")]
                    self.assertEqual(len(table), len(rows))
                    for line, row in zip(table, rows):
                        self.assert_row(line, row)

    def assert_row(self, line, row):
        cols = [line[0:7], line[7:11], line[11:17], line[17:42], line[42:52], line[52:59], line[59:71], line[71:]]
        cols = [c.strip() for c in cols]
        if not row["readable"]:
            self.assertEqual(cols[2], "--")
            return
        place = "%d/%d" % (row["adapter"], row["port"]) if "port" in row else None
        if "pci_function" in row:
            self.assertEqual(cols[1], str(row["pci_function"]))
        elif place is not None:
            self.assertEqual(cols[0], place)
        self.assertEqual(cols[2], row["type"])
        self.assertEqual(cols[3] or "--", row["pwwn"] or row["mac"] or "--")
        if row["eth_device"] is not None:
            self.assertTrue(row["eth_device"].startswith(cols[4][:8]), (cols[4], row))
        else:
            self.assertEqual(cols[4], row["fc_address"] or row["fc_address_status"] or "--")
        self.assertEqual(cols[5] or None, row["media"] if row["media"] is not None else (cols[5] or None))
        self.assertEqual(cols[6], row["state"])
        speed = cols[7].rstrip("*")
        self.assertEqual(cols[7].endswith("*"), row["speed_fixed"])
        self.assertEqual(speed if speed not in ("", "---") else None, row["speed"])
        if row["speed_gbps"] is not None:
            self.assertEqual(speed, "%dG" % row["speed_gbps"])

    def test_port_query_shows_what_the_text_shows(self):
        for topology in ("default", "mixed", NIC_HOST):
            host = shared_host(topology)
            for target in host.complete("port", "--query"):
                if not re.fullmatch(r"\d+/\d+", target):
                    continue
                with self.subTest(host=str(topology)[:20], target=target):
                    text, r = host.shown("port", "--query", target)
                    text = dict(query_lines(text.stdout))
                    doc = self.document(r)
                    self.assertEqual(text, expected_query(doc["port"]))

    def test_adapter_query_renders_back_to_its_text(self):
        for topology in ("default", "mixed", NIC_HOST):
            host = Host(topology)
            host.run("adapter", "--name", "1", "lab-1")
            for words in (["1"], ["1", "-v"], ["2", "-v"]):
                with self.subTest(host=str(topology)[:20], words=words):
                    text = host.run("adapter", "--query", *words)
                    if text.returncode != 0:
                        continue
                    doc = self.document(host.run("-j", "adapter", "--query", *words))
                    self.assertEqual(text.stdout, adapter_text(doc["adapter"]))

    def test_adapter_list_shows_what_the_table_shows(self):
        for topology in ("default", "mixed", NIC_HOST, "empty"):
            with self.subTest(host=str(topology)[:20]):
                host = Host(topology)
                host.run("adapter", "--name", "1", "lab-1")
                table = host.run("adapter", "--list").stdout.splitlines()[3:-1]
                doc = self.document(host.run("-j", "adapter", "--list"))
                self.assertEqual(len(table), len(doc["adapters"]))
                for line, ad in zip(table, doc["adapters"]):
                    expected = "%2d   %1d   %-13s  %-6s %-12s  %-11s  %-15s" % (
                        ad["adapter"], ad["port_count"], ad["pci_address"], ad["type"], ad["model"],
                        ad["serial_number"] or "", ad["name"] or "--")
                    self.assertEqual(line, expected)
                if topology == "empty":
                    self.assertEqual(doc["messages"], [{"severity": "notice", "text": "No XEL adapters found"}])

    def test_rport_list_shows_what_the_table_shows(self):
        for topology in ("default", "mixed"):
            host = shared_host(topology)
            for target in host.complete("rport", "--list"):
                if not re.fullmatch(r"\d+/\d+(/\d+)?", target):
                    continue
                with self.subTest(host=topology, target=target):
                    text, r = host.shown("rport", "--list", target)
                    doc = self.document(r)
                    self.assertEqual(doc["status"] != 0, text.returncode != 0)
                    if text.returncode != 0:
                        continue
                    self.assertEqual(doc["local_port_pwwn"] is not None, True)
                    table = text.stdout.splitlines()
                    if doc["remote_port_count"] == 0:
                        self.assertEqual(table, ["No Remote Ports found..."])
                        continue
                    self.assertEqual(table[0], "Num RPORTs = %d" % doc["remote_port_count"])
                    self.assertEqual(len(table[5:-1]), len(doc["remote_ports"]))
                    for line, rp in zip(table[5:-1], doc["remote_ports"]):
                        function = {"initiator": "I", "target": "T", None: "-"}[rp["scsi_function"]]
                        expected = "%s   %s     %s/%d     %-3s%s%-9s  %s  %-4d" % (
                            rp["fc_address"], rp["pwwn"], rp["qos_priority"], rp["qos_flow_id"],
                            rp["speed"] or "---", "*    " if rp["trl_enforced"] else "     ", rp["state"],
                            function, rp["data_field_size"])
                        self.assertEqual(line, expected)
                        if rp["speed_gbps"] is not None:
                            self.assertEqual(rp["speed"], "%dG" % rp["speed_gbps"])

    def test_fcpim_lunlist_shows_what_the_table_shows(self):
        host = Host("default")
        # Masking enabled leaves the masked target fewer LUNs.
        for words in ([], ["--lunmaskadd", "1/0", "50:00:7a:3c:a0:05:10:00", "0003-0000-0000-0000"],
                      ["--lunmaskenable", "1/0"]):
            if words:
                host.run("fcpim", *words)
            for form in ([], ["-v"]):
                with self.subTest(words=words, form=form):
                    text = host.run("fcpim", "--lunlist", "1/0", *form).stdout.splitlines()[3:-1]
                    doc = self.document(host.run("-j", "fcpim", "--lunlist", "1/0", *form))
                    self.assertEqual(doc["status"], 0)
                    luns = [line for line in text if line.startswith(" ")]
                    self.assertEqual(len(luns), len(doc["luns"]))
                    for line, lun in zip(luns, doc["luns"]):
                        self.assertEqual(line, lunlist_line(lun, bool(form)))
                    failed = [f for f in doc["failed_remote_ports"] if f["failure"] == "report_luns"]
                    self.assertEqual(text.count("Report Luns failed"), len(failed))

    def test_diag_tempshow_shows_what_the_text_shows(self):
        for topology in ("default", "mixed", NIC_HOST):
            host = shared_host(topology)
            for target in ("1", "2"):
                with self.subTest(host=str(topology)[:20], target=target):
                    text, r = host.shown("diag", "--tempshow", target)
                    doc = self.document(r)
                    self.assertEqual(doc["exit_status"], text.returncode)
                    if text.returncode != 0:
                        continue
                    temp = doc["temperature"]
                    expected = ""
                    if temp["junction_celsius"] is not None:
                        expected += "Junction temperature :\t%f C\n" % temp["junction_celsius"]
                    if temp["board_celsius"] is not None:
                        expected += "Board tempsensor     :\t%f C\n" % temp["board_celsius"]
                    self.assertEqual(text.stdout, expected)
                    self.assertTrue(expected)

    def test_diag_sfpshow_shows_what_the_text_shows(self):
        for topology in ("default", "mixed", NIC_HOST):
            host = shared_host(topology)
            for target in host.complete("diag", "--sfpshow"):
                if not re.fullmatch(r"\d+/\d+", target):
                    continue
                with self.subTest(host=str(topology)[:20], target=target):
                    text, r = host.shown("diag", "--sfpshow", target)
                    doc = self.document(r)
                    self.assertEqual(doc["exit_status"], text.returncode)
                    if text.returncode != 0 or doc["sfp"] is None:
                        continue
                    shown = text.stdout.splitlines()
                    for line in sfp_lines(doc["sfp"]):
                        self.assertIn(line, shown)
                    self.assertIn("Transceiver:    %s\t" % doc["sfp"]["transceiver_code"], text.stdout)
                    self.assertEqual("UNSUPPORTED SFP" in text.stdout, not doc["sfp"]["supported"])

    def test_diag_sfpshow_decodes_thresholds_and_flags_as_metrics_do(self):
        """The thresholds are the values ixo-sim-metrics exports (there in W
        and A), the flags by name are the bits of the raw code (SFF-8472:
        the first byte's bit 7 first), and the lists are those the text
        names beside the transceiver and options codes."""
        host = Host("default")
        host.xelsim("sfp", "0000:06:00.0", "--overheat")
        metrics = subprocess.run([os.path.join(ARGS.bin, "ixo-sim-metrics")], capture_output=True, text=True,
                                 env=host.env, timeout=60, check=True).stdout
        flag_names = ["temperature_high", "temperature_low", "voltage_high", "voltage_low", "bias_high", "bias_low",
                      "tx_power_high", "tx_power_low", "rx_power_high", "rx_power_low"]
        units = {"temperature_celsius": ("ixo_sfp_temperature_threshold_celsius", 1),
                 "voltage_v": ("ixo_sfp_voltage_threshold_volts", 1),
                 "current_ma": ("ixo_sfp_bias_current_threshold_amperes", 1000),
                 "tx_power_mw": ("ixo_sfp_tx_power_threshold_watts", 1000),
                 "rx_power_mw": ("ixo_sfp_rx_power_threshold_watts", 1000)}
        raised = set()
        for target in ("1/0", "1/1", "2/0"):
            with self.subTest(target=target):
                text = host.run("diag", "--sfpshow", target).stdout
                doc = self.document(host.run("-j", "diag", "--sfpshow", target))
                self.assert_valid(doc, "diag-sfpshow")
                sfp, diag = doc["sfp"], doc["sfp"]["diagnostics"]
                port = dict(zip(("adapter", "port"), target.split("/")))
                for key, (metric, scale) in units.items():
                    for level, threshold in diag["thresholds"][key].items():
                        exported = [float(v) for line in metrics.splitlines() if line.startswith(metric + "{")
                                    and 'threshold="%s"' % level in line
                                    and all('%s="%s"' % kv in line for kv in port.items())
                                    for v in [line.rsplit(" ", 1)[1]]]
                        self.assertEqual(len(exported), 1, (metric, level))
                        self.assertAlmostEqual(threshold, exported[0] * scale, places=9)
                bits = int(diag["alarm_warning_flags"], 16)
                for i, name in enumerate(flag_names):
                    self.assertEqual(diag["alarms"][name], bool(bits >> (31 - i) & 1), name)
                    self.assertEqual(diag["warnings"][name], bool(bits >> (15 - i) & 1), name)
                raised |= {(target, kind, name) for kind in ("alarms", "warnings") for name in flag_names
                           if diag[kind][name]}
                t = sfp["transceiver"]
                shown = ",".join(t["ethernet_10g"]) + "," if t["ethernet_10g"] else (
                    ",".join(map(str, t["fc_speeds_mbytes_per_second"])) + "_MB/s " + "".join(
                        n + "," for k in ("fc_media", "fc_technology", "fc_length", "ethernet", "sonet", "escon")
                        for n in t[k]))
                self.assertIn("Transceiver:    %s\t%s\n" % (sfp["transceiver_code"], shown), text)
                self.assertIn("Options:        %s \t%s\n" % (sfp["options_code"], "".join(n + " " for n in sfp["options"])),
                              text)
                self.assertIn("Temperature:\t%.6f Centigrade\n" % diag["temperature_celsius"], text)
                self.assertEqual(diag["temperature_celsius"], float("%.6f" % diag["temperature_celsius"]))
        self.assertEqual(raised, {("2/0", "warnings", "temperature_high")})

    def test_lport_list_and_query_render_back_to_their_text(self):
        # A virtual port, a loop and an FCoE function each change what is shown.
        for topology in ("default", os.path.join(TOPOLOGIES, "loop.json")):
            host = Host(topology)
            host.run("vport", "--create", "1/0", "21:00:00:7a:3c:05:10:77")
            for words in (["--disable", "1/0"], ["--topology", "1/0", "loop"], ["--enable", "1/0"]):
                if "loop" in topology:
                    host.run("port", *words)
            for target in ("1/0/0", "2/0/0", "1/0/0 -l 21:00:00:7a:3c:05:10:77"):
                for cmd, render in (("--list", lport_list_text), ("--query", lport_query_text)):
                    with self.subTest(host=topology[-12:], target=target, cmd=cmd):
                        text = host.run("lport", cmd, *target.split())
                        if text.returncode != 0:
                            continue
                        doc = self.document(host.run("-j", "lport", cmd, *target.split()))
                        self.assertEqual(text.stdout, render(doc))

    def test_names_that_look_like_placeholders_are_names(self):
        # A name is data: "NA" is what the administrator called the port
        # and the adapter, not a missing value, in every document.
        host = Host()
        self.assertEqual(host.run("port", "--name", "1/0", "NA").returncode, 0)
        self.assertEqual(host.run("adapter", "--name", "1", "NA").returncode, 0)
        lport = self.document(host.run("-j", "lport", "--list", "1/0/0"))
        self.assertEqual(lport["port_name"], "NA")
        adapters = self.document(host.run("-j", "adapter", "--list"))
        self.assertEqual(adapters["adapters"][0]["name"], "NA")
        adapter = self.document(host.run("-j", "adapter", "--query", "1"))
        self.assertEqual(adapter["adapter"]["name"], "NA")
        self.assertEqual(adapter["adapter"]["ports"][0]["functions"][0]["name"], "NA")

    def test_rport_query_renders_back_to_its_text(self):
        host = Host(os.path.join(TOPOLOGIES, "multipath.json"))
        host.run("rport", "--speed", "1/0", "50:00:7a:3c:10:00:00:03", "8")
        for rpwwn in host.run("rport", "--bfs_list", "1/0").stdout.split():
            with self.subTest(rpwwn=rpwwn):
                text = host.run("rport", "--query", "1/0", rpwwn)
                doc = self.document(host.run("-j", "rport", "--query", "1/0", rpwwn))
                self.assertEqual(doc["exit_status"], text.returncode)
                self.assertEqual(text.stdout, rport_query_text(doc["remote_port"]))

    def test_fcpim_displays_render_back_to_their_text(self):
        host = Host("default")
        rp = "50:00:7a:3c:a0:05:10:00"
        cases = [
            ([], ["--query", "1/0", rp], fcpim_query_text),
            (["--profile_on", "1/0"], ["--query", "1/0", rp], fcpim_query_text),
            ([], ["--throttlequery", "1/0"], throttle_text),
            (["--throttleset", "1/0", "100"], ["--throttlequery", "1/0"], throttle_text),
            (["--lunmaskadd", "1/0", rp, "0003-0000-0000-0000"], ["--lunmaskquery", "1/0"], lunmask_text),
            (["--lunmaskadd", "1/0", "50:00:7a:3c:a1:05:10:00", "0001-0000-0000-0000"],
             ["--lunmaskquery", "1/0", "-r", rp], lunmask_text),
        ]
        for setup, words, render in cases:
            with self.subTest(setup=setup, words=words):
                if setup:
                    host.run("fcpim", *setup)
                text = host.run("fcpim", *words)
                doc = self.document(host.run("-j", "fcpim", *words))
                self.assertEqual((doc["status"], text.returncode), (0, 0))
                self.assertEqual(text.stdout, render(doc))
                for entry in (doc.get("lun_mask") or {}).get("entries", []):
                    levels = [int(level, 16) for level in entry["lun"].split("-")]
                    self.assertEqual(entry["lun_number"], sum(v << (16 * i) for i, v in enumerate(levels)))

    def test_fcpim_ioperf_samples_the_rows_of_the_text(self):
        host = Host("default")
        for words in (["1/0", "-c", "2"], ["1/0", "-l", "-r", "-c", "1"], ["1/0-2/1", "-c", "1", "-i", "2"]):
            with self.subTest(words=words):
                text = host.run("fcpim", "--ioperf", *words).stdout.split("\n\n")
                docs = self.stream(host.run("-j", "fcpim", "--ioperf", *words), "fcpim-ioperf")
                self.assertEqual([d["sample"] for d in docs], list(range(1, int(words[words.index("-c") + 1]) + 1)))
                self.assertEqual({d["interval_seconds"] for d in docs}, {int(words[-1]) if "-i" in words else 1})
                for shown, doc in zip(text, docs):
                    lines = [line.split() for line in shown.splitlines() if re.match(r"\s*\d+/\d+/\d+ ", line)]
                    ids = [[row["function_id"], *filter(None, (row["local_port_pwwn"], row["remote_port_pwwn"]))]
                           for row in doc["rows"]]
                    self.assertEqual([line[:len(i)] for line, i in zip(lines, ids)], ids)
                    self.assertEqual(len(lines), len(doc["rows"]))

    def test_vhba_query_renders_back_to_its_text(self):
        host = Host("default")
        host.run("vhba", "--intr", "1/0/0", "-c", "off")
        for target in ("1/0/0", "2/0/0"):
            with self.subTest(target=target):
                text = host.run("vhba", "--query", target).stdout
                v = self.document(host.run("-j", "vhba", "--query", target))["vhba"]
                onoff = lambda flag, yes, no: yes if flag else no
                self.assertEqual(text, "".join("%s: %s\n" % pair for pair in (
                    ("PCI Function Index\t\t", v["function_id"]), ("Firmware Ver\t\t\t", v["fw_version"] or ""),
                    ("Port type\t\t\t", v["port_type"]), ("IOC state\t\t\t", "%-8s" % v["state"]),
                    ("MAC\t\t\t\t", v["mac"]), ("PWWN\t\t\t\t", v["pwwn"]), ("NWWN\t\t\t\t", v["nwwn"]),
                    ("Path TOV\t\t\t", "%d seconds" % v["path_tov_seconds"]),
                    ("Portlog\t\t\t\t", onoff(v["portlog_enabled"], "Enabled", "Disabled")),
                    ("IO Profile\t\t\t", onoff(v["io_profile_enabled"], "On", "Off")),
                    ("Interrupt coalescing\t\t", onoff(v["interrupt_coalescing"], "on", "off")),
                    ("Interrupt delay\t\t\t", "%d us" % v["interrupt_delay_us"]),
                    ("Interrupt latency\t\t", "%d us" % v["interrupt_latency_us"]))))

    def test_qos_and_ratelim_queries_render_back_to_their_text(self):
        host = Host("default")
        # Online QoS shows its virtual channels with -d; rate limiting is on the other port.
        for words in (["qos", "--enable", "1/0"], ["port", "--disable", "1/0"], ["port", "--enable", "1/0"],
                      ["ratelim", "--enable", "1/1"], ["ratelim", "--defspeed", "1/1", "4"]):
            host.run(*words)
        for words in (["qos", "--query", "1/0", "-d"], ["qos", "--query", "1/1", "-d"], ["qos", "--query", "1/0"],
                      ["ratelim", "--query", "1/0"], ["ratelim", "--query", "1/1"], ["ratelim", "--defspeed", "1/1"]):
            with self.subTest(words=words):
                text = host.run(*words)
                doc = self.document(host.run("-j", *words))
                self.assertEqual((doc["status"], text.returncode), (0, 0))
                if "trl_default_speed" in doc:
                    self.assertEqual(text.stdout, "Default TRL Speed is:\t%-3s\n" % doc["trl_default_speed"])
                else:
                    self.assertEqual(text.stdout, qos_text(doc["qos"]) if "qos" in doc else ratelim_text(doc["rate_limit"]))

    def test_port_perf_events_and_lists_show_what_the_text_shows(self):
        host = Host(TRAFFIC_HOST)
        host.env["IXO_SIM_TIME_SCALE"] = "0.01"
        for words in (["--perf", "all", "-c", "2"], ["--perf", "2/0", "-c", "1", "-i", "2"], ["--perf", "1/1-1/0", "-c", "1"],
                      ["--events", "1"],
                      ["--bfs_list", "1"], ["--pcifn_list", "2", "0"], ["--pcifn_fclist", "2", "0"],
                      ["--pcifn_ethlist", "2", "0"]):
            with self.subTest(words=words):
                # Fetching takes the events off the queue: both runs get the same two.
                queue = (lambda: [host.xelsim("event", "add", "--fn", "0000:05:00.0", "--cat", c, "--type", "1")
                                  for c in ("2", "8")]) if words[0] == "--events" else (lambda: None)
                queue()
                text = host.run("port", *words)
                queue()
                r = host.run("-j", "port", *words)
                if words[0] == "--perf":
                    docs = self.stream(r, "port-perf")
                    self.assertEqual([d["sample"] for d in docs], list(range(1, int(words[words.index("-c") + 1]) + 1)))
                    self.assertEqual((r.returncode, text.returncode), (0, 0))
                    self.assertEqual(perf_text(docs), text.stdout)
                    continue
                doc = self.document(r)
                self.assertEqual((doc["status"], text.returncode), (0, 0))
                self.assertEqual(port_words_text(doc), text.stdout)

    def test_a_monitor_sample_that_cannot_be_read_is_unknown(self):
        """A failed read is null with its status, never 0, and the text and
        the lines agree on every interval; a failed fcpim sample ends the
        command with its status in a last document."""
        host = Host(TRAFFIC_HOST)
        host.env["IXO_SIM_TIME_SCALE"] = "0.01"
        host.run("port", "--stats", "1/0")
        stats_code = host.xelsim("log").splitlines()[-1].split()[2]
        host.run("fcpim", "--ioperf", "1/0", "-c", "1")
        modstats_code = host.xelsim("log").splitlines()[-1].split()[2]
        # The first read sets the base; the second sample fails, the third recovers.
        fault = ["fault", "add", "--fn", "0000:05:00.0", "--cmd", stats_code, "--errno", "EIO", "--after", "2", "--once"]
        host.xelsim(*fault)
        text = host.run("port", "--perf", "1/0", "-c", "4")
        host.xelsim(*fault)
        docs = self.stream(host.run("-j", "port", "--perf", "1/0", "-c", "4"), "port-perf")
        self.assertEqual(perf_text(docs), text.stdout)
        failed = docs[1]["columns"][0]
        self.assertNotEqual(failed["status"], 0)
        self.assertEqual((failed["tx_bytes_per_second"], failed["rx_bytes_per_second"]), (None, None))
        self.assertEqual([m["text"] for m in docs[1]["messages"]],
                         ["Could not get FC port(1/0) statistics, error code = %d" % failed["status"]])
        self.assertEqual([d["columns"][0]["status"] for d in docs], [0, failed["status"], 0, 0])
        self.assertNotIn(None, [docs[3]["columns"][0][k] for k in ("tx_bytes_per_second", "rx_bytes_per_second")])

        fault = ["fault", "add", "--fn", "0000:05:00.0", "--cmd", modstats_code, "--errno", "EIO", "--after", "2",
                 "--once"]
        host.xelsim(*fault)
        text = host.run("fcpim", "--ioperf", "1/0", "-c", "3")
        host.xelsim(*fault)
        r = host.run("-j", "fcpim", "--ioperf", "1/0", "-c", "3")
        docs = self.stream(r, "fcpim-ioperf")
        self.assertNotEqual(text.returncode, 0)
        self.assertEqual(r.returncode, text.returncode)
        self.assertEqual([(d["sample"], d["status"]) for d in docs], [(1, 0), (2, docs[-1]["status"])])
        self.assertEqual([(row["iops"], row["throughput_bytes_per_second"]) for row in docs[-1]["rows"]],
                         [(None, None)])
        self.assertEqual([m["text"] for m in docs[-1]["messages"]], [l for l in text.stderr.splitlines() if l.strip()])

    def monitor(self, host, words, restore_signals=True):
        # A job started in the background inherits SIGINT ignored, and the
        # monitor rightly keeps it so; these tests interrupt it on purpose.
        def interruptible():
            signal.signal(signal.SIGINT, signal.SIG_DFL)
        return subprocess.Popen([os.path.join(ARGS.bin, "ixo-sim"), *words], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, env=host.env, cwd=host.cwd,
                                restore_signals=restore_signals, preexec_fn=interruptible)

    def test_an_interrupted_monitor_ends_after_its_line(self):
        """SIGINT or SIGTERM after two samples: every line written is a
        whole valid document, and the command ends by the signal, as the
        text form does."""
        host = Host(TRAFFIC_HOST)
        host.env["IXO_SIM_TIME_SCALE"] = "0.02"
        for words, schema in ((["port", "--perf", "all"], "port-perf"), (["fcpim", "--ioperf", "1/0"], "fcpim-ioperf")):
            for sig in (signal.SIGINT, signal.SIGTERM):
                with self.subTest(words=words, signal=sig):
                    texts = self.monitor(host, words)
                    while not re.match(r"\s+\d", texts.stdout.readline()):
                        pass
                    texts.send_signal(sig)
                    texts.communicate(timeout=30)
                    p = self.monitor(host, ["-j", *words])
                    first = [p.stdout.readline(), p.stdout.readline()]
                    p.send_signal(sig)
                    rest, _ = p.communicate(timeout=30)
                    self.assertEqual((p.returncode, texts.returncode), (-sig, -sig))
                    docs = self.stream(subprocess.CompletedProcess([], 0, "".join(first) + rest, ""), schema)
                    self.assertGreaterEqual(len(docs), 2)
                    self.assertEqual([d["sample"] for d in docs], list(range(1, len(docs) + 1)))
                    self.assertEqual({d["status"] for d in docs}, {0})

    def test_an_endless_monitor_ends_when_its_reader_goes(self):
        """With SIGPIPE ignored, a closed pipe is a write error: the monitor
        says so and ends non-zero rather than sample for nobody."""
        host = Host(TRAFFIC_HOST)
        for words in (["port", "--perf", "all"], ["-j", "port", "--perf", "all"], ["-j", "fcpim", "--ioperf", "1/0"]):
            with self.subTest(words=words):
                p = self.monitor(host, words, restore_signals=False)
                p.stdout.readline()
                p.stdout.close()
                err = p.stderr.read()
                p.wait(timeout=30)
                self.assertNotIn(p.returncode, (0, -signal.SIGPIPE))
                self.assertIn("ERROR: Write to standard output failed: Broken pipe", err)

    def test_values_the_text_prints_are_data(self):
        """Numbered counters are arrays, a LUN is also its integer (the L
        lsscsi shows, computed here from the text form), the zone line of
        boot --blunZone is data, and an -a loop names each adapter's
        status."""
        host = Host("default")
        target = [w for w in host.complete("vnic", "--stats") if re.fullmatch(r"\d+/\d+/\d+", w)][0]
        vnic = self.document(host.run("-j", "vnic", "--stats", target))["statistics"]["vnic"]
        for rxf in vnic["rx_functions"]:
            for path in rxf["rx_paths"]:
                self.assertEqual(len(path["rx_queues"]), path["rx_queue_count"])
        self.assertEqual([len(t["tx_queues"]) for t in vnic["tx_functions"]],
                         [t["tx_queue_count"] for t in vnic["tx_functions"]])
        self.assertEqual(len(vnic["bpc"]["tx_pause"]), 8)
        self.assertFalse([k for k in json.dumps(vnic).split('"') if re.fullmatch(r"(rx|tx)_(queue|path|function)_\d+", k)])

        luns = self.document(host.run("-j", "fcpim", "--lunlist", "1/0"))["luns"]
        self.assertTrue(luns)
        for lun in luns:
            groups = [int(g, 16) for g in lun["lun"].split("-")]
            self.assertEqual(lun["lun_number"], sum(g << (16 * i) for i, g in enumerate(groups)))

        words = ["boot", "--blunZone", "-c", "BLUN", "-p", "10:00:00:00:00:00:00:01", "-r", "50:00:00:00:00:00:00:02",
                 "-l", "FF"]
        text = host.run(*words).stdout
        doc = self.document(host.run("-j", *words))
        self.assert_valid(doc, "boot-zone")
        zone = doc["zone"]
        self.assertIn("\n%s\n" % zone["command"], text)
        self.assertEqual(zone["command"], 'zonecreate "%s", "%s" ' % (zone["name"], "; ".join(zone["members"])))
        self.assertEqual(zone["name"], "XEL_1000000000000001_BLUN")
        self.assertNotIn(zone["command"], [m["text"] for m in doc["messages"]])

        for words in (["bootdup", "--query", "-a"], ["bootdup", "--swquery", "-a"], ["bootdup", "--query", "2"]):
            with self.subTest(words=words):
                doc = self.document(host.run("-j", *words, "-o", "out.xml", "-l", "log.txt"))
                self.assertEqual(doc["adapters"], [{"adapter": n, "status": 0} for n in ((1, 2) if "-a" in words else (2,))])
                self.assertEqual(sorted({d["adapter"] for d in doc["devices"]}), [a["adapter"] for a in doc["adapters"]])

    def test_files_and_questions_stay_out_of_the_document(self):
        """A file named to be standard output is refused before it is opened;
        the configuration file a command rewrote is listed as written; the
        erase question goes to standard error."""
        host = Host("default")
        paths = ("/dev/stdout", "/dev/fd/1", os.path.join(host.cwd, "doc.json"))
        commands = (["flash", "--read", "1", "-p"], ["bootdup", "--query", "1", "-o"], ["bootdup", "--swquery", "-a", "-o"])
        for stdout, words in ((p, w) for p in paths for w in commands):
            with self.subTest(path=stdout, words=words):
                # The last: the file standard output is redirected to.
                with open(os.path.join(host.cwd, "doc.json"), "w+", encoding="utf-8") as out:
                    r = subprocess.run([os.path.join(ARGS.bin, "ixo-sim"), "-j", *words, stdout],
                                       stdout=out, stderr=subprocess.PIPE, text=True, env=host.env, cwd=host.cwd,
                                       timeout=60)
                    out.seek(0)
                    r.stdout = out.read()
                doc = self.document(r)
                self.assertNotEqual(r.returncode, 0)
                refusal = "ERROR: %s is standard output, which holds the JSON document: name another file" % stdout
                self.assertIn(refusal, r.stderr.splitlines())
                self.assertIn(refusal, [m["text"] for m in doc["messages"]])
                # Refused before anything is done: no log beside it either.
                self.assertEqual(doc["files_written"], [])
        doc = self.document(host.run("-j", "port", "--name", "1/0", "lab-1"))
        with open(os.path.join(host.root, "etc", "xel.conf"), "rb") as f:
            self.assertEqual(doc["files_written"], [{"path": "/etc/xel.conf", "bytes": len(f.read())}])
        self.assertEqual(self.document(host.run("-j", "port", "--name", "1/0"))["files_written"], [])

        question = 'This operation will erase "optrom" part of flash, Do you wish to continue?[yes/no]'
        r = host.run("-j", "flash", "--erase", "1", "-o", stdin="no\n")
        doc = self.document(r)
        self.assertEqual(r.stderr, question + "\n")
        self.assertEqual(doc["messages"], [])
        self.assertEqual(host.run("flash", "--erase", "1", "-o", stdin="no\n").stdout, question + "\n")

    def test_port_setting_queries_show_what_the_text_shows(self):
        host = Host("default")
        enabled = lambda flag, yes, no: yes if flag else no
        cases = [
            (["--name", "1/0"], lambda d: "Port name is: %s\n" % (d["port_name"] or "--")),
            (["--topology", "1/0"], lambda d: "Current topology is:\t%s\nConfigured topology is:\t%s\n" % (
                d["topology"], d["configured_topology"])),
            (["--speed", "1/0"], lambda d: "Current port speed is:\t\t%-3s\nConfigured port speed is:\t%-3s\n" % (
                d["speed"] or "---", d["configured_speed"])),
            (["--dfsize", "1/0"], lambda d: "Port maximum receive data field size is: %d\n" % d["max_frame_size"]),
            (["--fccr_query", "1/0"], lambda d: "Configured State :    %s\nOperating State  :    %s\n" % (
                enabled(d["fccr"]["configured_enabled"], "Enabled", "Disabled"), enabled(d["fccr"]["operating"], "On", "Off"))),
            (["--faa", "1/0", "--query"], lambda d: "    FAA state: \t\t%s \n    PWWN: \t\t%s\n    PWWN source: \t%s \n" % (
                d["faa"]["state"], d["faa"]["pwwn"], d["faa"]["pwwn_source"])),
        ]
        for setup in ([], ["--name", "1/0", "lab-1"], ["--speed", "1/0", "8"]):
            if setup:
                self.assertEqual(host.run("port", *setup).returncode, 0)
            for words, render in cases:
                with self.subTest(setup=setup, words=words):
                    text = host.run("port", *words)
                    doc = self.document(host.run("-j", "port", *words))
                    self.assertEqual((doc["status"], text.returncode), (0, 0))
                    self.assertEqual(render(doc), text.stdout)
        # A setting's document: its status and the line the text prints, as a message.
        doc = self.document(host.run("-j", "port", "--speed", "1/0", "8"))
        self.assertEqual((doc["status"], doc["messages"]), (0, [{"severity": "notice", "text":
                         "Setting will be enforced after port --disable and --enable"}]))
    def test_rows_render_back_to_their_text(self):
        """The rows of json_rows.RENDER: the text written from the document
        is the text the command printed, on each host and target."""
        for (cls, cmd), (render, topologies, targets) in json_rows.RENDER.items():
            for topology in topologies:
                host = shared_host({"nic": NIC_HOST, "peer": json_rows.PEER_HOST,
                                    "chips": json_rows.CHIPS_HOST}.get(topology, topology))
                offered = [t for t in host.complete(cls, cmd) if re.fullmatch(r"\d+/\d+", t)]
                for target in offered if targets == "*" else targets:
                    with self.subTest(row=(cls, cmd, target), host=topology):
                        text, r = host.shown(cls, cmd, *target.split())
                        doc = self.document(r)
                        self.assert_valid(doc, TYPED[(cls, cmd)])
                        self.assertEqual(doc["exit_status"], text.returncode)
                        if text.returncode == 0:
                            project = json_rows.PROJECT.get((cls, cmd), lambda shown: shown)
                            self.assertEqual(render(doc), project(text.stdout))

    def test_tests_render_back_to_their_text(self):
        """Each diag and fcdiag test passing and failing: the text written
        from the document is the text the test printed, with its exit
        status."""
        host = Host("default")
        for setup, words in json_rows.RUNS:
            for command in setup:
                host.xelsim(*command[1:]) if command[0] == "xelsim" else host.run(*command)
            with self.subTest(words=words):
                text = host.run(*words)
                if setup and setup[-1][0] == "xelsim":
                    host.xelsim(*setup[-1][1:])
                doc = self.document(host.run("-j", *words))
                self.assert_valid(doc, TYPED[(words[0], words[1])])
                self.assertEqual(doc["exit_status"], text.returncode)
                render = json_rows.RENDER[(words[0], words[1])][0]
                self.assertEqual(render(doc), text.stdout)

    def test_register_dump_renders_back_to_its_text(self):
        """Each generation's dump, whole and with a register read that fails
        midway: the text leaves out what that read would have shown and goes
        on; the document keeps the step with its status and no words,
        validates, and renders back to the text. The dump writes registers
        that later reads show, so each form runs on a host of its own."""
        regread = "0xC0204310"
        # The host, the dump's target, the function whose read fails after
        # that many passed (None: none fails) and the step that fails.
        cases = [
            ("default", "1/0/0", None, None),                     # second generation FC: serdes, descriptors
            ("default", "2/0/0", None, None),                     # third generation: PCIE, block version
            ("mixed", "1/0/0", None, None),                       # first generation
            ("chips", "1/0/0", None, None),                       # the mezzanine card's serdes and dfe
            ("chips", "2/0/0", None, None),                       # the converged chip's CAMs
            ("default", "1/0/0", ("0000:05:00.0", 0), "read"),          # a block: the next block follows
            ("default", "1/0/0", ("0000:05:00.0", 28), "bus_enable"),   # the serdes section ends at its title
            ("default", "1/0/0", ("0000:05:00.0", 30), "serdes_read"),  # the register's lines, no data
            ("default", "1/0/0", ("0000:05:00.0", 60), "read"),         # a FID's entries: the next FID follows
            ("chips", "1/0/0", ("0000:07:00.0", 858), "dfe_read"),      # the control word of a dfe parameter
            ("chips", "1/0/0", ("0000:07:00.0", 861), "dfe_read"),      # the value word of the next one
        ]
        for topology, target, fault, kind in cases:
            with self.subTest(host=topology, target=target, fault=fault):
                runs = []
                for words in (["debug", "--dump", target], ["-j", "debug", "--dump", target]):
                    host = Host(json_rows.CHIPS_HOST if topology == "chips" else topology)
                    if fault:
                        host.xelsim("fault", "add", "--fn", fault[0], "--cmd", regread, "--errno", "EIO",
                                    "--after", str(fault[1]), "--once")
                    runs.append(host.run(*words))
                text, doc = runs[0], self.document(runs[1])
                self.assert_valid(doc, "debug-dump")
                self.assertEqual((doc["status"], text.returncode), (0, 0))
                failed = [step for section in doc["register_dump"]["sections"] for step in section["steps"]
                          if step.get("status")]
                self.assertEqual([step["step"] for step in failed], [kind] if kind else [])
                for step in failed:
                    self.assertIsNone(step.get("words", step.get("word")))
                self.assertEqual(json_rows.register_dump(doc), text.stdout)

    def test_wrapped_port_log_renders_back_to_its_text(self):
        """A ring whose tail is behind its head says it is full and shows
        the records from head round to tail, in both forms."""
        host = Host({"adapters": [{"model": "XF1602", "functions": [
            {"pci": "0000:05:00.0", "type": "fc", "port": 0,
             "port_log": {"head": 254, "wrapped": True, "records": [{"mid": 3, "eid": 5, "text": "newest"}]}}]}]})
        text = host.run("debug", "--portlog", "1/0/0")
        doc = self.document(host.run("-j", "debug", "--portlog", "1/0/0"))
        self.assertEqual((doc["portlog"]["records_present"], len(doc["portlog"]["records"])), (256, 255))
        self.assertEqual(json_rows.RENDER[("debug", "--portlog")][0](doc), text.stdout)

    def test_files_written_are_reported(self):
        """Each file a command wrote, with the path as given and its size on
        disk: the output, the log (bootdup's default one in the working
        directory), a read partition and the dump beside it."""
        host = Host("default")
        out = tempfile.mkdtemp(prefix="ixo-json-files-")
        inv, fw, pbc = (os.path.join(out, name) for name in ("inv.xml", "fw.bin", "pbc.bin"))
        cases = [
            (["bootdup", "--query", "1", "-o", inv], [inv, "bootdup_log.txt"]),
            (["bootdup", "--swquery", "-a", "-o", inv, "-l", inv + ".log"], [inv, inv + ".log"]),
            (["flash", "--read", "1", "-f", fw, "-p", pbc, "-d", "1000"], [fw, pbc, pbc + ".hex"]),
            (["flash", "--query", "1"], []),
        ]
        for words, paths in cases:
            with self.subTest(words=words[:2]):
                doc = self.document(host.run("-j", *words))
                self.assert_valid(doc, "ixo")
                self.assertEqual(doc["status"], 0)
                written = [(f["path"], f["bytes"]) for f in doc["files_written"]]
                sizes = [(p, os.path.getsize(os.path.join(host.cwd, p))) for p in paths]
                self.assertEqual(written, sizes)
                self.assertTrue(all(size > 0 for _, size in sizes))
        self.assertEqual(os.path.getsize(fw), 1000)

    def test_row_lines_become_messages(self):
        """A line a typed row prints beside its data reaches the messages."""
        host = shared_host("default")
        for words, severity, line in json_rows.MESSAGES:
            with self.subTest(words=words):
                text, r = host.shown(*words)
                doc = self.document(r)
                self.assertIn(line, text.stdout.splitlines())
                self.assertIn({"severity": severity, "text": line}, doc["messages"])
                self.assertEqual(doc["exit_status"], text.returncode)

    def test_port_list_values_read_with_jq(self):
        host = shared_host("default")
        table, r = host.shown("port", "--list")
        jq = subprocess.run(["jq", "-r", '.ports[] | select(.type == "fc") | "\\(.port_id) \\(.pwwn) \\(.state)"'],
                            input=r.stdout, capture_output=True, text=True, check=True)
        for line in jq.stdout.splitlines():
            port_id, pwwn, state = line.split(" ", 2)
            self.assertRegex(table.stdout, r"\n\s*%s\s+-\s+fc\s+%s\s+\S+\s+\S+\s+%s" % (port_id, pwwn, state))

    def test_statistics_show_every_counter(self):
        host = shared_host("default")
        for words in (["port", "--stats", "1/0"], ["port", "--stats", "2/0"], ["port", "--fwstats", "1/0"],
                      ["dcb", "--stats", "2/0"], ["fcoe", "--stats", "2/0"], ["fabric", "--stats", "1/0"],
                      ["lport", "--stats", "1/0/0"], ["rport", "--stats", "1/0", "50:00:7a:3c:a0:05:10:00"],
                      ["fcpim", "--stats", "1/0", "50:00:7a:3c:a0:05:10:00"], ["vhba", "--stats", "1/0/0"]):
            with self.subTest(row=words):
                shown, r = host.shown(*words)
                text = re.findall(r"^\t(.*) : (\d+)$", shown.stdout, re.M)
                doc = self.document(r)
                counters = list(leaves(doc["statistics"]))
                self.assertGreater(len(text), 0)
                self.assertEqual(len(counters), len(text))
                for (label, value), (key, number) in zip(text, counters):
                    self.assertEqual(number, int(value), label)
                    self.assertRegex(key, "^%s(_[0-9]+)?$" % re.escape(stats_key(label)))
                total = re.findall(r"^Total data transferred in bytes  : (\d+)$", shown.stdout, re.M)
                self.assertEqual([doc.get("total_data_transferred_bytes")], [int(t) for t in total] or [None])

    def test_setting_queries_show_what_the_text_shows(self):
        host = Host("default")
        host.run("vport", "--create", "1/0", "10:00:00:00:00:00:00:01", "-s", "vp1")
        host.run("bios", "--enable", "1/1", "-o", "flash", "-d", "5", "-p", "1", "-b", "21:00:00:00:00:00:00:07,12")
        host.run("auth", "--algo", "1/1", "sha1")
        host.run("auth", "--policy", "1/1", "on")
        host.run("trunk", "--enable", "1")
        host.run("port", "--alpaset", "1/1", "e8")
        for words, schema in ((["vport", "--query", "1/0", "10:00:00:00:00:00:00:01"], "vport-query"),
                              (["bios", "--query", "1/1"], "bios-query"), (["bios", "--query", "1/0"], "bios-query"),
                              (["auth", "--show", "1/1"], "auth-show"), (["trunk", "--query", "1"], "trunk-query"),
                              (["pcifn", "--list", "1"], "pcifn-list"), (["port", "--alpaset", "1/1"], "port-alpaset"),
                              (["port", "--alpaset", "1/0", "ef"], "port-alpaset")):
            with self.subTest(row=words):
                self.assertEqual(host.requests("-j", *words), host.requests(*words))
                self.assert_valid(self.document(host.run("-j", *words)), schema)
        vport = self.document(host.run("-j", "vport", "--query", "1/0", "10:00:00:00:00:00:00:01"))["vport"]
        text = host.run("vport", "--query", "1/0", "10:00:00:00:00:00:00:01").stdout
        self.assertEqual(text, "Port wwn:\t%(pwwn)s\nNode wwn:\t%(nwwn)s\nFC Addr:\t%(fc_address)s\nState:\t\t%(state)s\n"
                               "Role:\t\t%(role)s\nSymbolic-Name:\t%(symbolic_name)s\n" % vport)
        boot = self.document(host.run("-j", "bios", "--query", "1/1"))["boot"]
        self.assertEqual(boot["boot_luns"], [{"entry": 1, "target_pwwn": "21:00:00:00:00:00:00:07",
                                              "lun": "000c-0000-0000-0000", "lun_number": 12}])
        self.assertEqual((boot["enabled"], boot["boot_lun_source_code"], boot["bootup_delay_seconds"]), (True, 1, 5))
        self.assertFalse(self.document(host.run("-j", "bios", "--query", "1/0"))["boot"]["enabled"])
        self.assertEqual(self.document(host.run("-j", "port", "--alpaset", "1/1"))["hard_alpa"],
                         {"configured": True, "alpa": "e8", "alpa_value": 0xe8})
        self.assertEqual(host.run("port", "--alpaset", "1/1").stdout, "Configured port hardalpa is:\te8\n")
        auth = self.document(host.run("-j", "auth", "--show", "1/1"))["authentication"]
        self.assertIn("1/1/1\t%-12s  %s\t %-12s%s(" % (auth["port_status"], auth["algorithm"], auth["dh_group"],
                                                         auth["auth_status"]), host.run("auth", "--show", "1/1").stdout)
        trunk = self.document(host.run("-j", "trunk", "--query", "1"))["trunk"]
        text = host.run("trunk", "--query", "1").stdout
        self.assertIn("Trunk Speed:        %s\nPort address:       %s\n" % (trunk["speed"], trunk["fc_address"]), text)
        self.assertEqual([m["port_id"] for m in trunk["members"]], re.findall(r"^Port id:\s+(\S+)$", text, re.M))
        self.assertEqual([(m["remote_wwn"], str(m["deskew_nsec"])) for m in trunk["members"]],
                         re.findall(r"Remote wwn:\s+(\S+)\n.*\n\s+Deskew value:\s+(\d+)", text))

    def test_counter_beyond_double_precision_is_exact(self):
        host = Host(BIG_HOST)
        text = dict(re.findall(r"^\t(.*) : (\d+)$", host.run("port", "--stats", "1/0").stdout, re.M))
        doc = self.document(host.run("-j", "port", "--stats", "1/0"))
        frames = doc["statistics"]["fc"]["tx_frames"]
        self.assertGreater(frames, 2**53)
        self.assertEqual(frames, int(text["Tx frames"]))
        self.assertNotEqual(frames, int(float(frames)))

    def test_errors_carry_status_and_message(self):
        host = Host("default")
        host.run("port", "--stats", "1/0")
        stats_code = host.xelsim("log").splitlines()[-1].split()[2]
        cases = [
            ("unknown target", None, ["port", "--stats", "9/9"]),
            ("driver fault", ["fault", "add", "--fn", "0000:05:00.0", "--cmd", stats_code, "--errno", "EIO",
                              "--once"], ["port", "--stats", "1/0"]),
            ("refused setting", None, ["port", "--speed", "2/0", "4"]),
        ]
        for name, fault, words in cases:
            with self.subTest(case=name):
                if fault:
                    host.xelsim(*fault)
                text = host.run(*words)
                if fault:
                    host.xelsim(*fault)
                r = host.run("-j", *words)
                doc = self.document(r)
                self.assert_valid(doc, "ixo")
                self.assertNotEqual(text.returncode, 0)
                self.assertEqual((r.returncode, r.stderr), (text.returncode, text.stderr))
                self.assertEqual(doc["exit_status"], text.returncode)
                errors = [m["text"] for m in doc["messages"] if m["severity"] == "error"]
                self.assertEqual(errors, [line for line in text.stderr.splitlines() if line.strip()])
                if (words[0], words[1]) in TYPED:
                    self.assert_valid(doc, TYPED[(words[0], words[1])])
                    if name != "unknown target":
                        self.assertNotIn("output", doc)

    def test_shell_prints_one_document_per_line(self):
        host = Host("default")
        r = host.run("-j", "shell", stdin="port --list\nport --stats 9/9\nport   --stats 1/0\nquit\n")
        docs = [json.loads(line) for line in r.stdout.splitlines()]
        self.assertEqual([d["command"] for d in docs],
                         [["port", "--list"], ["port", "--stats", "9/9"], ["port", "--stats", "1/0"]])
        self.assert_valid(docs[0], "port-list")
        self.assertNotEqual(docs[1]["status"], 0)
        # A failing line's document says why, as the command alone does.
        alone = self.document(host.run("-j", "port", "--stats", "9/9"))
        self.assertEqual(docs[1]["messages"], alone["messages"])
        self.assertEqual(docs[1]["messages"][0]["severity"], "error")
        self.assert_valid(docs[2], "statistics")
        self.assertEqual(r.returncode, 0)

    def test_global_options(self):
        host = Host("default")
        compact = host.run("-j", "port", "--list").stdout
        pretty = host.run("--pretty", "port", "--list")
        self.assertGreater(len(pretty.stdout.splitlines()), 10)
        self.assertEqual(json.loads(pretty.stdout), json.loads(compact))
        self.assertEqual(json.loads(host.run("--json", "--pretty", "-j", "port", "--list").stdout),
                         json.loads(compact))
        # Only before the class word: elsewhere the word is what it was.
        late, text = host.run("port", "-j", "--list"), host.run("port", "--bogus", "--list")
        self.assertEqual(late.returncode, text.returncode)
        self.assertNotIn("{", late.stdout)
        for words, key in ((["-j"], "output"), (["-j", "--help"], "output"), (["-j", "-v"], "version")):
            with self.subTest(words=words):
                doc = self.document(host.run(*words))
                self.assert_valid(doc, "ixo")
                self.assertIn(key, doc)


def query_lines(text):
    """((section, label), value) for each line of port --query; the lines
    under Speed: and Topology: are keyed by those, those under FCoE: and
    Eth: by their section."""
    section = sub = ""
    for line in text.splitlines():
        label, value = line[:28].strip(), line[28:].strip()
        if label in ("FCoE:", "Eth:"):
            section = label[:-1]
        elif label in ("Speed:", "Topology:") and not value:
            sub = label[:-1]
        elif label in ("current:", "configured:") and not section:
            yield (sub, label), value
        elif line.strip() and not line.startswith("#"):
            yield (section, label), value


def expected_query(port):
    """What port --query's text shows, from the document."""
    e = {("", "function id:"): port["function_id"], ("", "port type:"): port["port_type"] or "--",
         ("", "port mode:"): port["mode"], ("", "port instance:"): str(port["port_instance"]),
         ("", "port name:"): port["port_name"] or "", ("", "Media:"): port["media"] or "--",
         ("", "Beacon status:"): port["beacon"] or "N/A"}
    if port["dcb_state"] is not None:
        e[("", "Speed:")] = port["speed"] or "---"
        e[("", "CNA/DCB state:")] = port["dcb_state"]

    def fc_common(sec, v):
        e[(sec, "supported classes:")] = v["supported_classes"] or "--"
        e[(sec, "symbolic name:")] = v["symbolic_name"]
        e[(sec, "maximum frame size:")] = str(v["max_frame_size"])
        e[(sec, "receive bb credits:")] = str(v["rx_bb_credits"])
        e[(sec, "transmit bb credits:")] = str(v["tx_bb_credits"])
        for key, label in (("qos_enabled", "QOS:"), ("trl_enabled", "TRL:")):
            if v[key] is not None:
                e[(sec, label)] = "Enabled" if v[key] else "Disabled"
        if v["trl_default_speed"] is not None:
            e[(sec, "TRL default speed:")] = v["trl_default_speed"]
        for key, label in (("pwwn", "PWWN:"), ("nwwn", "NWWN:"), ("factory_pwwn", "Factory PWWN:"),
                           ("factory_nwwn", "Factory NWWN:"), ("state", "state:")):
            if v[key] is not None:
                e[(sec, label)] = v[key]

    if port["fc"] is not None:
        fc = port["fc"]
        fc_common("", fc)
        e.update({("Speed", "current:"): fc["speed"] or "---", ("Speed", "configured:"): fc["configured_speed"],
                  ("Topology", "current:"): fc["topology"], ("Topology", "configured:"): fc["configured_topology"],
                  ("", "SNIA port type:"): fc["snia_port_type"]})
    if port["fcoe"] is not None:
        fcoe = port["fcoe"]
        fc_common("FCoE", fcoe)
        e[("FCoE", "MAC:")] = fcoe["mac"]
        if fcoe["factory_mac"] is not None:
            e[("FCoE", "Factory MAC:")] = fcoe["factory_mac"]
        e[("FCoE", "SCSI queue Depth:")] = str(fcoe["scsi_queue_depth"])
        e[("FCoE", "Vlan:")] = str(fcoe["vlan"])
    if port["eth"] is not None:
        eth = port["eth"]
        e.update({("Eth", "MAC:"): eth["mac"], ("Eth", "Factory MAC:"): eth["factory_mac"],
                  ("Eth", "state:"): eth["state"], ("Eth", "OS Eth Device:"): eth["eth_device"] or ""})
    return e


def adapter_text(ad):
    """adapter --query's text, written from the document alone."""
    label = lambda name, value: "%-20s%s\n" % ("\t" + name, "" if value is None else value)
    out = ["Adapter Information:\n", label("model info:", ad["model"] + ("(PROTOTYPE)" if ad["prototype"] else "")),
           label("OEM info:", ad["oem_info"] or "N/A"), label("num ports:", ad["port_count"])]
    if ad["chip_revision"] is not None:
        out.append(label("chip revision:", ad["chip_revision"]))
    out += [label("hw path:", ad["pci_address"]), label("Serial Num:", ad["serial_number"]),
            label("name:", ad["name"])]
    pci = ad["pci"]
    out += ["PCI Information:\n", label("vendor id:", "0x%04x" % pci["vendor_id"]),
            label("device id:", "0x%04x" % pci["device_id"]), label("ssvid:", "0x%04x" % pci["ssvid"]),
            label("PCIe Gen:", "Gen%d" % pci["pcie_gen"]),
            label("PCIe lanes:", "%d(Initial number of lanes = %d)" % (pci["pcie_lanes"], pci["pcie_lanes_initial"]))]
    for fn in pci["functions"]:
        out += ["\tPCI function%d:\n" % fn["pci_function"], label("        ssid:", "0x%04x" % fn["ssid"]),
                label("        port:", fn["port"]), label("        type:", fn["type"])]
    out.append("Port Information:\n")
    for port in ad["ports"]:
        out.append("\tPort %d:\n" % port["port"])
        for fn in port["functions"]:
            out.append(label("        name:", fn["name"]))
            if fn["pwwn"] is not None:
                out += [label("        pwwn:", fn["pwwn"]), label("        nwwn:", fn["nwwn"])]
            else:
                out.append(label("        mac:", fn["mac"]))
            out.append(label("        hwpath:", fn["pci_address"]))
    flash = ad["flash"]
    if flash is None:
        return "".join(out)
    out.append("Flash Information:\n")
    if flash["status"] is not None:
        out += [label("status:", flash["status"]), "\toption ROM version:\n",
                label("        current:", flash["option_rom_version"]),
                label("        flashed:", flash["option_rom_flashed_version"] or "NA")]
    else:
        out.append(label("status:", "NA"))
    out += [label("fw version:", flash["fw_version"]), "\n"]
    if ad["vpd"] is not None:
        out.append("\n" + ("Tessary VPD Details:\n" if ad["oem_details"] is None else "OEM VPD Details: \n"))
        for item in ad["vpd"]:
            out.append("\t%-19s%s\n" % (item["name"] + ":", item["value"]) if item["name"] else
                       "\t%s\n" % item["value"])
    return "".join(out)


def lport_list_text(doc):
    """lport --list's text, written from the document alone."""
    wwn = lambda label, value: "%-16s%s\n" % (label, value)
    out = [wwn("Port ID:", doc["function_id"]), wwn("Port Name:", doc["port_name"] or ""),
           wwn("Port PWWN:", doc["pwwn"]), wwn("Port NWWN:", doc["nwwn"]), wwn("HW Path:", doc["pci_address"] or ""),
           wwn("Num LPORTs:", doc["logical_port_count"]), "-" * 75 + "\n",
           "PT  FC Addr  LPORT PWWN               LPORT NWWN               FC4 Roles\n", "-" * 75 + "\n"]
    for lp in doc["logical_ports"]:
        mark = "#" if lp["preboot"] else "*" if lp["synthetic_fc"] else " "
        pt = "BP  " if lp["port_type"] == "base" else "VP%s " % mark
        out.append("%s%-9s%s  %s  %s\n" % (pt, lp["fc_address"] or "--", lp["pwwn"], lp["nwwn"], lp["roles"]))
    for m in doc["messages"]:
        out.append("\n%s\n\n" % m["text"])
    return "".join(out) + "-" * 75 + "\n"


def lport_query_text(doc):
    """lport --query's text, written from the document alone."""
    lp = doc["logical_port"]
    out = "Port FC Addr:\t%s\nPort Type:\t%s Port (State: %s)\n" % (
        lp["fc_address"] or "--", lp["port_type"].capitalize(), lp["state"])
    out += "Port PWWN:\t%s\nPort NWWN:\t%s\nSymbolic name:\t%s\nRole:\t\t%s\n" % (
        lp["pwwn"], lp["nwwn"], lp["symbolic_name"], lp["roles"])
    if lp["loop_topology"]:
        return out
    out += "Fabric Name:\t%s\n" % (lp["fabric_name"] or "--")
    out += "Switch IP Addr:\t%s\n" % (lp["switch_ip_address"] + "\t" if lp["switch_ip_address"] else "--")
    if lp["fpma_mac"] is not None:
        out += "FPMA MAC Addr:\t%s\n" % lp["fpma_mac"]
    return out


def rport_query_text(rp):
    """rport --query's text, written from the document alone; the INQUIRY
    fields pad to their width."""
    lines = [("RPORT FC Address:\t\t", rp["fc_address"]), ("RPORT port wwn:\t\t\t", rp["pwwn"]),
             ("RPORT node wwn:\t\t\t", rp["nwwn"]), ("Status:\t\t\t\t", rp["state"]),
             ("Class of Service:\t\t", rp["supported_classes"] or ""),
             ("Function:\t\t\t", (rp["scsi_function"] or "--").capitalize()),
             ("Data Field size:\t\t", "%-4d" % rp["data_field_size"]),
             ("Cont.Incr.seq_cnt(CISC):\t", "Supported" if rp["cisc_supported"] else "Not Supported"),
             ("Current Speed:\t\t\t", "%-3s" % (rp["speed"] or "---")), ("symbolic name:\t\t\t", rp["symbolic_name"])]
    if rp["vendor"] is not None:
        lines += [("Vendor:\t\t\t\t", "%-8s" % rp["vendor"]), ("Product ID:\t\t\t", "%-16s" % rp["product"]),
                  ("Product Rev:\t\t\t", "%-4s" % rp["product_revision"])]
    lines += [("QOS priority:\t\t\t", rp["qos_priority"]), ("QOS flow id:\t\t\t", rp["qos_flow_id"]),
              ("TRL enforced:\t\t\t", "Yes" if rp["trl_enforced"] else "No")]
    if rp["assigned_speed"] is not None:
        lines.append(("Rport assigned speed:\t\t", "%-3s" % rp["assigned_speed"]))
    return "".join("%s%s\n" % line for line in lines)


def fcpim_query_text(doc):
    """fcpim --query's text, written from the document alone."""
    im = doc["fcp_initiator"]
    yes = lambda key: "Supported" if im[key] else "Not Supported"
    out = "FCP IM state                      : %s\n" % im["state"]
    for label, key in (("Data retransmission support", "data_retransmission_supported"), ("REC support", "rec_supported"),
                       ("Task retry identification support", "task_retry_id_supported"),
                       ("Confirmed completions support", "confirmed_completions_supported")):
        out += "%-34s: %s\n" % (label, yes(key))
    profile = im["io_profile"]
    if profile is None:
        return out + "IO profile support:                OFF\n"
    out += "IO profile start time             : %d\nIO completions:\n" % profile["start_time_seconds"]
    out += "".join("      %-21s       : %d\n" % (b["io_size"], b["completions"]) for b in profile["buckets"])
    out += "IO latency based in IO size in Millisecond:\n"
    for b in profile["buckets"]:
        out += "      %-21s\n" % b["io_size"]
        for label, key in (("min", "latency_min_ms"), ("max", "latency_max_ms"), ("average", "latency_average_ms")):
            out += "              %-20s: %d\n" % (label, b[key])
    return out


def throttle_text(doc):
    t = doc["io_throttle"]
    out = "IO Throttle:\nMax allowed\t: %d\nCurrent value\t: %d\n" % (t["max_allowed"], t["current"])
    return out + ("Configured\t: %d\n" % t["configured"] if t["configured"] != t["current"] else "")


def lunmask_text(doc):
    lm, rule = doc["lun_mask"], "-" * 87 + "\n"
    out = "LUN Mask status is : %s\n%s Lport-WWN\t\t Rport-WWN \t\t\t Lun#\n%s" % (lm["status"], rule, rule)
    return out + "".join("%s\t %s\t %s\n" % (e["local_port_pwwn"], e["remote_port_pwwn"], e["lun"])
                         for e in lm["entries"])


def qos_text(q):
    bw = lambda title, b: "%s\n\tHigh priority:\t\t%d\n\tMedium priority:\t%d\n\tLow priority:\t\t%d\n" % (
        title, b["high"], b["medium"], b["low"])
    out = "QOS State:\t\t%s\nTotal bb_credits:\t%d\n" % (q["state"], q["total_bb_credits"])
    out += bw("QOS bandwidth (Current):", q["bandwidth_current"]) + bw("QOS bandwidth (Configured):", q["bandwidth_configured"])
    vc = q["virtual_channels"]
    if vc is not None:
        out += "Total vc_count:\t\t%d\nShared Credits:\t\t%d\nelp_opmode_flags:\t%d\n" % (
            vc["total_vc_count"], vc["shared_credits"], vc["elp_opmode_flags"])
        out += "".join("\nvc_credit:\t\t%d\nborrow_credit:\t\t%d\npriority:\t\t%d\n" % (
            c["vc_credit"], c["borrow_credit"], c["priority"]) for c in vc["channels"])
    return out


def ratelim_text(r):
    return "Target Rate Limiting:\t%s\nDefault TRL Speed is:\t%-3s\n" % (
        "enabled" if r["enabled"] else "disabled", r["default_speed"])


def port_words_text(doc):
    """The text of port --events and the lists, from the document."""
    if "pending_events" in doc:
        return "Category\t\tCount\n--------\t\t-----\n" + "".join(
            "%s\t\t\t%2d\n" % (key.capitalize(), n) for key, n in doc["pending_events"].items())
    for key in ("port_numbers", "pci_functions"):
        if key in doc:
            return "".join("%d\n" % n for n in doc[key])
    raise AssertionError("not a document of port --events or a list")


def perf_text(docs):
    """The text of port --perf from its lines, rates rounded down to the
    tenths the text shows: a skipped interval (stalled) repeats the
    column's last figure with the tenths 0, as does an unknown one, marked
    *."""
    first = docs[0]
    out = "".join("\n%s\n\n" % m["text"] for m in first["messages"])
    out += perf_heading(first["columns"])
    shown = {}
    for doc in docs:
        if doc is not first:
            out += "".join("\n%s\n" % m["text"] for m in doc["messages"])
        out += "    "
        for i, c in enumerate(doc["columns"]):
            for d in ("tx", "rx"):
                rate = c[d + "_bytes_per_second"]
                if rate is not None:
                    shown[i, d] = rate_text(rate)
                    out += shown[i, d]
                else:
                    last = shown.get((i, d), "   0.0  ")
                    out += last[:5] + "0" + ("*" if c["status"] else last[6]) + " "
                    shown[i, d] = last
        out += "\n"
    return out + "\n"


def perf_heading(cols):
    out = "Port"
    i = 0
    while i < len(cols):
        # A converged port's two columns share one wide heading.
        pair = i + 1 < len(cols) and cols[i + 1]["port_id"] == cols[i]["port_id"]
        out += ("             %2s/%s               " if pair else "     %2s/%s       ") % tuple(
            cols[i]["port_id"].split("/"))
        i += 2 if pair else 1
    out += "\n"
    out += "Type" + "".join({"FC": "      FC        ", "ETH": "      ETH       "}[c["traffic"]] for c in cols)
    rule = "=" * (16 * len(cols))
    return out + "\n    %s\n    %s\n    %s\n" % (rule, "  TX       RX   " * len(cols), rule)


def rate_text(per_second):
    if per_second >> 20:
        return "%4d.%d%s " % (per_second >> 20, (per_second // 104857) % 10, "M")
    if per_second >> 10:
        return "%4d.%d%s " % (per_second >> 10, (per_second // 102) % 10, "K")
    return "%4d.%d%s " % (per_second, 0, "B" if per_second else " ")


def lunlist_line(lun, verbose):
    """A line of fcpim --lunlist, written from the document alone."""
    if not verbose:
        line = " %d:%s  %s" % (lun["target"], lun["lun"], lun["remote_port_pwwn"])
    else:
        line = " %d:%d:%d:%s  %s " % (lun["host"], lun["bus"], lun["target"], lun["lun"], lun["remote_port_pwwn"])
        if lun["vendor"] is None:
            line += "        -----"
        else:
            # The product column runs to its first space, that space included.
            product = lun["product"] + (" " if len(lun["product"]) < 16 else "")
            line += "%-8s %s %s" % (lun["vendor"], product, lun["revision"])
        line += "  " + (lun["size"] or "------")
        if lun["size_bytes"] is not None:
            # Terabytes show whole, the smaller units to two decimals.
            unit = {"MB": 2**20, "GB": 2**30, "TB": 2**40}[lun["size"][-2:]]
            shown = lun["size_bytes"] // unit if unit == 2**40 else lun["size_bytes"] / unit
            assert abs(shown - float(lun["size"][:-2])) < 0.01, lun
    return line + " " + (lun["device"] + " " if lun["device"] else "------")


def sfp_lines(sfp):
    """Lines diag --sfpshow prints, written from the document alone."""
    def named(label, key):
        name = sfp[key]
        space = "" if name in ("Vendor specific", "Unallocated") else " "
        return "%-16s%d \t%s%s" % (label, sfp[key + "_code"], name, space)

    lines = [named("Identifier:", "identifier").rstrip(), named("Connector:", "connector"),
             named("Encoding:", "encoding"),
             "Baud Rate:      %d (units 100 megabaud)" % (sfp["baud_rate_mbaud"] // 100),
             "Length 50u:     %d (units 10 meters)" % (sfp["length_50u_m"] // 10),
             "Length Cu:      %d (units 1 meter)" % sfp["length_copper_m"],
             "Vendor Name:    %-16s" % (sfp["vendor_name"] or ""), "Vendor OUI:     %s " % sfp["vendor_oui"],
             "Vendor PN:      %-16s" % (sfp["vendor_pn"] or ""), "Vendor Rev:     %-4s" % (sfp["vendor_revision"] or ""),
             "Wavelength:     %d (units nm)" % sfp["wavelength_nm"], "BR Max:         %d " % sfp["br_max"],
             "Serial No:      %-16s" % (sfp["serial_number"] or "")]
    diag = sfp["diagnostics"]
    if diag is not None:
        lines += ["Status/Ctrl:    %02x" % diag["status_control"], "Alarm/Warning:  " + diag["alarm_warning_flags"]]
        if diag["calibration"] == "internal":
            lines += ["Temperature:\t%f Centigrade" % diag["temperature_celsius"], "Voltage:\t%f V" % diag["voltage_v"],
                      "RX Power:\t%f mW" % diag["rx_power_mw"]]
        elif diag["calibration"] == "external":
            lines += ["temperature:    %f" % diag["temperature_celsius"], "rx_power:       %f" % diag["rx_power_mw"]]
    if sfp["power_on_hours"] is not None:
        lines.append("Power On Hours: %d hours" % sfp["power_on_hours"])
    return lines


def leaves(obj):
    """Every counter in document order; an array's entries each under its key."""
    for key, value in obj.items():
        for item in value if isinstance(value, list) else [value]:
            if isinstance(item, dict):
                yield from leaves(item)
            else:
                yield key, item


def stats_key(label):
    return "_".join(re.findall(r"[a-z0-9]+", label.lower())) or "counter"


def main():
    global ARGS, VALIDATORS
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--schemas", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.bin = os.path.abspath(ARGS.bin)
    VALIDATORS = load_validators(ARGS.schemas)
    TYPED.update((key, row["schema"]) for key, row in command_table().items() if row["schema"] != "setting")
    unittest.main(argv=[sys.argv[0], *rest])


VALIDATORS = {}

if __name__ == "__main__":
    main()
