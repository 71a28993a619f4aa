// The port list and the small lists scripts read (boot-capable ports, the
// PCI functions of a port).
#include "ixoport.h"

#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixoport_list.h"
#include "ixo_values.h"
#include "ixo_list_json.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The width of the separator lines drawn above and below the header and at the end of the table.
constexpr uint8_t ixo_list_width = 75;

// What a row needs to know about its port beyond its own IOC.
struct ixo_port_row_ctx {
    // The port's index within its adapter. It also selects the trunk member link, which exists
    // only for indexes 0 and 1.
    int port_idx = 0;
    bool converged = false; // running mode read and not HBA
    bool cee_valid = false; // the CEE attributes of the port's first IOC were read
    xel_cee_attr_t cee{};
    // Set once per adapter and shared by all of that adapter's ports: true when the trunk query
    // succeeds and the trunk is not disabled.
    bool trunked = false;
    xel_trunk_attr_s trunk{};
};

using row_t = ixo_port_list_row;

void ixo_fill_media(row_t &row, xell_t *ioc, const xel_ioc_attr_t &ioc_attr)
{
    // A code the driver does not name reads as the unknown one.
    const char *unknown = xell_get_sfp_media(XEL_SFP_MEDIA_UNKNOWN);
    row.media = unknown;
    xel_defs_sfp_media_t code = XEL_SFP_MEDIA_UNKNOWN;
    // A mezzanine card is not asked about its SFP and shows "mz". Any SFP query failure other than
    // an unsupported module leaves the unknown text.
    if (ioc_attr.adapter_attr.is_mezz != 0) {
        row.media = "mz";
    } else {
        xel_status_t status = xell_sfp_media(ioc, &code);
        if (status == XEL_STATUS_OK)
            row.media = xell_get_sfp_media(static_cast<int32_t>(code));
        else if (status == XEL_STATUS_SFP_UNSUPP)
            row.media = "us";
    }
    // This is a pointer comparison against the string returned for the unknown code, so "mz" and
    // "us" both count as known.
    row.media_known = row.media != unknown;
}

void ixo_set_speed(row_t &row, int32_t speed)
{
    row.has_speed = true;
    row.speed = speed;
}

// The row of a trunk, listed before its adapter's ports. None at all when
// the member IOC or its attributes are missing.
void ixo_gather_trunk(ixo_port_list_data &list, int ad_idx, xell_adapter_t *adapter, const xel_trunk_attr_s &trunk)
{
    // The member IOC is the first FC IOC of port 0, or of port 1 when port 0 is absent.
    xell_port_t *port = xell_adapter_get_port(adapter, 0);
    if (port == nullptr)
        port = xell_adapter_get_port(adapter, 1);
    xell_t *ioc = xell_port_get_fcioc(port, 0);
    xel_ioc_attr_t ioc_attr{};
    // When this returns early, no trunk row is added, but the adapter's ports are still listed
    // afterwards.
    if (ioc == nullptr || xell_ioc_get_attr(ioc, &ioc_attr) != XEL_STATUS_OK)
        return;
    row_t row;
    row.row = row_t::kind::trunk;
    row.adapter = ad_idx;
    row.type = "fc-T";
    row.id = row_t::id_kind::wwn;
    row.pwwn = xell_ioc_get_pwwn(ioc);
    bool online = trunk.state == XEL_TRUNK_ONLINE;
    // The FC ID is set only while the trunk is online. The address kind keeps its default
    // otherwise.
    if (online) {
        row.addr = row_t::addr_kind::fc_id;
        row.fc_id = ixo_port_fc_addr(trunk.port_id);
    }
    ixo_fill_media(row, ioc, ioc_attr);
    row.state = online ? "Linkup" : "Linkdown";
    row.state_code = static_cast<int>(trunk.state);
    ixo_set_speed(row, static_cast<int32_t>(trunk.speed));
    list.rows.push_back(row);
}

