#include "xell_discovery.h"

#include "xell.h"
#include "xell_config.h"
#include "xell_sys.h"
#include "xell_sysfs_text.h"
#include "xell_transport.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The process-wide map of scanned functions and the IOC list built from it.
std::vector<xell_pci_host_map> pci_map_cna;
int xel_inst_cnt = 0;
std::vector<std::unique_ptr<xell_t>> ioc_list;
int total = 0;
// The shared descriptors discovery opened (/dev/kwo, /dev/xelipfc), held
// here until xell_ioc_handles_close whether or not a handle took them: a
// driver that lists no functions must not leave one open per command.
std::vector<int> opened_descriptors;
std::recursive_mutex ioc_list_mutex;

std::vector<xell_discovery_failure> failures;

// The SCSI host of a storage function: its "host<N>" entry.
int xell_find_scsi_host(const std::string &function_dir, int *host)
{
    std::vector<std::string> names;
    if (xell_os().list_dir(function_dir.c_str(), &names) < 0)
        return -1;
    for (const std::string &name : names) {
        int number = xell_scsi_host_of_entry(name);
        if (number >= 0) {
            *host = number;
            return 1;
        }
    }
    return 0;
}

// A PCI function's directory name with its address as numbers, so that
// functions sort as lspci lists them: domain, bus, device, function.
struct xell_pci_name {
    std::string name;
    xell_pci_address address;

    bool operator<(const xell_pci_name &other) const
    {
        if (address != other.address)
            return address < other.address;
        return name < other.name;
    }
};

// The names of a driver directory that hold a PCI address, in PCI address
// order: the system lists a directory in an order of its own, and the
// numbering of IOCs and adapters must not depend on it.
int xell_pci_names(const std::string &driver_dir, std::vector<xell_pci_name> *functions)
{
    std::vector<std::string> names;
    if (xell_os().list_dir(driver_dir.c_str(), &names) < 0)
        return XEL_STATUS_NO_DRIVER;
    for (std::string &name : names) {
        xell_pci_name function;
        if (!xell_pci_address_in(name, &function.address))
            continue;
        if (!name.empty() && name.back() == '\n')
            name.pop_back();
        function.name = std::move(name);
        functions->push_back(std::move(function));
    }
    std::sort(functions->begin(), functions->end());
    return XEL_STATUS_OK;
}

std::string xell_driver_dir(bool storage)
{
    return storage ? "/sys/bus/pci/drivers/xel" : "/sys/bus/pci/drivers/kwo";
}

// A number the kernel publishes for a function ("device", "vendor"); 0
// when it cannot be read.
uint16_t xell_pci_id(const std::string &function_dir, const char *attribute)
{
    std::string text;
    uint64_t value = 0;
    if (!xell_os_read_file((function_dir + "/" + attribute).c_str(), &text) || !xell_sysfs_hex(text, 0xffff, &value))
        return 0;
    return static_cast<uint16_t>(value);
}

// Adds the functions of one driver directory to the map.
int xell_sysfs_scan(xel_ioc_type_t type)
{
    bool storage = type == XEL_IOC_TYPE_FC;
    std::string driver_dir = xell_driver_dir(storage);
    std::vector<xell_pci_name> functions;
    int status = xell_pci_names(driver_dir, &functions);
    if (status != XEL_STATUS_OK)
        return status;
    size_t first = pci_map_cna.size();
    for (const xell_pci_name &function : functions) {
        if (pci_map_cna.size() >= XELL_MAX_PCI_FUNCTIONS)
            break;
        const std::string &name = function.name;
        xell_pci_host_map entry{};
        std::snprintf(entry.pci_name, sizeof entry.pci_name, "%s", name.c_str());
        entry.host_num = -1;
        if (storage) {
            int found = xell_find_scsi_host(driver_dir + "/" + name, &entry.host_num);
            if (found < 0) {
                status = XEL_STATUS_FAILED;
                break;
            }
            if (found == 0)
                continue; // not bound to a SCSI host yet
            entry.instance = static_cast<int>(pci_map_cna.size());
            xel_inst_cnt++;
        } else {
            entry.instance = static_cast<int>(pci_map_cna.size()) - xel_inst_cnt;
        }
        entry.vendor_id = xell_pci_id(driver_dir + "/" + name, "vendor");
        entry.device_id = xell_pci_id(driver_dir + "/" + name, "device");
        pci_map_cna.push_back(entry);
    }
    if (status != XEL_STATUS_OK) {
        if (storage)
            xel_inst_cnt -= static_cast<int>(pci_map_cna.size() - first);
        pci_map_cna.resize(first);
    }
    return status;
}

