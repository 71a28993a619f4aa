"""The text of the adapter, Ethernet and maintenance rows written back from
their documents alone: a row's document holds what its text shows when the
text it renders is the text the command printed."""

import datetime
import re
import struct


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


def on_off(flag):
    return "Enabled" if flag else "Disabled"


def vnic_txf(i, txf):
    text = "Tx function %d\n\tHost id\t\t\t: %d\n\tHW id\t\t\t: %d\n\tQueue set id\t\t: %d\n\tQueues\t\t\t: %d\n" % (
        i, txf["host_id"], txf["hw_id"], txf["queue_set_id"], txf["queue_count"])
    for q, txq in enumerate(txf["queues"]):
        text += "\tTx queue %d\n\t\tQueue id\t: %d\n\t\tHW id\t\t: %d\n\t\tMSI-X vector\t: %d\n" % (
            q, txq["queue_id"], txq["hw_id"], txq["msix_vector"])
        text += "\t\tPriority\t: %d\n\t\tDepth\t\t: %d\n" % (txq["priority"], txq["depth"])
    return text


def vnic_rxf(i, rxf):
    text = "Rx function %d\n\tHost id\t\t\t: %d\n\tHW id\t\t\t: %d\n" % (i, rxf["host_id"], rxf["hw_id"])
    text += "\tUnicast addresses\t: %d\n" % len(rxf["unicast_addresses"])
    text += "".join("\t\t%s\n" % mac for mac in rxf["unicast_addresses"])
    text += "\tUnicast VLAN addresses\t: %d\n" % len(rxf["unicast_vlan_addresses"])
    text += "".join("\t\t%s vlan %d\n" % (v["mac"], v["vlan_id"]) for v in rxf["unicast_vlan_addresses"])
    text += "\tMulticast addresses\t: %d\n" % len(rxf["multicast_addresses"])
    text += "".join("\t\t%s\n" % mac for mac in rxf["multicast_addresses"])
    text += "\tPromiscuous mode\t: %s\n\tDefault mode\t\t: %s\n\tVLAN filter\t\t: %s\n\tRSS\t\t\t: %s\n" % (
        on_off(rxf["promiscuous"]), on_off(rxf["default"]), on_off(rxf["vlan_filter"]), on_off(rxf["rss"]))
    text += "\tRx paths\t\t: %d\n" % len(rxf["rx_paths"])
    for p, rxp in enumerate(rxf["rx_paths"]):
        text += "\tRx path %d\n\t\tCQ id\t\t: %d\n\t\tHW CQ id\t: %d\n" % (p, rxp["cq_id"], rxp["hw_cq_id"])
        for q, rxq in enumerate(rxp["queues"]):
            text += "\t\tRx queue %d\n\t\t\tQueue id\t: %d\n\t\t\tHW id\t\t: %d\n" % (q, rxq["queue_id"], rxq["hw_id"])
            text += "\t\t\tBuffer size\t: %d\n\t\t\tDepth\t\t: %d\n" % (rxq["buffer_size_bytes"], rxq["depth"])
    return text


def vnic_query(doc):
    v = doc["vnic"]
    lines = [("PCI Function Index\t", "%d/%d/%d" % (v["adapter"], v["port"], v["pci_function"])),
             ("HW Path\t\t\t", v["hw_path"]), ("Firmware Ver\t\t", v["firmware_version"]),
             ("Port type\t\t", v["port_type"]), ("Min Bandwidth\t\t", v["min_bandwidth"] or "--"),
             ("Max Bandwidth\t\t", v["max_bandwidth"] or "--"), ("IOC state\t\t", v["ioc_state"]),
             ("MAC\t\t\t", v["mac"]), ("Factory MAC\t\t", v["factory_mac"]),
             ("OS Eth Device\t\t", v["eth_device"] or ""), ("MTU\t\t\t", v["mtu"]),
             ("iSCSI priority\t\t", v["iscsi_priority"]), ("Default NW priority\t", v["default_nw_priority"]),
             ("Total tx functions\t", len(v["tx_functions"])), ("Total rx functions\t", len(v["rx_functions"]))]
    text = "".join("%s: %s\n" % line for line in lines) + "Offloads\n"
    o = v["offloads"]
    for label, key in (("Tx IPv4 header checksum\t", "tx_ipv4_header_checksum"), ("Tx TCP checksum\t\t", "tx_tcp_checksum"),
                       ("Tx UDP checksum\t\t", "tx_udp_checksum"), ("LSO\t\t\t", "lso"),
                       ("Rx IPv4 header checksum\t", "rx_ipv4_header_checksum"), ("Rx TCP checksum\t\t", "rx_tcp_checksum"),
                       ("Rx UDP checksum\t\t", "rx_udp_checksum")):
        text += "\t%s: %s\n" % (label, on_off(o[key]))
    text += "".join(vnic_txf(i, txf) for i, txf in enumerate(v["tx_functions"]))
    return text + "".join(vnic_rxf(i, rxf) for i, rxf in enumerate(v["rx_functions"]))


