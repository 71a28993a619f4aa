#!/usr/bin/env python3
"""The Ansible collection with the real ansible-core: its documentation
renders, it builds and installs, and its playbooks converge the emulated
host (ixo-sim) - changes on the first run, none on the second, none in
check mode - and fail with ixo's message.

    collection_test.py --bin BUILD/bin --source REPO [unittest options]

Everything Ansible writes goes to a temporary directory (HOME included)."""
import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None
MODULES = ["ixo_facts", "ixo_port", "ixo_vport", "ixo_bios", "ixo_auth", "ixo_firmware"]


def setting_codes(source):
    """The request codes that change something, by the names the library
    gives them (set, configure, enable, create, write, ...)."""
    with open(os.path.join(source, "xell", "abi", "xel_ioctl.h"), encoding="utf-8") as f:
        text = f.read()
    codes = set()
    for name, code in re.findall(r"constexpr uint32_t (XEL_CMD_\w+) = .*// (0x[0-9A-F]+)", text):
        if re.search(r"_(SET|CFG|ENABLE|DISABLE|CREATE|DELETE|WRITE|UPDATE|RESET|CLR|CLEAR)(_|$)", name) \
                and not re.search(r"GET|QUERY", name):
            codes.add(code)
    return codes


class Ansible:
    """ansible-core confined to a temporary directory, with the collection
    built and installed there."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="ixo-ansible-")
        self.collections = os.path.join(self.dir, "collections")
        self.env = dict(os.environ, HOME=self.dir, ANSIBLE_HOME=os.path.join(self.dir, "home"),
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

    def playbook(self, path, host, *options):
        """The results of every task (see callback/task_results.py), the
        run's statistics and the run."""
        results = os.path.join(self.dir, "results.json")
        if os.path.exists(results):
            os.unlink(results)
        r = self.run("ansible-playbook", "-i", "localhost,", "-e", "ixo_executable=" + host.ixo,
                     "-e", "ixo_sim_root=" + host.root, *options, path,
                     env={"ANSIBLE_CALLBACK_PLUGINS": os.path.join(ARGS.source, "tests", "ansible", "callback"),
                          "ANSIBLE_CALLBACKS_ENABLED": "task_results", "IXO_TEST_RESULTS": results})
        if not os.path.exists(results):
            raise AssertionError("ansible-playbook wrote no results: %s %s" % (r.stdout[-2000:], r.stderr[-2000:]))
        with open(results, encoding="utf-8") as f:
            doc = json.load(f)
        return doc["tasks"], doc["stats"], r


