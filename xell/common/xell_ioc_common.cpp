/*
 * Serves an IOC handle. It offers plain accessors for the identity fields cached on the handle,
 * lookups that walk the global IOC list, and the code that fills those fields from the driver's
 * info record. It also sends the driver requests for attributes, statistics, state and name.
 * Enable and disable send one command, then poll the IOC's attribute state until it reaches the
 * target or the wait runs out, clearing the request cache before each poll. Setting a name first
 * checks it against the configuration file, then sends it to each driver in turn, and finally
 * records every accepted name in one configuration load and commit.
 */
#include "xell_ioc.h"

#include "xel_ioctl.h"
#include "xell_adapter.h"
#include "xell_config.h"
#include "xell_discovery.h"
#include "xell_request.h"
#include "xell_stats_get.h"
#include "xell_request_cache.h"
#include "xell_stats.h"
#include "xell_sys.h"
#include "xell_transport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

template <size_t N, size_t M>
void xell_copy_text(char (&dst)[N], const char (&src)[M])
{
    // strnlen keeps the read of src within its M bytes even without a terminator, and snprintf
    // cuts to N-1 characters and terminates. For example, 12 unterminated characters copied into
    // char[8] leave the first 7 and a NUL.
    std::snprintf(dst, N, "%.*s", static_cast<int>(strnlen(src, M)), src);
}

// Sends a record whose header carries the IOC's instance.
template <typename Record>
xel_status_t xell_ioc_request(xell_t *ioc, uint32_t cmd, Record *record)
{
    // The whole record, header included, is the transfer size.
    return xell_request(ioc, cmd, record, 0, 0, sizeof(Record));
}

xel_status_t xell_ioc_header_request(xell_t *ioc, uint32_t cmd)
{
    return xell_header_request(ioc, cmd, 0, 0, sizeof(xel_ioctl_gen_t));
}


// State polls after an enable or disable: the state is checked at once,
// then with waits that grow to a second, so a quick IOC is seen quickly;
// a slow one is given the whole time the drivers allow (twenty polls a
// second apart) before it is reported as failed.
constexpr unsigned first_poll_wait_ms = 10;
constexpr unsigned max_poll_wait_ms = 1000;
constexpr unsigned state_wait_ms = 20000;

// Trace: waits of 10, 20, 40, 80, 160, 320 and 640 ms total 1270, and eighteen waits of 1000 ms
// reach 19270. The last step is cut to 730 so the total lands on 20000; one more poll follows,
// then FAILED.
xel_status_t xell_ioc_wait_state(xell_t *ioc, uint32_t state)
{
    unsigned wait = first_poll_wait_ms;
    unsigned waited = 0;
    for (;;) {
        // Each poll asks the driver anew.
        xell_request_cache_forget();
        xel_ioc_attr_t attr{};
        // A failed attribute query counts as the state not yet reached, so polling goes on rather
        // than stopping.
        if (xell_ioc_get_attr(ioc, &attr) == XEL_STATUS_OK && attr.state == state)
            return XEL_STATUS_OK;
        if (waited >= state_wait_ms)
            return XEL_STATUS_FAILED;
        unsigned step = std::min(wait, state_wait_ms - waited);
        xell_os().sleep_ms(step);
        waited += step;
        wait = std::min(wait * 2, max_poll_wait_ms);
    }
}

// The wait starts only if the driver took the command; a refused command returns its status at
// once.
xel_status_t xell_ioc_change_state(xell_t *ioc, uint32_t cmd, uint32_t state)
{
    xel_status_t status = xell_ioc_header_request(ioc, cmd);
    if (status != XEL_STATUS_OK)
        return status;
    return xell_ioc_wait_state(ioc, state);
}

} // namespace

wwn_t xell_ioc_get_pwwn(const xell_t *ioc)
{
    return ioc->pwwn;
}

wwn_t xell_ioc_get_nwwn(const xell_t *ioc)
{
    return ioc->nwwn;
}

mac_t xell_ioc_get_mac(const xell_t *ioc)
{
    return ioc->mac;
}