// A converged port's summary: its DCB side.
xel_status_t ixo_gather_cna(row_t &row, xell_t *ioc, const ixo_port_row_ctx &ctx)
{
    xel_ioc_attr_t ioc_attr{};
    xel_status_t status = xell_ioc_get_attr(ioc, &ioc_attr);
    if (status != XEL_STATUS_OK)
        return status;
    row.type = "dcb";
    // Without CEE attributes, the row keeps its default identity, the state falls back to the name
    // of state 0, and the speed is 0.
    if (ctx.cee_valid) {
        row.id = row_t::id_kind::mac;
        row.mac = ctx.cee.src_mac;
    }
    ixo_fill_media(row, ioc, ioc_attr);
    row.state = ctx.cee_valid ? xell_cee_status_to_string(ctx.cee.cee_status) : xell_port_get_state_name(0);
    row.state_code = ctx.cee_valid ? ctx.cee.cee_status : 0;
    ixo_set_speed(row, ctx.cee_valid ? ctx.cee.link_speed : 0);
    return XEL_STATUS_OK;
}

void ixo_storage_state(row_t &row, const xel_port_attr_s &attr, const xel_ioc_attr_t &ioc_attr,
                       const ixo_port_row_ctx &ctx, bool converged, bool *preboot)
{
    // A trunk has two member links; a port beyond them has no link of its own.
    const xel_trunk_link_attr_s *link =
        ctx.port_idx >= 0 && ctx.port_idx < 2 ? &ctx.trunk.link_attr[ctx.port_idx] : nullptr;
    row.state_code = static_cast<int>(attr.port_state);
    // A trunked port that is up or down takes its state from its trunk member link. A port past
    // index 1 has no link, so it reads Linkdown.
    if (ctx.trunked && (attr.port_state == XEL_PORT_ST_LINKUP || attr.port_state == XEL_PORT_ST_LINKDOWN)) {
        row.state = link != nullptr && link->link_state == XEL_TRUNK_LINK_STATE_UP ? "Linkup" : "Linkdown";
    } else if (ioc_attr.adapter_attr.is_mezz != 0 && attr.port_state == XEL_PORT_ST_PREBOOT_DISABLED) {
        row.state = xell_port_get_state_name(static_cast<int>(attr.port_state));
        *preboot = true;
    } else if (attr.authfail != 0) {
        row.state = "auth failure";
    } else if (converged && ctx.cee_valid && ctx.cee.cee_status == CEE_LOOPBACK) {
        row.state = xell_cee_status_to_string(ctx.cee.cee_status);
    } else {
        row.state = xell_port_get_state_name(static_cast<int>(attr.port_state));
    }
    // Converged (FCoE) rows leave the speed unset, so no speed is shown for them.
    if (converged)
        return;
    if (ctx.trunked) {
        // A trunk member reports its link's speed. A trunked port without a link reports the
        // trunk's speed.
        ixo_set_speed(row, static_cast<int32_t>(link != nullptr ? link->speed : ctx.trunk.speed));
        return;
    }
    ixo_set_speed(row, static_cast<int32_t>(attr.speed));
    // The "*" marker applies only when the speed is known and the configured speed is not auto.
    row.speed_fixed = attr.speed != XEL_PORT_SPEED_UNKNOWN && attr.pport_cfg.speed != XEL_PORT_SPEED_AUTO;
}

// The row of an FC port, or of an FC or FCoE function.
xel_status_t ixo_gather_storage(row_t &row, xell_t *ioc, const ixo_port_row_ctx &ctx, bool converged,
                                bool *preboot)
{
    xel_port_attr_s attr{};
    xel_ioc_attr_t ioc_attr{};
    xel_status_t status = xell_port_get_attr(ioc, &attr);
    if (status == XEL_STATUS_OK)
        status = xell_ioc_get_attr(ioc, &ioc_attr);
    if (status != XEL_STATUS_OK)
        return status;
    row.type = converged ? "fcoe" : "fc";
    row.id = row_t::id_kind::wwn;
    row.pwwn = xell_ioc_get_pwwn(ioc);

    // An enabling or enabled D-port overrides every other address. If the D-port query fails, the
    // other cases are checked.
    xel_dport_state_t dport = XEL_DPORT_ST_DISABLED;
    if (xell_diag_dport_get_state(ioc, &dport) == XEL_STATUS_OK &&
        (dport == XEL_DPORT_ST_ENABLING || dport == XEL_DPORT_ST_ENABLED)) {
        row.addr = row_t::addr_kind::text;
        row.addr_text = "dport";
    } else if (ctx.trunked || attr.topology == XEL_PORT_TOPOLOGY_NONE) {
        row.addr = row_t::addr_kind::none;
    } else if (attr.loopback == 0) {
        row.addr = row_t::addr_kind::fc_id;
        row.fc_id = ixo_port_fc_addr(attr.pid);
    } else {
        row.addr = row_t::addr_kind::text;
        row.addr_text = "Loopback";
    }
    // Media is read only for plain FC. FCoE functions leave it null, which prints as a blank.
    if (!converged)
        ixo_fill_media(row, ioc, ioc_attr);
    ixo_storage_state(row, attr, ioc_attr, ctx, converged, preboot);
    return XEL_STATUS_OK;
}

