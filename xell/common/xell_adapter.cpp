/*
 * Turns the flat list of discovered PCI functions (IOCs) into adapters and ports, and answers
 * lookups over them. A scan rescans the drivers, groups functions that share a PCI domain and bus
 * into one adapter numbered from 1, and registers every function with the configuration store. An
 * adapter's functions are read from the driver lazily, the first time a lookup touches it; that
 * read fills the adapter's descriptive fields and builds its ports, each holding an FC and an
 * Ethernet function list. Adapter-wide actions (enable, disable, naming, mode change) walk every
 * function of every port in order, and free ends the command and drops all of it.
 */
#include "xell_adapter.h"

#include "xell_config.h"
#include "xell_discovery.h"
#include "xell_flash.h"
#include "xell_pcifn.h"
#include "xell_request.h"
#include "xell_request_cache.h"
#include "xell_port.h"
#include "xell_transport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Owns every adapter; an adapter's id is its index here plus one, which the by-index lookups rely
// on. Scan and free clear it and destroy the adapters and their ports, so no adapter or port
// pointer handed out earlier stays valid after either.
std::vector<std::unique_ptr<xell_adapter_t>> adapter_list;

// Copies a C string into a fixed char array, truncating to fit and always NUL-terminating: with N
// = 12 and a 20-character source, 11 characters and the terminator are kept. N comes from the
// array type, so only true arrays can be passed, not pointers.
template <size_t N>
void xell_copy_field(char (&dst)[N], const char *src)
{
    std::snprintf(dst, N, "%s", src);
}

// Names the adapter kind from the capability bits of its first read function. Storage together
// with converged or network is AnyIO, and storage alone beats each of the others: storage|network
// gives AnyIO, converged|network gives CNA, and no bit gives --.
const char *xell_adapter_type_text(uint32_t cap_bm)
{
    bool storage = (cap_bm & XEL_CAP_STORAGE) != 0;
    bool converged = (cap_bm & XEL_CAP_CONVERGED) != 0;
    bool network = (cap_bm & XEL_CAP_NETWORK) != 0;
    if (storage && (converged || network))
        return "AnyIO";
    if (storage)
        return "HBA";
    if (converged)
        return "CNA";
    if (network)
        return "NIC";
    return "--";
}

// Finds the port with this id, or appends an empty one when there is none, so ports sit in the
// order their first function was read, not by id.
xell_port_t *xell_adapter_port_for(xell_adapter_t *adapter, int port_num)
{
    for (auto &port : adapter->port_list)
        if (port->id == port_num)
            return port.get();
    adapter->port_list.push_back(std::make_unique<xell_port_t>());
    adapter->port_list.back()->id = port_num;
    return adapter->port_list.back().get();
}

// Takes the descriptive fields from the function that opened the adapter; later functions never
// change them.
void xell_adapter_fill(xell_adapter_t *adapter, const xell_t *ioc, const xel_ioc_attr_t &attr)
{
    xell_copy_field(adapter->serial_num, ioc->serialnum);
    xell_copy_field(adapter->model_descr, attr.adapter_attr.model_descr);
    xell_copy_field(adapter->adapter_hwpath, ioc->adapter_hwpath);
    xell_copy_field(adapter->name, ioc->name);
    adapter->cna_capable = attr.adapter_attr.cna_capable != 0;
    adapter->trunk_capable = attr.adapter_attr.trunk_capable != 0;
    xell_copy_field(adapter->adapter_type, xell_adapter_type_text(attr.cap_bm));
}

// Places a read function in its port; the first one placed also fills
// the adapter. False with the last error set when memory runs out.
bool xell_adapter_place_ioc(xell_adapter_t *adapter, xell_t *ioc, const xel_ioc_attr_t &attr)
{
    // An empty port list means this is the first function placed, so the count starts from its
    // port number: a first function on port 1 gives a count of 2.
    if (adapter->port_list.empty()) {
        adapter->port_count = ioc->port_num + 1;
        xell_adapter_fill(adapter, ioc, attr);
    }
    // Any status other than OK from the port counts as failure here, and the caller reports it as
    // ENOMEM.
    if (xell_port_add_ioc(xell_adapter_port_for(adapter, ioc->port_num), ioc, &attr) != XEL_STATUS_OK)
        return false;
    // The count only grows and ends one past the highest port number placed, whatever order the
    // functions arrive in.
    if (ioc->port_num + 1 > adapter->port_count)
        adapter->port_count = ioc->port_num + 1;
    return true;
}