def counters(obj):
    """Every counter in document order; an array's entries in turn."""
    for value in obj.values():
        for item in value if isinstance(value, list) else [value]:
            if isinstance(item, dict):
                yield from counters(item)
            else:
                yield item


def vnic_stats(doc):
    """The counters in the order of the document; the text's are read off
    its lines (the per-priority lists split at their commas)."""
    return list(counters(doc["statistics"]))


def numbers_of(text):
    found = re.findall(r": ([\d,]+)$", text, re.M)
    return [int(n) for value in found for n in value.split(",")]


def log_level(doc):
    levels = doc["log_levels"]
    if len(levels) == 1:
        return "Log level is %s\n" % levels[0]["level"]
    return "".join("%s log level is %s\n" % (entry["module"].upper(), entry["level"]) for entry in levels)


def loopback(key, success, mismatch):
    def render(doc):
        lb = doc[key]
        text = "Sending %d loopback frames, with 0x%x data pattern...\n" % (lb["frame_count"], lb["pattern"])
        if lb["passed"]:
            return text + success % (lb["adapter"], lb["port"], lb["result"])
        text += "Tx frames = %d;\tRx frames = %d;\tOSF frames = %d\n" % (lb["tx_frames"], lb["rx_frames"], lb["osf_frames"])
        if lb["mismatch_frame_number"] is not None:
            text += mismatch % lb["mismatch_frame_number"] + "\tMis-match frame info = %d\n" % lb["mismatch_frame_info"]
        return text
    return render


def memtest(doc):
    text = "\n\nMemtest could take minutes to complete. \nPlease don't terminate the command as it could result in\n"
    text += "undesirable adapter state.\n\n"
    m = doc["memtest"]
    if m["passed"]:
        return text + "diag memtest successful\n"
    r = m["result"]
    if r is None:
        return text
    for label, key in (("status", "status"), ("addr", "address"), ("expected value", "expected_value"),
                       ("actual value", "actual_value"), ("error state", "error_state"),
                       ("error address", "error_address")):
        text += "%s:\t0x%x\n" % (label, r[key])
    return text + "algorithm:\t%s\n" % r["algorithm"]


def pciloopback(doc):
    p = doc["pciloopback"]
    text = "Sending %d loopback frames, with 0x%x data pattern...\n" % (p["frame_count"], p["pattern"])
    if p["passed"]:
        text += "diag pciloopback for port %d/%d/%d is successful\n" % (p["adapter"], p["port"], p["pci_function"])
    return text


def queuetest(doc):
    q = doc["queuetest"]
    if not q["passed"]:
        return ""
    if q["queue"] is None:
        return "diag queuetest for all queues are successful\n"
    return "diag queuetest for queue %d is successful\n" % q["queue"]


def ct_reject(r):
    return "\n Reason Code 0x%x (%s)\n Reason Code Expl 0x%x (%s)\n\n" % (
        r["reason_code"], r["reason"], r["explanation_code"], r["explanation"])


