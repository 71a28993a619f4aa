#!/usr/bin/env python3
"""The comparison logic of the Ansible modules (ixo_compare, ixo_package):
what differs between an ixo -j document and the wanted state, and the ixo
commands that change it. Runs without Ansible."""
import importlib.util
import io
import os
import struct
import tarfile
import tempfile
import unittest

UTILS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ansible", "plugins", "module_utils")


def load(name):
    found = importlib.util.spec_from_file_location(name, os.path.join(UTILS, name + ".py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


compare = load("ixo_compare")
package = load("ixo_package")


def fc_port(**fc):
    """A port --query port of an FC port, as the default host's 1/0 is."""
    base = {"state_code": 5, "configured_speed_gbps": None, "configured_topology": "P2P", "max_frame_size": 2112,
            "qos_enabled": False, "trl_enabled": False, "trl_default_speed": "1G", "trl_default_speed_gbps": 1}
    base.update(fc)
    return {"adapter": 1, "port": 0, "port_name": None, "fc": base, "fcoe": None, "eth": None}


def converged_port(fcoe_state=5, eth_state=5):
    """A port --query port of a converged port, as the default host's 2/0."""
    return {"adapter": 2, "port": 0, "port_name": "cna0", "fc": None,
            "fcoe": {"state": "Linkup", "state_code": fcoe_state, "max_frame_size": 2112, "qos_enabled": True,
                     "trl_enabled": False, "trl_default_speed": "1G", "trl_default_speed_gbps": 1},
            "eth": {"state": "Linkup", "state_code": eth_state}}


class PortTest(unittest.TestCase):
    def plan(self, port, **wanted):
        current = compare.port_settings(port, trunk=False, path_tov=30)
        return compare.port_plan(current, wanted, "1/0", 1)

    def test_settings_read_from_the_query(self):
        cases = [
            (fc_port(), {"name": "", "enabled": True, "speed": "auto", "topology": "p2p", "max_frame_size": 2112,
                         "qos": False, "ratelimit": False, "ratelimit_default_speed": "1"}),
            (fc_port(state_code=8, configured_speed_gbps=8, configured_topology="Loop", qos_enabled=None,
                     trl_enabled=None, trl_default_speed=None, trl_default_speed_gbps=None),
             {"enabled": False, "speed": "8", "topology": "loop", "qos": None, "ratelimit": None,
              "ratelimit_default_speed": None}),
            # No FC section: no FC link settings and no FC QoS; the frame
            # size and rate limiting are the FCoE function's.
            (converged_port(), {"name": "cna0", "enabled": True, "speed": None, "topology": None,
                                "max_frame_size": 2112, "qos": None, "ratelimit": False}),
        ]
        for port, expected in cases:
            with self.subTest(expected=expected):
                got = compare.port_settings(port)
                self.assertEqual(dict((k, got[k]) for k in expected), expected)

    def test_enabled_as_port_enable_and_disable_judge_it(self):
        # (port, wanted, the command sent or None)
        cases = [
            (fc_port(state_code=5), False, "--disable"),
            (fc_port(state_code=4), True, None),  # link down is enabled
            (fc_port(state_code=8), False, None),
            (fc_port(state_code=8), True, "--enable"),
            # Disabled by the IOC or the pre-boot configuration, in D-port:
            # neither enabled nor disabled.
            (fc_port(state_code=13), False, "--disable"),
            (fc_port(state_code=13), True, "--enable"),
            (fc_port(state_code=16), False, "--disable"),
            (fc_port(state_code=11), False, "--disable"),
            (converged_port(eth_state=8), True, "--enable"),
            (converged_port(fcoe_state=8), False, "--disable"),
            (converged_port(fcoe_state=8, eth_state=8), False, None),
        ]
        for port, wanted, command in cases:
            with self.subTest(state=(port.get("fc") or port["fcoe"])["state_code"], wanted=wanted):
                changes, _ = self.plan(port, enabled=wanted)
                self.assertEqual([c[3][1] for c in changes], [command] if command else [])

    def test_only_what_differs_is_changed_each_with_its_undo(self):
        self.assertEqual(self.plan(fc_port(), speed="auto", name="", enabled=True, qos=False, path_tov=30), ([], []))
        changes, _ = self.plan(fc_port(), speed="8", name="data0", enabled=True, topology=None, path_tov=5)
        self.assertEqual([(c[3], c[4]) for c in changes], [
            (["port", "--speed", "1/0", "8"], ["port", "--speed", "1/0", "auto"]),
            (["fcpim", "--pathtov", "1/0", "5"], ["fcpim", "--pathtov", "1/0", "30"]),
            (["port", "--name", "1/0", "data0"], ["port", "--name", "1/0", ""])])

    def test_order_enable_last_and_rival_off_before_on(self):
        port = fc_port(state_code=8, qos_enabled=True, configured_speed_gbps=4)
        changes, _ = self.plan(port, enabled=True, name="x", ratelimit=True, qos=False, speed="16", trunk=True,
                               path_tov=0)
        self.assertEqual([c[0] for c in changes], ["speed", "path_tov", "trunk", "qos", "ratelimit", "name", "enabled"])
        self.assertEqual(changes[2][3:], (["trunk", "--enable", "1"], ["trunk", "--disable", "1"]))
        self.assertEqual(changes[4][3], ["ratelim", "--enable", "1/0"])

    def test_hard_alpa(self):
        configured = compare.alpa_setting({"configured": True, "alpa": "ef", "alpa_value": 0xef})
        none = compare.alpa_setting({"configured": False, "alpa": "00", "alpa_value": 0})
        cases = [
            (none, "EF", [["port", "--alpaset", "1/0", "ef"]]),
            (configured, "ef", []),
            (configured, "e", [["port", "--alpaset", "1/0", "0e"]]),
            (configured, "None", [["port", "--alpaclr", "1/0"]]),
            (none, "none", []),
            # A configured AL_PA of 00 is not the same as none.
            (none, "0", [["port", "--alpaset", "1/0", "00"]]),
        ]
        for current, wanted, expected in cases:
            with self.subTest(current=current, wanted=wanted):
                settings = compare.port_settings(fc_port(), False, current)
                changes, _ = compare.port_plan(settings, {"hard_alpa": wanted}, "1/0", 1)
                self.assertEqual([c[3] for c in changes], expected)

    def test_settings_the_port_does_not_show_are_left_alone(self):
        port = fc_port(state_code=8, qos_enabled=None)
        changes, unknown = self.plan(port, qos=True, enabled=False)
        self.assertEqual((changes, unknown), ([], ["qos"]))

    def test_refused_before_anything_is_sent(self):
        sibling = dict(fc_port(configured_speed_gbps=8), port=1)
        # (kind, port, wanted, siblings, the refusals' beginnings)
        cases = [
            ("converged", converged_port(), {"speed": "10"}, [], ["speed: a converged"]),
            ("converged", converged_port(), {"topology": "p2p", "qos": True}, [], ["qos: ", "topology: "]),
            ("converged", converged_port(), {"ratelimit_default_speed": "8"}, [], ["ratelimit_default_speed: "]),
            ("ethernet", {"port_name": None, "eth": {"state_code": 5}}, {"path_tov": 5, "ratelimit": True}, [],
             ["path_tov: an Ethernet", "ratelimit: an Ethernet"]),
            ("fc", fc_port(), {"path_tov": 61}, [], ["path_tov: 61"]),
            ("fc", fc_port(trl_enabled=True), {"qos": True}, [], ["qos: QoS and rate limiting"]),
            ("fc", fc_port(trl_enabled=True), {"qos": True, "ratelimit": False}, [], []),
            ("fc", fc_port(), {"topology": "loop", "ratelimit": True}, [], ["ratelimit: rate limiting needs"]),
            ("fc", fc_port(), {"trunk": True}, [sibling], ["trunk: the ports of a trunk need the same speed"]),
            ("fc", fc_port(), {"trunk": True, "speed": "8"}, [sibling], []),
        ]
        for kind, port, wanted, siblings, expected in cases:
            with self.subTest(kind=kind, wanted=wanted):
                current = compare.port_settings(port, trunk=False, path_tov=30)
                changes, _ = compare.port_plan(current, wanted, "1/0", 1)
                refusals = compare.port_refusals(kind, current, wanted, changes, siblings)
                self.assertEqual(len(refusals), len(expected), refusals)
                for got, start in zip(refusals, expected):
                    self.assertTrue(got.startswith(start), got)


VPORT = {"pwwn": "10:00:00:00:00:00:00:01", "nwwn": "20:00:00:7a:3c:05:10:00", "symbolic_name": "vp1",
         "preboot": False}
FUNCTION_NWWN = "20:00:00:7a:3c:05:10:ff"


class VportTest(unittest.TestCase):
    def test_plans_carry_over_what_the_task_leaves_out(self):
        create = ["vport", "--create", "1/0", "10:00:00:00:00:00:00:01"]
        delete = ["vport", "--delete", "1/0", "10:00:00:00:00:00:00:01"]
        present = compare.vport_settings(VPORT)
        absent = compare.vport_settings(None)
        cases = [
            ("create: the function's node WWN", absent, {"name": "vp1"},
             [create + ["-n", FUNCTION_NWWN, "-s", "vp1"]]),
            ("create with node WWN", absent, {"nwwn": "20:00:00:00:00:00:00:0A"},
             [create + ["-n", "20:00:00:00:00:00:00:0a"]]),
            ("same, WWN in capitals", present, {"pwwn": "10:00:00:00:00:00:00:01".upper(),
                                                "nwwn": "20:00:00:7A:3C:05:10:00", "name": "vp1"}, []),
            ("nothing named", present, {}, []),
            ("rename keeps the node WWN", present, {"name": "vp2"},
             [delete, create + ["-n", VPORT["nwwn"], "-s", "vp2"]]),
            ("other node WWN keeps the name", present, {"nwwn": "20:00:00:00:00:00:00:02"},
             [delete, create + ["-n", "20:00:00:00:00:00:00:02", "-s", "vp1"]]),
            ("name removed", present, {"name": ""}, [delete, create + ["-n", VPORT["nwwn"]]]),
            ("delete", present, {"state": "absent"}, [delete]),
            ("already absent", absent, {"state": "absent"}, []),
        ]
        for name, current, wanted, expected in cases:
            with self.subTest(case=name):
                wanted = dict({"pwwn": "10:00:00:00:00:00:00:01", "nwwn": None, "name": None, "state": "present"},
                              **wanted)
                after = compare.vport_after(current, wanted, FUNCTION_NWWN)
                self.assertEqual([words for words, _ in compare.vport_plan(current, after, "1/0")], expected)

    def test_undo_creates_the_old_one_as_it_was(self):
        present = compare.vport_settings(VPORT)
        after = compare.vport_after(present, {"pwwn": VPORT["pwwn"], "nwwn": None, "name": "vp2",
                                              "state": "present"}, None)
        self.assertEqual(compare.vport_plan(present, after, "1/0")[0][1],
                         ["vport", "--create", "1/0", VPORT["pwwn"], "-n", VPORT["nwwn"], "-s", "vp1"])

    def test_wwn_users_and_names(self):
        lports = {"1/0": [{"port_type": "base", "pwwn": "10:00:00:7a:3c:05:10:00"}],
                  "1/1": [{"port_type": "base", "pwwn": "10:00:00:7a:3c:05:10:01"},
                          {"port_type": "virtual", "pwwn": "10:00:00:00:00:00:00:01"}]}
        self.assertEqual(compare.wwn_users("10:00:00:00:00:00:00:01".upper(), lports), ["1/1 (virtual)"])
        self.assertEqual(compare.wwn_users("10:00:00:7a:3c:05:10:00", lports), ["1/0 (base)"])
        self.assertEqual(compare.wwn_users("10:00:00:00:00:00:00:09", lports), [])
        for name, refused in (("vp-$HOME ~x", False), ("x" * 128, False), ("x" * 129, True), ("a,b", True),
                              ("a\nb", True)):
            with self.subTest(name=name):
                self.assertEqual(compare.vport_name_refusal(name) is not None, refused)


def boot(enabled=True, luns=(), speed_gbps=None, topology="p2p", source=0, delay=0):
    return {"enabled": enabled, "speed": "Auto", "speed_gbps": speed_gbps, "topology": topology,
            "boot_lun_source_code": source, "bootup_delay_seconds": delay,
            "boot_luns": [{"entry": e, "target_pwwn": w, "lun": "x", "lun_number": n} for e, w, n in luns]}


WWN = "50:06:01:60:3b:20:19:d2"


class BiosTest(unittest.TestCase):
    def plan(self, current, **wanted):
        wanted = dict({"enabled": True, "speed": None, "topology": None, "boot_lun_source": None,
                       "bootup_delay": None, "boot_luns": None}, **wanted)
        return compare.bios_plan(compare.bios_settings(current), wanted, "1/1")[1]

    def test_plans(self):
        cases = [
            ("turn on with defaults", boot(enabled=False), {}, ["-o", "auto", "-d", "0"]),
            ("already as wanted", boot(luns=[(0, WWN, 3)], source=1, delay=2),
             {"boot_lun_source": "flash", "bootup_delay": 2, "boot_luns": [{"target_pwwn": WWN.upper(), "lun": 3}]},
             None),
            ("other LUN: every setting passed, the current ones kept", boot(luns=[(0, WWN, 3)], source=1, delay=2,
                                                                          speed_gbps=8),
             {"boot_luns": [{"target_pwwn": WWN, "lun": 4}]}, ["-s", "8", "-o", "flash", "-d", "2", "-b", WWN + ",4"]),
            ("LUN in another entry", boot(luns=[(1, WWN, 3)]), {"boot_luns": [{"target_pwwn": WWN, "lun": 3}]},
             ["-o", "auto", "-d", "0", "-b", WWN + ",3"]),
            ("loop", boot(), {"topology": "loop", "boot_lun_source": "firstlun"}, ["-t", "loop", "-o", "firstlun",
                                                                                    "-d", "0"]),
            ("blank flash", None, {"enabled": False}, None),
        ]
        for name, current, wanted, options in cases:
            with self.subTest(case=name):
                words = self.plan(current, **wanted)
                self.assertEqual(words, None if options is None else ["bios", "--enable", "1/1"] + options)

    def test_off(self):
        self.assertEqual(self.plan(boot(), enabled=False), ["bios", "--disable", "1/1"])
        self.assertIsNone(self.plan(boot(enabled=False, luns=[(0, WWN, 1)]), enabled=False, speed="8"))


class AuthTest(unittest.TestCase):
    def test_plans(self):
        off = {"enabled": False, "algorithm": None, "secret_set": False}
        on = {"enabled": True, "algorithm": "sha1", "secret_set": True}
        # (case, current, wanted, [(command, undo)]): undo None where the
        # value before cannot be read back.
        cases = [
            ("turn on: algorithm and secret first", off, {"enabled": True, "algorithm": "sha1", "secret": "abcdefgh1"},
             [(["--algo", "sha1"], None), (["--secret", "abcdefgh1"], None), (["--policy", "on"], ["--policy", "off"])]),
            ("as wanted; the secret is set already", on, {"enabled": True, "algorithm": "sha1", "secret": "abcdefgh1"},
             []),
            ("secret always sent", on, {"secret": "abcdefgh1", "update_secret": "always"},
             [(["--secret", "abcdefgh1"], None)]),
            ("other algorithm", on, {"algorithm": "md5"}, [(["--algo", "md5"], ["--algo", "sha1"])]),
            ("off: the algorithm cannot be compared", off, {"algorithm": "md5"}, []),
            ("turn off first", on, {"enabled": False, "algorithm": "md5"}, [(["--policy", "off"], ["--policy", "on"])]),
        ]
        for name, current, wanted, expected in cases:
            with self.subTest(case=name):
                _, steps = compare.auth_plan(current, wanted, "1/0")
                self.assertEqual([(words[:2] + words[3:], undo and undo[:2] + undo[3:]) for words, undo in steps],
                                 [(["auth"] + e, u and ["auth"] + u) for e, u in expected])


def tar_bytes(members):
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w") as t:
        for name, data in members:
            info = tarfile.TarInfo(name)
            info.size = len(data)
            t.addfile(info, io.BytesIO(data))
    return out.getvalue()


def rom(version):
    image = bytearray(1024)
    image[0:2] = b"\x55\xaa"
    struct.pack_into("<H", image, 0x16, 0x40)
    image[0x40:0x40 + len(version)] = version.encode()
    return bytes(image)


class PackageTest(unittest.TestCase):
    def write(self, data):
        f = tempfile.NamedTemporaryFile(delete=False, suffix=".pkg")
        f.write(data)
        f.close()
        self.addCleanup(os.unlink, f.name)
        return f.name

    def test_version_of_the_card_type(self):
        boot_txt = b"Version=3.0.0.0\n# the HBA\nCARDTYPE=1602\nFIRMWARE = fw.bin\nOPTROM = hba.rom\n\n" \
                   b"CARDTYPE=1002\nOPTROM=cna.rom # the CNA\n"
        images = tar_bytes([("boot.txt", boot_txt), ("hba.rom", rom("3.1.2.7")), ("cna.rom", rom("3.2.0.0"))])
        wrapped = self.write(tar_bytes([("images.tar", images), ("hash.md5", b"<hash>0\n")]))
        direct = self.write(images)
        for path in (wrapped, direct):
            self.assertEqual(package.package_boot_version(path, 1602), "3.1.2.7")
            self.assertEqual(package.package_boot_version(path, 1002), "3.2.0.0")
            for card_type, message in ((1012, "no boot code for card type 1012"), (None, "card types 1602, 1002")):
                with self.assertRaisesRegex(package.PackageError, message):
                    package.package_boot_version(path, card_type)
        single = self.write(tar_bytes([("boot.txt", b"Version=3.0.0.0\nCARDTYPE=1602\nOPTROM=r\n"), ("r", rom("3.0.1.0"))]))
        self.assertEqual(package.package_boot_version(single), "3.0.1.0")

    def test_broken_packages(self):
        cases = [
            ("not a tar", b"x" * 700, "cannot read"),
            ("no boot.txt", tar_bytes([("fw.bin", b"1")]), "no boot.txt"),
            ("not a ROM", tar_bytes([("boot.txt", b"CARDTYPE=1602\nOPTROM=r\n"), ("r", b"\0" * 64)]), "55 AA"),
            ("no version", tar_bytes([("boot.txt", b"CARDTYPE=1602\nOPTROM=r\n"), ("r", rom(""))]), "no version"),
            ("ROM missing", tar_bytes([("boot.txt", b"CARDTYPE=1602\nOPTROM=r\n")]), "holds no r"),
            ("no option ROM", tar_bytes([("boot.txt", b"CARDTYPE=1602\nFIRMWARE=f\n")]), "no boot code"),
        ]
        for name, data, message in cases:
            with self.subTest(case=name):
                with self.assertRaisesRegex(package.PackageError, message):
                    package.package_boot_version(self.write(data))

    def test_update_only_when_the_versions_differ(self):
        self.assertFalse(compare.firmware_needs_update("3.1.2.7", "3.1.2.7"))
        self.assertTrue(compare.firmware_needs_update("4.2.0.7", "3.1.2.7"))
        self.assertTrue(compare.firmware_needs_update(None, "3.1.2.7"))


if __name__ == "__main__":
    unittest.main()
