# The comparison logic of the modules: from what ixo -j reports and what the
# task wants, the settings that differ and the ixo commands that change
# them. Plain Python, so that it can be tested without Ansible.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

# Port states in which a port counts as down for port --enable.
PORT_DOWN_STATES = (7, 8, 11, 13, 16)

SPEEDS = ("auto", "1", "2", "4", "8", "10", "16")


def speed_token(gbps):
    """A speed as the commands take it: auto, or Gbit/s as text."""
    return "auto" if gbps is None else str(gbps)


def normal_alpa(value):
    """A wanted hard AL_PA as two lower-case hexadecimal digits, or none."""
    value = str(value).lower()
    return value if value == "none" else "%02x" % int(value, 16)


def alpa_setting(hard_alpa):
    """A port --alpaset document's hard_alpa as ixo_port names it: two
    hexadecimal digits, or none."""
    return hard_alpa["alpa"] if hard_alpa["configured"] else "none"


def port_settings(port, trunk=None, hard_alpa=None, path_tov=None):
    """The settings of a port --query document's port that ixo_port can
    change (with the trunk state, the hard AL_PA and the path time-out read
    apart); None for a setting the port does not show (FC settings of an
    Ethernet port, QoS while the port is disabled)."""
    fc = port.get("fc") or port.get("fcoe") or {}
    state = (port.get("fc") or port.get("fcoe") or port.get("eth") or {}).get("state_code")
    only_fc = port.get("fc") or {}
    topology = only_fc.get("configured_topology")
    return {
        "name": port.get("port_name") or "",
        "enabled": None if state is None else state not in PORT_DOWN_STATES,
        "speed": speed_token(only_fc.get("configured_speed_gbps")) if only_fc else None,
        "topology": topology.lower() if topology else None,
        "max_frame_size": only_fc.get("max_frame_size"),
        "qos": fc.get("qos_enabled"),
        "ratelimit": fc.get("trl_enabled"),
        "ratelimit_default_speed": speed_token(fc.get("trl_default_speed_gbps")) if fc.get("trl_default_speed") else None,
        "trunk": trunk,
        "hard_alpa": hard_alpa,
        "path_tov": path_tov,
    }


def _switch(cls, on, target):
    return [cls, "--enable" if on else "--disable", target]


def _port_words(key, value, target, adapter):
    if key in ("speed", "topology", "name"):
        return ["port", "--" + key, target, str(value)]
    if key == "max_frame_size":
        return ["port", "--dfsize", target, str(value)]
    if key == "qos":
        return _switch("qos", value, target)
    if key == "ratelimit":
        return _switch("ratelim", value, target)
    if key == "ratelimit_default_speed":
        return ["ratelim", "--defspeed", target, str(value)]
    if key == "trunk":
        return _switch("trunk", value, str(adapter))
    if key == "hard_alpa":
        return ["port", "--alpaclr", target] if value == "none" else ["port", "--alpaset", target, value]
    if key == "path_tov":
        return ["fcpim", "--pathtov", target, str(value)]
    return _switch("port", value, target)


def _port_order(key, value):
    # The settings the adapter may refuse go first, so that a refusal leaves
    # nothing half applied; a feature is turned off before its rival is
    # turned on (QoS and rate limiting exclude each other); the port is
    # enabled or disabled last, when every setting is in place.
    order = ["speed", "topology", "max_frame_size", "hard_alpa", "path_tov", "trunk", "qos off", "ratelimit off",
             "qos on", "ratelimit on", "ratelimit_default_speed", "name", "enabled"]
    if key in ("qos", "ratelimit"):
        key += " on" if value else " off"
    return order.index(key)


def port_plan(current, wanted, target, adapter):
    """(changes, unknown): changes is a list of (key, before, after, words)
    in the order to apply them; unknown lists the wanted settings the port
    does not show, which are left alone. Settings wanted as None are not
    managed."""
    changes, unknown = [], []
    for key, value in wanted.items():
        if value is None:
            continue
        if key in ("speed", "ratelimit_default_speed"):
            value = str(value).lower()
        if key == "hard_alpa":
            value = normal_alpa(value)
        if current.get(key) is None:
            unknown.append(key)
        elif current[key] != value:
            changes.append((key, current[key], value, _port_words(key, value, target, adapter)))
    changes.sort(key=lambda c: _port_order(c[0], c[2]))
    return changes, unknown


def vport_settings(vport):
    """The managed settings of a vport --query document's vport (None for
    a virtual port that does not exist)."""
    if vport is None:
        return {"state": "absent"}
    return {"state": "present", "pwwn": vport["pwwn"], "nwwn": vport["nwwn"],
            "name": vport["symbolic_name"], "preboot": vport["preboot"]}


def vport_plan(current, wanted, target):
    """The commands that bring the virtual port to the wanted state. A
    virtual port's node WWN and name cannot change in place: it is deleted
    and created anew. wanted holds pwwn, state, nwwn and name (None: not
    managed)."""
    pwwn = wanted["pwwn"].lower()
    delete = ["vport", "--delete", target, pwwn]
    create = ["vport", "--create", target, pwwn]
    if wanted.get("nwwn"):
        create += ["-n", wanted["nwwn"].lower()]
    if wanted.get("name"):
        create += ["-s", wanted["name"]]
    if wanted["state"] == "absent":
        return [delete] if current["state"] == "present" else []
    if current["state"] == "absent":
        return [create]
    differs = (wanted.get("nwwn") and wanted["nwwn"].lower() != current["nwwn"]) or \
        (wanted.get("name") is not None and wanted["name"] != current["name"])
    return [delete, create] if differs else []


