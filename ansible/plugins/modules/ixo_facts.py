#!/usr/bin/python
# Gathers the adapters, ports, PCI functions, boot settings, trunks,
# authentication and boot code versions that ixo -j reports, as facts.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: ixo_facts
short_description: Adapter, port and boot facts from ixo
description:
  - Runs C(ixo -j) and returns what it reports as the fact C(ixo), under
    C(ansible_facts) - adapters with their PCI functions, trunk and boot code
    versions, ports with their settings, boot over SAN and authentication.
  - Reads only; never changes anything.
version_added: "1.0.0"
author: ixo developers
extends_documentation_fragment:
  - tessary.ixo.ixo
notes:
  - Supports check mode; it changes nothing in any mode.
  - Virtual ports are not listed here; M(tessary.ixo.ixo_vport) reads the
    one it manages.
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
              names them, C(query) (C(port --query)), and for FC ports
              C(boot) (C(bios --query)) and C(authentication)
              (C(auth --show)).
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
    fact["settings"] = port_settings(port, None if trunk is None else trunk["state_code"] != 0)
    if port.get("fc"):
        fact["boot"] = ixo.query("bios", "--query", port_id)["boot"]
        fact["authentication"] = ixo.query("auth", "--show", port_id)["authentication"]
    return fact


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