// Groups the IOC list into adapters, functions on one PCI domain and bus
// forming one, numbered in the order their first function was found: the
// numbering needs nothing the driver answers. A function the driver does
// not report (told by its PCI ids) is left out.
void xell_adapter_group()
{
    // Walks the discovery list in its own order, which fixes the adapter numbering for the whole
    // command.
    for (xell_t *ioc = xell_ioc_get_list(); ioc != nullptr; ioc = ioc->next) {
        if (xell_ioc_is_hidden(ioc))
            continue;
        xell_adapter_t *adapter = nullptr;
        for (auto &each : adapter_list)
            if (xell_compare_ad_hwpath(each->functions.front()->ioc_hwpath, ioc->ioc_hwpath) == 0)
                adapter = each.get();
        if (adapter == nullptr) {
            adapter_list.push_back(std::make_unique<xell_adapter_t>());
            adapter = adapter_list.back().get();
            // The id equals the new size, that is index plus one, so the first adapter is 1.
            adapter->id = static_cast<int>(adapter_list.size());
        }
        adapter->functions.push_back(ioc);
        // The IOC keeps its adapter id so that later code can get back from an IOC to its adapter
        // through xell_adapter_get_by_idx.
        ioc->ad_id = adapter->id;
    }
}

// Asks the driver about an adapter's functions, once per command, and
// builds its ports. A function that cannot be read stays out of its port
// (discovery keeps the failure); the first failure is returned.
xel_status_t xell_adapter_read_functions(xell_adapter_t *adapter)
{
    // Reading happens at most once per adapter between scans; later calls return the status kept
    // from the first.
    if (adapter->read)
        return adapter->read_status;
    adapter->read = true;
    for (xell_t *ioc : adapter->functions) {
        xel_ioc_attr_t attr{};
        xel_status_t status = xell_ioc_read(ioc, &attr);
        if (status != XEL_STATUS_OK) {
            // Only the first failure is kept, and the functions after a failed one are still read.
            if (adapter->read_status == XEL_STATUS_OK)
                adapter->read_status = status;
            continue;
        }
        // Only a failure to place (out of memory) stops the loop, and the functions after it stay
        // unread and unplaced.
        if (!xell_ioc_is_hidden(ioc) && !xell_adapter_place_ioc(adapter, ioc, attr)) {
            adapter->read_status = XEL_STATUS_ENOMEM;
            break;
        }
    }
    return adapter->read_status;
}

// The functions discovery found are known to the configuration store,
// which makes a function's record when a setting is first stored for it.
void xell_adapter_register()
{
    // Passes every function of the discovery list, including the hidden ones that grouping
    // skipped, together with the function that derives each one's configuration key.
    std::vector<const xell_t *> iocs;
    for (const xell_t *ioc = xell_ioc_get_list(); ioc != nullptr; ioc = ioc->next)
        iocs.push_back(ioc);
    xell_config_known_functions(std::move(iocs), xell_ioc_config_key);
}

// Every IOC of an adapter: ports in order, then positions within a port.
template <typename Visit>
bool xell_adapter_for_each_ioc(xell_adapter_t *adapter, Visit visit)
{
    // The visitor returns false to stop, and the walk then returns false. It returns true only
    // when every IOC was visited, which is also the result for an adapter with no ports. Positions
    // run from 0 to ioc_count - 1, and a position with no IOC is skipped.
    for (auto &port : adapter->port_list)
        for (int position = 0; position < port->ioc_count; position++)
            if (xell_t *ioc = xell_port_get_ioc(port.get(), position); ioc != nullptr && !visit(ioc))
                return false;
    return true;
}


