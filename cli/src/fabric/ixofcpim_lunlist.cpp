// The fcpim LUN list: every LUN of every target a logical port sees, with
// its operating-system device and, verbose, its INQUIRY identity and size.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_values.h"
#include "ixofcdiag.h"
#include "ixofcpim_lunlist.h"
#include "xell_discovery.h"
#include "xell_lport.h"
#include "xell_scsi.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Capacity of the array given to xell_lport_get_rports; count goes in as this size and comes back
// as the number filled.
constexpr int ixo_max_rports = 1024;
constexpr uint32_t ixo_inquiry_size = 128;
constexpr uint32_t ixo_sense_size = 256;

using entry_t = ixo_lunlist_entry;

// What the gathering needs beside the record it fills.
struct ixo_lunlist_t {
    xell_t *ioc = nullptr;
    wwn_t lpwwn = 0;
    bool verbose = false;
    ixo_lunlist_data *data = nullptr;
};

int ixo_lunlist_options(char **argv, int argc, ixo_lunlist_t *list)
{
    // Options start at argv[4]; any word other than -v or -l is rejected.
    for (int i = 4; i < argc; i++) {
        if (std::strcmp(argv[i], "-v") == 0) {
            list->verbose = true;
        } else if (std::strcmp(argv[i], "-l") == 0) {
            // A trailing -l with no WWN after it is an incorrect command.
            if (++i >= argc)
                return E_CLI_INCORRECT_CMD;
            if (!ixo_get_port_wwn(argv[i], &list->lpwwn))
                return E_CLI_BAD_WWN;
        } else {
            return E_CLI_INCORRECT_CMD;
        }
    }
    return E_CLI_NO_ERROR;
}

// Bytes first..last of the INQUIRY data; with stop_at_space, up to and
// including the first space.
std::string ixo_inquiry_text(const uint8_t *data, int first, int last, bool stop_at_space)
{
    std::string text;
    // Copying stops at a NUL byte or after last; with stop_at_space the space is kept, so "ABC
    // DEF" in the product field gives "ABC ".
    for (int i = first; i <= last && data[i] != '\0'; i++) {
        text += static_cast<char>(data[i]);
        if (stop_at_space && data[i] == ' ')
            break;
    }
    return text;
}

// The capacity is the number of blocks (the last LBA plus one) times the
// block length; past 2 TiB the library asks READ CAPACITY (16).
xel_status_t ixo_lunlist_size(const ixo_lunlist_t &list, entry_t &entry)
{
    uint8_t sense[ixo_sense_size] = {};
    uint32_t snssz = sizeof sense;
    uint8_t scsi_status = 0;
    uint64_t last_lba = 0;
    uint32_t block_len = 0;
    xel_status_t status = xell_scsi_capacity(list.ioc, 0, list.lpwwn, entry.rpwwn, entry.lun, &last_lba,
                                             &block_len, &scsi_status, sense, &snssz);
    // A failed request is not a SCSI status: capacity_error is set and the status goes back up the
    // chain, so the row is still stored and the gathering stops there.
    if (status != XEL_STATUS_OK) {
        entry.capacity_error = true;
        return status;
    }
    // A nonzero SCSI status is not fatal: size becomes failed, bytes stays 0, and the printer
    // shows dashes.
    entry.size = scsi_status != 0 ? entry_t::size_kind::failed : entry_t::size_kind::ok;
    if (scsi_status == 0)
        entry.bytes = ixo_scsi_bytes(last_lba + 1, block_len);
    return XEL_STATUS_OK;
}

xel_status_t ixo_lunlist_verbose(const ixo_lunlist_t &list, entry_t &entry)
{
    uint8_t cdb[16] = {};
    uint8_t inquiry[ixo_inquiry_size] = {};
    uint8_t sense[ixo_sense_size] = {};
    uint32_t snssz = sizeof sense;
    uint8_t scsi_status = 0;
    xel_status_t status = xell_scsi_inquiry(list.ioc, 0, list.lpwwn, entry.rpwwn, entry.lun, cdb, inquiry,
                                            sizeof inquiry, &scsi_status, sense, &snssz);
    if (status == XEL_STATUS_NODEV) {
        // Reported by the target but without a device here: nothing to ask.
        entry.inquiry = entry_t::inquiry_kind::no_device;
        return XEL_STATUS_OK;
    }
    if (status != XEL_STATUS_OK || scsi_status != 0) {
        entry.inquiry = entry_t::inquiry_kind::failed;
        // Zeroing makes the device-type test below read type 0, so a failed INQUIRY still goes on
        // to READ CAPACITY.
        std::memset(inquiry, 0, sizeof inquiry);
    } else {
        entry.vendor = ixo_inquiry_text(inquiry, 8, 15, false);
        entry.product = ixo_inquiry_text(inquiry, 16, 31, true);
        entry.revision = ixo_inquiry_text(inquiry, 32, 35, false);
    }
    // The low five bits of INQUIRY byte 0 are the SCSI peripheral device type; only type 0 gets a
    // size, and other LUNs keep size not_disk.
    if ((inquiry[0] & 0x1f) == 0)
        return ixo_lunlist_size(list, entry);
    return XEL_STATUS_OK;
}

