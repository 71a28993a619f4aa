#!/usr/bin/python
# Gathers the adapters, ports, PCI functions, virtual ports, boot settings,
# trunks, authentication and boot code versions that ixo -j reports, as
# facts.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: ixo_facts
short_description: Adapter, port and boot facts from ixo
description:
  - Runs C(ixo -j) and returns what it reports as the fact C(ixo), under
    C(ansible_facts) - adapters with their PCI functions, trunk and boot code
    versions, ports with their settings, virtual ports, path time-out, QoS,
    rate limiting, boot over SAN and authentication.
  - Reads only; never changes anything.
  - The adapter and port lists must answer, else the module fails. A query
    of one adapter or port that fails is listed in C(failed_queries) and its
    facts are left out; the module still succeeds. The queries go through
    one C(ixo -j shell) per stage, so that a host costs three processes
    however many ports it has.
version_added: "1.0.0"
author: ixo developers (!UNKNOWN)
extends_documentation_fragment:
  - tessary.ixo.ixo
notes:
  - Supports check mode; it changes nothing in any mode.
"""

EXAMPLES = r"""
- name: Read the adapters
  tessary.ixo.ixo_facts:

- name: Show the ports that are disabled
  ansible.builtin.debug:
    msg: "{{ ixo.ports | rejectattr('settings.enabled') | map(attribute='port_id') }}"