xel_status_t ixo_gather_eth(row_t &row, xell_t *ioc, const ixo_port_row_ctx &ctx)
{
    xel_ethport_attr_s attr{};
    xel_status_t status = xell_ethport_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    row.type = "eth";
    row.id = row_t::id_kind::mac;
    row.mac = xell_ioc_get_current_mac(ioc);
    row.addr = row_t::addr_kind::eth_dev;
    row.eth_dev = xell_ioc_get_eth_name(ioc);
    row.state_code = static_cast<int>(attr.port_state);
    // A CEE loopback overrides the Ethernet port's own state, in the same way as for converged
    // storage rows.
    if (ctx.cee_valid && ctx.cee.cee_status == CEE_LOOPBACK)
        row.state = xell_cee_status_to_string(ctx.cee.cee_status);
    else
        row.state = xell_port_get_state_name(static_cast<int>(attr.port_state));
    return XEL_STATUS_OK;
}

// A row that failed is kept as unreadable with only its place filled.
void ixo_add_row(ixo_port_list_data &list, row_t row, xel_status_t status, int *result)
{
    if (status != XEL_STATUS_OK) {
        // The failed row is replaced by a fresh default that keeps only its kind and position.
        // Setting readable to false makes ixo_print_row draw dashes. The error is recorded, but
        // gathering goes on, so one bad IOC does not hide the rest.
        row_t dashes;
        dashes.row = row.row;
        dashes.adapter = row.adapter;
        dashes.port = row.port;
        dashes.pcifn = row.pcifn;
        dashes.readable = false;
        row = dashes;
        *result = E_CLI_LIST_ERR;
    }
    list.rows.push_back(row);
}

// The port's summary row and, verbose, one row per PCI function.
void ixo_gather_port(ixo_port_list_data &list, int ad_idx, xell_port_t *port, ixo_port_row_ctx &ctx, bool verbose,
                     int *result)
{
    xell_t *first = xell_port_get_first_ioc(port);
    xel_mode_t mode = XEL_MODE_HBA;
    // A failed mode read counts as HBA. CEE attributes are read only for converged ports, and both
    // values are rewritten for each port.
    ctx.converged = xell_port_mode_get(first, true, &mode) == XEL_STATUS_OK && mode != XEL_MODE_HBA;
    ctx.cee_valid = ctx.converged && xell_cee_get_attr(first, &ctx.cee) == XEL_STATUS_OK;

    row_t summary;
    summary.adapter = ad_idx;
    summary.port = ctx.port_idx;
    // A converged port's summary comes from its DCB side. Other ports use the storage path with
    // converged false, so media and speed are filled in.
    xel_status_t status = ctx.converged ? ixo_gather_cna(summary, first, ctx)
                                        : ixo_gather_storage(summary, first, ctx, false, &list.preboot);
    ixo_add_row(list, summary, status, result);
    if (!verbose)
        return;

    // Each function is gathered with the port's shared context. Storage IOCs pass the port's
    // converged flag, so on a converged port they become fcoe rows without media or speed; all
    // other IOCs become eth rows.
    ixo_port_each_function(port, [&](int pcifn, xell_t *ioc) {
        row_t fn;
        fn.row = row_t::kind::function;
        fn.adapter = ad_idx;
        fn.port = ctx.port_idx;
        fn.pcifn = pcifn;
        xel_status_t fn_status = xell_ioc_is_storage(ioc)
                                     ? ixo_gather_storage(fn, ioc, ctx, ctx.converged, &list.preboot)
                                     : ixo_gather_eth(fn, ioc, ctx);
        ixo_add_row(list, fn, fn_status, result);
    });
}