xel_status_t ixo_lunlist_lun(const ixo_lunlist_t &list, wwn_t rpwwn, const uint32_t addr[3], const uint8_t *entry)
{
    entry_t row;
    row.rpwwn = rpwwn;
    // The LUN is taken as the raw 8 bytes of its REPORT LUNS entry.
    std::memcpy(&row.lun, entry, sizeof row.lun);
    row.host = addr[0];
    row.bus = addr[1];
    row.target = addr[2];
    char name[128] = {};
    char *slots[1] = {name};
    uint32_t ndev = 0;
    // named is set only if the lookup succeeds and fills at least one device; one slot of 128
    // chars is offered.
    row.named = xell_get_osname(addr[0], addr[1], addr[2], xell_scsi_lun_number(row.lun), slots, &ndev) ==
                    XEL_STATUS_OK &&
                ndev > 0;
    if (row.named)
        row.dev_name = name;
    xel_status_t status = list.verbose ? ixo_lunlist_verbose(list, row) : XEL_STATUS_OK;
    // The row is stored even when the verbose step failed, so the printer can show the line on
    // which the list stopped.
    list.data->entries.push_back(row);
    return status;
}

void ixo_lunlist_note(const ixo_lunlist_t &list, entry_t::kind what, wwn_t rpwwn)
{
    entry_t row;
    row.what = what;
    row.rpwwn = rpwwn;
    list.data->entries.push_back(row);
}

xel_status_t ixo_lunlist_luns(const ixo_lunlist_t &list, wwn_t rpwwn, const uint32_t addr[3])
{
    uint8_t cdb[16] = {};
    uint8_t sense[ixo_sense_size] = {};
    uint32_t snssz = sizeof sense;
    uint8_t scsi_status = 0;
    uint8_t *data = nullptr;
    uint32_t size = 0;
    xel_status_t status = xell_scsi_reportluns(list.ioc, 0, list.lpwwn, rpwwn, 0, cdb, &data, &size, &scsi_status,
                                               sense, &snssz);
    // owned frees the REPORT LUNS buffer on every return below.
    std::unique_ptr<uint8_t[]> owned(data);
    if (status != XEL_STATUS_OK || scsi_status != 0) {
        // A failed REPORT LUNS becomes its own row and the gathering goes on with the next remote
        // port.
        ixo_lunlist_note(list, entry_t::kind::report_luns_failed, rpwwn);
        return XEL_STATUS_OK;
    }
    uint32_t count = xell_scsi_reportluns_count(data, size, scsi_status);
    for (uint32_t i = 0; i < count; i++) {
        // The response has an 8-byte header and then 8 bytes per LUN, so entry i is at 8 + 8 * i;
        // the third LUN is at offset 24.
        status = ixo_lunlist_lun(list, rpwwn, addr, data + 8 + 8 * i);
        if (status != XEL_STATUS_OK)
            return status;
    }
    return XEL_STATUS_OK;
}

xel_status_t ixo_lunlist_rport(const ixo_lunlist_t &list, wwn_t rpwwn)
{
    xel_rport_attr_t attr{};
    xel_status_t status = xell_rport_get_attr(list.ioc, 0, list.lpwwn, rpwwn, &attr);
    if (status != XEL_STATUS_OK) {
        // A failed attribute read is noted only for a nonzero WWN, but in both cases the status is
        // returned and the gathering stops.
        if (rpwwn != 0)
            ixo_lunlist_note(list, entry_t::kind::unreadable_rport, rpwwn);
        return status;
    }
    // Remote ports whose scsi_function is not 2 are skipped without a row.
    if (attr.scsi_function != 2)
        return XEL_STATUS_OK;
    uint32_t addr[3] = {};
    status = xell_rport_get_scsi_address(list.ioc, 0, list.lpwwn, rpwwn, &addr[0], &addr[1], &addr[2]);
    if (status != XEL_STATUS_OK) {
        // An unsupported address query is skipped silently, any other failure is noted; either way
        // the next remote port is tried.
        if (status != XEL_STATUS_CMD_NOTSUPP)
            ixo_lunlist_note(list, entry_t::kind::unreadable_rport, rpwwn);
        return XEL_STATUS_OK;
    }
    return ixo_lunlist_luns(list, rpwwn, addr);
}

