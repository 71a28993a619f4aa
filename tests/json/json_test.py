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
import subprocess
import sys
import tempfile
import unittest

import json_rows
from jsonschema import Draft202012Validator

ARGS = None
SCHEMA_BASE = "https://schemas.ixo.invalid/json/"

# The typed rows and their schemas; every other row keeps its text under "output".
TYPED = {
    ("adapter", "--list"): "adapter-list",
    ("port", "--list"): "port-list",
    ("port", "--query"): "port-query",
    ("adapter", "--query"): "adapter-query",
    ("port", "--stats"): "statistics",
    ("port", "--fwstats"): "statistics",
    ("fabric", "--stats"): "statistics",
    ("vport", "--stats"): "statistics",
    ("qos", "--stats"): "statistics",
    ("fcoe", "--stats"): "statistics",
    ("ipfc", "--stats"): "statistics",
    ("phy", "--stats"): "statistics",
    ("dcb", "--stats"): "statistics",
    ("rport", "--list"): "rport-list",
    ("fcpim", "--lunlist"): "fcpim-lunlist",
    ("diag", "--tempshow"): "diag-tempshow",
    ("diag", "--sfpshow"): "diag-sfpshow",
    **{row: json_rows.SCHEMA.get(row, "-".join(w.strip("-") for w in row)) for row in json_rows.RENDER},
}

# A host whose adapter is a NIC only.
NIC_HOST = {"adapters": [{"model": "XN1002", "functions": [
    {"pci": "0000:03:00.0", "type": "eth", "port": 0},
    {"pci": "0000:03:00.1", "type": "eth", "port": 1}]}]}

# 2^53 + 1 frames already sent: a double cannot hold the counters this gives.
BIG_BASE = 2**53 + 1
BIG_HOST = {"counter_base": str(BIG_BASE), "adapters": [{"model": "XF1602", "functions": [
    {"pci": "0000:05:00.0", "type": "fc", "port": 0}]}]}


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
        self.xelsim("log", "--clear")
        self.run(*words)
        return self.xelsim("log").splitlines()

    def complete(self, *words):
        return self.run("--complete", *words).stdout.split()

    def rows(self):
        """Every row of the command table with its first target on this host."""
        for cls in self.complete():
            if cls.startswith("-") or cls == "shell":
                continue
            for cmd in self.complete(cls):
                if cmd in ("--help", "--ehelp"):
                    continue
                targets = [w for w in self.complete(cls, cmd) if re.fullmatch(r"\d+(/\d+)*", w)]
                yield cls, cmd, targets[:1]


