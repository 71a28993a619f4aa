// The port list as a record: the gathering fills it, then the text printer
// or the JSON writer shows it, so that both send the same requests.
#pragma once

#include "xel_types.h"
#include "xell_port.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the list: a trunk, a port's summary or one of its PCI functions.
struct ixo_port_list_row {
    enum class kind { trunk, port, function };
    enum class id_kind { wwn, mac, none };
    enum class addr_kind { fc_id, text, eth_dev, none };

    kind row = kind::port;
    int adapter = 0;
    int port = 0;                 // port rows and function rows
    int pcifn = 0;                // function rows
    bool readable = true;         // false: its data could not be read (a row of dashes)
    const char *type = "";        // fc, fcoe, dcb, eth or fc-T
    id_kind id = id_kind::none;
    wwn_t pwwn = 0;
    mac_t mac{};
    addr_kind addr = addr_kind::none; // none: the column shows "--"
    uint32_t fc_id = 0;
    const char *addr_text = "";   // dport or Loopback
    std::string eth_dev;          // the OS name of a network function
    const char *media = nullptr;  // null: the column is blank
    bool media_known = false;     // false: media shows "--" (or is blank)
    const char *state = "";
    int state_code = 0;           // the driver's code the row's state comes from
    bool has_speed = false;
    int32_t speed = 0;
    bool speed_fixed = false;     // the speed was set rather than negotiated
};

struct ixo_port_list_data {
    std::vector<ixo_port_list_row> rows;
    bool preboot = false; // a state carries the pre-boot marker
};

void ixo_port_list_json(const ixo_port_list_data &list);

// Calls each(pcifn, ioc) for every PCI function of the port, in
// function-number order.
template <typename Each>
void ixo_port_each_function(xell_port_t *port, Each each)
{
    int count = xell_port_get_ioc_count(port);
    int found = 0;
    for (int pcifn = 0; pcifn <= 256 && found < count; pcifn++) {
        xell_t *ioc = xell_port_get_ioc_by_pcifn(port, pcifn);
        if (ioc == nullptr)
            continue;
        found++;
        each(pcifn, ioc);
    }
}
