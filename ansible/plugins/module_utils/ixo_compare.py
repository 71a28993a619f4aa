# The comparison logic of the modules: from what ixo -j reports and what the
# task wants, the settings that differ and the ixo commands that change
# them. Plain Python, so that it can be tested without Ansible.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

# Port states in which ixo's port --enable counts the FC or FCoE side as
# down; only 8 (disabled) counts as disabled for port --disable.
PORT_DOWN_STATES = (7, 8, 11, 13, 16)
PORT_DISABLED = 8
# The Ethernet side counts as down in these states, for either command.
ETH_DOWN_STATES = (7, 8)
ETH_ONLY_DOWN_STATES = (7, 8, 11)

SPEEDS = ("auto", "1", "2", "4", "8", "10", "16")
PATH_TOV_MAX = 60
# A converged port's FCoE function refuses these default speeds of rate
# limiting.
CONVERGED_REFUSED_RATELIMIT_SPEEDS = ("8", "10", "16")

# What each kind of port takes: an FC port everything; a converged port
# (FCoE and Ethernet on one port) no FC link settings, no FC QoS and no
# trunk; an Ethernet port only its name and whether it is enabled.
PORT_OPTIONS = {
    "fc": ("name", "enabled", "speed", "topology", "max_frame_size", "qos", "ratelimit",
           "ratelimit_default_speed", "trunk", "hard_alpa", "path_tov"),
    "converged": ("name", "enabled", "max_frame_size", "ratelimit", "ratelimit_default_speed", "path_tov"),
    "ethernet": ("name", "enabled"),
}
PORT_KIND_NAMES = {"fc": "an FC port", "converged": "a converged (FCoE) port", "ethernet": "an Ethernet port"}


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


def port_kind(port):
    """fc, converged or ethernet, from the sections of a port --query
    document's port."""
    if port.get("fc"):
        return "fc"
    return "converged" if port.get("fcoe") else "ethernet"


def port_enabled(port):
    """True when ixo's port --enable finds the port up (and sends
    nothing), False when port --disable finds it disabled; in between (a
    port disabling, disabled by its IOC or the pre-boot configuration, in
    D-port) the state's name, since neither command would leave it so."""
    storage = port.get("fc") or port.get("fcoe")
    eth = port.get("eth")
    if storage is None and eth is None:
        return None
    if storage is None:
        up = eth["state_code"] not in ETH_ONLY_DOWN_STATES
        disabled = eth["state_code"] == PORT_DISABLED
        code, name = eth["state_code"], eth.get("state")
    else:
        up = storage["state_code"] not in PORT_DOWN_STATES and \
            (eth is None or eth["state_code"] not in ETH_DOWN_STATES)
        disabled = storage["state_code"] == PORT_DISABLED and (eth is None or eth["state_code"] == PORT_DISABLED)
        code, name = storage["state_code"], storage.get("state")
    if up:
        return True
    return False if disabled else name or "state %d" % code


