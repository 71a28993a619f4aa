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
  - The settings are persisted as the commands persist them (the adapter and
    the configuration file). Speed, topology and frame size take effect
    after the port is disabled and enabled again.
  - The settings the adapter may refuse (speed, topology, frame size, hard
    AL_PA, path time-out) are sent first, so that a refused value fails the
    task before anything else is changed.
version_added: "1.0.0"
author: ixo developers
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
      - Whether the port is enabled.
    type: bool
  speed:
    description:
      - The configured speed of an FC port in Gbit/s, or C(auto).
    type: str
    choices: [auto, '1', '2', '4', '8', '10', '16']
  topology:
    description:
      - The configured topology of an FC port.
    type: str
    choices: [p2p, loop]
  max_frame_size:
    description:
      - The maximum receive data field size of an FC port.
    type: int
    choices: [512, 1024, 2048, 2112]
  qos:
    description:
      - Whether FC quality of service is on. It excludes rate limiting.
    type: bool
  ratelimit:
    description:
      - Whether target rate limiting is on. It excludes quality of service.
    type: bool
  ratelimit_default_speed:
    description:
      - The default speed of target rate limiting, in Gbit/s.
    type: str
    choices: ['1', '2', '4', '8', '10', '16']
  trunk:
    description:
      - Whether the port's adapter bundles its two FC ports into a trunk
        (a setting of the adapter, shared by both ports).
    type: bool
  hard_alpa:
    description:
      - The hard AL_PA of an FC port in hexadecimal (C(ef)), or C(none) for
        no hard AL_PA.
    type: str
  path_tov:
    description:
      - The path time-out of the port's FC (or FCoE) function in seconds,
        0 to 60 (C(fcpim --pathtov)); ixo keeps it in the configuration
        file.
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
  description: The ixo commands sent (in check mode, those that would be).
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
  description: The managed settings after the task.
  returned: success
  type: dict
status:
  description: The status of the ixo command that failed.
  returned: failure
  type: int
"""

import re

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tessary.ixo.plugins.module_utils.ixo import (
    IXO_COMMON_ARGS, Ixo, IxoError, ixo_fail, ixo_result)
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_compare import (
    SPEEDS, alpa_setting, port_plan, port_settings)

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


def current_settings(ixo, p, port, target):
    """The port's settings; those that take a query of their own are read
    only when the task manages them."""
    trunk = alpa = path_tov = None
    if p["trunk"] is not None:
        trunk = ixo.query("trunk", "--query", port["adapter"])["trunk"]["state_code"] != 0
    if p["hard_alpa"] is not None:
        alpa = alpa_setting(ixo.query("port", "--alpaset", target)["hard_alpa"])
    if p["path_tov"] is not None:
        path_tov = ixo.query("vhba", "--query", target)["vhba"]["path_tov_seconds"]
    if p["qos"] and not port.get("fc"):
        # ixo refuses QoS on a converged port; its query says so before
        # anything is sent, where qos --enable would come after the rest.
        ixo.query("qos", "--query", target)
    return port_settings(port, trunk, alpa, path_tov)


def main():
    module = AnsibleModule(argument_spec=argument_spec(), supports_check_mode=True)
    p = module.params
    if p["hard_alpa"] is not None and not re.match(ALPA_RE, p["hard_alpa"]):
        module.fail_json(msg="hard_alpa: one or two hexadecimal digits, or none")
    if p["name"] is not None and not re.match(NAME_RE, p["name"]):
        module.fail_json(msg="name: %s is not a port name (at most 15 characters, a letter first, then letters, "
                         "digits, - or _)" % p["name"])
    ixo = Ixo(module)
    wanted = dict((k, p[k]) for k in MANAGED)
    try:
        port = ixo.query("port", "--query", p["port"])["port"]
        target = "%d/%d" % (port["adapter"], port["port"])
        current = current_settings(ixo, p, port, target)
        changes, unknown = port_plan(current, wanted, target, port["adapter"])
        for key, before, after, words in changes:
            ixo.change(*words)
    except IxoError as e:
        ixo_fail(module, e, commands=ixo.commands)
    for key in unknown:
        module.warn("port %s does not show its %s now; it was left alone" % (target, key))
    before = dict((k, current[k]) for k in MANAGED if wanted[k] is not None)
    after = dict(before)
    after.update((key, value) for key, _, value, _ in changes)
    module.exit_json(port_id=target, settings=after, **ixo_result(ixo, before, after))


if __name__ == "__main__":
    main()