std::string xell_storage_node(int host_num)
{
    std::string node = "/dev/bsg/fc_host" + std::to_string(host_num);
    struct stat st {};
    if (xell_os().stat(node.c_str(), &st) < 0)
        node = "/dev/fc_host" + std::to_string(host_num);
    return node;
}

int xell_open_shared(const char *path)
{
    int fd = xell_os().open(path, O_RDWR);
    if (fd >= 0)
        opened_descriptors.push_back(fd);
    return fd;
}

// Appends the handle of a mapped function with what the kernel tells of
// it; the driver is asked nothing yet.
void xell_add_ioc(const xell_pci_host_map &entry, int slot, xel_ioc_type_t type, int fd, int ipfc_fd)
{
    auto ioc = std::make_unique<xell_t>();
    ioc->fd = fd;
    ioc->ipfc_fd = ipfc_fd;
    ioc->instance = entry.instance;
    ioc->host = type == XEL_IOC_TYPE_FC ? static_cast<uint32_t>(entry.host_num) : 0;
    ioc->id = slot;
    ioc->ioc_type = type;
    std::string node = type == XEL_IOC_TYPE_FC ? xell_storage_node(entry.host_num) : "/dev/kwo";
    std::snprintf(ioc->devpath, sizeof ioc->devpath, "%s", node.c_str());
    std::snprintf(ioc->ioc_hwpath, sizeof ioc->ioc_hwpath, "%.*s", static_cast<int>(sizeof ioc->ioc_hwpath) - 1,
                  entry.pci_name);
    xell_get_pcifn_from_hwpath(ioc->ioc_hwpath, &ioc->pcifn_id);
    ioc->vendor_id = entry.vendor_id;
    ioc->device_id = entry.device_id;
    ioc->read = xell_ioc_read::pending;
    if (!ioc_list.empty())
        ioc_list.back()->next = ioc.get();
    ioc_list.push_back(std::move(ioc));
}

// Scans one kind of function; the number found, or -1 with the last
// error set.
int xell_ioc_scan_kind(xel_ioc_type_t type)
{
    int status = xell_sysfs_scan(type);
    if (status != XEL_STATUS_OK) {
        xell_set_last_error(static_cast<xel_status_t>(status));
        return -1;
    }
    int fd = -1;
    int ipfc_fd = -1;
    size_t start = 0;
    if (type == XEL_IOC_TYPE_LL) {
        fd = xell_open_shared("/dev/kwo");
        if (fd < 0) {
            xell_set_last_error(xell_node_open_status(errno));
            return -1;
        }
        start = static_cast<size_t>(xel_inst_cnt);
    } else {
        ipfc_fd = xell_open_shared("/dev/xelipfc");
    }
    for (size_t slot = start; slot < pci_map_cna.size(); slot++)
        xell_add_ioc(pci_map_cna[slot], static_cast<int>(slot), type, fd, ipfc_fd);
    return static_cast<int>(pci_map_cna.size() - start);
}

// The status a function's read failed with.
xel_status_t failures_of(const xell_t *ioc)
{
    for (const xell_discovery_failure &f : failures)
        if (f.pci == ioc->ioc_hwpath)
            return f.status;
    return XEL_STATUS_FAILED;
}

xel_status_t xell_ioc_read_failed(xell_t *ioc, uint32_t cmd, xel_status_t status)
{
    std::lock_guard<std::recursive_mutex> hold(ioc_list_mutex);
    ioc->read = xell_ioc_read::failed;
    failures.push_back({ioc->ioc_hwpath, xell_ioc_is_storage(ioc) ? "xel" : "kwo", cmd, status});
    return status;
}

} // namespace

std::unique_lock<std::recursive_mutex> xell_ioc_list_hold()
{
    return std::unique_lock<std::recursive_mutex>(ioc_list_mutex);
}

void xell_ioc_free()
{
    auto hold = xell_ioc_list_hold();
    ioc_list.clear();
    total = 0;
}

