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


# Each row's renderer, and the hosts and targets it is tried on ("*" for
# every target the completion offers).
RENDER = {
    ("flash", "--query"): (flash_query, ("default", "cna", "nic"), ["1", "2"]),
    ("ethboot", "--query"): (ethboot_query, ("cna", "nic", "mixed"), "*"),
}
