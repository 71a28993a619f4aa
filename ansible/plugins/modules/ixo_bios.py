#!/usr/bin/python
# Boot over SAN of an FC port: on or off, link settings and boot LUNs.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: ixo_bios
short_description: Boot over SAN settings and boot LUNs of an FC port
description:
  - Reads the port's boot settings with C(ixo -j bios --query) and, when
    they differ from those wanted, writes them with one C(bios --enable)
    (which sets every boot setting at once; those not given keep their
    value) or C(bios --disable).
  - The adapter keeps these settings; ixo's configuration file does not.
  - Values the port cannot take (a speed or a loop topology on a converged
    port, loop with C(auto) boot LUNs, more than four boot LUNs) fail the
    task before anything is sent.
version_added: "1.0.0"
author: ixo developers (!UNKNOWN)
extends_documentation_fragment:
  - tessary.ixo.ixo
options:
  port:
    description:
      - The FC port as ixo names it - adapter/port, port WWN, port name or
        PCI address.
    type: str
    required: true
  enabled:
    description:
      - Whether the port boots over the SAN. When false, the other options
        are ignored.
    type: bool
    default: true
  speed:
    description:
      - The boot link speed in Gbit/s, or C(auto). A CNA port takes C(auto)
        only.
    type: str
    choices: [auto, '1', '2', '4', '8', '16']
  topology:
    description:
      - The boot topology. A CNA port takes C(p2p) only; C(loop) needs a
        I(boot_lun_source) other than C(auto).
    type: str
    choices: [p2p, loop]
  boot_lun_source:
    description:
      - How the boot LUN is found - discovered from the fabric (C(auto)),
        the I(boot_luns) stored in flash (C(flash)), or the first visible
        LUN (C(firstlun)).
    type: str
    choices: [auto, flash, firstlun]
  bootup_delay:
    description:
      - The boot-up delay in seconds.
    type: int
    choices: [0, 1, 2, 5, 10]
  boot_luns:
    description:
      - The boot LUNs, in entry order from entry 0 (at most four). Entries
        after the last one given are kept as they are; ixo cannot clear them.
    type: list
    elements: dict
    suboptions:
      target_pwwn:
        description: The target port's WWN.
        type: str
        required: true
      lun:
        description: The LUN number, 0 to 65535.
        type: int
        required: true
notes:
  - Supports check mode and diff mode.
"""

EXAMPLES = r"""
- name: Boot 1/0 from LUN 0 of a target
  tessary.ixo.ixo_bios:
    port: 1/0
    boot_lun_source: flash
    boot_luns:
      - target_pwwn: "50:06:01:60:3b:20:19:d2"
        lun: 0

- name: No boot over SAN on 1/1
  tessary.ixo.ixo_bios:
    port: 1/1
    enabled: false
"""

RETURN = r"""
commands:
  description: The ixo commands sent (in check mode, those that would be).
  returned: always
  type: list
  elements: list
boot:
  description:
    - The boot settings after the task, as this module names them. After a
      refused C(bios --enable) or C(--disable), as read again (null when
      they could not be read).
  returned: success, and failure of the setting command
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
    bios_plan, bios_refusals, bios_settings, port_kind)

WWN_RE = r"^[0-9a-fA-F]{2}(:[0-9a-fA-F]{2}){7}$"


def read_boot(ixo, port):
    return bios_settings(ixo.query("bios", "--query", port)["boot"])


def main():
    options = dict(IXO_COMMON_ARGS)
    options.update(
        port=dict(type="str", required=True),
        enabled=dict(type="bool", default=True),
        speed=dict(type="str", choices=["auto", "1", "2", "4", "8", "16"]),
        topology=dict(type="str", choices=["p2p", "loop"]),
        boot_lun_source=dict(type="str", choices=["auto", "flash", "firstlun"]),
        bootup_delay=dict(type="int", choices=[0, 1, 2, 5, 10]),
        boot_luns=dict(type="list", elements="dict", options=dict(
            target_pwwn=dict(type="str", required=True),
            lun=dict(type="int", required=True))),
    )
    module = AnsibleModule(argument_spec=options, supports_check_mode=True)
    p = module.params
    for lun in p["boot_luns"] or []:
        if not re.match(WWN_RE, lun["target_pwwn"]) or not 0 <= lun["lun"] <= 65535:
            module.fail_json(msg="boot_luns: %s,%d is not a target WWN and a LUN of 0 to 65535"
                             % (lun["target_pwwn"], lun["lun"]), commands=[])
    ixo = Ixo(module)
    wanted = dict((k, p[k]) for k in ("enabled", "speed", "topology", "boot_lun_source", "bootup_delay", "boot_luns"))
    try:
        current = read_boot(ixo, p["port"])
        after, words = bios_plan(current, wanted, p["port"])
        kind = port_kind(ixo.query("port", "--query", p["port"])["port"]) if words else None
    except IxoError as e:
        ixo_fail(module, e, commands=ixo.commands)
    refused = bios_refusals(kind, after, wanted) if words else []
    if refused:
        module.fail_json(msg="; ".join(refused), commands=[])
    try:
        if words:
            ixo.change(*words)
    except IxoError as e:
        # One command writes every boot setting: nothing to put back, but
        # they are read again to tell whether the refused one left any.
        put_back_and_fail(module, ixo, e, [], lambda: read_boot(ixo, p["port"]), current, "boot")
    module.exit_json(boot=after, **ixo_result(ixo, current, after))


if __name__ == "__main__":
    main()