"""

RETURN = r"""
failed_queries:
  description:
    - The queries that failed, each with C(command) (its words), C(status)
      and C(msg) (ixo's message). The facts they would have filled are
      left out (never null); an empty list when every query answered.
  returned: always
  type: list
  elements: dict
ansible_facts:
  description: The facts.
  returned: always
  type: dict
  contains:
    ixo:
      description: What ixo reports.
      type: dict
      contains:
        version:
          description: The version of ixo.
          type: str
        adapters:
          description:
            - Each adapter as C(adapter --query) reports it, with
              C(pci_functions) (C(pcifn --list)), C(trunk) (C(trunk --query);
              null for an adapter that cannot trunk) and C(boot_code) (the
              running and flashed versions). An empty list on a host without
              adapters.
          type: list
          elements: dict
        ports:
          description:
            - Each port of C(port --list -terse) with C(port_id)
              (adapter/port), C(kind) (C(fc), C(converged) or C(ethernet)),
              C(link_up) (true when every side of the port has its link up),
              its C(settings) as M(tessary.ixo.ixo_port) names them
              (C(enabled) true when up, false when disabled, else the state's
              name), C(query) (C(port --query)); for FC ports C(boot)
              (C(bios --query)) and C(authentication) (C(auth --show)).
            - A port with an FC or FCoE function has also C(logical_ports)
              (C(lport --list) - the base port and its virtual ports),
              C(virtual_ports) (those of them that are virtual, as
              M(tessary.ixo.ixo_vport) manages them), C(remote_ports)
              (C(rport --list) - the targets and initiators it reaches, with
              their state), C(vhba) (C(vhba --query), with the path
              time-out), C(rate_limit) (C(ratelim --query)) and C(qos)
              (C(qos --query); null on a converged port, which has no FC
              QoS), and the path time-out among its C(settings).
          type: list
          elements: dict
status:
  description: The status of the ixo command that failed (null when it did not run or did not finish).
  returned: failure of the adapter or port list
  type: int
ixo_command:
  description: The words of the ixo command that failed.
  returned: failure of the adapter or port list
  type: list
  elements: str
messages:
  description: The messages of the ixo command that failed, each with its C(severity) and C(text).
  returned: failure of the adapter or port list
  type: list
  elements: dict
pid:
  description: The process id of the ixo command that ran out of time and was ended.
  returned: failure by time-out
  type: int
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tessary.ixo.plugins.module_utils.ixo import IXO_COMMON_ARGS, Ixo, IxoError, ixo_error, ixo_fail
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_compare import port_kind, port_settings

# The statuses of trunk --query on an adapter that cannot trunk (a single
# port, a mezzanine card, a converged adapter), and of qos --query on a
# function that is not FC: the feature is absent, not failing.
TRUNK_UNSUPPORTED = (163, 214, 215)
QOS_UNSUPPORTED = (106,)
PORT_LINK_UP = 5


class Gather(object):
    """Queries sent in batches (one ixo -j shell each), their documents
    kept by their words, and the failed ones listed."""

    def __init__(self, ixo):
        self.ixo = ixo
        self.docs = {}
        self.failed = []

    def run(self, commands):
        for words, doc in zip(commands, self.ixo.documents(commands)):
            self.docs[tuple(str(w) for w in words)] = doc

    def doc(self, *words, **kw):
        """A command's document; None when it answers a status of
        `absent`; KeyError (and the command listed in failed_queries) when
        it failed otherwise."""
        doc = self.docs[tuple(str(w) for w in words)]
        if doc["status"] == 0:
            return doc
        if doc["status"] in kw.get("absent", ()):
            return None
        err = ixo_error(doc)
        self.failed.append({"command": [str(w) for w in words], "status": err.status, "msg": err.message})
        raise KeyError(words)

    def get(self, key, *words, **kw):
        """The data under key of a command's document (see doc)."""
        doc = self.doc(*words, **kw)
        return None if doc is None else doc[key]

    def put(self, fact, name, key, *words, **kw):
        try:
            fact[name] = self.get(key, *words, **kw)
        except KeyError:
            pass


def adapter_commands(entry):
    index = entry["adapter"]
    commands = [["adapter", "--query", index], ["pcifn", "--list", index]]
    if entry["type"] == "HBA":
        commands.append(["trunk", "--query", index])
    return commands


def adapter_fact(gather, entry):
    index = entry["adapter"]
    fact = dict(entry)
    try:
        fact = dict(gather.get("adapter", "adapter", "--query", index))
        flash = fact.get("flash") or {}
        fact["boot_code"] = {"running": flash.get("option_rom_version"),
                             "flashed": flash.get("option_rom_flashed_version"),
                             "firmware": flash.get("fw_version")}
    except KeyError:
        pass
    try:
        pcifn = gather.doc("pcifn", "--list", index)
        fact["pci_functions"] = {"active": pcifn["active_functions"], "configured": pcifn["configured_functions"]}
    except KeyError:
        pass
    fact["trunk"] = None
    if entry["type"] == "HBA":
        gather.put(fact, "trunk", "trunk", "trunk", "--query", index, absent=TRUNK_UNSUPPORTED)
    return fact


def port_commands(kind, port_id):
    commands = []
    if kind in ("fc", "converged"):
        commands += [["lport", "--list", port_id], ["vhba", "--query", port_id], ["ratelim", "--query", port_id],
                     ["rport", "--list", port_id]]
    if kind == "fc":
        commands += [["qos", "--query", port_id], ["bios", "--query", port_id], ["auth", "--show", port_id]]
    return commands


def port_fact(gather, entry, port, trunks):
    port_id = entry["port_id"]
    fact = {"port_id": port_id, "adapter": entry["adapter"], "port": entry["port"], "query": port}
    kind = port_kind(port)
    fact["kind"] = kind
    sides = [side for side in (port.get("fc"), port.get("fcoe"), port.get("eth")) if side]
    fact["link_up"] = bool(sides) and all(side["state_code"] == PORT_LINK_UP for side in sides)
    if kind in ("fc", "converged"):
        try:
            lports = gather.get("logical_ports", "lport", "--list", port_id)
            fact["logical_ports"] = lports
            fact["virtual_ports"] = [lport for lport in lports if lport["port_type"] == "virtual"]
        except KeyError:
            pass
        gather.put(fact, "vhba", "vhba", "vhba", "--query", port_id)
        gather.put(fact, "rate_limit", "rate_limit", "ratelim", "--query", port_id)
        gather.put(fact, "remote_ports", "remote_ports", "rport", "--list", port_id)
    if kind == "converged":
        fact["qos"] = None
    if kind == "fc":
        gather.put(fact, "qos", "qos", "qos", "--query", port_id, absent=QOS_UNSUPPORTED)
        gather.put(fact, "boot", "boot", "bios", "--query", port_id)
        gather.put(fact, "authentication", "authentication", "auth", "--show", port_id)
    trunk = trunks.get(entry["adapter"])
    fact["settings"] = port_settings(port, None if trunk is None else trunk["state_code"] != 0,
                                     path_tov=(fact.get("vhba") or {}).get("path_tov_seconds"))
    return fact


def gather_facts(ixo):
    gather = Gather(ixo)
    gather.run([["adapter", "--list"], ["port", "--list", "-terse"]])
    listing = gather.docs[("adapter", "--list")]
    if listing["status"] != 0:
        raise ixo_error(listing)
    entries = listing["adapters"]
    if not entries:
        return {"version": listing["ixo_version"], "adapters": [], "ports": []}, []
    port_list = gather.docs[("port", "--list", "-terse")]
    if port_list["status"] != 0:
        raise ixo_error(port_list)
    ports = port_list["ports"]
    gather.run([words for entry in entries for words in adapter_commands(entry)] +
               [["port", "--query", entry["port_id"]] for entry in ports])
    adapters = [adapter_fact(gather, entry) for entry in entries]
    trunks = dict((a["adapter"], a["trunk"]) for a in adapters)
    queried = []
    for entry in ports:
        try:
            queried.append((entry, gather.get("port", "port", "--query", entry["port_id"])))
        except KeyError:
            pass
    gather.run([words for entry, port in queried for words in port_commands(port_kind(port), entry["port_id"])])
    facts = {"version": listing["ixo_version"], "adapters": adapters,
             "ports": [port_fact(gather, entry, port, trunks) for entry, port in queried]}
    return facts, gather.failed


def main():
    module = AnsibleModule(argument_spec=dict(IXO_COMMON_ARGS), supports_check_mode=True)
    ixo = Ixo(module)
    try:
        facts, failed = gather_facts(ixo)
    except IxoError as e:
        ixo_fail(module, e)
    module.exit_json(changed=False, failed_queries=failed, ansible_facts={"ixo": facts})


if __name__ == "__main__":
    main()