int xell_ioc_scan()
{
    auto hold = xell_ioc_list_hold();
    xell_ioc_free();
    pci_map_cna.clear();
    xel_inst_cnt = 0;
    failures.clear();
    int n = xell_ioc_scan_kind(XEL_IOC_TYPE_FC);
    if (n != -1)
        total = n;
    n = xell_ioc_scan_kind(XEL_IOC_TYPE_LL);
    if (n != -1)
        total += n;
    return total;
}

int xell_ioc_get_num()
{
    return total;
}

xell_t *xell_ioc_get_list()
{
    return ioc_list.empty() ? nullptr : ioc_list.front().get();
}

xel_status_t xell_ioc_read(xell_t *ioc, xel_ioc_attr_t *attr)
{
    if (ioc->read == xell_ioc_read::done)
        return xell_ioc_get_attr(ioc, attr);
    if (ioc->read == xell_ioc_read::failed)
        return failures_of(ioc);
    xel_status_t status = xell_ioc_get_attr(ioc, attr);
    if (status != XEL_STATUS_OK)
        return xell_ioc_read_failed(ioc, XEL_CMD_IOC_GET_ATTR, status);
    // A function the driver does not report has no identity to ask for.
    xel_ioctl_ioc_info_t info{};
    bool reported = !xell_ioc_is_unreported(attr);
    if (reported) {
        status = xell_ioc_get_info(ioc, &info);
        if (status != XEL_STATUS_OK)
            return xell_ioc_read_failed(ioc, XEL_CMD_IOC_GET_INFO, status);
    }
    // The event watchers read the list beside the caller's thread.
    auto hold = xell_ioc_list_hold();
    if (reported) {
        ioc->instance = info.xeld_num;
        ioc->host = info.host;
        if (!xel_ioc_type_is_storage(info.ioc_type))
            std::snprintf(ioc->devpath, sizeof ioc->devpath, "%s", "/dev/kwo");
        xell_t *next = ioc->next; // the handle stays in the list
        xell_fill_ioc_info(ioc, &info);
        ioc->next = next;
    }
    ioc->port_num = static_cast<int>(attr->port_id);
    ioc->pcifn_id = static_cast<int>(attr->pci_attr.pcifn);
    ioc->vendor_id = attr->pci_attr.vendor_id;
    ioc->device_id = attr->pci_attr.device_id;
    ioc->read = xell_ioc_read::done;
    return XEL_STATUS_OK;
}

bool xell_ioc_is_hidden(const xell_t *ioc)
{
    return xell_pci_fn_is_unreported(ioc->device_id, ioc->pcifn_id);
}

std::vector<xell_discovery_failure> xell_discovery_failures()
{
    auto hold = xell_ioc_list_hold();
    return failures;
}

bool xell_ioc_config_key(const xell_t *ioc, wwn_t *wwn, mac_t *mac)
{
    if (ioc->read == xell_ioc_read::done) {
        *wwn = ioc->pwwn;
        *mac = ioc->mac;
        return true;
    }
    std::string text;
    if (xell_ioc_is_storage(ioc)) {
        std::string path = "/sys/class/fc_host/host" + std::to_string(ioc->host) + "/port_name";
        return xell_os_read_file(path.c_str(), &text) && xell_sysfs_wwn(text, wwn);
    }
    std::string net = xell_driver_dir(false) + "/" + ioc->ioc_hwpath + "/net";
    std::vector<std::string> names;
    if (xell_os().list_dir(net.c_str(), &names) < 0 || names.empty())
        return false;
    std::sort(names.begin(), names.end());
    return xell_os_read_file((net + "/" + names.front() + "/address").c_str(), &text) && xell_sysfs_mac(text, mac);
}

void xell_get_ioc_params(xell_t *ioc, const xel_ioctl_ioc_info_t *info)
{
    if (!xel_ioc_type_is_storage(info->ioc_type))
        std::snprintf(ioc->eth_name, sizeof ioc->eth_name, "%.*s", static_cast<int>(sizeof info->eth_name),
                      info->eth_name);
}

void xell_ioc_handles_close()
{
    auto hold = xell_ioc_list_hold();
    for (int fd : opened_descriptors)
        xell_os().close(fd);
    opened_descriptors.clear();
    for (const auto &ioc : ioc_list)
        ioc->fd = ioc->ipfc_fd = -1;
}