int ixo_gather_port_list(ixo_port_list_data &list, bool verbose)
{
    int result = E_CLI_NO_ERROR;
    int count = static_cast<int>(xell_adapter_get_count());
    // Adapter indexes start at 1. An index that yields no adapter is skipped without any row or
    // error.
    for (int ad_idx = 1; ad_idx <= count; ad_idx++) {
        xell_adapter_t *adapter = xell_adapter_get_by_idx(ad_idx);
        if (adapter == nullptr)
            continue;
        ixo_port_row_ctx ctx;
        ctx.trunked = xell_trunk_query(ad_idx, &ctx.trunk) == XEL_STATUS_OK && ctx.trunk.state != XEL_TRUNK_DISABLED;
        if (ctx.trunked)
            ixo_gather_trunk(list, ad_idx, adapter, ctx.trunk);
        for (int port_idx = 0; port_idx < adapter->port_count; port_idx++) {
            xell_port_t *port = xell_adapter_get_port(adapter, port_idx);
            // A port with no IOC gets no row at all, and its index is simply skipped.
            if (xell_port_get_first_ioc(port) == nullptr)
                continue;
            ctx.port_idx = port_idx;
            ixo_gather_port(list, ad_idx, port, ctx, verbose, &result);
        }
    }
    return result;
}

// ---- the text table ----------------------------------------------------------

// The row of an IOC whose data cannot be read.
void ixo_print_dash_line()
{
    // The dashes line up under the port, identity, address, media, state and speed columns of a
    // readable row.
    std::printf("%-2s%-s%-11s%-2s%-12s%-3s%-2s%-5s%-3s%-2s%-s%-7s%-2s%-5s%-2s%-3s\n", "--", " ", " ", "--", " ", " ",
                "--", " ", " ", "--", " ", " ", "--", " ", " ", "---");
}

// The device name of a network function cut to its 10-wide column.
void ixo_print_eth_dev(const char *name)
{
    static const struct {
        const char *long_name;
        const char *prefix;
    } shortened[] = {{"Local Area Connection", "LAC#"}, {"Wired Ethernet Connection", "WEC#"}};
    for (const auto &entry : shortened) {
        if (std::strstr(name, entry.long_name) == nullptr)
            continue;
        // Both long names contain "Connection", so this search always finds it. Given "Local Area
        // Connection 2", rest is " 2" (2 characters), which prints "LAC#" padded to 10. A longer
        // rest is cut to 4 characters plus 2 spaces: 4+4+2 = 10.
        const char *rest = std::strstr(name, "Connection") + std::strlen("Connection");
        if (std::strlen(rest) <= 4)
            std::printf("%s%-6s", entry.prefix, rest);
        else
            std::printf("%s%-.4s%-2s", entry.prefix, rest, " ");
        return;
    }
    // A name that matches no entry prints whole when it is 8 characters or fewer. Otherwise it is
    // cut to 8 characters plus 2 spaces, so the width stays 10.
    if (std::strlen(name) <= 8)
        std::printf("%-10s", name);
    else
        std::printf("%-.8s%-2s", name, " ");
}

// Type, PWWN or MAC (25 wide), address or device (10), media (7), state and
// speed, as every readable row shows them.
void ixo_print_row_body(const row_t &row)
{
    std::printf("%-6s", row.type);
    if (row.id == row_t::id_kind::wwn) {
        ixo_print_pwwn(row.pwwn);
        std::printf("%-2s", " ");
    } else if (row.id == row_t::id_kind::mac) {
        ixo_print_mac(row.mac);
        std::printf("%-8s", " ");
    } else {
        // Without a PWWN or MAC, the column shows 12 spaces and then "--" padded to 13, which is
        // 25 in all.
        std::printf("%12s%-13s", " ", "--");
    }
    if (row.addr == row_t::addr_kind::fc_id)
        std::printf("%06x%-4s", row.fc_id, " ");
    else if (row.addr == row_t::addr_kind::eth_dev)
        ixo_print_eth_dev(row.eth_dev.c_str());
    else
        std::printf("%-10s", row.addr == row_t::addr_kind::none ? "--" : row.addr_text);
    std::printf("%-7s", row.media != nullptr ? row.media : " ");
    std::printf("%-12s", row.state);
    if (row.has_speed) {
        std::printf("%-3s", xell_port_speed_to_string(row.speed));
        // The marker says the speed was fixed rather than negotiated.
        if (row.speed_fixed)
            std::fputs("*", stdout);
    }
    std::fputs("\n", stdout);
}

