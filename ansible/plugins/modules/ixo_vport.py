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
    differ from those wanted it is deleted and created anew, with every
    setting the task does not name (node WWN, name) carried over. When ixo
    refuses the new one, the old one is created again as it was and the
    task fails with ixo's message.
  - Before a virtual port is created, the logical ports (base and virtual)
    of every FC and FCoE PCI function of the host are read; a port WWN in
    use on any of them fails the task and nothing is sent.
version_added: "1.0.0"
author: ixo developers (!UNKNOWN)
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
      - Its node WWN. Compared only when given; when not given, an existing
        virtual port keeps its own and a new one takes the PCI function's.
    type: str
  name:
    description:
      - Its symbolic name, at most 128 characters, without comma or line
        break; an empty string for none. Compared only when given; when not
        given, an existing virtual port keeps its own.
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
  description:
    - The ixo commands sent, in order (in check mode, those that would be);
      after a refusal also those that put the earlier ones back.
  returned: always
  type: list
  elements: list
vport:
  description: The virtual port as vport --query reports it after the task (before it, in check mode); null when absent.
  returned: success
  type: dict
vport_settings:
  description:
    - After a refusal part-way, the virtual port as read again once what
      the task did was put back - state, pwwn, nwwn, name, roles, preboot
      (null when it could not be read).
  returned: failure after a refusal part-way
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
    IXO_COMMON_ARGS, IXO_STATUS_VPORT_NOT_FOUND, Ixo, IxoError, ixo_fail, ixo_result, put_back_and_fail)
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_compare import (
    vport_after, vport_name_refusal, vport_plan, vport_settings, wwn_users)

WWN_RE = r"^[0-9a-fA-F]{2}(:[0-9a-fA-F]{2}){7}$"


def read_vport(ixo, port, pwwn):
    doc = ixo.query("vport", "--query", port, pwwn, allow=(IXO_STATUS_VPORT_NOT_FOUND,))
    return doc.get("vport")


def function_nwwn(ixo, port):
    """The node WWN of the PCI function's base port, which a virtual port
    created without one takes."""
    for lport in ixo.query("lport", "--list", port)["logical_ports"]:
        if lport["port_type"] == "base":
            return lport["nwwn"]
    return None


def logical_ports(ixo):
    """The logical ports of every FC and FCoE PCI function of the host, by
    port."""
    functions = [("%d/%d/%d" % (port["adapter"], port["port"], fn["pci_function"]), port["port_id"])
                 for port in ixo.query("port", "--list")["ports"] for fn in port["functions"]
                 if fn["type"] in ("fc", "fcoe")]
    docs = ixo.documents([["lport", "--list", function] for function, _port in functions])
    found = {}
    for (function, port_id), doc in zip(functions, docs):
        if doc["status"] != 0:
            raise IxoError("cannot tell whether the WWN is in use: lport --list %s failed (status %d)"
                           % (function, doc["status"]), doc["status"], doc.get("command", []), doc.get("messages"))
        found.setdefault(port_id, []).extend(doc["logical_ports"])
    return found


def refusals(ixo, p, current, after, steps):
    """Why the plan cannot be made, found before anything is sent."""
    if current.get("preboot") and any(words[1] == "--delete" for words, _undo in steps):
        return "the virtual port was created from the pre-boot configuration; it cannot be deleted or created anew"
    if current["state"] == "absent" and after["state"] == "present":
        users = wwn_users(p["pwwn"], logical_ports(ixo))
        if users:
            return "pwwn %s is in use on %s" % (p["pwwn"].lower(), ", ".join(users))
    return None


def apply(module, ixo, p, steps, current):
    """Runs the plan; a refusal part-way puts back what was done, so that
    nothing is half applied."""
    try:
        for words, _undo in steps:
            ixo.change(*words)
    except IxoError as e:
        if words[1] == "--create" and not module.check_mode:
            # The kernel may have made the port before refusing its name:
            # then it is deleted too.
            try:
                if read_vport(ixo, p["port"], p["pwwn"]) is not None:
                    ixo.sent.append(words)
            except IxoError:
                pass
        put_back_and_fail(module, ixo, e, steps, lambda: vport_settings(read_vport(ixo, p["port"], p["pwwn"])),
                          current, "vport_settings")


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
            module.fail_json(msg="%s: %s is not a WWN (eight bytes in hexadecimal, colon separated)" % (key, p[key]),
                             commands=[])
    refused = vport_name_refusal(p["name"])
    if refused:
        module.fail_json(msg=refused, commands=[])
    ixo = Ixo(module)
    wanted = dict(pwwn=p["pwwn"], nwwn=p["nwwn"], name=p["name"], state=p["state"])
    try:
        vport = read_vport(ixo, p["port"], p["pwwn"])
        current = vport_settings(vport)
        nwwn = function_nwwn(ixo, p["port"]) if current["state"] == "absent" and p["state"] == "present" else None
        after = vport_after(current, wanted, nwwn)
        steps = vport_plan(current, after, p["port"])
        refused = refusals(ixo, p, current, after, steps)
    except IxoError as e:
        ixo_fail(module, e, commands=ixo.commands)
    if refused:
        module.fail_json(msg=refused, commands=[])
    apply(module, ixo, p, steps, current)
    if ixo.commands and not module.check_mode:
        try:
            vport = read_vport(ixo, p["port"], p["pwwn"])
        except IxoError as e:
            ixo_fail(module, e, changed=True, commands=ixo.commands)
    before = dict((k, v) for k, v in current.items() if k != "preboot")
    module.exit_json(vport=vport, **ixo_result(ixo, before, after))


if __name__ == "__main__":
    main()
