#!/usr/bin/python
# A virtual port (NPIV) present or absent on an FC PCI function.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: ixo_vport
short_description: Virtual ports of an FC port
description:
  - Reads the virtual port with C(ixo -j vport --query) and creates or
    deletes it with C(vport --create) or C(vport --delete). ixo records a
    created virtual port in its configuration file, so that it is created
    again at the next start.
  - A virtual port's node WWN and name cannot change in place; when they
    differ from those wanted it is deleted and created anew. When ixo
    refuses the new one, the old one is created again as it was and the
    task fails with ixo's message.
version_added: "1.0.0"
author: ixo developers
extends_documentation_fragment:
  - tessary.ixo.ixo
options:
  port:
    description:
      - The FC PCI function as ixo names it - adapter/port, adapter/port/function,
        port WWN, port name or PCI address.
    type: str
    required: true
  pwwn:
    description:
      - The virtual port's port WWN, colon separated.
    type: str
    required: true
  nwwn:
    description:
      - Its node WWN; by default the PCI function's node WWN. Compared only
        when given.
    type: str
  name:
    description:
      - Its symbolic name, at most 128 characters. Compared only when given.
    type: str
  roles:
    description:
      - Its FC-4 roles; ixo creates FCP initiators only.
    type: list
    elements: str
    choices: [initiator]
    default: [initiator]
  state:
    description:
      - Whether the virtual port exists.
    type: str
    choices: [present, absent]
    default: present
notes:
  - Supports check mode and diff mode.
  - A virtual port created from the pre-boot configuration cannot be
    deleted; ixo refuses it and the task fails.
"""

EXAMPLES = r"""
- name: A virtual port on port 1/0
  tessary.ixo.ixo_vport:
    port: 1/0
    pwwn: "10:00:00:00:c9:00:00:01"
    name: vp-backup

- name: Gone
  tessary.ixo.ixo_vport:
    port: 1/0
    pwwn: "10:00:00:00:c9:00:00:01"
    state: absent
"""

RETURN = r"""
commands:
  description: The ixo commands sent (in check mode, those that would be).
  returned: always
  type: list
  elements: list
vport:
  description: The virtual port as vport --query reports it after the task (before it, in check mode); null when absent.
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
    IXO_COMMON_ARGS, IXO_STATUS_VPORT_NOT_FOUND, Ixo, IxoError, ixo_fail, ixo_result)
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_compare import (
    vport_plan, vport_restore, vport_settings)

WWN_RE = r"^[0-9a-fA-F]{2}(:[0-9a-fA-F]{2}){7}$"


def read_vport(ixo, port, pwwn):
    doc = ixo.query("vport", "--query", port, pwwn, allow=(IXO_STATUS_VPORT_NOT_FOUND,))
    return doc.get("vport")


def apply(ixo, plan, current, port):
    """Runs the plan; a refused creation after the deletion puts the old
    virtual port back, so that nothing is half applied."""
    for step, words in enumerate(plan):
        try:
            ixo.change(*words)
        except IxoError as e:
            if step == 0 or current["state"] != "present":
                raise
            try:
                ixo.change(*vport_restore(current, port))
            except IxoError as again:
                e.message += "; the virtual port was deleted and could not be created again: " + again.message
            raise e


def main():
    options = dict(IXO_COMMON_ARGS)
    options.update(
        port=dict(type="str", required=True),
        pwwn=dict(type="str", required=True),
        nwwn=dict(type="str"),
        name=dict(type="str"),
        roles=dict(type="list", elements="str", choices=["initiator"], default=["initiator"]),
        state=dict(type="str", choices=["present", "absent"], default="present"),
    )
    module = AnsibleModule(argument_spec=options, supports_check_mode=True)
    p = module.params
    for key in ("pwwn", "nwwn"):
        if p[key] is not None and not re.match(WWN_RE, p[key]):
            module.fail_json(msg="%s: %s is not a WWN (eight bytes in hexadecimal, colon separated)" % (key, p[key]))
    ixo = Ixo(module)
    wanted = dict(pwwn=p["pwwn"], nwwn=p["nwwn"], name=p["name"], state=p["state"])
    try:
        vport = read_vport(ixo, p["port"], p["pwwn"])
        current = vport_settings(vport)
        apply(ixo, vport_plan(current, wanted, p["port"]), current, p["port"])
        if ixo.commands and not module.check_mode:
            vport = read_vport(ixo, p["port"], p["pwwn"]) if p["state"] == "present" else None
    except IxoError as e:
        ixo_fail(module, e, commands=ixo.commands)
    after = {"state": p["state"]}
    if p["state"] == "present":
        after.update(pwwn=p["pwwn"].lower(), nwwn=(p["nwwn"] or current.get("nwwn") or "").lower() or None,
                     name=p["name"] if p["name"] is not None else current.get("name", ""))
    before = dict((k, v) for k, v in current.items() if k != "preboot")
    module.exit_json(vport=vport, **ixo_result(ixo, before, after))


if __name__ == "__main__":
    main()
