# Filters over the facts of ixo_facts: the storage paths and virtual ports
# of a host, as lists of "port_id WWN" that before and after can be
# compared with difference.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


def ixo_paths(facts):
    """One "port_id WWN" text for each remote port in the target role that
    a port reaches online."""
    return sorted("%s %s" % (port["port_id"], rport["pwwn"]) for port in facts.get("ports", [])
                  for rport in port.get("remote_ports") or []
                  if rport.get("state") == "online" and rport.get("scsi_function") == "target")


def ixo_vports(facts):
    """One "port_id WWN" text for each virtual port of each port."""
    return sorted("%s %s" % (port["port_id"], vport["pwwn"]) for port in facts.get("ports", [])
                  for vport in port.get("virtual_ports") or [])


class FilterModule(object):
    def filters(self):
        return {"ixo_paths": ixo_paths, "ixo_vports": ixo_vports}
