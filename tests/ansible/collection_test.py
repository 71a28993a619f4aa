#!/usr/bin/env python3
"""The Ansible collection with the real ansible-core: its documentation
renders, it builds and installs, and its playbooks converge the emulated
host (ixo-sim) - changes on the first run, none on the second, none in
check mode - fail with ixo's message or the collection's own before
anything is sent, put back what a refusal part-way left, end a hung ixo,
and roll a boot code update over a fleet of emulated hosts.

    collection_test.py --bin BUILD/bin --source REPO [unittest options]

Everything Ansible writes goes to a temporary directory (HOME included).
Every play is told to run ixo-sim and its emulated root; a stand-in ixo
that refuses to run comes first on PATH, so that a task that forgets its
executable never reaches the real host."""
import argparse
import glob
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

ARGS = None
MODULES = ["ixo_facts", "ixo_port", "ixo_vport", "ixo_bios", "ixo_auth", "ixo_firmware"]


def command_table():
    """(class, command) to its row of ixo's command table."""
    r = subprocess.run([os.path.join(ARGS.bin, "ixo-sim"), "--command-table"], capture_output=True, text=True,
                       check=True)
    return {(cls["name"], row["name"]): row for cls in json.loads(r.stdout)["classes"] for row in cls["commands"]}


def changes(table, words):
    """Whether the command line changes the host, as its table row says:
    a row that sets or runs something, or a query-or-set row given a value."""
    while words and words[0] in ("-j", "--json", "--pretty"):
        words = words[1:]
    row = table[(words[0], words[1])]
    return row["effect"] in ("sets", "runs") or (row["effect"] == "reads_or_sets" and len(words) - 2 > row["min_args"])


# Runs ixo-sim and notes each command line the collection gave it; a
# shell's lines, which the collection writes at once, are noted each as a
# command line of its own, and the shell then reads them from a file.
RECORDER = """#!/usr/bin/env python3
import json, os, sys, tempfile
words = sys.argv[1:]
with open(%r, "a", encoding="utf-8") as f:
    if words[-1:] == ["shell"]:
        lines = sys.stdin.buffer.read()
        for line in lines.decode().splitlines():
            if line.split() and line.split()[0] not in ("quit", "exit"):
                f.write(json.dumps(words[:-1] + line.split()) + "\\n")
        saved = tempfile.TemporaryFile()
        saved.write(lines)
        saved.seek(0)
        os.dup2(saved.fileno(), 0)
    else:
        f.write(json.dumps(words) + "\\n")
os.execv(%r, [%r] + words)
"""


STAND_IN = """#!/bin/sh
echo "stand-in ixo: the tests never run the real ixo" >&2
exit 97
"""


