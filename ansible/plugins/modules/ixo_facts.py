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
version_added: "1.0.0"
author: ixo developers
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
              C(pci_functions) (C(pcifn --list)), C(trunk) (C(trunk --query))
              and C(boot_code) (the running and flashed versions).
          type: list
          elements: dict
        ports:
          description:
            - Each port of C(port --list -terse) with C(port_id)
              (adapter/port), its C(settings) as M(tessary.ixo.ixo_port)
              names them, C(query) (C(port --query)); for FC ports
              C(boot) (C(bios --query)) and C(authentication)
              (C(auth --show)).
            - A port with an FC or FCoE function has also C(logical_ports)
              (C(lport --list) - the base port and its virtual ports),
              C(virtual_ports) (those of them that are virtual, as
              M(tessary.ixo.ixo_vport) manages them), C(vhba)
              (C(vhba --query), with the path time-out), C(rate_limit)
              (C(ratelim --query)) and C(qos) (C(qos --query); null where the
              port has no FC QoS, as on a converged port), and the path
              time-out among its C(settings).
          type: list
          elements: dict
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tessary.ixo.plugins.module_utils.ixo import IXO_COMMON_ARGS, Ixo, IxoError, ixo_fail
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_compare import port_settings


def adapter_facts(ixo, entry):
    index = entry["adapter"]
    adapter = ixo.query("adapter", "--query", index)["adapter"]
    flash = adapter.get("flash") or {}
    adapter["boot_code"] = {"running": flash.get("option_rom_version"),
                            "flashed": flash.get("option_rom_flashed_version"),
                            "firmware": flash.get("fw_version")}
    pcifn = ixo.query("pcifn", "--list", index)
    adapter["pci_functions"] = {"active": pcifn["active_functions"], "configured": pcifn["configured_functions"]}
    trunk = ixo.document("trunk", "--query", index)
    adapter["trunk"] = trunk.get("trunk")
    return adapter


def port_facts(ixo, entry, trunks):
    port_id = entry["port_id"]
    port = ixo.query("port", "--query", port_id)["port"]
    fact = {"port_id": port_id, "adapter": entry["adapter"], "port": entry["port"], "query": port}
    trunk = trunks.get(entry["adapter"])
    if port.get("fc") or port.get("fcoe"):
        storage_facts(ixo, port_id, fact)
    fact["settings"] = port_settings(port, None if trunk is None else trunk["state_code"] != 0,
                                     path_tov=(fact.get("vhba") or {}).get("path_tov_seconds"))
    if port.get("fc"):
        fact["boot"] = ixo.query("bios", "--query", port_id)["boot"]
        fact["authentication"] = ixo.query("auth", "--show", port_id)["authentication"]
    return fact


def storage_facts(ixo, port_id, fact):
    """The logical ports, path time-out, QoS and rate limiting of the port's
    FC or FCoE function."""
    lports = ixo.query("lport", "--list", port_id)["logical_ports"]
    fact["logical_ports"] = lports
    fact["virtual_ports"] = [lport for lport in lports if lport["port_type"] == "virtual"]
    fact["vhba"] = ixo.query("vhba", "--query", port_id)["vhba"]
    fact["rate_limit"] = ixo.query("ratelim", "--query", port_id)["rate_limit"]
    # A converged port refuses qos --query: its QoS is not FC's.
    fact["qos"] = ixo.document("qos", "--query", port_id).get("qos")


def main():
    module = AnsibleModule(argument_spec=dict(IXO_COMMON_ARGS), supports_check_mode=True)
    ixo = Ixo(module)
    try:
        adapters_doc = ixo.query("adapter", "--list")
        adapters = [adapter_facts(ixo, a) for a in adapters_doc["adapters"]]
        trunks = dict((a["adapter"], a["trunk"]) for a in adapters)
        ports = [port_facts(ixo, p, trunks) for p in ixo.query("port", "--list", "-terse")["ports"]]
    except IxoError as e:
        ixo_fail(module, e)
    facts = {"version": adapters_doc["ixo_version"], "adapters": adapters, "ports": ports}
    module.exit_json(changed=False, ansible_facts={"ixo": facts})


if __name__ == "__main__":
    main()
