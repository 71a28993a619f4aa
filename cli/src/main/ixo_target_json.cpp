// What the target word of a command resolved to, in its document: every
// document of a command that takes a target names what it describes.
#include "ixo_target_json.h"

#include "ixo_json.h"
#include "xell_adapter.h"
#include "xell_port.h"

namespace {

// Exactly one of "pwwn" and "mac" holds a value: a storage function gives its port WWN and any
// other function gives its MAC, and the other key is null, so both keys are always present.
ixo_json_t function_target(const char *word, xell_t *ioc)
{
    bool storage = xell_ioc_is_storage(ioc);
    char devpath[256], hwpath[32], adapter_hwpath[32];
    // Of the three paths filled here, only hwpath is exported, as "pci_address".
    xell_ioc_get_path(ioc, devpath, hwpath, adapter_hwpath);
    return {{"word", word},
            {"adapter", xell_ioc_get_adapter_id(ioc)},
            {"port", xell_ioc_get_port_id(ioc)},
            {"pci_function", xell_ioc_get_pcifn(ioc)},
            {"pci_address", hwpath},
            {"pwwn", storage ? ixo_json_t(ixo_json_wwn(xell_ioc_get_pwwn(ioc))) : ixo_json_t(nullptr)},
            {"mac", storage ? ixo_json_t(nullptr) : ixo_json_t(ixo_json_mac(xell_ioc_get_mac(ioc)))}};
}

ixo_json_t adapter_target(const char *word, const xell_adapter_t *adapter)
{
    // The buffers are zero-filled so that both fields are still strings even if nothing is written
    // into them.
    char serial[64] = {}, hwpath[64] = {};
    xell_adapter_get_serial_num(adapter, serial);
    xell_adapter_get_hw_path(adapter, hwpath);
    return {{"word", word}, {"adapter", adapter->id}, {"pci_address", hwpath}, {"serial_number", serial}};
}

} // namespace

// Without -j this does nothing; otherwise the kind decides which member of the resolved id holds
// the function, and a null function or adapter leaves "target" out of the document.
void ixo_json_target(const char *word, ixo_id_desc_t kind, const ixo_id_t &id)
{
    if (!ixo_json_enabled())
        return;
    xell_t *ioc = nullptr;
    switch (kind) {
    case PORT_ID:
    case PCIFN_ID:
    case PCIFN_ID_STRICT:
        ioc = id.xell;
        break;
    case PORT_FIRST_IOC:
        ioc = id.port_ioc.xell;
        break;
    case PCIFN_FIRST_IOC:
        ioc = id.pfn_ioc.xell;
        break;
    // An adapter target writes its own object and returns before the function path below.
    case ADAPTER_ID:
        if (id.adapter != nullptr)
            ixo_json_data()["target"] = adapter_target(word, id.adapter);
        return;
    case TEAM_ID:
    case ID_NONE:
        return; // the handler reads the word itself
    }
    if (ioc != nullptr)
        ixo_json_data()["target"] = function_target(word, ioc);
}
