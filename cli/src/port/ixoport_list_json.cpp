// port --list as JSON: "ports" (each with its "functions") and "trunks".
#include "ixo_json.h"
#include "ixoport_list.h"

#include <cstdio>

namespace {

using row_t = ixo_port_list_row;

// Formats the FC address as six lowercase hex digits, zero-padded, so 0x10a00 gives "010a00". The
// 12-byte buffer holds the widest uint32_t (eight digits) plus its terminator.
ixo_json_t ixo_fc_id(uint32_t fc_id)
{
    char buf[12];
    std::snprintf(buf, sizeof buf, "%06x", fc_id);
    return buf;
}

// The columns of a row; every key is there, null where the text shows no value.
void ixo_row_fields(ixo_json_t &obj, const row_t &row)
{
    // A column carries a value only when the row is readable and its id or addr kind selects that
    // column. An unreadable row therefore has null in every column except readable, and
    // speed_fixed false.
    bool wwn = row.readable && row.id == row_t::id_kind::wwn;
    bool mac = row.readable && row.id == row_t::id_kind::mac;
    bool fc_id = row.readable && row.addr == row_t::addr_kind::fc_id;
    bool eth = row.readable && row.addr == row_t::addr_kind::eth_dev;
    bool text = row.readable && row.addr == row_t::addr_kind::text;
    obj["readable"] = row.readable;
    obj["type"] = row.readable ? ixo_json_t(row.type) : ixo_json_t(nullptr);
    obj["pwwn"] = wwn ? ixo_json_t(ixo_json_wwn(row.pwwn)) : ixo_json_t(nullptr);
    obj["mac"] = mac ? ixo_json_t(ixo_json_mac(row.mac)) : ixo_json_t(nullptr);
    obj["fc_address"] = fc_id ? ixo_fc_id(row.fc_id) : ixo_json_t(nullptr);
    obj["fc_address_status"] = text ? ixo_json_trimmed(row.addr_text) : ixo_json_t(nullptr);
    obj["eth_device"] = eth ? ixo_json_t(row.eth_dev) : ixo_json_t(nullptr);
    // media_known false gives null even when media points at text.
    obj["media"] = row.readable && row.media_known ? ixo_json_trimmed(row.media) : ixo_json_t(nullptr);
    obj["state"] = row.readable ? ixo_json_t(row.state) : ixo_json_t(nullptr);
    obj["state_code"] = row.readable ? ixo_json_t(row.state_code) : ixo_json_t(nullptr);
    if (row.readable && row.has_speed) {
        ixo_json_speed(obj, "speed", row.speed);
    } else {
        obj["speed"] = nullptr;
        obj["speed_gbps"] = nullptr;
    }
    // speed_fixed stays a boolean; it is false rather than null on an unreadable row.
    obj["speed_fixed"] = row.readable && row.speed_fixed;
}

ixo_json_t ixo_port_object(const row_t &row)
{
    char port_id[32];
    std::snprintf(port_id, sizeof port_id, "%d/%d", row.adapter, row.port);
    ixo_json_t obj{{"port_id", port_id}, {"adapter", row.adapter}, {"port", row.port}};
    ixo_row_fields(obj, row);
    // Function rows that follow this port in the list are appended here.
    obj["functions"] = ixo_json_t::array();
    return obj;
}

} // namespace

void ixo_port_list_json(const ixo_port_list_data &list)
{
    ixo_json_t &data = ixo_json_data();
    ixo_json_t ports = ixo_json_t::array();
    ixo_json_t trunks = ixo_json_t::array();
    for (const row_t &row : list.rows) {
        if (row.row == row_t::kind::trunk) {
            // A trunk object is keyed by adapter alone and has no port fields.
            ixo_json_t obj{{"adapter", row.adapter}};
            ixo_row_fields(obj, row);
            trunks.push_back(obj);
        } else if (row.row == row_t::kind::port) {
            ports.push_back(ixo_port_object(row));
        } else if (!ports.empty()) {
            ixo_json_t obj{{"pci_function", row.pcifn}};
            ixo_row_fields(obj, row);
            ports.back()["functions"].push_back(obj);
        }
    }
    data["ports"] = std::move(ports);
    data["trunks"] = std::move(trunks);
    // The notice goes out once, after the data, when any state carried the pre-boot marker.
    if (list.preboot)
        ixo_json_message(IXO_NOTICE, "# indicates operation performed from pre-boot configuration.");
}
