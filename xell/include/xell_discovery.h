// Discovery of the PCI functions the two drivers have claimed: the IOC
// list, storage functions first, then network functions. The list is
// built from what the kernel publishes (the functions under each driver,
// their SCSI hosts and PCI ids); the driver is asked who a function is
// only when a command needs it (xell_ioc_read).
#pragma once

#include "xel_ioctl.h"
#include "xell_ioc.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

constexpr int XELL_MAX_PCI_FUNCTIONS = 128;

struct xell_pci_host_map {
    char pci_name[128];
    int host_num;
    int instance;
    uint16_t vendor_id; // as the kernel publishes them
    uint16_t device_id;
};

// A function whose attributes or identity could not be read: it stays in
// the IOC list with what the kernel tells of it (read is failed).
struct xell_discovery_failure {
    std::string pci;    // its PCI address
    std::string driver; // "xel" or "kwo"
    uint32_t cmd;       // the request that failed
    xel_status_t status;
};

// Keeps the IOC list and its descriptors as they are while held: a scan,
// a free or the closing of the handles waits for it (the event watchers
// read the list beside the application's thread).
std::unique_lock<std::recursive_mutex> xell_ioc_list_hold();

int xell_ioc_scan();
// Asks the driver for a function's attributes, then its identity, and
// fills the handle; once per scan (a failure is kept and answered again).
// attr receives the attributes.
xel_status_t xell_ioc_read(xell_t *ioc, xel_ioc_attr_t *attr);
// A function the driver does not report (told by its PCI ids).
bool xell_ioc_is_hidden(const xell_t *ioc);
// The functions of this scan that could not be read, in the order met.
std::vector<xell_discovery_failure> xell_discovery_failures();
// The key of a function's configuration record (its port WWN or MAC):
// the driver's once read, else what the kernel publishes; false when
// neither is known.
bool xell_ioc_config_key(const xell_t *ioc, wwn_t *wwn, mac_t *mac);
void xell_ioc_free();
int xell_ioc_get_num();
// The IOC list: each handle holds what sysfs tells (PCI address, driver,
// instance, SCSI host, node) until its adapter is read (xell_adapter_read,
// xell_adapter_read_all, or any lookup of the model), which fills in what
// the driver answers.
xell_t *xell_ioc_get_list();
// Fills what the configuration step takes from the information record.
void xell_get_ioc_params(xell_t *ioc, const xel_ioctl_ioc_info_t *info);
xel_status_t xell_get_osname(uint32_t host, uint32_t bus, uint32_t target, uint32_t lun, char **buf,
                             uint32_t *ndev);