def fcping(doc):
    f = doc["fcping"]
    return {"success": "FC Ping completed successfully\n",
            "token_mismatch": "FC Ping completed with Errors: Token Mismatch Occurred\n",
            "echo_timeout": "FC Ping Rejected by the Switch:\n\n FC-ECHO from Switch to RPORT Timed Out.\n"
                            " RPORT might not support ECHO (which is optional as per FC-LS standard)\n\n",
            "rejected": "FC Ping Rejected by the Switch:\n" + (ct_reject(f["reject"]) if f["reject"] else ""),
            "failed": ""}[f["outcome"]]


def fcecho(doc):
    f = doc["fcecho"]
    if f["outcome"] == "rejected":
        r = f["reject"]
        return "\nLS_RJT reason code: 0x%x (%s)\nLS_RJT reason code expl: 0x%x (%s)\n\n" % (
            r["reason_code"], r["reason"], r["explanation_code"], r["explanation"])
    return {"success": "FC ECHO completed successfully\n", "failed": "",
            "no_echo_support": "RPORT might not support ECHO (which is optional as per FC-LS standard)\n"}[f["outcome"]]


def fctraceroute(doc):
    f = doc["fctraceroute"]
    if f["failure_reason"] is not None:
        return "FC Traceroute Failed. Reason: %s\n" % f["failure_reason"]
    if f["outcome"] == "rejected":
        return "FC Traceroute Rejected by the Switch:\n" + ct_reject(f["reject"])
    if f["outcome"] == "token_mismatch":
        return "FC Traceroute completed with Errors: Token Mismatch Occurred\n"
    if not f["path"]:
        return "FC Traceroute completed successfully\n0 Path Info Entries returned by the switch\n" if f["path"] == [] else ""
    rule = "-" * 76 + "\n"
    text = "FC Traceroute completed successfully. Path Info:\n" + rule
    text += "  Switch WWN                   Switch DomainId  Ingress Port#  Egress Port# \n" + rule
    for hop in f["path"]:
        text += "%s              %-3d            %-4d            %-4d\n" % (
            hop["switch_wwn"], hop["domain_id"], hop["ingress_port"], hop["egress_port"])
    return text + rule + "\n"


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def sizef(size):
    mb, gb, tb = 1 << 20, 1 << 30, 1 << 40
    if size < mb:
        return "%d" % size
    if size >= tb:
        return "%4.2fTB" % (size // tb)
    unit, name = (gb, "GB") if size >= gb else (mb, "MB")
    return "%4.2f%s" % (f32(f32(size) / f32(unit)), name)


SCSI_RULE = "-" * 79 + "\n"
SCSI_NAMES = {"report_luns": "RL", "inquiry": "SI", "read_capacity": "RC", "read_10": "RD"}


def scsi_lun(lun):
    if lun["peripheral_type"] is None:
        text = lun["lun"] + "\t-----\t\t-----\t    -----\t    -----"
    else:
        text = "%s   %02X/%03X   %-8s  %-16s  %-4s" % (lun["lun"], lun["peripheral_type"], lun["qualifier"],
                                                    lun["vendor"] or "", lun["product"] or "", lun["revision"] or "")
    failed = {SCSI_NAMES[f["command"]] for f in lun["failures"]}
    text += {31: "\t\t\t    ", 12: " " * 12}.get(lun["peripheral_type"], "")
    if lun["size_bytes"] is not None:
        text += "  " + sizef(lun["size_bytes"])
    elif lun["peripheral_type"] == 0 and "RC" not in failed:
        text += "  -----"
    if lun["status"] == "no_device":
        return text + "    No device\n"
    if lun["status"] == "online":
        return text + "  Online\n"
    if {"RC", "RD"} <= failed:
        text += "     -----"
    return text + "    " + "".join(" %s %x/%02x/%02x" % (SCSI_NAMES[f["command"]], f["scsi_status"], f["asc"], f["ascq"])
                                  for f in lun["failures"]) + "\n"


def scsitest(doc):
    text = SCSI_RULE + "     LUN#           Type/Qual   Vendor    Product       Rev   Size*  LUN status**\n" + SCSI_RULE
    text += "".join(scsi_lun(lun) for lun in doc["luns"]) + SCSI_RULE
    return text + ("*Size:  Expressed in bytes from Read capacity response (Max LBA*Block size)\n"
                   "** Status: All commands successful expressed by Online.\n\n"
                   "One or more command failed expressed by <SCSIcommand> <SCSI status>/<ASC value>/<ASCQ value>. "
                   "ASC & ASCQ valid for Check Condition\nRL: Report LUN\nSI: SCSI Inquiry\n"
                   "RC: Read Capacity command\nRD: Read (10) command\n")


# The diag tests, fabric diagnostics and debug displays run in turn on the default host,
# passing and failing: the commands that set each run up (a last xelsim
# fault is set again before the JSON run), and the words.
MEMTEST_FAULT = ["xelsim", "fault", "add", "--fn", "0000:05:00.0", "--cmd", "0xC0384315", "--result", "5", "--once"]
def frame_fault(kind):
    return ["xelsim", "fault", "add", "--fn", "0000:05:00.0", "--frame", kind, "--once"]


TARGET = "50:00:7a:3c:a0:05:10:00"
RUNS = [
    ([], ["diag", "--memtest", "1"]),
    ([["adapter", "--disable", "1"]], ["diag", "--memtest", "1"]),
    ([MEMTEST_FAULT], ["diag", "--memtest", "1"]),
    ([["adapter", "--enable", "1"], ["port", "--disable", "1/0"]], ["diag", "--loopback", "1/0"]),
    ([], ["diag", "--loopback", "1/0", "-t", "ext", "-c", "64", "-p", "a5"]),
    ([["port", "--enable", "1/0"]], ["diag", "--queuetest", "1/0"]),
    ([], ["diag", "--queuetest", "1/1", "-q", "2"]),
    ([], ["diag", "--pciloopback", "2/0/2", "a5a5", "-c", "3"]),
    ([["port", "--disable", "2/0"]], ["diag", "--ethloopback", "2/0"]),
    ([], ["diag", "--ethloopback", "2/0", "-t", "ext"]),
    ([], ["fcdiag", "--fcping", "1/0/0", TARGET]),
    ([], ["fcdiag", "--fcping", "1/0/0", "50:00:7a:3c:a3:05:10:00"]),
    ([frame_fault("reject:0b:00")], ["fcdiag", "--fcping", "1/0/0", TARGET]),
    ([frame_fault("token")], ["fcdiag", "--fcping", "1/0/0", TARGET]),
    ([], ["fcdiag", "--fcecho", "1/0/0", TARGET]),
    ([frame_fault("reject:03:1f")], ["fcdiag", "--fcecho", "1/0/0", TARGET]),
    ([frame_fault("timeout")], ["fcdiag", "--fcecho", "1/0/0", TARGET]),
    ([], ["fcdiag", "--fctraceroute", "1/0/0", "50:00:7a:3c:a2:05:10:00"]),
    ([frame_fault("reject:09:01")], ["fcdiag", "--fctraceroute", "1/0/0", TARGET]),
    ([frame_fault("route:3")], ["fcdiag", "--fctraceroute", "1/0/0", TARGET]),
    ([], ["fcdiag", "--scsitest", "1/0/0", TARGET]),
    ([], ["fcdiag", "--scsitest", "1/0/0", "50:00:7a:3c:a1:05:10:00"]),
    ([], ["debug", "--portlog", "1/0"]),
    ([["debug", "--portlogctl", "1/0", "disable"]], ["debug", "--portlog", "1/0"]),
    ([["debug", "--portlogctl", "1/0", "enable"], ["debug", "--portlogclear", "1/0"]], ["debug", "--portlog", "1/0"]),
    ([], ["debug", "--membase", "1/0/0"]),
    ([], ["debug", "--memread", "1/0/0", "0x1000", "40"]),
    ([], ["debug", "--memread", "1/0/0"]),
    ([], ["debug", "--regread", "1/0/0", "0x100", "10"]),
]


def bootdup(doc, firmware):
    if not doc["devices"]:
        return '<?xml version="1.0" encoding="UTF-8"?>\n<SVMInventory lang="en"/>\n'
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<SVMInventory lang="en">']
    for d in doc["devices"]:
        if firmware:
            bus, device, function = re.fullmatch(r"(?:[0-9a-f]+:)?([0-9a-f]+):([0-9a-f]+)\.(\d)", d["pci_address"]).groups()
            lines.append('<Device vendorID="%x" deviceID="%x" subDeviceID="%x" subVendorID="%x" bus="%s" device="%s" '
                         'function="%s" display="%s">' % (d["vendor_id"], d["device_id"], d["subsystem_id"],
                                                         d["subsystem_vendor_id"], bus, device, function, d["description"]))
            lines.append('<Application componentType="FRMW" version="%s" display="%s"/>' % (
                d["firmware_version"] or "NA", d["model"]))
        else:
            lines.append('<Device componentID="%x" enum="%s" display="%s">' % (d["vendor_id"], d["model"], d["model"]))
            lines.append('<Application componentType="DRVR" version="%s" display="%s"/>' % (d["driver_version"], d["model"]))
        lines.append("</Device>")
    return "\n".join(lines + ["</SVMInventory>"]) + "\n"


def portlog(doc):
    p = doc["portlog"]
    if not p["enabled"]:
        return "Portlog disabled\n"
    if not p["records_present"]:
        return "Portlog is empty\n"
    text = "Total records present = %d\n" % p["records_present"] + "-" * 78 + "\n"
    text += "%-19s %-8s %-8s %-4s %s\n" % ("Time Stamp", "Module", "Event", "Len", "Log info") + "-" * 78 + "\n"
    for r in p["records"]:
        when = datetime.datetime.fromisoformat(r["time"]).strftime("%x %X")
        entry = {"string": lambda e: e, "integers": lambda e: ",".join("%08x" % n for n in e),
                 "invalid": lambda e: "Invalid plog rec!!!!"}[r["entry_type"]](r["entry"])
        text += "%-19s %-8s %-8s %-4d %s\n" % (when, r["module"], r["event"], r["length"], entry)
    return text + "-" * 75 + "\n"


def words_text(block, wide):
    lines = []
    for i in range(0, len(block["words"]), 8):
        at = block["address"] + 4 * i
        lead = "%x: " % at if wide else "%08x: " % at
        lines.append(lead + "".join("%08x " % w for w in block["words"][i:i + 8]))
    return "\n".join(lines) + "\n"


def registers_text(r):
    return "data read from address: %x length: %d is:\n" % (r["address"], len(r["words"])) + words_text(r, False)


def registers(doc):
    return registers_text(doc["registers"])


def dump_title(width, title):
    return "-" * width + "\n" + title + "\n" + "-" * width + "\n"


def dump_section_title(dump, section):
    name, port = section["name"], "Port %2d/%-2d " % (dump["adapter"], dump["port"])
    return {"card_type": lambda: dump_title(34, "Card Type is %s" % name) + "\n",
            "block": lambda: dump_title(34, port + name + " "),
            "descriptors": lambda: dump_title(29, name + " info"),
            "serdes": lambda: dump_title(24, port + "Serdes registers"),
            "cam": lambda: dump_title(26, name + " CAM Dump"),
            "pcie": lambda: "PCIE register dump\n",
            "asic_version": lambda: "ASIC block version\n"}[section["section"]]()


def serdes_text(address, value, data, word):
    text = "address is 0x%x\n and value is 0x%x\n" % (address, value)
    if word is None:
        return text
    return text + "data read from address: %x length: 1 is:\n%08x: %08x\n\n" % (data, data, word)


def dump_step(section, step):
    kind = step["step"]
    if kind == "read" and step["words"] is not None:
        return registers_text(step) + ("\n" if section == "block" else "")
    if kind == "fid":
        return dump_title(29, "FID 0x%x" % step["fid"])
    if kind == "bus_enable" and step["enable_bits"] == 0:
        return "AHB is not enabled!\n"
    if kind == "serdes_label":
        form = "opus %s registers [%d]: \n" if step["group"] == "ch0-3" else "opus %s register [%d]:\n"
        return form % (step["group"], step["index"])
    if kind == "serdes_read":
        return serdes_text(step["address_register"], step["register"], step["data_register"], step["word"])
    if kind == "dfe_read":
        return "opus dfe params [%d]:\n" % step["index"] + serdes_text(
            step["address_register"], step["control_select"], step["data_register"], step["parameter"])
    return ""


def register_dump(doc):
    dump = doc["register_dump"]
    return "".join(dump_section_title(dump, s) + "".join(dump_step(s["section"], step) for step in s["steps"])
                   for s in dump["sections"])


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

# The third generation mezzanine card, whose dump reads its serdes, and a
# second generation converged chip, whose dump reads its CAMs.
CHIPS_HOST = {"adapters": [
    {"serial": "TSC10520001", "model": "XC1052", "card_type": 1052, "device_id": "0x22", "is_mezz": True,
     "functions": [{"pci": "0000:07:00.0", "type": "fcoe", "port": 0}]},
    {"serial": "TSC10140001", "model": "XC1014", "card_type": 1014, "device_id": "0x14",
     "functions": [{"pci": "0000:08:00.0", "type": "fcoe", "port": 0, "mac": "00:7a:3c:08:20:00"}]}]}

# Each row's renderer, and the hosts and targets it is tried on ("*" for
# every target the completion offers; a target may carry further words); "nic", "peer" and "chips" are
# the hosts NIC_HOST of json_test, PEER_HOST and CHIPS_HOST.
RENDER = {
    ("flash", "--query"): (flash_query, ("default", "cna", "nic"), ["1", "2"]),
    ("ethboot", "--query"): (ethboot_query, ("cna", "nic", "mixed"), "*"),
    ("dcb", "--query"): (dcb_query, ("default", "cna", "peer"), "*"),
    ("phy", "--query"): (phy_query, ("default", "cna", "nic"), "*"),
    ("ipfc", "--query"): (ipfc_query, ("default", "mixed"), "*"),
    ("vnic", "--query"): (vnic_query, ("default", "nic"), "*"),
    ("vnic", "--stats"): (vnic_stats, ("default", "nic"), "*"),
    ("diag", "--memtest"): (memtest, (), []),
    ("diag", "--loopback"): (loopback("loopback", 'Loopback test status for port %d/%d is "%s "\n',
                                      "Mis-match frame number = %d\n"), (), []),
    ("diag", "--ethloopback"): (loopback("ethloopback", 'Ethernet loopback test status for port %d/%d is "%s "\n',
                                         "Mis-match frame number = %d;"), (), []),
    ("diag", "--pciloopback"): (pciloopback, (), []),
    ("diag", "--queuetest"): (queuetest, (), []),
    ("fcdiag", "--fcping"): (fcping, (), []),
    ("fcdiag", "--fcecho"): (fcecho, (), []),
    ("fcdiag", "--fctraceroute"): (fctraceroute, (), []),
    ("fcdiag", "--scsitest"): (scsitest, (), []),
    ("bootdup", "--query"): (lambda doc: bootdup(doc, True), ("default", "nic", "mixed"), ["1", "2", "-a"]),
    ("bootdup", "--swquery"): (lambda doc: bootdup(doc, False), ("default", "empty"), ["1", "-a"]),
    ("debug", "--portlog"): (portlog, (), []),
    ("debug", "--membase"): (lambda doc: "Memory Base = %x\n" % doc["memory_base"], (), []),
    ("debug", "--memread"): (lambda doc: words_text(doc["memory"], True), (), []),
    ("debug", "--regread"): (registers, (), []),
    ("debug", "--dump"): (register_dump, (), []),
    ("log", "--level"): (log_level, ("default", "nic"), ["1/0", "1/1/1", "2/0/2", "1/0 -m hal"]),
}

# What the text is compared in, for a row whose renderer gives less than
# the whole text.
PROJECT = {("vnic", "--stats"): numbers_of}

# Lines a typed row prints on standard output that are messages: the words,
# the severity and the line.
MESSAGES = [
    (["log", "--level", "2/0/2", "-m", "fw"], "error", "Eth pcifn does not allow configuring module logs "),
]
