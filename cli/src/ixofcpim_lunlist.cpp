// The fcpim LUN list: every LUN of every target a logical port sees, with
// its operating-system device and, verbose, its INQUIRY identity and size.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_values.h"
#include "ixofcdiag.h"
#include "xell_discovery.h"
#include "xell_lport.h"
#include "xell_scsi.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Capacity of the remote-port array given to xell_lport_get_rports. The handler passes count in as
// this value and then walks as many entries as count holds afterwards.
constexpr int ixo_max_rports = 1024;
// INQUIRY buffer size. The verbose row reads byte 0 and bytes 8 through 35, all of which lie
// inside it.
constexpr uint32_t ixo_inquiry_size = 128;
constexpr uint32_t ixo_sense_size = 256;

// Settings for one run. lpwwn starts at 0, and -l may overwrite it before the handler passes it to
// ixo_fcdiag_base_lpwwn.
struct ixo_lunlist_t {
    xell_t *ioc = nullptr;
    wwn_t lpwwn = 0;
    bool verbose = false;
};

// Parsing begins at argv[4], so earlier words are never looked at here. -l takes the next word as
// a port WWN. A trailing -l gives E_CLI_INCORRECT_CMD, and an unparsable WWN gives E_CLI_BAD_WWN.
// Repeats are accepted, and a later -l overwrites an earlier one.
int ixo_lunlist_options(char **argv, int argc, ixo_lunlist_t *list)
{
    for (int i = 4; i < argc; i++) {
        if (std::strcmp(argv[i], "-v") == 0) {
            list->verbose = true;
        } else if (std::strcmp(argv[i], "-l") == 0) {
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
void ixo_inquiry_text(const uint8_t *data, int first, int last, bool stop_at_space)
{
    // Output stops early at a NUL byte. With stop_at_space the space itself is printed before the
    // break, so bytes "AB CD" print "AB ".
    for (int i = first; i <= last && data[i] != '\0'; i++) {
        std::putchar(data[i]);
        if (stop_at_space && data[i] == ' ')
            break;
    }
}

// The capacity is the number of blocks (the last LBA plus one) times the
// block length; past 2 TiB the library asks READ CAPACITY (16).
xel_status_t ixo_lunlist_size(const ixo_lunlist_t &list, wwn_t rpwwn, lun_t lun)
{
    uint8_t sense[ixo_sense_size] = {};
    uint32_t snssz = sizeof sense;
    uint8_t scsi_status = 0;
    uint64_t last_lba = 0;
    uint32_t block_len = 0;
    // A transport failure returns its status, which ends the whole listing. A nonzero SCSI status
    // only prints dashes in the size column, and the row goes on.
    xel_status_t status = xell_scsi_capacity(list.ioc, 0, list.lpwwn, rpwwn, lun, &last_lba, &block_len,
                                             &scsi_status, sense, &snssz);
    if (status != XEL_STATUS_OK)
        return status;
    if (scsi_status != 0) {
        std::fputs("  ------", stdout);
        return XEL_STATUS_OK;
    }
    std::fputs("  ", stdout);
    // last_lba is the highest block address, so the block count is one more. For example, last_lba
    // 2097151 with 512-byte blocks passes 2097152 blocks of 512 bytes to ixo_scsi_bytes.
    ixo_print_sizef(ixo_scsi_bytes(last_lba + 1, block_len));
    return XEL_STATUS_OK;
}

xel_status_t ixo_lunlist_verbose(const ixo_lunlist_t &list, wwn_t rpwwn, lun_t lun)
{
    uint8_t cdb[16] = {};
    uint8_t inquiry[ixo_inquiry_size] = {};
    uint8_t sense[ixo_sense_size] = {};
    uint32_t snssz = sizeof sense;
    uint8_t scsi_status = 0;
    xel_status_t status = xell_scsi_inquiry(list.ioc, 0, list.lpwwn, rpwwn, lun, cdb, inquiry, sizeof inquiry,
                                            &scsi_status, sense, &snssz);
    // NODEV prints dashes for both the identity and size columns and skips the capacity query
    // entirely.
    if (status == XEL_STATUS_NODEV) {
        // Reported by the target but without a device here: nothing to ask.
        std::fputs("        -----  ------", stdout);
        return XEL_STATUS_OK;
    }
    // Any other failure prints one dash field and zeroes the buffer. Byte 0 then reads 0, so the
    // capacity query below still runs.
    if (status != XEL_STATUS_OK || scsi_status != 0) {
        std::fputs("        -----", stdout);
        std::memset(inquiry, 0, sizeof inquiry);
    } else {
        // The identity columns are vendor (bytes 8 to 15), product (bytes 16 to 31, cut after the
        // first space) and revision (bytes 32 to 35).
        ixo_inquiry_text(inquiry, 8, 15, false);
        std::fputs(" ", stdout);
        ixo_inquiry_text(inquiry, 16, 31, true);
        std::fputs(" ", stdout);
        ixo_inquiry_text(inquiry, 32, 35, false);
    }
    // The low five bits of byte 0 are the peripheral device type. Only type 0, a direct-access
    // block device, is asked for a capacity; every other type prints dashes.
    if ((inquiry[0] & 0x1f) == 0)
        return ixo_lunlist_size(list, rpwwn, lun);
    std::fputs("  ------", stdout);
    return XEL_STATUS_OK;
}

// Prints one row per LUN. entry points at one 8-byte REPORT LUNS entry, which is copied raw into
// lun. addr is the host, bus and target triple; verbose prints all three, otherwise only addr[2].
xel_status_t ixo_lunlist_lun(const ixo_lunlist_t &list, wwn_t rpwwn, const uint32_t addr[3], const uint8_t *entry)
{
    lun_t lun = 0;
    std::memcpy(&lun, entry, sizeof lun);
    char text[32];
    ixo_convert_lun_to_string(lun, text, sizeof text);
    char name[128] = {};
    char *slots[1] = {name};
    uint32_t ndev = 0;
    // The OS device name is looked up before anything is printed. It counts only when the call
    // succeeds and fills at least one slot; otherwise the name column shows dashes.
    bool named = xell_get_osname(addr[0], addr[1], addr[2], xell_scsi_lun_number(lun), slots, &ndev) ==
                     XEL_STATUS_OK &&
                 ndev > 0;
    if (list.verbose)
        std::printf(" %u:%u:%u:%s  ", addr[0], addr[1], addr[2], text);
    else
        std::printf(" %u:%s  ", addr[2], text);
    ixo_print_pwwn(rpwwn);
    if (list.verbose) {
        std::fputs(" ", stdout);
        xel_status_t status = ixo_lunlist_verbose(list, rpwwn, lun);
        // A failure in the verbose columns returns before the name and newline, leaving the row
        // unfinished.
        if (status != XEL_STATUS_OK)
            return status;
    }
    std::fputs(" ", stdout);
    if (named)
        std::printf("%s ", name);
    else
        std::fputs("------", stdout);
    std::fputs("\n", stdout);
    return XEL_STATUS_OK;
}

xel_status_t ixo_lunlist_luns(const ixo_lunlist_t &list, wwn_t rpwwn, const uint32_t addr[3])
{
    uint8_t cdb[16] = {};
    uint8_t sense[ixo_sense_size] = {};
    uint32_t snssz = sizeof sense;
    uint8_t scsi_status = 0;
    uint8_t *data = nullptr;
    uint32_t size = 0;
    // REPORT LUNS is sent with LUN 0. The library hands back a buffer in data, which owned frees
    // on every return path.
    xel_status_t status = xell_scsi_reportluns(list.ioc, 0, list.lpwwn, rpwwn, 0, cdb, &data, &size, &scsi_status,
                                               sense, &snssz);
    std::unique_ptr<uint8_t[]> owned(data);
    if (status != XEL_STATUS_OK || scsi_status != 0) {
        // The failure is printed in place of this port's rows, and OK is returned so the next
        // remote port is still listed.
        std::fputs("Report Luns failed\n", stdout);
        return XEL_STATUS_OK;
    }
    uint32_t count = xell_scsi_reportluns_count(data, size, scsi_status);
    for (uint32_t i = 0; i < count; i++) {
        // REPORT LUNS data has an 8-byte header followed by 8-byte entries, so entry i begins at
        // byte 8+8i; for example, i = 2 starts at byte 24.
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
    // If the attributes cannot be read, the port WWN is printed alone (unless it is 0) and the
    // status is returned, which stops the listing.
    if (status != XEL_STATUS_OK) {
        if (rpwwn != 0) {
            ixo_print_pwwn(rpwwn);
            std::fputs("\n", stdout);
        }
        return status;
    }
    // Only remote ports whose scsi_function is 2 are listed; any other value is skipped without
    // output.
    if (attr.scsi_function != 2)
        return XEL_STATUS_OK;
    uint32_t addr[3] = {};
    status = xell_rport_get_scsi_address(list.ioc, 0, list.lpwwn, rpwwn, &addr[0], &addr[1], &addr[2]);
    if (status != XEL_STATUS_OK) {
        // If the SCSI address cannot be read, this port is skipped. CMD_NOTSUPP is skipped
        // silently; any other error prints the port WWN on its own line.
        if (status != XEL_STATUS_CMD_NOTSUPP) {
            ixo_print_pwwn(rpwwn);
            std::fputs("\n", stdout);
        }
        return XEL_STATUS_OK;
    }
    return ixo_lunlist_luns(list, rpwwn, addr);
}

void ixo_lunlist_rule(const ixo_lunlist_t &list)
{
    // The rule widths, 99 and 79, match the verbose and plain header lines.
    ixo_print_header_line(list.verbose ? 99 : 79);
}

} // namespace

int ixo_fcpim_lunlist_hdlr(char **argv, int argc, ixo_id_t *id)
{
    ixo_lunlist_t list;
    list.ioc = id->xell;
    int error = ixo_lunlist_options(argv, argc, &list);
    if (error != E_CLI_NO_ERROR)
        return error;
    // This check comes after option parsing, so a bad option is reported even when there is no
    // IOC.
    if (list.ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_status_t status = ixo_fcdiag_base_lpwwn(list.ioc, &list.lpwwn);
    if (status != XEL_STATUS_OK)
        return status;
    std::vector<wwn_t> rports(ixo_max_rports);
    int count = ixo_max_rports;
    status = xell_lport_get_rports(list.ioc, 0, list.lpwwn, rports.data(), &count);
    if (status != XEL_STATUS_OK)
        return status;
    if (count == 0) {
        std::fputs("No Remote Ports found...\n", stdout);
        return XEL_STATUS_OK;
    }
    ixo_lunlist_rule(list);
    if (list.verbose)
        std::fputs(" H:B:T:L                    Remote Port PWWN        Vendor   Product   Rev    Size   Dev Name\n",
                   stdout);
    else
        std::fputs(" T:L                    Remote Port PWWN        Dev Name\n", stdout);
    ixo_lunlist_rule(list);
    // The first failing remote port returns its status, and the closing rule is then never
    // printed.
    for (int i = 0; i < count; i++) {
        status = ixo_lunlist_rport(list, rports[static_cast<size_t>(i)]);
        if (status != XEL_STATUS_OK)
            return status;
    }
    ixo_lunlist_rule(list);
    return XEL_STATUS_OK;
}