// Walks every IOC of every adapter in order; stops at the first the test
// accepts.
template <typename Test>
xell_t *xell_adapter_find_ioc(Test test)
{
    // Reads every adapter first, since ports and their IOC lists exist only after reading.
    xell_adapter_read_all();
    for (auto &adapter : adapter_list) {
        xell_t *found = nullptr;
        // The visitor goes on while nothing is found, so the first match ends the walk of this
        // adapter, and then the search.
        xell_adapter_for_each_ioc(adapter.get(), [&](xell_t *ioc) {
            if (test(ioc))
                found = ioc;
            return found == nullptr;
        });
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

} // namespace

int xell_compare_ad_hwpath(const char *a, const char *b)
{
    // Cuts a hardware path before its second colon, keeping domain and bus: "0000:03:00.1" gives
    // "0000:03", so functions .0 and .1 of that device compare equal. A path with fewer than two
    // colons is compared whole.
    auto domain_and_bus = [](const char *path) {
        std::string text = path;
        size_t first = text.find(':');
        size_t second = first == std::string::npos ? first : text.find(':', first + 1);
        return second == std::string::npos ? text : text.substr(0, second);
    };
    // Returns strcmp's sign; zero means the same adapter.
    return std::strcmp(domain_and_bus(a).c_str(), domain_and_bus(b).c_str());
}

int xell_adapter_scan()
{
    // Clears the last error and the cached driver answers before the drivers are asked anything,
    // then opens the configuration command that free closes.
    xell_set_last_error(XEL_STATUS_OK);
    // A command starts from what the drivers answer now.
    xell_request_cache_forget();
    xell_config_command_begin();
    // The IOC list lock is held while handles are closed and the list is rebuilt, and it is
    // released before grouping.
    auto hold = xell_ioc_list_hold();
    xell_ioc_handles_close();
    xell_ioc_scan();
    hold.unlock();
    // The old adapters are dropped only after the rescan. Grouping then builds new, unread ones
    // from the new list, and the count returned is how many there are.
    adapter_list.clear();
    xell_adapter_group();
    xell_adapter_register();
    return static_cast<int>(adapter_list.size());
}

xel_status_t xell_adapter_read(int ad_id)
{
    // An id out of range reads nothing and still reports OK.
    if (ad_id < 1 || ad_id > static_cast<int>(adapter_list.size()))
        return XEL_STATUS_OK;
    return xell_adapter_read_functions(adapter_list[static_cast<size_t>(ad_id) - 1].get());
}

xel_status_t xell_adapter_read_all()
{
    // Every adapter is read even after a failure, and the first failure in adapter order is
    // returned.
    xel_status_t first = XEL_STATUS_OK;
    for (auto &adapter : adapter_list) {
        xel_status_t status = xell_adapter_read_functions(adapter.get());
        if (first == XEL_STATUS_OK)
            first = status;
    }
    return first;
}

void xell_adapter_free()
{
    // Undoes scan. It closes the configuration command and forgets cached answers, then, holding
    // the IOC list lock until it returns, closes handles, frees the IOC list and drops the
    // adapters.
    xell_config_command_end();
    xell_request_cache_forget();
    auto hold = xell_ioc_list_hold();
    xell_ioc_handles_close();
    xell_ioc_free();
    adapter_list.clear();
}

unsigned xell_adapter_get_count()
{
    return static_cast<unsigned>(adapter_list.size());
}

xell_adapter_t *xell_adapter_get_by_idx(int ad_idx)
{
    // Ids are 1-based, so 0 or anything past the count gives null.
    if (ad_idx < 1 || ad_idx > static_cast<int>(adapter_list.size()))
        return nullptr;
    xell_adapter_t *adapter = adapter_list[static_cast<size_t>(ad_idx) - 1].get();
    // Reads the adapter before handing it out so that its fields and ports are filled. A read
    // failure is not reported here, and the adapter comes back with whatever was placed.
    xell_adapter_read_functions(adapter);
    return adapter;
}

xell_port_t *xell_adapter_get_port(xell_adapter_t *adapter, int port_idx)
{
    // A null adapter or a negative index gives null; otherwise the port is found by its id, not by
    // its place in the list.
    if (adapter == nullptr || port_idx < 0 || port_idx > adapter->port_count)
        return nullptr;
    for (auto &port : adapter->port_list)
        if (port->id == port_idx)
            return port.get();
    return nullptr;
}

xell_adapter_t *xell_adapter_get_by_str(const char *text)
{
    // Serial number, name and hardware path are filled only by reading, so all adapters are read
    // before comparing. The first adapter that matches any of the three wins.
    xell_adapter_read_all();
    for (auto &adapter : adapter_list)
        if (std::strcmp(adapter->serial_num, text) == 0 || std::strcmp(adapter->name, text) == 0 ||
            std::strcmp(adapter->adapter_hwpath, text) == 0)
            return adapter.get();
    return nullptr;
}

xell_t *xell_adapter_get_first_ioc(xell_adapter_t *adapter)
{
    if (adapter == nullptr)
        return nullptr;
    // Ports are tried by id from 0 up, and within each the FC list before the Ethernet list, so a
    // port's storage function is preferred to its network one.
    for (int id = 0; id < adapter->port_count; id++) {
        xell_port_t *port = xell_adapter_get_port(adapter, id);
        if (port == nullptr)
            continue;
        if (!port->fcioc_list.empty())
            return port->fcioc_list.front().get();
        if (!port->ethioc_list.empty())
            return port->ethioc_list.front().get();
    }
    return nullptr;
}

xell_t *xell_adapter_get_ioc_by_str(const char *text)
{
    // Matches the IOC's hardware path, port name or serial number exactly.
    return xell_adapter_find_ioc([text](const xell_t *ioc) {
        return std::strcmp(ioc->ioc_hwpath, text) == 0 || std::strcmp(ioc->port_name, text) == 0 ||
               std::strcmp(ioc->serialnum, text) == 0;
    });
}

xell_t *xell_adapter_get_ioc_by_wwn(wwn_t wwn)
{
    // Only storage functions are compared. Either the port or the node WWN matches, with all eight
    // bytes compared as one value.
    return xell_adapter_find_ioc(
        [wwn](const xell_t *ioc) { return xell_ioc_is_storage(ioc) && (ioc->pwwn == wwn || ioc->nwwn == wwn); });
}

xell_t *xell_adapter_get_ioc_by_mac(mac_t mac)
{
    // Pure FC functions are skipped, so FCoE and Ethernet functions are compared by their six MAC
    // bytes.
    return xell_adapter_find_ioc([mac](const xell_t *ioc) { return ioc->ioc_type != XEL_IOC_TYPE_FC && ioc->mac == mac; });
}

xell_t *xell_adapter_get_ioc_by_inst(int instance)
{
    // Matches the driver instance number; the first IOC in adapter, port and position order wins.
    return xell_adapter_find_ioc([instance](const xell_t *ioc) { return ioc->instance == instance; });
}

void xell_adapter_get_serial_num(const xell_adapter_t *adapter, char *buf)
{
    // The caller's buffer must hold the whole field with its terminator, and the same holds for
    // the three copies below.
    std::strcpy(buf, adapter->serial_num);
}

void xell_adapter_get_model(const xell_adapter_t *adapter, char *buf)
{
    std::strcpy(buf, adapter->model_descr);
}

void xell_adapter_get_hw_path(const xell_adapter_t *adapter, char *buf)
{
    std::strcpy(buf, adapter->adapter_hwpath);
}

void xell_adapter_get_type(const xell_adapter_t *adapter, char *buf)
{
    std::strcpy(buf, adapter->adapter_type);
}

const char *xell_adapter_get_name(int ad_id)
{
    // Looks up and reads the adapter, then asks the driver for its current name through the first
    // IOC and caches it. With no IOC, or when the request fails, the stored name is returned.
    xell_adapter_t *adapter = xell_adapter_get_by_idx(ad_id);
    if (adapter == nullptr)
        return nullptr;
    xell_t *ioc = xell_adapter_get_first_ioc(adapter);
    xel_ioctl_ioc_info_t info{};
    if (ioc != nullptr && xell_ioc_get_info(ioc, &info) == XEL_STATUS_OK)
        xell_copy_field(adapter->name, info.name);
    // The pointer points into the adapter record and is valid until the next scan or free.
    return adapter->name;
}

int xell_adapter_get_port_count(int ad_id)
{
    xell_adapter_t *adapter = xell_adapter_get_by_idx(ad_id);
    // This is the count of ports found while reading, one past the highest port number; an unknown
    // adapter gives -1.
    return adapter != nullptr ? adapter->port_count : -1;
}

xel_status_t xell_adapter_get_hw_port_count(int ad_id, int *count)
{
    *count = -1;
    xell_t *ioc = xell_adapter_get_first_ioc(xell_adapter_get_by_idx(ad_id));
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ioc_attr_t attr{};
    xel_status_t status = xell_ioc_get_attr(ioc, &attr);
    if (status == XEL_STATUS_OK)
        *count = attr.adapter_attr.nports;
    return status;
}

bool xell_adapter_is_cna_capable(int ad_idx)
{
    xell_adapter_t *adapter = xell_adapter_get_by_idx(ad_idx);
    return adapter != nullptr && adapter->cna_capable;
}

bool xell_adapter_is_disabled(xell_adapter_t *adapter)
{
    if (adapter == nullptr)
        return false;
    // True only when every function reports disabled. A function whose attributes cannot be read
    // counts as not disabled and stops the walk, and an adapter with no ports reports true.
    return xell_adapter_for_each_ioc(adapter, [](xell_t *ioc) {
        xel_ioc_attr_t attr{};
        return xell_ioc_get_attr(ioc, &attr) == XEL_STATUS_OK && attr.state == XEL_IOC_DISABLED;
    });
}

xel_status_t xell_adapter_enable(xell_adapter_t *adapter)
{
    if (adapter == nullptr)
        return XEL_STATUS_FAILED;
    // Already enabled only when every function of every port is: a port's
    // first function says nothing of its network or other storage ones.
    bool all_operational = xell_adapter_for_each_ioc(adapter, [](xell_t *ioc) {
        bool operational = false;
        return xell_ioc_is_operational(ioc, &operational) == XEL_STATUS_OK && operational;
    });
    // The walk stops at the first function that is not operational or cannot be asked; an adapter
    // with no functions also ends up here.
    if (all_operational)
        return XEL_STATUS_AD_IS_ENABLE;
    xel_status_t result = XEL_STATUS_OK;
    bool all_already = true;
    // Every function is asked even after failures. IOC_ENABLED means that function was already
    // enabled and is not a failure.
    xell_adapter_for_each_ioc(adapter, [&](xell_t *ioc) {
        xel_status_t status = xell_ioc_enable(ioc);
        if (status != XEL_STATUS_IOC_ENABLED) {
            all_already = false;
            if (status != XEL_STATUS_OK)
                result = status;
        }
        return true;
    });
    // The whole adapter reports already enabled only when every function answered already enabled.
    return all_already ? XEL_STATUS_AD_IS_ENABLE : result;
}

xel_status_t xell_adapter_disable(xell_adapter_t *adapter)
{
    if (adapter == nullptr)
        return XEL_STATUS_FAILED;
    xel_status_t result = XEL_STATUS_OK;
    // Every function is disabled in turn even after a failure, and the last failing status is
    // returned.
    xell_adapter_for_each_ioc(adapter, [&](xell_t *ioc) {
        xel_status_t status = xell_ioc_disable(ioc);
        if (status != XEL_STATUS_OK)
            result = status;
        return true;
    });
    return result;
}

void xell_adapter_set_name(int ad_id, const char *name)
{
    // Results are reported only through the last error, which is cleared first.
    xell_set_last_error(XEL_STATUS_OK);
    xell_adapter_t *adapter = xell_adapter_get_by_idx(ad_id);
    if (adapter == nullptr) {
        xell_set_last_error(XEL_STATUS_NO_ADAPTER);
        return;
    }
    // The name is sent to each function in turn. The first refusal sets the last error and stops,
    // leaving the cached name and the configuration untouched, although the functions before it
    // keep the new name.
    bool sent = xell_adapter_for_each_ioc(adapter, [name](xell_t *ioc) {
        xel_ioctl_ioc_name_t record{};
        // A longer name is cut to the record's field and terminated.
        std::snprintf(record.name, sizeof record.name, "%s", name);
        xel_status_t status = xell_request(ioc, XEL_CMD_ADAPTER_SET_NAME, &record, 0, 0, sizeof record);
        if (status != XEL_STATUS_OK)
            xell_set_last_error(status);
        return status == XEL_STATUS_OK;
    });
    if (!sent)
        return;
    // The cached name changes only once every function has taken it.
    xell_copy_field(adapter->name, name);
    xel_status_t status = xell_config_load(xell_get_cfg_path());
    if (status != XEL_STATUS_OK) {
        xell_set_last_error(status);
        return;
    }
    // The stored configuration keys adapters by serial number, and a record is added when none
    // exists.
    if (xell_config_ad_lookup(adapter->serial_num) == -1)
        xell_config_ad_add(adapter->serial_num);
    status = xell_config_ad_name(adapter->serial_num, name);
    if (status != XEL_STATUS_OK) {
        // On failure the loaded configuration is unloaded without a commit, so the file keeps the
        // old name.
        xell_config_unload();
        xell_set_last_error(status);
        return;
    }
    // Writes the loaded configuration back with the new name.
    xell_config_commit(xell_get_cfg_path());
}

xel_status_t xell_adapter_cfg_mode(xell_t *ioc, const xel_adapter_cfg_mode_t *cfg, bool cleanup_req)
{
    // The mode change is checked against the IOC before anything is sent.
    xel_status_t status = xell_verify_mode_change(ioc, static_cast<xel_mode_t>(cfg->mode));
    if (status != XEL_STATUS_OK)
        return status;
    // The request record is the common header followed by the mode settings, and the static_assert
    // ties its size to the command's.
    struct {
        int32_t status;
        uint16_t xeld_num;
        uint16_t rsvd;
        xel_adapter_cfg_mode_t cfg;
    } record{};
    static_assert(sizeof record == xel_cmd_size(XEL_CMD_ADAPTER_CFG_MODE));
    record.cfg = *cfg;
    status = xell_request(ioc, XEL_CMD_ADAPTER_CFG_MODE, &record, 0, 0, sizeof record);
    // Cleanup runs only when the mode request succeeded and the caller asked for it; its status
    // then becomes the result.
    if (status == XEL_STATUS_OK && cleanup_req)
        status = xell_adapter_cleanup(ioc);
    return status;
}

// After a mode change with its settings reset: each port's configuration,
// highest port first, then the configuration kept in flash.
xel_status_t xell_adapter_cleanup(xell_t *ioc)
{
    // The adapter is found through the id that grouping stored in the IOC, and this lookup reads
    // it, so its ports exist.
    xell_adapter_t *adapter = xell_adapter_get_by_idx(ioc->ad_id);
    if (adapter == nullptr)
        return XEL_STATUS_FAILED;
    // Goes through port ids from port_count - 1 down to 0 and skips ids with no port. The first
    // port failure returns at once, and the flash configuration is then not cleared.
    for (int id = adapter->port_count - 1; id >= 0; id--) {
        xell_port_t *port = xell_adapter_get_port(adapter, id);
        if (port == nullptr)
            continue;
        xel_status_t status = xell_conf_cleanup(port);
        if (status != XEL_STATUS_OK)
            return status;
    }
    // The flash configuration is cleared through the IOC passed in.
    return xell_flash_clr_cfg(ioc);
}

void xell_adapter_update_ioc(xell_adapter_t *adapter, const xell_t *ioc)
{
    // Hands position 0 of the IOC's port, together with the IOC, to xell_update_file_handle.
    // Nothing happens when the adapter, the port or position 0 is not there.
    xell_port_t *port = xell_adapter_get_port(adapter, ioc->port_num);
    xell_t *first = port != nullptr ? xell_port_get_ioc(port, 0) : nullptr;
    if (first != nullptr)
        xell_update_file_handle(first, ioc);
}

int xell_port_get_ioc_count(const xell_port_t *port)
{
    // A null port counts as empty.
    return port != nullptr ? port->ioc_count : 0;
}

xell_t *xell_port_get_ioc(xell_port_t *port, int position)
{
    if (port == nullptr)
        return nullptr;
    // Position is matched against each IOC's id, and the FC list is searched before the Ethernet
    // list.
    for (auto *list : {&port->fcioc_list, &port->ethioc_list})
        for (auto &ioc : *list)
            if (ioc->id == position)
                return ioc.get();
    return nullptr;
}

xel_status_t xell_ioc_get_operational_pf(xell_t **ioc)
{
    xel_ioc_attr_t attr{};
    // Keeps the given IOC when it is operational or its attributes cannot be read; otherwise the
    // functions of its port are tried by position.
    if (xell_ioc_get_attr(*ioc, &attr) != XEL_STATUS_OK || attr.state == XEL_IOC_OPERATIONAL)
        return XEL_STATUS_OK;
    xell_port_t *port = xell_adapter_get_port(xell_adapter_get_by_idx((*ioc)->ad_id), (*ioc)->port_num);
    // The first operational function replaces *ioc. When none is operational, *ioc stays as given
    // and OK is still returned, so OK says nothing about the state.
    for (int position = 0; position < xell_port_get_ioc_count(port); position++) {
        xell_t *candidate = xell_port_get_ioc(port, position);
        if (candidate != nullptr && xell_ioc_get_attr(candidate, &attr) == XEL_STATUS_OK &&
            attr.state == XEL_IOC_OPERATIONAL) {
            *ioc = candidate;
            break;
        }
    }
    return XEL_STATUS_OK;
}
