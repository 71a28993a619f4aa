#!/usr/bin/python
# Converges the settings of one adapter port.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: ixo_port
short_description: Settings of an adapter port
description:
  - Reads the port with C(ixo -j port --query) (and the adapter's trunk with
    C(trunk --query), the hard AL_PA with C(port --alpaset), the path
    time-out with C(vhba --query)), compares each setting given with the
    port's, and runs the C(ixo) setting command of each one that differs.
    Settings not given are left as they are.
  - All or nothing. Before anything is sent, every wanted setting is
    checked against what the port can take - its kind (FC, converged or
    Ethernet), the documented ranges, the name rules, and what QoS, rate
    limiting and the trunk need of the settings as they will stand. A
    setting the port cannot take fails the task and nothing is sent.
  - When ixo still refuses a setting part-way, the settings the task already
    changed are put back to the values read at its start, the port is read
    again, and the task fails with ixo's message; C(changed) then tells
    whether anything is left changed.
  - The settings are persisted as the commands persist them (the adapter and
    the configuration file). Speed, topology and frame size take effect
    after the port is disabled and enabled again.
version_added: "1.0.0"
author: ixo developers (!UNKNOWN)
extends_documentation_fragment:
  - tessary.ixo.ixo
options:
  port:
    description:
      - The port as ixo names it - adapter/port (C(1/0)), port WWN, port
        name or PCI address.
    type: str
    required: true
  name:
    description:
      - The port's name; an empty string removes it. At most 15 characters,
        a letter first, then letters, digits, C(-) or C(_).
    type: str
  enabled:
    description:
      - Whether the port is enabled. C(true) is reached when the port is up
        as C(port --enable) sees it; C(false) only when the port is disabled
        (state 8) - a port disabled by its IOC or its pre-boot
        configuration, disabling or in D-port is disabled by the task.
    type: bool
  speed:
    description:
      - The configured speed of an FC port in Gbit/s, or C(auto). Not on a
        converged or Ethernet port.
    type: str
    choices: [auto, '1', '2', '4', '8', '10', '16']
  topology:
    description:
      - The configured topology of an FC port. Not on a converged or
        Ethernet port.
    type: str
    choices: [p2p, loop]
  max_frame_size:
    description:
      - The maximum receive data field size of an FC port or of a converged
        port's FCoE function.
    type: int
    choices: [512, 1024, 2048, 2112]
  qos:
    description:
      - Whether FC quality of service is on (FC ports only). It excludes
        rate limiting and loop topology.
    type: bool
  ratelimit:
    description:
      - Whether target rate limiting is on (FC and converged ports). It
        excludes quality of service and loop topology.
    type: bool
  ratelimit_default_speed:
    description:
      - The default speed of target rate limiting, in Gbit/s. A converged
        port takes 1, 2 or 4.
    type: str
    choices: ['1', '2', '4', '8', '10', '16']
  trunk:
    description:
      - Whether the port's adapter bundles its two FC ports into a trunk
        (a setting of the adapter, shared by both ports; FC ports only). The
        ports of a trunk need the same configured speed, QoS and rate
        limiting.
    type: bool
  hard_alpa:
    description:
      - The hard AL_PA of an FC port in hexadecimal (C(ef)), or C(none) for
        no hard AL_PA. FC ports only.
    type: str
  path_tov:
    description:
      - The path time-out of the port's FC (or FCoE) function in seconds,
        0 to 60 (C(fcpim --pathtov)); ixo keeps it in the configuration
        file. Not on an Ethernet port.
    type: int
notes:
  - Supports check mode (nothing is sent but the queries) and diff mode
    (the managed settings before and after).
  - A port that is disabled shows no QoS or rate limiting state; those
    settings are then left alone with a warning.
"""

EXAMPLES = r"""
- name: Port 1/0 at 8G, named, enabled
  tessary.ixo.ixo_port:
    port: 1/0
    name: data0
    speed: "8"
    enabled: true

- name: Against the emulated host
  tessary.ixo.ixo_port:
    port: 1/1
    topology: p2p
    executable: ixo-sim
    ixo_environment:
      IXO_SIM_ROOT: /tmp/host
"""

RETURN = r"""
commands:
  description:
    - The ixo commands sent, in order (in check mode, those that would be);
      after a refusal also those that put the earlier ones back.
  returned: always
  type: list
  elements: list
  sample: [["port", "--speed", "1/0", "8"]]
port_id:
  description: The port as adapter/port.
  returned: success
  type: str
  sample: 1/0
settings:
  description:
    - The managed settings after the task. After a refusal part-way, the
      settings as read again once the earlier ones were put back (null
      when the port could not be read).
  returned: success, and failure after a refusal part-way
  type: dict
status:
  description: The status of the ixo command that failed (null when it did not run or did not finish).
  returned: failure of an ixo command
  type: int
ixo_command:
  description: The words of the ixo command that failed.
  returned: failure of an ixo command
  type: list
  elements: str
messages:
  description: The messages of the ixo command that failed, each with its C(severity) and C(text).
  returned: failure of an ixo command
  type: list
  elements: dict