mac_t xell_ioc_get_factory_mac(const xell_t *ioc)
{
    return ioc->factory_mac;
}

int xell_ioc_get_port_id(const xell_t *ioc)
{
    return ioc->port_num;
}

xel_ioc_type_t xell_ioc_get_ioc_type(const xell_t *ioc)
{
    return ioc->ioc_type;
}

const char *xell_ioc_get_name(const xell_t *ioc)
{
    return ioc->port_name;
}

const char *xell_ioc_get_eth_name(const xell_t *ioc)
{
    return ioc->eth_name;
}

const char *xell_ioc_get_sn(const xell_t *ioc)
{
    return ioc->serialnum;
}

int xell_ioc_get_instance(const xell_t *ioc)
{
    return ioc->instance;
}

int xell_ioc_get_pcifn(const xell_t *ioc)
{
    return ioc->pcifn_id;
}

int xell_ioc_get_adapter_id(const xell_t *ioc)
{
    return ioc->ad_id;
}

int xell_ioc_get_index(const xell_t *ioc)
{
    return ioc->id;
}

// Each destination must be at least as large as the matching field of the handle, because each
// whole string is copied with its terminator.
void xell_ioc_get_path(const xell_t *ioc, char *devpath, char *ioc_hwpath, char *adapter_hwpath)
{
    std::strcpy(devpath, ioc->devpath);
    std::strcpy(ioc_hwpath, ioc->ioc_hwpath);
    std::strcpy(adapter_hwpath, ioc->adapter_hwpath);
}

const char *xell_ioc_get_hwpath(const xell_t *ioc)
{
    return ioc->ioc_hwpath;
}

// Only storage IOCs have a result. The function takes the digits right after the first "fc_host"
// in devpath: a path ending in fc_host12 gives host12, while fc_host followed by a slash gives an
// empty string.
std::string xell_ioc_get_fc_host(const xell_t *ioc)
{
    if (!xell_ioc_is_storage(ioc))
        return {};
    const char *node = std::strstr(ioc->devpath, "fc_host");
    if (node == nullptr)
        return {};
    node += std::strlen("fc_host");
    size_t digits = std::strspn(node, "0123456789");
    if (digits == 0)
        return {};
    return "host" + std::string(node, digits);
}

// Handles belong to the lists that hold them.
void xell_ioc_close(xell_t *ioc)
{
    (void)ioc;
}

xell_t *xell_ioc_get_by_eth_name(const char *name)
{
    xell_adapter_read_all(); // a lookup by identity needs every function's
    // The first function with this interface name wins; null is returned when none matches.
    for (xell_t *ioc = xell_ioc_get_list(); ioc != nullptr; ioc = ioc->next)
        if (std::strcmp(ioc->eth_name, name) == 0)
            return ioc;
    return nullptr;
}

int xell_ioc_get_inst_num_by_pwwn(wwn_t wwn)
{
    xell_adapter_read_all(); // a lookup by identity needs every function's
    // Only storage functions are matched by port WWN; -1 means none matched.
    for (xell_t *ioc = xell_ioc_get_list(); ioc != nullptr; ioc = ioc->next)
        if (xell_ioc_is_storage(ioc) && ioc->pwwn == wwn)
            return ioc->instance;
    return -1;
}

int xell_ioc_get_inst_num_by_mac(mac_t mac)
{
    xell_adapter_read_all(); // a lookup by identity needs every function's
    // Only XEL_IOC_TYPE_LL functions are matched by MAC, so an FCoE function carrying the same
    // address is passed over; -1 means none matched.
    for (xell_t *ioc = xell_ioc_get_list(); ioc != nullptr; ioc = ioc->next)
        if (ioc->ioc_type == XEL_IOC_TYPE_LL && ioc->mac == mac)
            return ioc->instance;
    return -1;
}