void ixo_print_row(const row_t &row)
{
    // Each row kind prints an 11-wide prefix that lines up under "Port#" (7) and "FN" (4). For
    // example, a port row is "%2d/%-2d" (5), then 2, then "-" padded to 4.
    if (row.row == row_t::kind::trunk)
        std::printf("%1s%-6d%-4s", " ", row.adapter, " ");
    else if (row.row == row_t::kind::port)
        std::printf("%2d/%-2d%-2s%-4s", row.adapter, row.port, " ", "-");
    else
        std::printf("%-7s%-4d", " ", row.pcifn);
    if (row.readable)
        ixo_print_row_body(row);
    else
        ixo_print_dash_line();
}

void ixo_print_port_list(const ixo_port_list_data &list)
{
    ixo_print_header_line(ixo_list_width);
    std::printf("%-7s%-4s%-6s%-25s%-10s%-7s%-12s%-3s\n", "Port#", "FN", "Type", "PWWN/MAC", "FC Addr/", "Media",
                "State", "Spd");
    // "Eth dev" is right-aligned to end at column 49. That puts it on its own line under "FC
    // Addr/", which starts at column 11+6+25 = 42.
    std::printf("%49s\n", "Eth dev");
    ixo_print_header_line(ixo_list_width);
    for (const row_t &row : list.rows)
        ixo_print_row(row);
    // The note is printed only when some mezzanine port was found in the preboot-disabled state.
    if (list.preboot)
        ixo_port_print_preboot_note();
    ixo_print_header_line(ixo_list_width);
}

// The functions of port argv[4] of the adapter, picked from the port by
// position. A port number that is not a number, or does not fit, is
// refused rather than read as some other port.
int ixo_port_pcifn_print(char **argv, ixo_id_t *id, xell_t *(*pick)(xell_port_t *, int))
{
    uint64_t number = 0;
    // Bounding the number at INT32_MAX keeps the cast to int below from wrapping into a different
    // port index.
    if (!ixo_parse_uint(argv[4], INT32_MAX, &number))
        return E_CLI_INCORRECT_CMD;
    xell_port_t *port = xell_adapter_get_port(id->adapter, static_cast<int>(number));
    // Every IOC position of the port is offered to pick. Positions for which it returns no IOC are
    // left out of the list.
    int count = xell_port_get_ioc_count(port);
    std::vector<int> pcifns;
    for (int i = 0; i < count; i++) {
        xell_t *ioc = pick(port, i);
        if (ioc != nullptr)
            pcifns.push_back(xell_ioc_get_pcifn(ioc));
    }
    ixo_show_number_list("pci_functions", pcifns);
    return E_CLI_NO_ERROR;
}

} // namespace

int ixo_port_list(char **argv, int argc, ixo_id_t * /*id*/)
{
    // With no adapters, the command fails before its arguments are checked.
    if (xell_adapter_get_count() == 0)
        return XEL_STATUS_NO_ADAPTER;
    bool verbose = true;
    // The optional argv[3] selects terse output. Verbose is the default, and any word other than
    // -terse or -verbose is refused.
    if (argc > 3) {
        if (std::strcmp(argv[3], "-terse") == 0)
            verbose = false;
        else if (std::strcmp(argv[3], "-verbose") != 0)
            return E_CLI_INCORRECT_CMD;
    }
    ixo_port_list_data list;
    int result = ixo_gather_port_list(list, verbose);
    // The same gathered list feeds either the JSON or the text form. The gathering status is
    // returned in both cases, even after output has been produced.
    if (ixo_json_enabled())
        ixo_port_list_json(list);
    else
        ixo_print_port_list(list);
    return result;
}

int ixo_port_bfs_list(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    std::vector<int> ports;
    // At most the first two ports are listed, capped by the adapter's port count. For example, a
    // one-port adapter gives [0], and a four-port adapter gives [0, 1].
    for (int port_idx = 0; port_idx < 2 && port_idx < id->adapter->port_count; port_idx++)
        ports.push_back(port_idx);
    ixo_show_number_list("port_numbers", ports);
    return E_CLI_NO_ERROR;
}

int ixo_port_pcifn_list(char **argv, int /*argc*/, ixo_id_t *id)
{
    return ixo_port_pcifn_print(argv, id, xell_port_get_ioc);
}

int ixo_port_pcifn_fclist(char **argv, int /*argc*/, ixo_id_t *id)
{
    return ixo_port_pcifn_print(argv, id, xell_port_get_fcioc);
}

int ixo_port_pcifn_ethlist(char **argv, int /*argc*/, ixo_id_t *id)
{
    return ixo_port_pcifn_print(argv, id, xell_port_get_ethioc);
}