pid:
  description: The process id of the ixo command that ran out of time and was ended.
  returned: failure by time-out
  type: int
"""

import re

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tessary.ixo.plugins.module_utils.ixo import (
    IXO_COMMON_ARGS, Ixo, IxoError, ixo_fail, ixo_result, put_back_and_fail)
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_compare import (
    SPEEDS, alpa_setting, port_kind, port_plan, port_refusals, port_settings)

MANAGED = ("name", "enabled", "speed", "topology", "max_frame_size", "qos", "ratelimit",
           "ratelimit_default_speed", "trunk", "hard_alpa", "path_tov")
ALPA_RE = r"^(none|[0-9a-fA-F]{1,2})$"
# The names ixo takes; checked before anything is sent, since the name is
# set after the other settings.
NAME_RE = r"^([A-Za-z][A-Za-z0-9_-]{0,14})?$"


def argument_spec():
    options = dict(IXO_COMMON_ARGS)
    options.update(
        port=dict(type="str", required=True),
        name=dict(type="str"),
        enabled=dict(type="bool"),
        speed=dict(type="str", choices=list(SPEEDS)),
        topology=dict(type="str", choices=["p2p", "loop"]),
        max_frame_size=dict(type="int", choices=[512, 1024, 2048, 2112]),
        qos=dict(type="bool"),
        ratelimit=dict(type="bool"),
        ratelimit_default_speed=dict(type="str", choices=[s for s in SPEEDS if s != "auto"]),
        trunk=dict(type="bool"),
        hard_alpa=dict(type="str"),
        path_tov=dict(type="int"),
    )
    return options


def read_settings(ixo, p, target, port=None):
    """The port and its settings; those that take a query of their own are
    read only when the task manages them and the port's kind has them."""
    if port is None:
        port = ixo.query("port", "--query", target)["port"]
    fc = port_kind(port) == "fc"
    trunk = alpa = path_tov = None
    if p["trunk"] is not None and fc:
        trunk = ixo.query("trunk", "--query", port["adapter"])["trunk"]["state_code"] != 0
    if p["hard_alpa"] is not None and fc:
        alpa = alpa_setting(ixo.query("port", "--alpaset", target)["hard_alpa"])
    if p["path_tov"] is not None and (port.get("fc") or port.get("fcoe")):
        path_tov = ixo.query("vhba", "--query", target)["vhba"]["path_tov_seconds"]
    return port, port_settings(port, trunk, alpa, path_tov)


def siblings(ixo, port, changes):
    """The other ports of the adapter, when the trunk is to be enabled."""
    if not any(change[0] == "trunk" and change[2] for change in changes):
        return []
    count = ixo.query("adapter", "--query", port["adapter"])["adapter"]["port_count"]
    return [ixo.query("port", "--query", "%d/%d" % (port["adapter"], n))["port"]
            for n in range(count) if n != port["port"]]


def shown(settings, wanted):
    return dict((k, settings[k]) for k in MANAGED if wanted[k] is not None)


def apply(module, ixo, p, target, current, changes, wanted):
    """Sends the changes; when one is refused, puts back those sent and
    fails with ixo's message, changed telling whether anything stays
    changed (the port is read again to know)."""
    try:
        for change in changes:
            ixo.change(*change[3])
    except IxoError as e:
        put_back_and_fail(module, ixo, e, [(c[3], c[4]) for c in changes],
                          lambda: shown(read_settings(ixo, p, target)[1], wanted), shown(current, wanted), "settings")


def main():
    module = AnsibleModule(argument_spec=argument_spec(), supports_check_mode=True)
    p = module.params
    if p["hard_alpa"] is not None and not re.match(ALPA_RE, p["hard_alpa"]):
        module.fail_json(msg="hard_alpa: one or two hexadecimal digits, or none", commands=[])
    if p["name"] is not None and not re.match(NAME_RE, p["name"]):
        module.fail_json(msg="name: %s is not a port name (at most 15 characters, a letter first, then letters, "
                         "digits, - or _)" % p["name"], commands=[])
    ixo = Ixo(module)
    wanted = dict((k, p[k]) for k in MANAGED)
    try:
        port = ixo.query("port", "--query", p["port"])["port"]
        target = "%d/%d" % (port["adapter"], port["port"])
        kind = port_kind(port)
        refusals = port_refusals(kind, {}, wanted, [])
        if not refusals:
            port, current = read_settings(ixo, p, target, port)
            changes, unknown = port_plan(current, wanted, target, port["adapter"])
            refusals = port_refusals(kind, current, wanted, changes, siblings(ixo, port, changes))
    except IxoError as e:
        ixo_fail(module, e, commands=ixo.commands)
    if refusals:
        module.fail_json(msg="port %s: %s" % (target, "; ".join(refusals)), commands=[])
    apply(module, ixo, p, target, current, changes, wanted)
    for key in unknown:
        module.warn("port %s does not show its %s now; it was left alone" % (target, key))
    before = shown(current, wanted)
    after = dict(before)
    after.update((c[0], c[2]) for c in changes)
    module.exit_json(port_id=target, settings=after, **ixo_result(ixo, before, after))


if __name__ == "__main__":
    main()
