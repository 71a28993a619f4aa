"""The text of the adapter, Ethernet and maintenance rows written back from
their documents alone: a row's document holds what its text shows when the
text it renders is the text the command printed."""


def flash_query(doc):
    flash = doc["flash"]
    text = "Flash status: %s\nTotal number of partitions are: %d\nPart attributes:\n" % (
        flash["state"], flash["partition_count"])
    text += "type\tinst\toffset\t\tsize\t\tlength\t\tstatus\n"
    for p in flash["partitions"]:
        text += "%s\t%d\t0x%-8x\t0x%-8x\t0x%-8x\t%s\n" % (
            p["type"], p["instance"], p["offset"], p["size_bytes"], p["length_bytes"], p["state"])
    return text


def ethboot_query(doc):
    boot = doc["ethboot"]
    return "Ethernet boot Configuration :\n\tBoot Enable:\t%s\n\tVLAN ID:\t%d\n" % (boot["boot"], boot["vlan_id"])


def phy_query(doc):
    phy = doc["phy"]
    lines = [("Phy status", phy["state"]), ("Firmware version", "0x%x" % phy["firmware_version"])]
    for label, key in (("Link partner auto-negotiation ability", "link_partner_autoneg_ability"),
                       ("PHY auto-negotiation ability", "autoneg_ability"), ("AN complete", "autoneg_complete"),
                       ("PMA/PMD link status", "pma_pmd_link_up"),
                       ("PMA/PMD signal detected", "pma_pmd_signal_detected"), ("PCS link status", "pcs_link_up")):
        value = phy[key]
        lines.append((label, ("Link up" if value else "Link down") if "link_up" in key else ("Yes" if value else "No")))
    return "Phy Module attributes:\n" + "".join("%-32s : %s\n" % line for line in lines)


def ipfc_query(doc):
    ipfc = doc["ipfc"]
    return "IPFC State:\t\t%s\nIPFC MTU  :\t\t%d\nEth  dev  :\t\t%s\n" % (
        ipfc["state"], ipfc["mtu"], ipfc["eth_device"] or "")


RULE = "-" * 40 + "\n"


def dcb_lldp(lldp):
    text = RULE + "Remote LLDP-Attributes\n" + RULE + "%-22s%d\n" % ("Time to Live", lldp["time_to_live_s"])
    if lldp["chassis_id"] is not None:
        for label, key in (("Chassis ID", "chassis_id"), ("Port ID", "port_id"), ("Port Desc", "port_description"),
                           ("System Name", "system_name"), ("System Desc", "system_description")):
            text += "%-22s%s\n" % (label, lldp[key] if lldp[key] is not None else "--")
        text += "%-22s%s\n" % ("System Cap", ", ".join(lldp["system_capabilities"]) or "--")
    return text + RULE + "\n\n"


def dcb_map(m):
    text = "%s DCB Map:\n---------------------\n  Priority Group Table\n" % m["source"]
    text += " <PGID: Weight   %, PFC status for the group>\n"
    for g in m["priority_groups"]:
        text += "    %2d: Weight %3d, PFC %s\n" % (g["pgid"], g["weight_percent"], g["pfc"])
    text += "\n  Priority Table\n\t CoS:    0    1    2    3    4    5    6    7\n"
    text += "\t ----------------------------------------------\n\tPGID:   "
    text += "".join("%2d   " % p for p in m["priority_pgids"])
    text += "\n\n  FCoE Priority Table\n\t" + "".join("%d    " % p for p in m["fcoe_priorities"])
    if m["iscsi_priorities"]:
        text += "\n\n  iSCSI Priority Table\n\t" + "".join("%d    " % p for p in m["iscsi_priorities"])
    return text + "\n\n\n"


def dcb_query(doc):
    dcb = doc["dcb"]
    text = "\nDCB status: %s\n" % dcb["state"]
    if dcb["error_reason"] == "Unknown":
        text += "Error Reason: Unknown. Error Code: %d\n" % dcb["error_reason_code"]
    elif dcb["error_reason"] is not None:
        text += "Error Reason: %s\n" % dcb["error_reason"]
    if dcb["lldp"] is None:
        return text + "\n"
    text += dcb_lldp(dcb["lldp"])
    if dcb["dcb_map"] is not None:
        text += dcb_map(dcb["dcb_map"])
    if dcb["fcoe_logical_link"] is not None:
        text += "FCoE Logical Link Status: %s\nNetwork Priority: %d\n" % (
            dcb["fcoe_logical_link"], dcb["network_priority"])
    if dcb["dcbx_version"] is not None:
        text += "DCBCXP version: %s\n\n" % dcb["dcbx_version"]
    return text


# Converged ports held inactive for reasons their peer gave, known and not,
# with its identifiers in several forms; one whose peer's information aged.
PEER_HOST = {"adapters": [{"model": "XC1002", "functions": [
    {"pci": "0000:12:00.0", "type": "fcoe", "port": 0, "cee_reason": 22,
     "lldp_chassis_id": "192.168.7.1", "lldp_port_id": "00:11:22:33:44:55"},
    {"pci": "0000:12:00.1", "type": "fcoe", "port": 1, "cee_reason": 99, "cee_pfc_primap": 9,
     "lldp_chassis_id": "fe80::1:2ff:fe03:405", "lldp_port_id": "10.0.0.9"},
    {"pci": "0000:12:00.2", "type": "eth", "port": 0}]},
    {"model": "XC1002", "functions": [{"pci": "0000:13:00.0", "type": "fcoe", "port": 0, "cee_reason": 20}]}]}

# Each row's renderer, and the hosts and targets it is tried on ("*" for
# every target the completion offers); "nic" and "peer" are the hosts
# NIC_HOST of json_test and PEER_HOST.
RENDER = {
    ("flash", "--query"): (flash_query, ("default", "cna", "nic"), ["1", "2"]),
    ("ethboot", "--query"): (ethboot_query, ("cna", "nic", "mixed"), "*"),
    ("dcb", "--query"): (dcb_query, ("default", "cna", "peer"), "*"),
    ("phy", "--query"): (phy_query, ("default", "cna", "nic"), "*"),
    ("ipfc", "--query"): (ipfc_query, ("default", "mixed"), "*"),
}