class JsonTest(unittest.TestCase):
    def document(self, result):
        """The one document of a run: a single line that parses."""
        lines = result.stdout.split("\n")
        self.assertEqual(len(lines), 2, result.stdout[:300])
        self.assertEqual(lines[1], "")
        return json.loads(lines[0])

    def assert_valid(self, doc, schema):
        errors = [e.message for e in VALIDATORS[schema].iter_errors(doc)]
        self.assertEqual(errors, [], doc["command"])

    def test_every_row_gives_a_valid_document(self):
        for topology in ("default", "cna", NIC_HOST, "mixed"):
            host = Host(topology)
            for cls, cmd, target in host.rows():
                with self.subTest(host=str(topology)[:20], row=(cls, cmd, *target)):
                    r = host.run("-j", cls, cmd, *target, stdin="")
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
                        self.assertIn("output", doc)

    def test_typed_rows_send_the_same_requests(self):
        for topology in ("default", NIC_HOST):
            host = Host(topology)
            for cls, cmd, target in host.rows():
                if (cls, cmd) not in TYPED:
                    continue
                with self.subTest(host=str(topology)[:20], row=(cls, cmd, *target)):
                    # A first query may set a record up (ethboot writes a
                    # fresh configuration): compare the runs after it.
                    host.run(cls, cmd, *target)
                    text = host.requests(cls, cmd, *target)
                    self.assertEqual(host.requests("-j", cls, cmd, *target), text)

    def test_port_list_shows_what_the_table_shows(self):
        for topology in ("default", "cna", "quad", NIC_HOST, "mixed"):
            host = Host(topology)
            for form in ([], ["-terse"]):
                with self.subTest(host=str(topology)[:20], form=form):
                    table = host.run("port", "--list", *form).stdout.splitlines()[4:-1]
                    doc = self.document(host.run("-j", "port", "--list", *form))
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
            host = Host(topology)
            for target in host.complete("port", "--query"):
                if not re.fullmatch(r"\d+/\d+", target):
                    continue
                with self.subTest(host=str(topology)[:20], target=target):
                    text = dict(query_lines(host.run("port", "--query", target).stdout))
                    doc = self.document(host.run("-j", "port", "--query", target))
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
            host = Host(topology)
            for target in host.complete("rport", "--list"):
                if not re.fullmatch(r"\d+/\d+(/\d+)?", target):
                    continue
                with self.subTest(host=topology, target=target):
                    text = host.run("rport", "--list", target)
                    doc = self.document(host.run("-j", "rport", "--list", target))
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
            host = Host(topology)
            for target in ("1", "2"):
                with self.subTest(host=str(topology)[:20], target=target):
                    text = host.run("diag", "--tempshow", target)
                    doc = self.document(host.run("-j", "diag", "--tempshow", target))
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
            host = Host(topology)
            for target in host.complete("diag", "--sfpshow"):
                if not re.fullmatch(r"\d+/\d+", target):
                    continue
                with self.subTest(host=str(topology)[:20], target=target):
                    text = host.run("diag", "--sfpshow", target)
                    doc = self.document(host.run("-j", "diag", "--sfpshow", target))
                    self.assertEqual(doc["exit_status"], text.returncode)
                    if text.returncode != 0 or doc["sfp"] is None:
                        continue
                    shown = text.stdout.splitlines()
                    for line in sfp_lines(doc["sfp"]):
                        self.assertIn(line, shown)
                    self.assertIn("Transceiver:    %s\t" % doc["sfp"]["transceiver_code"], text.stdout)
                    self.assertEqual("UNSUPPORTED SFP" in text.stdout, not doc["sfp"]["supported"])

    def test_rows_render_back_to_their_text(self):
        """The rows of json_rows.RENDER: the text written from the document
        is the text the command printed, on each host and target."""
        hosts = {}
        for (cls, cmd), (render, topologies, targets) in json_rows.RENDER.items():
            for topology in topologies:
                if topology not in hosts:
                    hosts[topology] = Host({"nic": NIC_HOST, "peer": json_rows.PEER_HOST}.get(topology, topology))
                host = hosts[topology]
                offered = [t for t in host.complete(cls, cmd) if re.fullmatch(r"\d+/\d+", t)]
                for target in offered if targets == "*" else targets:
                    with self.subTest(row=(cls, cmd, target), host=topology):
                        text = host.run(cls, cmd, *target.split())
                        doc = self.document(host.run("-j", cls, cmd, *target.split()))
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
        host = Host("default")
        for words, severity, line in json_rows.MESSAGES:
            with self.subTest(words=words):
                text = host.run(*words)
                doc = self.document(host.run("-j", *words))
                self.assertIn(line, text.stdout.splitlines())
                self.assertIn({"severity": severity, "text": line}, doc["messages"])
                self.assertEqual(doc["exit_status"], text.returncode)

    def test_port_list_values_read_with_jq(self):
        host = Host("default")
        r = host.run("-j", "port", "--list")
        jq = subprocess.run(["jq", "-r", '.ports[] | select(.type == "fc") | "\\(.port_id) \\(.pwwn) \\(.state)"'],
                            input=r.stdout, capture_output=True, text=True, check=True)
        table = host.run("port", "--list").stdout
        for line in jq.stdout.splitlines():
            port_id, pwwn, state = line.split(" ", 2)
            self.assertRegex(table, r"\n\s*%s\s+-\s+fc\s+%s\s+\S+\s+\S+\s+%s" % (port_id, pwwn, state))

    def test_statistics_show_every_counter(self):
        host = Host("default")
        for words in (["port", "--stats", "1/0"], ["port", "--stats", "2/0"], ["port", "--fwstats", "1/0"],
                      ["dcb", "--stats", "2/0"], ["fcoe", "--stats", "2/0"], ["fabric", "--stats", "1/0"]):
            with self.subTest(row=words):
                text = re.findall(r"^\t(.*) : (\d+)$", host.run(*words).stdout, re.M)
                doc = self.document(host.run("-j", *words))
                counters = list(leaves(doc["statistics"]))
                self.assertGreater(len(text), 0)
                self.assertEqual(len(counters), len(text))
                for (label, value), (key, number) in zip(text, counters):
                    self.assertEqual(number, int(value), label)
                    self.assertRegex(key, "^%s(_[0-9]+)?$" % re.escape(stats_key(label)))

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
    for key, value in obj.items():
        if isinstance(value, dict):
            yield from leaves(value)
        else:
            yield key, value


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
    unittest.main(argv=[sys.argv[0], *rest])


VALIDATORS = {}

if __name__ == "__main__":
    main()