class Ansible:
    """ansible-core confined to a temporary directory, with the collection
    built and installed there, and a stand-in ixo first on PATH."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="ixo-ansible-")
        self.collections = os.path.join(self.dir, "collections")
        stand_in = os.path.join(self.dir, "stand-in")
        os.mkdir(stand_in)
        with open(os.path.join(stand_in, "ixo"), "w", encoding="ascii") as f:
            f.write(STAND_IN)
        os.chmod(os.path.join(stand_in, "ixo"), stat.S_IRWXU)
        self.env = dict(os.environ, HOME=self.dir, ANSIBLE_HOME=os.path.join(self.dir, "home"),
                        PATH=os.pathsep.join([stand_in, ARGS.bin, os.environ.get("PATH", "")]),
                        TMPDIR=self.dir,
                        ANSIBLE_LOCAL_TEMP=os.path.join(self.dir, "tmp"),
                        ANSIBLE_REMOTE_TEMP=os.path.join(self.dir, "remote-tmp"),
                        ANSIBLE_COLLECTIONS_PATH=self.collections, ANSIBLE_NOCOLOR="1",
                        ANSIBLE_PYTHON_INTERPRETER="/usr/bin/python3", ANSIBLE_INVENTORY_UNPARSED_WARNING="False",
                        ANSIBLE_LOCALHOST_WARNING="False")
        self.env.pop("ANSIBLE_CONFIG", None)

    def run(self, *argv, env=None):
        return subprocess.run(argv, capture_output=True, text=True, cwd=self.dir, timeout=300,
                              env=dict(self.env, **(env or {})))

    def build_and_install(self):
        r = self.run("ansible-galaxy", "collection", "build", os.path.join(ARGS.source, "ansible"),
                     "--output-path", os.path.join(self.dir, "dist"))
        if r.returncode != 0:
            raise RuntimeError(r.stdout + r.stderr)
        tarball = glob.glob(os.path.join(self.dir, "dist", "tessary-ixo-*.tar.gz"))[0]
        r = self.run("ansible-galaxy", "collection", "install", "-p", self.collections, tarball)
        if r.returncode != 0:
            raise RuntimeError(r.stdout + r.stderr)
        return tarball

    def results_env(self):
        results = os.path.join(self.dir, "results.json")
        if os.path.exists(results):
            os.unlink(results)
        return results, {"ANSIBLE_CALLBACK_PLUGINS": os.path.join(ARGS.source, "tests", "ansible", "callback"),
                         "ANSIBLE_CALLBACKS_ENABLED": "task_results", "IXO_TEST_RESULTS": results}

    @staticmethod
    def results(path, r):
        if not os.path.exists(path):
            raise AssertionError("ansible-playbook wrote no results: %s %s" % (r.stdout[-2000:], r.stderr[-2000:]))
        with open(path, encoding="utf-8") as f:
            return json.load(f)

    def playbook(self, path, host, *options, inventory="localhost,"):
        """The results of every task (see callback/task_results.py), the
        run's statistics (of localhost, or of every host of an inventory
        file) and the run."""
        results, env = self.results_env()
        ixo = host.ixo if host else os.path.join(ARGS.bin, "ixo-sim")
        r = self.run("ansible-playbook", "-i", inventory, "-e", "ixo_executable=" + ixo,
                     *(["-e", "ixo_sim_root=" + host.root] if host else []), *options, path, env=env)
        doc = self.results(results, r)
        return doc["tasks"], doc["stats"], r


class Host:
    """A fresh emulated host (the default one unless a preset is named)."""

    def __init__(self, parent, preset="default"):
        self.root = tempfile.mkdtemp(prefix="root-", dir=parent)
        self.real = os.path.join(ARGS.bin, "ixo-sim")
        bindir = tempfile.mkdtemp(prefix="bin-", dir=parent)
        self.ixo = os.path.join(bindir, "ixo-sim")
        self.log = os.path.join(bindir, "commands.log")
        with open(self.ixo, "w", encoding="utf-8") as f:
            f.write(RECORDER % (self.log, self.real, self.real))
        os.chmod(self.ixo, 0o755)
        self.env = dict(os.environ, IXO_SIM_ROOT=self.root)
        self.xelsim("create", preset)
        # A host that ran ixo once has its configuration file.
        self.run("adapter", "--list")

    def xelsim(self, *words):
        return subprocess.run([os.path.join(ARGS.bin, "xelsim"), *words], capture_output=True, text=True,
                              env=self.env, check=True).stdout

    def run(self, *words):
        return subprocess.run([self.real, *words], capture_output=True, text=True, env=self.env)

    def doc(self, *words):
        return json.loads(self.run("-j", *words).stdout)

    def commands(self):
        """The command lines the collection ran since the last call."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as f:
            lines = [json.loads(line) for line in f]
        os.unlink(self.log)
        return lines

    def requests(self):
        """The requests the emulated host answered since the last call."""
        lines = self.xelsim("log").splitlines()
        self.xelsim("log", "--clear")
        return lines

    def config(self):
        """The configuration file's bytes; None until a setting is stored."""
        try:
            with open(os.path.join(self.root, "etc", "xel.conf"), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None


class CollectionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ansible = Ansible()
        cls.tarball = cls.ansible.build_and_install()
        cls.table = command_table()
        cls.example = os.path.join(ARGS.source, "ansible", "examples", "configure.yml")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.ansible.dir, ignore_errors=True)

    def test_build_holds_the_modules(self):
        r = subprocess.run(["tar", "-tzf", self.tarball], capture_output=True, text=True, check=True)
        members = set(r.stdout.split())
        for name in ["MANIFEST.json", "FILES.json", "meta/runtime.yml", "plugins/module_utils/ixo.py"] + \
                ["plugins/modules/%s.py" % m for m in MODULES]:
            self.assertIn(name, members)

    def test_documentation_renders_without_warnings(self):
        r = self.ansible.run("ansible-doc", *["tessary.ixo." + m for m in MODULES])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertNotIn("WARNING", r.stderr)
        self.assertNotIn("ERROR", r.stderr)
        for m in MODULES:
            self.assertIn("TESSARY.IXO.%s" % m.upper(), r.stdout)

    def assert_nothing_changed(self, commands):
        self.assertTrue(commands)
        self.assertEqual([words for words in commands if changes(self.table, words)], [])

    def test_example_converges_once_and_check_mode_changes_nothing(self):
        host = Host(self.ansible.dir)
        config = host.config()
        host.commands()
        tasks, stats, r = self.ansible.playbook(self.example, host, "--check")
        self.assertEqual((stats["failures"], r.returncode), (0, 0), r.stdout[-3000:])
        self.assertEqual([t["name"] for t in tasks if t.get("changed")],
                         ["Data port 1/0", "A virtual port for the backup fabric zone",
                          "Boot from LUN 0 of the first target behind 1/1"])
        self.assert_nothing_changed(host.commands())
        self.assertEqual(host.config(), config)
        self.assertEqual(host.run("vport", "--query", "1/0", "10:00:00:7a:3c:05:a0:01").returncode, 30)

        tasks, stats, r = self.ansible.playbook(self.example, host)
        self.assertEqual((stats["failures"], stats["changed"]), (0, 3), r.stdout[-3000:])
        self.assertTrue([words for words in host.commands() if changes(self.table, words)])
        fc = host.doc("port", "--query", "1/0")["port"]
        self.assertEqual((fc["port_name"], fc["fc"]["configured_speed"]), ("data0", "8G"))
        self.assertEqual(host.doc("vhba", "--query", "1/0")["vhba"]["path_tov_seconds"], 20)
        self.assertIn(b"xel0-pathtov = 20;", host.config())
        vport = host.doc("vport", "--query", "1/0", "10:00:00:7a:3c:05:a0:01")["vport"]
        self.assertEqual(vport["symbolic_name"], "vp-backup")
        boot = host.doc("bios", "--query", "1/1")["boot"]
        self.assertEqual((boot["enabled"], boot["boot_lun_source"], boot["bootup_delay_seconds"],
                          [(b["target_pwwn"], b["lun_number"]) for b in boot["boot_luns"]]),
                         (True, "Obtained from the flash", 2, [("50:06:01:60:3b:20:19:d2", 0)]))

        config = host.config()
        tasks, stats, r = self.ansible.playbook(self.example, host, "--diff")
        self.assertEqual((stats["failures"], stats["changed"]), (0, 0), r.stdout[-3000:])
        self.assert_nothing_changed(host.commands())
        self.assertEqual(host.config(), config)
        # The facts of this run see what the run before made.
        ports = dict((p["port_id"], p) for p in tasks[0]["ansible_facts"]["ixo"]["ports"])
        self.assertEqual([(v["pwwn"], v["roles"]) for v in ports["1/0"]["virtual_ports"]],
                         [("10:00:00:7a:3c:05:a0:01", "IM")])
        self.assertEqual([p["port_type"] for p in ports["1/0"]["logical_ports"]], ["base", "virtual"])
        self.assertEqual((ports["1/0"]["settings"]["path_tov"], ports["1/1"]["settings"]["path_tov"]), (20, 30))
        self.assertEqual((ports["1/0"]["qos"]["state"], ports["1/0"]["rate_limit"]["enabled"]), ("Disabled", False))
        # A converged port: its FCoE function has no FC QoS.
        self.assertEqual((ports["2/0"]["qos"], ports["2/0"]["vhba"]["port_type"]), (None, "FCoE"))

    def test_example_header_runs_as_written(self):
        """The commands of the example's header comment, run by bash from
        the top of the source tree, converge a host of their own."""
        with open(self.example, encoding="utf-8") as f:
            lines = [line[4:].rstrip("\n") for line in f if line.startswith("#   ")]
        script = "set -e\n" + "\n".join(lines) + "\necho \"root=$IXO_SIM_ROOT\"\n"
        env = dict(self.ansible.env)
        env.pop("IXO_SIM_ROOT", None)
        r = subprocess.run(["bash", "-c", script], capture_output=True, text=True, cwd=ARGS.source, env=env,
                           timeout=600)
        self.assertEqual(r.returncode, 0, r.stdout[-3000:] + r.stderr[-2000:])
        root = r.stdout.rsplit("root=", 1)[1].strip()
        self.assertTrue(root.startswith(self.ansible.dir), root)
        self.assertIn("changed=3", r.stdout)
        host_env = dict(os.environ, IXO_SIM_ROOT=root)
        port = json.loads(subprocess.run([os.path.join(ARGS.bin, "ixo-sim"), "-j", "port", "--query", "1/0"],
                                         capture_output=True, text=True, env=host_env).stdout)["port"]
        self.assertEqual(port["port_name"], "data0")

    def test_every_module_twice_then_check_mode(self):
        host = Host(self.ansible.dir)
        package = self.package(host.root)
        twice = os.path.join(ARGS.source, "tests", "ansible", "twice.yml")
        tasks, stats, r = self.ansible.playbook(twice, host, "-e", "package=" + package)
        self.assertEqual(stats["failures"], 0, r.stdout[-3000:])
        self.assertEqual([t["name"] for t in tasks if not t.get("changed")], [])
        host.commands()
        config = host.config()
        tasks, stats, r = self.ansible.playbook(twice, host, "-e", "package=" + package)
        self.assertEqual((stats["failures"], stats["changed"]), (0, 0), r.stdout[-3000:])
        self.assert_nothing_changed(host.commands())
        self.assertEqual(host.config(), config)
        self.assertNotIn("Secret12345", r.stdout)
        wwns = ("10:00:00:7a:3c:05:a0:11", "10:00:00:7a:3c:05:a0:12")
        vports = [host.doc("vport", "--query", "1/0", wwn)["vport"] for wwn in wwns]
        names = dict((v["pwwn"], v["symbolic_name"]) for v in vports)
        self.assertEqual(names, {"10:00:00:7a:3c:05:a0:11": "vp-$HOME", "10:00:00:7a:3c:05:a0:12": "~x"})
        cna = host.doc("port", "--query", "2/0")["port"]["fcoe"]
        self.assertEqual(cna["max_frame_size"], 1024)
        down = host.doc("port", "--query", "2/1")["port"]
        self.assertEqual((down["fcoe"]["state_code"], down["eth"]["state_code"]), (8, 8))

        tasks, stats, r = self.ansible.playbook(os.path.join(ARGS.source, "tests", "ansible", "check.yml"), host,
                                                "-e", "package=" + package)
        self.assertEqual(stats["failures"], 0, r.stdout[-3000:])
        checked = dict((t["name"], t) for t in tasks)
        self.assertEqual(dict((name, t["commands"]) for name, t in checked.items()), {
            "authentication": [["auth", "--algo", "1/1", "md5"]],
            "boot code": [["boot", "--update", "1", package]],
            "QoS, trunk, hard AL_PA and path time-out": [
                ["port", "--alpaclr", "1/1"], ["fcpim", "--pathtov", "1/1", "5"], ["trunk", "--disable", "1"],
                ["qos", "--disable", "1/1"]],
            "virtual port renamed": [
                ["vport", "--delete", "1/0", "10:00:00:7a:3c:05:a0:11"],
                ["vport", "--create", "1/0", "10:00:00:7a:3c:05:a0:11", "-n", "20:00:00:7a:3c:05:10:00", "-s",
                 "renamed"]]})
        self.assertEqual([(t["changed"], t["diff"]["before"] != t["diff"]["after"]) for t in checked.values()],
                         [(True, True)] * 4)
        self.assertEqual(checked["boot code"]["diff"]["after"], {"flashed_version": "3.1.2.8"})
        # The diff shows the virtual port as it will be: its node WWN kept.
        self.assertEqual(checked["virtual port renamed"]["diff"]["after"],
                         {"state": "present", "pwwn": "10:00:00:7a:3c:05:a0:11", "nwwn": "20:00:00:7a:3c:05:10:00",
                          "name": "renamed", "roles": ["initiator"]})
        self.assert_nothing_changed(host.commands())
        self.assertEqual(host.config(), config)

    def package(self, parent, version="3.1.2.7"):
        """A boot image package for the HBA with boot code of that version,
        built by the tests' own package tools."""
        work = tempfile.mkdtemp(dir=parent)
        tools = os.path.join(ARGS.source, "tests", "packages")
        subprocess.run([sys.executable, os.path.join(tools, "make_optrom.py"), "--version", version, "rom.bin"],
                       cwd=work, check=True)
        with open(os.path.join(work, "boot.txt"), "w", encoding="ascii") as f:
            f.write("Version=3.0.0.0\nCARDTYPE=1602\nOPTROM=rom.bin\nPORT=0,1\n")
        subprocess.run(["sh", os.path.join(tools, "make_package.sh"), "hba.pkg", "boot.txt", "rom.bin"], cwd=work,
                       check=True)
        return os.path.join(work, "hba.pkg")

    def test_failures_change_nothing_and_carry_the_reason(self):
        host = Host(self.ansible.dir)
        bios_query = "0xC098B902"
        host.run("vport", "--create", "1/0", "10:00:00:7a:3c:05:a0:01")
        expected = {
            "refused speed": host.run("port", "--speed", "1/0", "10").stderr.strip(),
            "unknown port": host.run("port", "--query", "9/9").stderr.strip(),
        }
        host.xelsim("fault", "add", "--fn", "0000:05:00.0", "--cmd", bios_query, "--errno", "EIO", "--once")
        expected["driver fault"] = host.run("bios", "--query", "1/0").stderr.strip()
        host.xelsim("fault", "add", "--fn", "0000:05:00.0", "--cmd", bios_query, "--errno", "EIO", "--once")
        config = host.config()
        tasks, stats, r = self.ansible.playbook(os.path.join(ARGS.source, "tests", "ansible", "failures.yml"), host)
        failed = dict((t["name"], t) for t in tasks if t.get("failed"))
        self.assertTrue(failed.pop("missing program")["msg"].startswith("cannot run %s-missing: " % host.ixo))
        for name, message in expected.items():
            with self.subTest(case=name):
                self.assertTrue(message.startswith("ERROR: "), message)
                self.assertEqual(failed.pop(name)["msg"], message)
        # Refused by the collection, each with its reason, before anything
        # was sent.
        own = {
            "path time-out out of range": "port 1/0: path_tov: 61 is not within 0 to 60 seconds",
            "bad port name": "name: 1bad is not a port name",
            "QoS on a converged port": "port 2/0: qos: a converged (FCoE) port takes no qos",
            "speed on a converged port": "port 2/0: speed: a converged (FCoE) port takes no speed",
            "QoS beside rate limiting": "port 1/1: ratelimit: rate limiting and QoS exclude each other",
            "virtual port name with a comma": "name: no comma and no line break",
            "virtual port WWN in use on another port": "pwwn 10:00:00:7a:3c:05:a0:01 is in use on 1/0 (virtual)",
            "virtual port WWN of a base port": "pwwn 10:00:00:7a:3c:05:10:01 is in use on 1/1 (base)",
        }
        self.assertEqual(sorted(failed), sorted(own), r.stdout[-3000:])
        for name, message in own.items():
            with self.subTest(case=name):
                self.assertTrue(failed[name]["msg"].startswith(message), failed[name]["msg"])
                self.assertEqual((failed[name]["changed"], failed[name]["commands"]), (False, []))
        self.assertEqual(stats["changed"], 0)
        # The one change sent at all is the speed ixo itself refused.
        self.assertEqual([words for words in host.commands() if changes(self.table, words)],
                         [["-j", "port", "--speed", "1/0", "10"]])
        self.assertEqual(host.config(), config)

    def settings(self, host):
        """What the refusals part-way must leave as it was."""
        ports = dict((p, host.doc("port", "--query", p)["port"]["fc"]) for p in ("1/0", "1/1"))
        return {"speed": [ports[p]["configured_speed"] for p in ports],
                "rate limiting": [ports[p]["trl_enabled"] for p in ports],
                "names": [host.doc("port", "--query", p)["port"]["port_name"] for p in ports],
                "path time-out": host.doc("vhba", "--query", "1/0")["vhba"]["path_tov_seconds"],
                "authentication": host.doc("auth", "--show", "1/0")["authentication"]["enabled"],
                "virtual port": host.doc("vport", "--query", "1/0", "10:00:00:7a:3c:05:a0:01")["vport"]}

    def test_refused_part_way_puts_back_and_tells_what_changed(self):
        host = Host(self.ansible.dir)
        host.run("vport", "--create", "1/0", "10:00:00:7a:3c:05:a0:01", "-n", "20:00:00:7a:3c:05:a0:aa", "-s", "one")
        ratelim_enable, speed, auth_policy, bios_query = "0xC008B701", "0xC0104339", "0xC010BD05", "0xC098B902"
        host.xelsim("fault", "add", "--fn", "0000:05:00.0", "--cmd", ratelim_enable, "--status", "2", "--once")
        refused = host.run("ratelim", "--enable", "1/0").stderr.strip()
        for fn in ("0000:05:00.0", "0000:05:00.1"):
            host.xelsim("fault", "add", "--fn", fn, "--cmd", ratelim_enable, "--status", "2", "--once")
        # 1/1's speed is set, then its put-back refused.
        host.xelsim("fault", "add", "--fn", "0000:05:00.1", "--cmd", speed, "--status", "2", "--after", "1", "--once")
        host.xelsim("fault", "add", "--fn", "0000:05:00.0", "--cmd", auth_policy, "--status", "2", "--once")
        host.xelsim("fault", "add", "--fn", "0000:05:00.1", "--cmd", bios_query, "--hang", "never", "--once")
        before = self.settings(host)
        tasks, stats, r = self.ansible.playbook(os.path.join(ARGS.source, "tests", "ansible", "putback.yml"), host)
        result = dict((t["name"], t) for t in tasks)
        after = self.settings(host)

        put_back = result["rate limiting refused after speed and path time-out"]
        self.assertEqual((put_back.get("failed"), put_back["changed"], put_back["msg"]), (True, False, refused))
        self.assertEqual(put_back["commands"], [
            ["port", "--speed", "1/0", "8"], ["fcpim", "--pathtov", "1/0", "20"], ["ratelim", "--enable", "1/0"],
            ["fcpim", "--pathtov", "1/0", "30"], ["port", "--speed", "1/0", "auto"]])

        left = result["rate limiting refused and the speed not put back"]
        self.assertEqual((left.get("failed"), left["changed"]), (True, True))
        self.assertIn("not put back: port --speed 1/1 auto: ", left["msg"])
        self.assertEqual(left["settings"]["speed"], "8")

        auth = result["policy refused after algorithm and secret"]
        self.assertEqual((auth.get("failed"), auth["changed"]), (True, True))
        self.assertIn("not put back: auth --secret cannot be undone; auth --algo cannot be undone", auth["msg"])
        self.assertEqual(auth["commands"][1], ["auth", "--secret", "1/0", "********"])

        renamed = result["rename keeps the node WWN"]
        self.assertEqual((renamed["changed"], renamed["vport"]["nwwn"]), (True, "20:00:00:7a:3c:05:a0:aa"))
        kernel = result["name the kernel refuses"]
        self.assertEqual((kernel.get("failed"), kernel["changed"]), (True, False), kernel["msg"])
        self.assertEqual(kernel["commands"][-1][:2], ["vport", "--create"])

        hung = result["hung request"]
        self.assertEqual(hung.get("failed"), True)
        self.assertIn("did not finish within 2 seconds and was ended (pid %d)" % hung["pid"], hung["msg"])
        self.assertFalse(os.path.exists("/proc/%d" % hung["pid"]))
        self.assertEqual(self.processes_of(host), [])

        # As it was, but for what stays changed: 1/1's speed, whose put-back
        # was refused, and the virtual port renamed.
        renamed_vport = after.pop("virtual port")
        before.pop("virtual port")
        self.assertEqual(after, dict(before, speed=[before["speed"][0], "8G"]))
        self.assertEqual((renamed_vport["nwwn"], renamed_vport["symbolic_name"]), ("20:00:00:7a:3c:05:a0:aa", "two"))

    @staticmethod
    def processes_of(host):
        """The processes that run on the host's emulated root."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if ("IXO_SIM_ROOT=" + host.root).encode() in f.read().split(b"\0"):
                        found.append(int(pid))
            except OSError:
                continue
        return found

    def test_facts_of_an_empty_host_and_of_a_failing_query(self):
        facts_play = os.path.join(ARGS.source, "tests", "ansible", "facts.yml")
        empty = Host(self.ansible.dir, "empty")
        tasks, stats, r = self.ansible.playbook(facts_play, empty)
        self.assertEqual(stats["failures"], 0, r.stdout[-3000:])
        self.assertEqual((tasks[0]["ansible_facts"]["ixo"]["adapters"], tasks[0]["ansible_facts"]["ixo"]["ports"],
                          tasks[0]["failed_queries"]), ([], [], []))

        host = Host(self.ansible.dir)
        qos_query = "0xC018B603"
        host.xelsim("fault", "add", "--fn", "0000:05:00.0", "--cmd", qos_query, "--errno", "EIO")
        message = host.run("qos", "--query", "1/0").stderr.strip()
        tasks, stats, r = self.ansible.playbook(facts_play, host)
        self.assertEqual(stats["failures"], 0, r.stdout[-3000:])
        self.assertEqual([(q["command"], q["msg"]) for q in tasks[0]["failed_queries"]],
                         [(["qos", "--query", "1/0"], message)])
        self.assertNotEqual(tasks[0]["failed_queries"][0]["status"], 0)
        ports = dict((p["port_id"], p) for p in tasks[0]["ansible_facts"]["ixo"]["ports"])
        self.assertNotIn("qos", ports["1/0"])
        # A converged port has no FC QoS: null, and no failure.
        self.assertEqual((ports["1/1"]["qos"]["state"], ports["2/0"]["qos"], ports["2/0"]["kind"]),
                         ("Disabled", None, "converged"))
        self.assertEqual([p["link_up"] for p in ports.values()], [True] * 4)
        adapters = dict((a["adapter"], a) for a in tasks[0]["ansible_facts"]["ixo"]["adapters"])
        self.assertEqual((adapters[1]["trunk"]["state_code"], adapters[2]["trunk"]), (0, None))

    def test_rolling_update_stops_at_the_first_host_that_fails(self):
        """Four emulated hosts, one at a time; the third loses its virtual
        port at the restart, which stops the rollout before the fourth."""
        hosts = [Host(self.ansible.dir, "hba") for _ in range(4)]
        hosts[2].run("vport", "--create", "1/0", "10:00:00:7a:3c:05:a0:01")
        package = self.package(self.ansible.dir, "3.1.2.9")
        inventory = os.path.join(self.ansible.dir, "fleet.ini")
        with open(inventory, "w", encoding="utf-8") as f:
            f.write("[fleet]\n")
            for n, host in enumerate(hosts):
                f.write("host%d ansible_connection=local ixo_sim_root=%s\n" % (n, host.root))
        for host in hosts:
            host.requests()
        tasks, _, r = self.ansible.playbook(os.path.join(ARGS.source, "ansible", "examples", "rolling_update.yml"),
                                            None, "-e", "package=" + package, "-e", "ixo_up_delay=0",
                                            inventory=inventory)
        self.assertNotEqual(r.returncode, 0)
        failed = [(t["host"], t["name"]) for t in tasks if t.get("failed")]
        self.assertEqual(failed, [("host2", "Every target reached and every virtual port back")], r.stdout[-3000:])
        self.assertIn("10:00:00:7a:3c:05:a0:01", [t for t in tasks if t.get("failed")][0]["msg"])
        self.assertEqual(hosts[3].requests(), [])
        flashed = [h.doc("adapter", "--query", "1")["adapter"]["flash"]["option_rom_flashed_version"] for h in hosts]
        self.assertEqual(flashed, ["3.1.2.9"] * 3 + ["4.2.0.7"])
        self.assertEqual(sorted(set(t["host"] for t in tasks)), ["host0", "host1", "host2"])


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.bin = os.path.abspath(ARGS.bin)
    ARGS.source = os.path.abspath(ARGS.source)
    # A failure, not a skip: scripts/install-deps installs ansible-core, so
    # where it is missing the collection would go untested unnoticed.
    missing = [tool for tool in ("ansible-doc", "ansible-galaxy", "ansible-playbook") if shutil.which(tool) is None]
    if missing:
        print("ansible-core is not installed (no %s); scripts/install-deps installs it" % ", ".join(missing),
              file=sys.stderr)
        sys.exit(1)
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