// Walks the list as it stands, without re-reading adapters. It returns the id of the first entry
// with the same hardware path, which may be this handle itself.
int xell_ioc_get_global_index(const xell_t *ioc)
{
    for (xell_t *entry = xell_ioc_get_list(); entry != nullptr; entry = entry->next)
        if (std::strcmp(entry->ioc_hwpath, ioc->ioc_hwpath) == 0)
            return entry->id;
    return -1;
}

// Takes the number after whichever comes later, the last '.' or the last ':'. 0000:03:00.1 gives
// 1, and a path ending in :5 gives 5. With neither separator, id is untouched and false is
// returned.
bool xell_get_pcifn_from_hwpath(const char *path, int *id)
{
    const char *sep = std::strrchr(path, '.');
    const char *colon = std::strrchr(path, ':');
    if (sep == nullptr || (colon != nullptr && colon > sep))
        sep = colon;
    if (sep == nullptr)
        return false;
    *id = std::atoi(sep + 1);
    return true;
}

// Text fields are copied with bounds. If ioc_hwpath has no separator, pcifn_id keeps its earlier
// value.
void xell_fill_ioc_info(xell_t *ioc, const xel_ioctl_ioc_info_t *info)
{
    xell_copy_text(ioc->serialnum, info->serialnum);
    xell_copy_text(ioc->ioc_hwpath, info->hwpath);
    xell_copy_text(ioc->adapter_hwpath, info->adapter_hwpath);
    xell_copy_text(ioc->name, info->name);
    xell_copy_text(ioc->port_name, info->port_name);
    ioc->ioc_type = static_cast<xel_ioc_type_t>(info->ioc_type);
    xell_get_pcifn_from_hwpath(ioc->ioc_hwpath, &ioc->pcifn_id);
    // XEL_IOC_TYPE_LL functions carry no WWNs and take all three MACs. Other types take the WWNs,
    // and FCoE also takes the MAC and factory MAC, but not the current MAC.
    if (ioc->ioc_type == XEL_IOC_TYPE_LL) {
        ioc->pwwn = 0;
        ioc->nwwn = 0;
        ioc->mac = info->mac;
        ioc->factory_mac = info->factory_mac;
        ioc->current_mac = info->current_mac;
    } else {
        ioc->pwwn = info->pwwn;
        ioc->nwwn = info->nwwn;
        ioc->factorypwwn = info->factorypwwn;
        ioc->factorynwwn = info->factorynwwn;
        if (ioc->ioc_type == XEL_IOC_TYPE_FCoE) {
            ioc->mac = info->mac;
            ioc->factory_mac = info->factory_mac;
        }
    }
    xell_get_ioc_params(ioc, info);
    // Leaves the handle unlinked from any list.
    ioc->next = nullptr;
}

xel_status_t xell_ioc_get_attr(xell_t *ioc, xel_ioc_attr_t *attr)
{
    xel_ioctl_ioc_attr_t record{};
    xel_status_t status = xell_ioc_request(ioc, XEL_CMD_IOC_GET_ATTR, &record);
    if (status == XEL_STATUS_OK)
        *attr = record.ioc_attr;
    return status;
}

bool xell_pci_fn_is_unreported(uint16_t device_id, int pcifn)
{
    return device_id == 0x17 && pcifn == 1;
}

bool xell_ioc_is_unreported(const xel_ioc_attr_t *attr)
{
    return xell_pci_fn_is_unreported(attr->pci_attr.device_id, static_cast<int>(attr->pci_attr.pcifn));
}

// The request goes through xell_ioctl with the instance in the info record. Functions that
// xell_ioc_is_unreported names are refused with FAILED even when the driver answered. info is
// filled before the status inside the info record is checked, and that status is what this
// returns.
xel_status_t xell_ioc_get_info(xell_t *ioc, xel_ioctl_ioc_info_t *info)
{
    xell_args_t request{};
    request.ioc_info.xeld_num = static_cast<uint16_t>(ioc->instance);
    xel_status_t status = xell_ioctl(ioc, XEL_CMD_IOC_GET_INFO, &request, 0, 0, 0);
    if (status != XEL_STATUS_OK)
        return status;
    xel_ioc_attr_t attr{};
    status = xell_ioc_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    if (xell_ioc_is_unreported(&attr))
        return XEL_STATUS_FAILED;
    *info = request.ioc_info;
    return static_cast<xel_status_t>(request.ioc_info.status);
}