def vport_restore(current, target):
    """The command that creates again, as it was, a virtual port deleted to
    be created anew, for when the new one is refused."""
    words = ["vport", "--create", target, current["pwwn"], "-n", current["nwwn"]]
    return words + (["-s", current["name"]] if current["name"] else [])


BOOT_LUN_SOURCES = ("auto", "flash", "firstlun")


def bios_settings(boot):
    """The managed settings of a bios --query document's boot (None when
    the boot flash is blank)."""
    if boot is None:
        return {"enabled": False}
    return {
        "enabled": boot["enabled"],
        "speed": speed_token(boot["speed_gbps"]),
        "topology": boot["topology"],
        "boot_lun_source": BOOT_LUN_SOURCES[boot["boot_lun_source_code"]]
        if 0 <= boot["boot_lun_source_code"] < len(BOOT_LUN_SOURCES) else None,
        "bootup_delay": boot["bootup_delay_seconds"],
        "boot_luns": [{"entry": lun["entry"], "target_pwwn": lun["target_pwwn"], "lun": lun["lun_number"]}
                      for lun in boot["boot_luns"]],
    }


def _luns_match(current, wanted):
    at = dict((lun["entry"], (lun["target_pwwn"], lun["lun"])) for lun in current)
    return all(at.get(i) == (lun["target_pwwn"].lower(), int(lun["lun"])) for i, lun in enumerate(wanted))


def bios_plan(current, wanted, target):
    """(after, words): the settings after the change and the one command
    that makes it, or words None when nothing differs. wanted holds
    enabled and the settings (None: keep the current one). bios --enable
    writes every setting at once, so the ones not given are passed as they
    are."""
    if not wanted["enabled"]:
        after = dict(current, enabled=False)
        return after, (["bios", "--disable", target] if current["enabled"] else None)
    after = dict(current, enabled=True)
    for key in ("speed", "topology", "boot_lun_source", "bootup_delay"):
        if wanted.get(key) is not None:
            after[key] = str(wanted[key]).lower() if key != "bootup_delay" else int(wanted[key])
        elif after.get(key) is None:
            after[key] = {"speed": "auto", "topology": "p2p", "boot_lun_source": "auto", "bootup_delay": 0}[key]
    luns = wanted.get("boot_luns")
    same_luns = luns is None or _luns_match(current.get("boot_luns", []), luns)
    if luns is not None:
        kept = [lun for lun in current.get("boot_luns", []) if lun["entry"] >= len(luns)]
        after["boot_luns"] = [{"entry": i, "target_pwwn": lun["target_pwwn"].lower(), "lun": int(lun["lun"])}
                              for i, lun in enumerate(luns)] + kept
    keys = ("enabled", "speed", "topology", "boot_lun_source", "bootup_delay")
    if same_luns and all(current.get(k) == after[k] for k in keys):
        return after, None
    words = ["bios", "--enable", target]
    # The defaults are left out: a CNA port refuses an explicit speed or
    # topology, and takes automatic speed and point to point anyway.
    if after["speed"] != "auto":
        words += ["-s", after["speed"]]
    if after["topology"] != "p2p":
        words += ["-t", after["topology"]]
    words += ["-o", after["boot_lun_source"], "-d", str(after["bootup_delay"])]
    for lun in luns or []:
        words += ["-b", "%s,%d" % (lun["target_pwwn"].lower(), int(lun["lun"]))]
    return after, words


AUTH_ALGORITHMS = ("md5", "sha1", "ms", "sm")


def auth_settings(auth):
    """The managed settings of an auth --show document's authentication."""
    return {"enabled": auth["enabled"],
            "algorithm": auth["algorithm"].lower() if auth["algorithm"] else None,
            "secret_set": auth["secret_set"]}


def auth_plan(current, wanted, target):
    """(after, commands). The algorithm shows only while authentication is
    on: it is compared then, and set when authentication is being turned on.
    A secret cannot be read back: it is sent when none is set yet, or always
    when update_secret is always. The policy is turned on last, once the
    algorithm and the secret are in place, and off first."""
    after = dict(current)
    commands = []
    enabled, algorithm, secret = wanted.get("enabled"), wanted.get("algorithm"), wanted.get("secret")
    if enabled is False and current["enabled"]:
        commands.append(["auth", "--policy", target, "off"])
        after["enabled"] = False
    turning_on = enabled is True and not current["enabled"]
    stays_on = current["enabled"] and enabled is not False
    if algorithm and (turning_on or (stays_on and current["algorithm"] != algorithm)):
        commands.append(["auth", "--algo", target, algorithm])
        after["algorithm"] = algorithm
    if secret and (not current["secret_set"] or wanted.get("update_secret") == "always"):
        commands.append(["auth", "--secret", target, secret])
        after["secret_set"] = True
    if turning_on:
        commands.append(["auth", "--policy", target, "on"])
        after["enabled"] = True
    return after, commands


def firmware_needs_update(flashed, package):
    """Whether the boot code of the package differs from the adapter's."""
    return (flashed or "").strip() != (package or "").strip()