def port_settings(port, trunk=None, hard_alpa=None, path_tov=None):
    """The settings of a port --query document's port that ixo_port can
    change (with the trunk state, the hard AL_PA and the path time-out read
    apart); None for a setting the port does not show (those its kind does
    not take, QoS and rate limiting while it is disabled)."""
    storage = port.get("fc") or port.get("fcoe") or {}
    fc = port.get("fc") or {}
    topology = fc.get("configured_topology")
    return {
        "name": port.get("port_name") or "",
        "enabled": port_enabled(port),
        "speed": speed_token(fc.get("configured_speed_gbps")) if fc else None,
        "topology": topology.lower() if topology else None,
        "max_frame_size": storage.get("max_frame_size"),
        "qos": fc.get("qos_enabled"),
        "ratelimit": storage.get("trl_enabled"),
        "ratelimit_default_speed": speed_token(storage.get("trl_default_speed_gbps"))
        if storage.get("trl_default_speed") else None,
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


PORT_ORDER = ["speed", "topology", "max_frame_size", "hard_alpa", "path_tov", "trunk", "qos off", "ratelimit off",
              "qos on", "ratelimit on", "ratelimit_default_speed", "name", "enabled"]


def _port_order(key, value):
    # A feature is turned off before its rival is turned on (QoS and rate
    # limiting exclude each other); the port is enabled or disabled last,
    # when every setting is in place, so that it never needs putting back.
    if key in ("qos", "ratelimit"):
        key += " on" if value else " off"
    return PORT_ORDER.index(key)


def _wanted_value(key, value):
    if key in ("speed", "ratelimit_default_speed"):
        return str(value).lower()
    if key == "hard_alpa":
        return normal_alpa(value)
    return value


def _differs(key, current, value):
    if key == "enabled":
        # Only a port up counts as enabled, only a port disabled (8) as
        # disabled.
        return current is not value
    return current != value


def port_plan(current, wanted, target, adapter):
    """(changes, unknown): changes is a list of (key, before, after, words,
    undo) in the order to apply them, undo being the command that puts the
    setting back; unknown lists the wanted settings the port does not show
    now, which are left alone. Settings wanted as None are not managed."""
    changes, unknown = [], []
    for key, value in wanted.items():
        if value is None:
            continue
        value = _wanted_value(key, value)
        if current.get(key) is None:
            unknown.append(key)
        elif _differs(key, current[key], value):
            before = current[key]
            undo = _port_words(key, before if key != "enabled" else not value, target, adapter)
            changes.append((key, before, value, _port_words(key, value, target, adapter), undo))
    changes.sort(key=lambda c: _port_order(c[0], c[2]))
    return changes, unknown


def port_refusals(kind, current, wanted, changes, siblings=()):
    """Why the port cannot take what the task wants, before anything is
    sent: options its kind does not take, values out of range, and the
    prerequisites of QoS, rate limiting and the trunk as they will stand
    when each command is sent. siblings: the port --query ports of the
    other ports of the adapter (read when the trunk is to be enabled)."""
    what = PORT_KIND_NAMES[kind]
    refusals = ["%s: %s takes no %s" % (key, what, key.replace("_", " "))
                for key in sorted(k for k, v in wanted.items() if v is not None and k not in PORT_OPTIONS[kind])]
    if refusals:
        return refusals
    if wanted.get("path_tov") is not None and not 0 <= wanted["path_tov"] <= PATH_TOV_MAX:
        refusals.append("path_tov: %d is not within 0 to %d seconds" % (wanted["path_tov"], PATH_TOV_MAX))
    speed = wanted.get("ratelimit_default_speed")
    if kind == "converged" and speed is not None and str(speed) in CONVERGED_REFUSED_RATELIMIT_SPEEDS:
        refusals.append("ratelimit_default_speed: %s takes 1, 2 or 4 Gbit/s" % what)
    if refusals:
        return refusals
    return _prerequisites(current, changes, siblings)


def _prerequisites(current, changes, siblings):
    """The refusals of the library's preconditions, with the settings as
    they stand when each command of the plan is sent."""
    state = dict(current)
    refusals = []
    for key, _before, after, _words, _undo in changes:
        if key == "qos" and after:
            if state.get("ratelimit"):
                refusals.append("qos: QoS and rate limiting exclude each other; rate limiting is on")
            if state.get("topology") == "loop":
                refusals.append("qos: QoS needs a topology other than loop")
        if key == "ratelimit" and after:
            if state.get("qos"):
                refusals.append("ratelimit: rate limiting and QoS exclude each other; QoS is on")
            if state.get("topology") == "loop":
                refusals.append("ratelimit: rate limiting needs a topology other than loop")
        if key == "trunk" and after:
            refusals += _trunk_refusals(state, siblings)
        state[key] = after
    return refusals


def _trunk_refusals(state, siblings):
    refusals = []
    for port in siblings:
        other = port_settings(port)
        name = "%s/%s" % (port["adapter"], port["port"])
        for key in ("speed", "qos", "ratelimit"):
            if other[key] is not None and state.get(key) is not None and other[key] != state[key]:
                refusals.append("trunk: the ports of a trunk need the same %s; %s has %s" % (key, name, other[key]))
    return refusals


def vport_settings(vport):
    """The managed settings of a vport --query document's vport (None for
    a virtual port that does not exist)."""
    if vport is None:
        return {"state": "absent"}
    return {"state": "present", "pwwn": vport["pwwn"], "nwwn": vport["nwwn"],
            "name": vport["symbolic_name"] or "", "roles": ["initiator"], "preboot": vport["preboot"]}


VPORT_NAME_MAX = 128


def vport_name_refusal(name):
    """Why ixo would not take a virtual port's symbolic name, or None: at
    most 128 characters, no comma (it separates the fields of the virtual
    port's entry in the configuration file) and no line break."""
    if name is None:
        return None
    if len(name) > VPORT_NAME_MAX:
        return "name: at most %d characters" % VPORT_NAME_MAX
    if "," in name or "\n" in name or "\r" in name:
        return "name: no comma and no line break"
    return None


def vport_after(current, wanted, function_nwwn):
    """The virtual port as it will be: what the task names, else what it
    has (else, for a new one, the PCI function's node WWN and no name)."""
    if wanted["state"] == "absent":
        return {"state": "absent"}
    present = current["state"] == "present"
    nwwn = wanted.get("nwwn") or (current["nwwn"] if present else function_nwwn)
    name = wanted.get("name")
    if name is None:
        name = current["name"] if present else ""
    return {"state": "present", "pwwn": wanted["pwwn"].lower(), "nwwn": nwwn.lower() if nwwn else None,
            "name": name, "roles": ["initiator"]}


def _vport_create(target, settings):
    words = ["vport", "--create", target, settings["pwwn"]]
    if settings.get("nwwn"):
        words += ["-n", settings["nwwn"]]
    if settings.get("name"):
        words += ["-s", settings["name"]]
    return words


def vport_plan(current, after, target):
    """[(words, undo)]: the commands that bring the virtual port from
    current to after, each with the command that puts it back. A virtual
    port's node WWN and name cannot change in place: it is deleted and
    created anew with every setting the task leaves out carried over."""
    if after["state"] == "absent":
        if current["state"] == "absent":
            return []
        return [(["vport", "--delete", target, current["pwwn"]], _vport_create(target, current))]
    if current["state"] == "absent":
        return [(_vport_create(target, after), ["vport", "--delete", target, after["pwwn"]])]
    if (current["nwwn"], current["name"]) == (after["nwwn"], after["name"]):
        return []
    return [(["vport", "--delete", target, current["pwwn"]], _vport_create(target, current)),
            (_vport_create(target, after), ["vport", "--delete", target, after["pwwn"]])]


def wwn_users(pwwn, logical_ports):
    """The ports whose logical ports (base or virtual) hold the WWN:
    logical_ports maps a port id to its lport --list entries."""
    pwwn = pwwn.lower()
    return sorted("%s (%s)" % (port_id, lport["port_type"]) for port_id, lports in logical_ports.items()
                  for lport in lports if lport["pwwn"] == pwwn)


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


def bios_refusals(kind, after, wanted):
    """Why the port cannot take the boot settings, before anything is
    sent: a converged port boots at automatic speed over point to point
    only; loop needs a boot LUN source other than auto; at most four boot
    LUNs."""
    refusals = []
    if not after.get("enabled"):
        return refusals
    if kind != "fc" and wanted.get("speed") not in (None, "auto"):
        refusals.append("speed: a port that is not FC boots at automatic speed only")
    if kind != "fc" and wanted.get("topology") not in (None, "p2p"):
        refusals.append("topology: a port that is not FC boots over point to point only")
    if after.get("topology") == "loop" and after.get("boot_lun_source") == "auto":
        refusals.append("topology: loop needs a boot_lun_source other than auto")
    if len(wanted.get("boot_luns") or []) > 4:
        refusals.append("boot_luns: at most four boot LUNs")
    return refusals


AUTH_ALGORITHMS = ("md5", "sha1", "ms", "sm")


def auth_settings(auth):
    """The managed settings of an auth --show document's authentication."""
    return {"enabled": auth["enabled"],
            "algorithm": auth["algorithm"].lower() if auth["algorithm"] else None,
            "secret_set": auth["secret_set"]}


def auth_plan(current, wanted, target):
    """(after, steps): steps are (words, undo), undo None where the value
    before cannot be read back. The algorithm shows only while
    authentication is on: it is compared then, and set when authentication
    is being turned on. A secret cannot be read back: it is sent when none
    is set yet, or always when update_secret is always. The policy is
    turned on last, once the algorithm and the secret are in place, and off
    first."""
    after = dict(current)
    steps = []
    enabled, algorithm, secret = wanted.get("enabled"), wanted.get("algorithm"), wanted.get("secret")
    policy_on = ["auth", "--policy", target, "on"]
    policy_off = ["auth", "--policy", target, "off"]
    if enabled is False and current["enabled"]:
        steps.append((policy_off, policy_on))
        after["enabled"] = False
    turning_on = enabled is True and not current["enabled"]
    stays_on = current["enabled"] and enabled is not False
    if algorithm and (turning_on or (stays_on and current["algorithm"] != algorithm)):
        undo = ["auth", "--algo", target, current["algorithm"]] if current["algorithm"] else None
        steps.append((["auth", "--algo", target, algorithm], undo))
        after["algorithm"] = algorithm
    if secret and (not current["secret_set"] or wanted.get("update_secret") == "always"):
        steps.append((["auth", "--secret", target, secret], None))
        after["secret_set"] = True
    if turning_on:
        steps.append((policy_on, policy_off))
        after["enabled"] = True
    return after, steps


def firmware_needs_update(flashed, package):
    """Whether the boot code of the package differs from the adapter's."""
    return (flashed or "").strip() != (package or "").strip()