xel_status_t ixo_gather_lunlist(ixo_lunlist_t &list)
{
    std::vector<wwn_t> rports(ixo_max_rports);
    int count = ixo_max_rports;
    xel_status_t status = xell_lport_get_rports(list.ioc, 0, list.lpwwn, rports.data(), &count);
    if (status != XEL_STATUS_OK)
        return status;
    list.data->lpwwn = list.lpwwn;
    list.data->verbose = list.verbose;
    list.data->rport_count = count;
    for (int i = 0; i < count; i++) {
        status = ixo_lunlist_rport(list, rports[static_cast<size_t>(i)]);
        if (status != XEL_STATUS_OK) {
            // stopped marks a partial list; the handler still shows what was gathered.
            list.data->stopped = true;
            return status;
        }
    }
    return XEL_STATUS_OK;
}

void ixo_print_lunlist_verbose(const entry_t &e)
{
    // No device here: dashes for identity and size, and no size lookup was made.
    if (e.inquiry == entry_t::inquiry_kind::no_device) {
        std::fputs("        -----  ------", stdout);
        return;
    }
    if (e.inquiry == entry_t::inquiry_kind::failed)
        std::fputs("        -----", stdout);
    else
        std::printf("%s %s %s", e.vendor.c_str(), e.product.c_str(), e.revision.c_str());
    // After a failed READ CAPACITY the line ends here, with no size, device name or newline.
    if (e.capacity_error)
        return;
    if (e.size == entry_t::size_kind::ok)
        std::printf("  %s", ixo_sizef_text(e.bytes).c_str());
    else
        std::fputs("  ------", stdout);
}

// One line; false when the list stops in it (no newline follows).
bool ixo_print_lunlist_entry(const ixo_lunlist_data &list, const entry_t &e)
{
    if (e.what == entry_t::kind::report_luns_failed) {
        ixo_out_text(IXO_NOTICE, "Report Luns failed\n");
        return true;
    }
    if (e.what == entry_t::kind::unreadable_rport) {
        ixo_print_pwwn(e.rpwwn);
        std::fputs("\n", stdout);
        return true;
    }
    char text[32];
    ixo_convert_lun_to_string(e.lun, text, sizeof text);
    if (list.verbose)
        std::printf(" %u:%u:%u:%s  ", e.host, e.bus, e.target, text);
    else
        std::printf(" %u:%s  ", e.target, text);
    ixo_print_pwwn(e.rpwwn);
    if (list.verbose) {
        std::fputs(" ", stdout);
        ixo_print_lunlist_verbose(e);
        // Returning false makes ixo_print_lunlist stop at this unfinished line.
        if (e.capacity_error)
            return false;
    }
    std::fputs(" ", stdout);
    if (e.named)
        std::printf("%s ", e.dev_name.c_str());
    else
        std::fputs("------", stdout);
    std::fputs("\n", stdout);
    return true;
}

void ixo_lunlist_rule(const ixo_lunlist_data &list)
{
    ixo_print_header_line(list.verbose ? 99 : 79);
}

void ixo_print_lunlist(const ixo_lunlist_data &list)
{
    // With no remote ports only the notice is printed, without rules or header.
    if (list.rport_count == 0) {
        ixo_out_text(IXO_NOTICE, "No Remote Ports found...\n");
        return;
    }
    ixo_lunlist_rule(list);
    if (list.verbose)
        std::fputs(" H:B:T:L                    Remote Port PWWN        Vendor   Product   Rev    Size   Dev Name\n",
                   stdout);
    else
        std::fputs(" T:L                    Remote Port PWWN        Dev Name\n", stdout);
    ixo_lunlist_rule(list);
    for (const entry_t &e : list.entries)
        if (!ixo_print_lunlist_entry(list, e))
            return;
    // A stopped list gets no closing rule.
    if (!list.stopped)
        ixo_lunlist_rule(list);
}

} // namespace

int ixo_fcpim_lunlist_hdlr(char **argv, int argc, ixo_id_t *id)
{
    ixo_lunlist_t list;
    list.ioc = id->xell;
    int error = ixo_lunlist_options(argv, argc, &list);
    if (error != E_CLI_NO_ERROR)
        return error;
    if (list.ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_status_t status = ixo_fcdiag_base_lpwwn(list.ioc, &list.lpwwn);
    if (status != XEL_STATUS_OK)
        return status;
    ixo_lunlist_data data;
    list.data = &data;
    status = ixo_gather_lunlist(list);
    // A failure before any remote port was walked returns at once; a stopped list is still shown,
    // and its error status is returned afterwards.
    if (status != XEL_STATUS_OK && !data.stopped)
        return status;
    if (ixo_json_enabled())
        ixo_lunlist_json(data);
    else
        ixo_print_lunlist(data);
    return status;
}