class Host:
    """A fresh default emulated host."""

    def __init__(self, parent):
        self.root = tempfile.mkdtemp(prefix="root-", dir=parent)
        self.ixo = os.path.join(ARGS.bin, "ixo-sim")
        self.env = dict(os.environ, IXO_SIM_ROOT=self.root)
        self.xelsim("create")
        # A host that ran ixo once has its configuration file.
        self.run("adapter", "--list")

    def xelsim(self, *words):
        return subprocess.run([os.path.join(ARGS.bin, "xelsim"), *words], capture_output=True, text=True,
                              env=self.env, check=True).stdout

    def run(self, *words):
        return subprocess.run([self.ixo, *words], capture_output=True, text=True, env=self.env)

    def doc(self, *words):
        return json.loads(self.run("-j", *words).stdout)

    def requests(self):
        """The codes of the requests answered since the last call."""
        codes = [line.split()[2] for line in self.xelsim("log").splitlines() if len(line.split()) > 2]
        self.xelsim("log", "--clear")
        return codes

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
        cls.setting = setting_codes(ARGS.source)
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

    def assert_no_setting_request(self, codes):
        self.assertEqual(sorted(set(codes) & self.setting), [])

    def test_example_converges_once_and_check_mode_changes_nothing(self):
        host = Host(self.ansible.dir)
        config = host.config()
        host.requests()
        tasks, stats, r = self.ansible.playbook(self.example, host, "--check")
        self.assertEqual((stats["failures"], r.returncode), (0, 0), r.stdout[-3000:])
        self.assertEqual([t["name"] for t in tasks if t.get("changed")],
                         ["Data port 1/0", "A virtual port for the backup fabric zone",
                          "Boot from LUN 0 of the first target behind 1/1"])
        self.assert_no_setting_request(host.requests())
        self.assertEqual(host.config(), config)
        self.assertEqual(host.run("vport", "--query", "1/0", "10:00:00:7a:3c:05:a0:01").returncode, 30)

        tasks, stats, r = self.ansible.playbook(self.example, host)
        self.assertEqual((stats["failures"], stats["changed"]), (0, 3), r.stdout[-3000:])
        self.assertTrue(set(host.requests()) & self.setting)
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
        self.assert_no_setting_request(host.requests())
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

    def test_auth_firmware_and_port_features_are_idempotent(self):
        host = Host(self.ansible.dir)
        package = self.package(host.root)
        tasks, stats, r = self.ansible.playbook(os.path.join(ARGS.source, "tests", "ansible", "twice.yml"), host,
                                                "-e", "package=" + package)
        self.assertEqual(stats["failures"], 0, r.stdout[-3000:])
        first = [t for t in tasks if t["name"].startswith("first ")]
        second = [t for t in tasks if t["name"].startswith("again ")]
        self.assertEqual([t["changed"] for t in first], [True] * len(first))
        self.assertEqual([t["changed"] for t in second], [False] * len(first))
        self.assertNotIn("Secret12345", r.stdout)
        checked = dict((t["name"][len("check "):], t) for t in tasks if t["name"].startswith("check "))
        self.assertEqual(dict((name, t["commands"]) for name, t in checked.items()), {
            "authentication": [["auth", "--algo", "1/1", "md5"]],
            "boot code": [["boot", "--update", "1", package]],
            "QoS, trunk, hard AL_PA and path time-out": [
                ["port", "--alpaclr", "1/1"], ["fcpim", "--pathtov", "1/1", "5"], ["trunk", "--disable", "1"],
                ["qos", "--disable", "1/1"]]})
        self.assertEqual([(t["changed"], t["diff"]["before"] != t["diff"]["after"]) for t in checked.values()],
                         [(True, True)] * 3)
        self.assertEqual(checked["boot code"]["diff"]["after"], {"flashed_version": "3.1.2.8"})
        # What the check tasks reported was not made:
        self.assertEqual(host.doc("vhba", "--query", "1/1")["vhba"]["path_tov_seconds"], 30)
        self.assertTrue(host.doc("port", "--query", "1/1")["port"]["fc"]["qos_enabled"])
        auth = host.doc("auth", "--show", "1/1")["authentication"]
        self.assertEqual((auth["enabled"], auth["algorithm"], auth["secret_set"]), (True, "SHA1", True))
        self.assertEqual(host.doc("adapter", "--query", "1")["adapter"]["flash"]["option_rom_flashed_version"],
                         "3.1.2.7")
        self.assertEqual(host.doc("trunk", "--query", "1")["trunk"]["state_code"], 1)
        self.assertEqual(host.doc("port", "--alpaset", "1/1")["hard_alpa"]["alpa"], "e8")

    def package(self, parent):
        """A boot image package for the HBA with boot code 3.1.2.7, built by
        the tests' own package tools."""
        work = tempfile.mkdtemp(dir=parent)
        tools = os.path.join(ARGS.source, "tests", "packages")
        subprocess.run([sys.executable, os.path.join(tools, "make_optrom.py"), "--version", "3.1.2.7", "rom.bin"],
                       cwd=work, check=True)
        with open(os.path.join(work, "boot.txt"), "w", encoding="ascii") as f:
            f.write("Version=3.0.0.0\nCARDTYPE=1602\nOPTROM=rom.bin\nPORT=0,1\n")
        subprocess.run(["sh", os.path.join(tools, "make_package.sh"), "hba.pkg", "boot.txt", "rom.bin"], cwd=work,
                       check=True)
        return os.path.join(work, "hba.pkg")

    def test_failures_carry_ixo_message_and_change_nothing(self):
        host = Host(self.ansible.dir)
        bios_query = "0xC098B902"
        host.xelsim("fault", "add", "--fn", "0000:05:00.0", "--cmd", bios_query, "--errno", "EIO", "--once")
        expected = {
            "refused speed": host.run("port", "--speed", "1/0", "10").stderr.strip(),
            "unknown port": host.run("port", "--query", "9/9").stderr.strip(),
            "refused path time-out": host.run("fcpim", "--pathtov", "1/0", "61").stderr.strip(),
            "QoS on a converged port": host.run("qos", "--enable", "2/0").stderr.strip(),
            "refused virtual port name": host.run("vport", "--create", "1/0", "10:00:00:7a:3c:05:a0:09", "-s",
                                                  "a,b").stderr.strip(),
        }
        # The virtual port the refused name was asked for.
        host.run("vport", "--create", "1/0", "10:00:00:7a:3c:05:a0:01", "-s", "old")
        host.xelsim("fault", "clear")
        host.xelsim("fault", "add", "--fn", "0000:05:00.0", "--cmd", bios_query, "--errno", "EIO", "--once")
        expected["driver fault"] = host.run("bios", "--query", "1/0").stderr.strip()
        host.xelsim("fault", "add", "--fn", "0000:05:00.0", "--cmd", bios_query, "--errno", "EIO", "--once")
        config = host.config()
        host.requests()
        tasks, stats, r = self.ansible.playbook(os.path.join(ARGS.source, "tests", "ansible", "failures.yml"), host)
        failed = dict((t["name"], t) for t in tasks if t.get("failed"))
        missing = failed.pop("missing program")
        self.assertTrue(missing["msg"].startswith("cannot run %s-missing: " % host.ixo), missing["msg"])
        # ixo would refuse the name only after the speed was set.
        self.assertTrue(failed.pop("refused name")["msg"].startswith("name: 1bad is not a port name"))
        self.assertEqual(sorted(failed), sorted(expected), r.stdout[-3000:])
        for name, message in expected.items():
            with self.subTest(case=name):
                self.assertTrue(message.startswith("ERROR: "), message)
                self.assertEqual(failed[name]["msg"], message)
                self.assertNotEqual(failed[name]["status"], 0)
        # The refused speed and path time-out came before the name: nothing
        # was half applied.
        self.assertEqual(host.doc("port", "--query", "1/0")["port"]["port_name"], None)
        # The virtual port deleted to be created with the refused name is back.
        self.assertEqual(failed["refused virtual port name"]["commands"][-1][:2], ["vport", "--create"])
        self.assertEqual(host.doc("vport", "--query", "1/0", "10:00:00:7a:3c:05:a0:01")["vport"]["symbolic_name"],
                         "old")
        self.assertEqual(host.config(), config)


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