// The cached current MAC is refreshed only when both the transport and the driver report success;
// otherwise the last cached value is returned.
mac_t xell_ioc_get_current_mac(xell_t *ioc)
{
    xell_args_t request{};
    request.ioc_info.xeld_num = static_cast<uint16_t>(ioc->instance);
    if (xell_ioctl(ioc, XEL_CMD_IOC_GET_INFO, &request, 0, 0, 0) == XEL_STATUS_OK &&
        request.ioc_info.status == XEL_STATUS_OK)
        ioc->current_mac = request.ioc_info.current_mac;
    return ioc->current_mac;
}

xel_status_t xell_ioc_get_stats(xell_t *ioc, const xell_stats_t **desc, xel_ioc_stats_t *stats)
{
    xel_ioctl_ioc_stats_t record{};
    xel_status_t status = xell_ioc_request(ioc, XEL_CMD_IOC_GET_STATS, &record);
    // The driver's counters lead the record, and they alone are shown.
    static_assert(offsetof(xel_ioc_stats_t, drv_stats) == 0);
    return xell_stats_answer<xel_ioc_drv_stats_t>(status, record.stats, desc, stats);
}

// The statistics travel right behind their 24-byte request record.
xel_status_t xell_ioc_get_fwstats(xell_t *ioc, const xell_stats_t **desc, xel_fw_stats_t *stats)
{
    // Compilation stops if the record and the statistics no longer add up to the transfer size.
    static_assert(sizeof(xel_ioctl_buf_t) + sizeof(xel_fw_stats_t) == XEL_FW_STATS_XFER);
    xel_ioctl_buf_t record{};
    record.bufsz = XEL_FW_STATS_SIZE;
    xel_fw_stats_t answer{};
    xel_status_t status = xell_request_data(ioc, XEL_CMD_IOC_GET_FWSTATS, &record, &answer, sizeof answer, 0, 0);
    return xell_stats_answer(status, answer, desc, stats);
}

xel_status_t xell_ioc_reset_stats(xell_t *ioc)
{
    return xell_ioc_header_request(ioc, XEL_CMD_IOC_RESET_STATS);
}

xel_status_t xell_ioc_reset_fwstats(xell_t *ioc)
{
    return xell_ioc_header_request(ioc, XEL_CMD_IOC_RESET_FWSTATS);
}

// Succeeds only once the IOC reports XEL_IOC_OPERATIONAL within the polling window.
xel_status_t xell_ioc_enable(xell_t *ioc)
{
    return xell_ioc_change_state(ioc, XEL_CMD_IOC_ENABLE, XEL_IOC_OPERATIONAL);
}

// Succeeds only once the IOC reports XEL_IOC_DISABLED within the polling window.
xel_status_t xell_ioc_disable(xell_t *ioc)
{
    return xell_ioc_change_state(ioc, XEL_CMD_IOC_DISABLE, XEL_IOC_DISABLED);
}

namespace {

// A name the configuration file cannot keep is refused before the driver
// takes it, so that the two never disagree.
xel_status_t xell_ioc_send_name(xell_t *ioc, const char *name)
{
    xel_status_t refused = xell_config_check_ioc_name(ioc, name);
    if (refused != XEL_STATUS_OK)
        return refused;
    xel_ioctl_ioc_name_t record{};
    // A name longer than the record's field is cut to fit, and the handle keeps the cut form that
    // the driver took.
    std::snprintf(record.name, sizeof record.name, "%s", name);
    xel_status_t status = xell_ioc_request(ioc, XEL_CMD_IOC_SET_NAME, &record);
    if (status == XEL_STATUS_OK)
        xell_copy_text(ioc->port_name, record.name);
    return status;
}

// The names the drivers took, recorded in one load and one write-back.
xel_status_t xell_ioc_record_names(std::span<xell_t *const> iocs, const char *name)
{
    xel_status_t status = xell_config_load(xell_get_cfg_path());
    if (status != XEL_STATUS_OK)
        return status;
    for (const xell_t *ioc : iocs) {
        // If recording any one name fails, the configuration is unloaded with no commit, so none
        // of the names reach the file.
        status = xell_config_ioc_name(ioc, name);
        if (status != XEL_STATUS_OK) {
            xell_config_unload();
            return status;
        }
    }
    xell_config_commit(xell_get_cfg_path());
    return XEL_STATUS_OK;
}

} // namespace

xel_status_t xell_ioc_set_name(xell_t *ioc, const char *name)
{
    return xell_iocs_set_name(std::span<xell_t *const>(&ioc, 1), name);
}

// Names are sent in order, stopping at the first refusal. The names taken before it are still
// recorded, and the refusal outranks the recording status. Example: with three IOCs and the second
// refused, only the first name is recorded and the refusal is returned.
xel_status_t xell_iocs_set_name(std::span<xell_t *const> iocs, const char *name)
{
    size_t taken = 0;
    xel_status_t status = XEL_STATUS_OK;
    while (taken < iocs.size() && (status = xell_ioc_send_name(iocs[taken], name)) == XEL_STATUS_OK)
        taken++;
    // No name was taken, so the configuration is left alone.
    if (taken == 0)
        return status;
    xel_status_t recorded = xell_ioc_record_names(iocs.first(taken), name);
    return status != XEL_STATUS_OK ? status : recorded;
}

xel_status_t xell_iocfc_get_attr(xell_t *ioc, xel_iocfc_attr_t *attr)
{
    // Storage functions only; any other function fails without sending a request.
    if (!xell_ioc_is_storage(ioc))
        return XEL_STATUS_FAILED;
    xel_ioctl_iocfc_attr_t record{};
    xel_status_t status = xell_ioc_request(ioc, XEL_CMD_IOCFC_GET_ATTR, &record);
    if (status == XEL_STATUS_OK)
        *attr = record.attr;
    return status;
}

xel_status_t xell_iocfc_intr_set(xell_t *ioc, uint8_t coalesce, uint16_t delay, uint16_t latency)
{
    if (!xell_ioc_is_storage(ioc))
        return XEL_STATUS_FAILED;
    xel_ioctl_iocfc_intr_t record{};
    record.coalesce = coalesce;
    record.delay = delay;
    record.latency = latency;
    // The request's status goes to xell_config_persist_if together with a step that records the
    // setting, saving any nonzero coalesce as on.
    return xell_config_persist_if(xell_ioc_request(ioc, XEL_CMD_IOCFC_INTR_SET, &record),
                                  [&] { xell_config_iocfc_intr(ioc, coalesce != 0, delay, latency); });
}

xel_status_t xell_ioc_compare_versions(xell_t *ioc)
{
    xel_ioctl_ver_t record{};
    // Sent with xell_ioctl, so the driver's own status sits in record.status.
    xel_status_t status = xell_ioctl(ioc, XEL_CMD_IOC_COMPARE_VERSIONS, &record, 0, 0, sizeof record);
    if (status != XEL_STATUS_OK)
        return status;
    // A version mismatch only prints a warning; the call still succeeds.
    if (record.status == XEL_STATUS_OK && record.version != XEL_DRV_VERSION) {
        std::printf("\nWARNING: IXO and Driver versions don't match!!!\n\n");
        return XEL_STATUS_OK;
    }
    return static_cast<xel_status_t>(record.status);
}

// A null handle leaves flag untouched. Otherwise flag is true only when the query succeeds and the
// state is operational.
xel_status_t xell_ioc_is_operational(xell_t *ioc, bool *flag)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ioc_attr_t attr{};
    xel_status_t status = xell_ioc_get_attr(ioc, &attr);
    *flag = status == XEL_STATUS_OK && attr.state == XEL_IOC_OPERATIONAL;
    return status;
}
