/*
 * Turns the target word of a command line into what its table row asks for: an IOC, an adapter, or
 * port 0's first IOC together with the port and function numbers named. ixo_get_id chooses the
 * path from the row's id_desc and drv_path. Port-style words go through ixo_get_port_id_any, which
 * sorts them by their characters: a colon means a WWN or a hardware path, no slash means a port
 * name, slashes mean adapter/port[/pcifn], and a dash after a slash word splits a range. The
 * strict wrappers then refuse the forms their rows do not accept. ixo_read_target_adapters reads
 * only the adapters a numbered word names, and every adapter otherwise.
 */
#include "ixo_errors.h"
#include "ixo_id.h"
#include "ixo_values.h"
#include "ixotable.h"
#include "xell_adapter.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The IOC must be of the kind the command works on.
int ixo_check_type(const xell_t *ioc, int ioc_type)
{
    // Every non-Ethernet kind requires a storage IOC, and the Ethernet kind requires a non-storage
    // one; the error code says which side the target lacks.
    if (ioc_type != IXO_IOC_TYPE_ETH && !xell_ioc_is_storage(ioc))
        return E_CLI_NO_FC_INFO;
    if (ioc_type == IXO_IOC_TYPE_ETH && xell_ioc_is_storage(ioc))
        return E_CLI_NO_ETH_INFO;
    return E_CLI_NO_ERROR;
}

// An empty word would match an IOC whose port name is unset.
int ixo_lookup_ioc_string(const char *text, int ioc_type, xell_t **out)
{
    *out = text[0] != '\0' ? xell_adapter_get_ioc_by_str(text) : nullptr;
    if (*out == nullptr)
        return E_CLI_INCORRECT_PORT_ID;
    return ixo_check_type(*out, ioc_type);
}

// Resolves an adapter/port[/pcifn] word already split into numbers.
int ixo_resolve_adapter_port(const ixo_pcifn_t &numbers, int ioc_type, xell_t **out, port_id_type_t *form)
{
    // These are the markers ixo_get_adapter_port_id stores for an adapter or port number that is
    // out of range or does not fit, so the word was well formed but names nothing.
    if (numbers.adapter == 0 || numbers.port == -1)
        return E_CLI_INCORRECT_PORT_ID;
    xell_port_t *port = xell_adapter_get_port(xell_adapter_get_by_idx(numbers.adapter), numbers.port);
    if (port == nullptr)
        return E_CLI_INCORRECT_PORT_ID;
    // Without a third part the port's first IOC of the requested kind is taken. For example, "1/0"
    // with the Ethernet kind takes the front of port 0's ethioc_list.
    if (numbers.pcifn_id < 0) {
        *form = e_id_adapter_port;
        bool eth = ioc_type == IXO_IOC_TYPE_ETH;
        auto &list = eth ? port->ethioc_list : port->fcioc_list;
        if (list.empty())
            return eth ? E_CLI_NO_ETH_INFO : E_CLI_NO_FC_INFO;
        *out = list.front().get();
    } else {
        *form = e_id_adapter_port_pfn;
        *out = nullptr;
        // With a function number, the FC list is searched before the Ethernet list and the first
        // match is kept. The type check afterwards can still refuse it: "1/0/2" asked for as
        // Ethernet, where function 2 is a storage function, gives E_CLI_NO_ETH_INFO.
        for (auto *list : {&port->fcioc_list, &port->ethioc_list})
            for (auto &ioc : *list)
                if (*out == nullptr && ioc->pcifn_id == numbers.pcifn_id)
                    *out = ioc.get();
        if (*out == nullptr)
            return E_CLI_INCORRECT_PORT_ID;
    }
    return ixo_check_type(*out, ioc_type);
}

// A slash word that is not of the digits/digits[/digits] shape, such as a hardware path, is looked
// up as a string instead.
int ixo_resolve_slash_word(const std::string &text, int ioc_type, xell_t **out, port_id_type_t *form)
{
    ixo_pcifn_t numbers{};
    if (!ixo_get_adapter_port_id(text.c_str(), &numbers, false)) {
        *form = e_id_hwpath;
        return ixo_lookup_ioc_string(text.c_str(), ioc_type, out);
    }
    return ixo_resolve_adapter_port(numbers, ioc_type, out, form);
}

// The second target of a range: errors of the adapter/port form end the
// resolution, any other form is only looked up.
int ixo_resolve_range_end(const std::string &text, int ioc_type, xell_t **last)
{
    ixo_pcifn_t numbers{};
    port_id_type_t form = e_id_unknown;
    *last = nullptr;
    // Only an adapter/port end can stop the range. An end in any other form that is not found
    // leaves *last null, and the caller then falls back to the range's start.
    if (ixo_get_adapter_port_id(text.c_str(), &numbers, false))
        return ixo_resolve_adapter_port(numbers, ioc_type, last, &form);
    ixo_lookup_ioc_string(text.c_str(), ioc_type, last);
    return E_CLI_NO_ERROR;
}

// Splits a part of an adapter/port word into a number; an oversized part
// is refused, never wrapped.
bool ixo_number_part(const std::string &part, uint64_t max, uint64_t *value)
{
    return ixo_parse_uint(part.c_str(), max, value);
}

// A fixed FC or Ethernet path tries only that kind. PATH_ANY and PATH_ANY_OPER try FC first and
// fall back to Ethernet; PATH_ANY_OPER then hands the found IOC to xell_ioc_get_operational_pf.
// The range end is written into id->range.last on every path.
int ixo_port_id_dispatch(const char *arg, ixo_drv_path_t path, ixo_id_t *id)
{
    xell_t **last = &id->range.last;
    if (path == PATH_FC)
        return ixo_get_port_id(arg, IXO_IOC_TYPE_FC, &id->xell, last);
    if (path == PATH_ETH)
        return ixo_get_port_id(arg, IXO_IOC_TYPE_ETH, &id->xell, last);
    int status = ixo_get_port_id(arg, IXO_IOC_TYPE_FC, &id->xell, last);
    if (status != E_CLI_NO_ERROR)
        status = ixo_get_port_id(arg, IXO_IOC_TYPE_ETH, &id->xell, last);
    if (status == E_CLI_NO_ERROR && path == PATH_ANY_OPER)
        xell_ioc_get_operational_pf(&id->xell);
    return status;
}

// The FC attempt returns as soon as it succeeds; otherwise the Ethernet result, or the FC error,
// is returned. With PATH_ANY_OPER neither branch runs, and the result stays
// E_CLI_INCORRECT_PCIFN_ID.
int ixo_pcifn_strict_dispatch(const char *arg, ixo_drv_path_t path, ixo_id_t *id)
{
    int status = E_CLI_INCORRECT_PCIFN_ID;
    if (path == PATH_FC || path == PATH_ANY) {
        status = ixo_get_pcifn_id_strict(arg, IXO_IOC_TYPE_FC, &id->xell);
        if (status == E_CLI_NO_ERROR)
            return status;
    }
    if (path == PATH_ETH || path == PATH_ANY)
        status = ixo_get_pcifn_id_strict(arg, IXO_IOC_TYPE_ETH, &id->xell);
    return status;
}

// The adapter a numbered part of a target word names ("1/0", "1/0/2"; "1"
// for an adapter target), into *adapter; false for a word resolved by name,
// WWN or PCI address, which may be any adapter's.
bool ixo_numbered_adapter(const std::string &part, bool adapter_kind, uint64_t *adapter)
{
    // Words with letters, colons or dashes fall outside this form, so the caller reads every
    // adapter.
    if (part.empty() || part.find_first_not_of("0123456789/") != std::string::npos)
        return false;
    size_t slash = part.find('/');
    // An adapter target must have no slash, and every other target must have one. "1/0" given for
    // an adapter row, or "1" given for a port row, returns false.
    if (adapter_kind == (slash != std::string::npos))
        return false;
    // Beyond what a number holds the word names no adapter at all.
    if (!ixo_parse_uint(part.substr(0, slash).c_str(), UINT32_MAX, adapter))
        *adapter = 0;
    return true;
}

// The first IOC of port 0 of an adapter; 4024 when there is none.
int ixo_port0_first_ioc(xell_adapter_t *adapter, xell_t **out)
{
    *out = xell_port_get_ioc(xell_adapter_get_port(adapter, 0), 0);
    return *out != nullptr ? E_CLI_NO_ERROR : E_CLI_PORT0_ABSENT;
}

} // namespace

// Returns false only for a word of the wrong shape, an unreadable port count, or a function number
// that does not fit. An adapter or port out of range still returns true, with adapter 0 or port
// -1: with two adapters, "3/0" gives adapter 0.
bool ixo_get_adapter_port_id(const char *text, ixo_pcifn_t *numbers, bool num_hw_port_ver)
{
    std::string word = text;
    if (word.find_first_not_of("0123456789/") != std::string::npos)
        return false;
    size_t first = word.find('/');
    size_t second = first == std::string::npos ? first : word.find('/', first + 1);
    // Exactly one or two slashes are accepted: "1/0/2/3" and "10" are both refused.
    if (first == std::string::npos || (second != std::string::npos && word.find('/', second + 1) != std::string::npos))
        return false;
    uint64_t adapter = 0;
    // A leading slash leaves no adapter number, as in "/0".
    if (first == 0)
        return false;
    if (!ixo_number_part(word.substr(0, first), UINT32_MAX, &adapter) || adapter > xell_adapter_get_count())
        adapter = 0;
    numbers->adapter = static_cast<int>(adapter);

    std::string port_part = word.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (port_part.empty())
        return false;
    int port_count = -1;
    // The hardware port count is used by ixo_get_first_ioc, where the function named may have no
    // driver loaded. A count of -1 means the count is unknown, and the word is refused.
    if (num_hw_port_ver) {
        if (xell_adapter_get_hw_port_count(numbers->adapter, &port_count) != XEL_STATUS_OK)
            return false;
    } else {
        port_count = xell_adapter_get_port_count(numbers->adapter);
    }
    if (port_count == -1)
        return false;
    uint64_t port = 0;
    bool fits = ixo_number_part(port_part, UINT32_MAX, &port);
    // Ports count from 0. With two ports, "1/2" gives port -1, and so does a port number too large
    // to parse.
    numbers->port = fits && port < static_cast<uint64_t>(port_count) ? static_cast<int>(port) : -1;

    numbers->pcifn_id = -1;
    if (second != std::string::npos) {
        uint64_t pcifn = 0;
        // The function number is bounded by INT32_MAX, so it fits the int field.
        if (!ixo_number_part(word.substr(second + 1), INT32_MAX, &pcifn))
            return false;
        numbers->pcifn_id = static_cast<int>(pcifn);
    }
    return true;
}

// Clears *form and *out first, so every error return leaves them in a known state.
int ixo_get_port_id_any(const char *text, int ioc_type, xell_t **out, port_id_type_t *form, xell_t **range_last)
{
    *form = e_id_unknown;
    *out = nullptr;
    std::string word = text;
    if (word.empty())
        return E_CLI_INCORRECT_PORT_ID;
    // A colon word that parses as a WWN is looked up by WWN, and a WWN never names an Ethernet
    // target. Any other colon word is looked up as a hardware path.
    if (word.find(':') != std::string::npos) {
        wwn_t wwn = 0;
        if (ixo_get_port_wwn(text, &wwn)) {
            *form = e_id_wwn;
            if (ioc_type == IXO_IOC_TYPE_ETH)
                return E_CLI_INCORRECT_PORT_ID;
            return ixo_get_ioc_by_wwn(text, ioc_type, out);
        }
        *form = e_id_hwpath;
        return ixo_lookup_ioc_string(text, ioc_type, out);
    }
    if (word.find('/') == std::string::npos) {
        *form = e_id_name;
        return ixo_lookup_ioc_string(text, ioc_type, out);
    }
    // A dash is treated as a range only once the word has a slash, so dashed names and WWNs go
    // down the earlier branches.
    size_t dash = word.find('-');
    if (dash != std::string::npos) {
        xell_t *last = nullptr;
        // The end is resolved before the start, so a bad end is reported even when the start would
        // also fail.
        int status = ixo_resolve_range_end(word.substr(dash + 1), ioc_type, &last);
        if (status != E_CLI_NO_ERROR)
            return status;
        status = ixo_resolve_slash_word(word.substr(0, dash), ioc_type, out, form);
        // The range end is written even when the start failed. An end that was not found makes a
        // one-element range: "1/0-x", where x names nothing, ends at 1/0.
        if (range_last != nullptr)
            *range_last = last != nullptr ? last : *out;
        return status;
    }
    return ixo_resolve_slash_word(word, ioc_type, out, form);
}

int ixo_get_port_id(const char *text, int ioc_type, xell_t **out, xell_t **range_last)
{
    port_id_type_t form = e_id_unknown;
    int status = ixo_get_port_id_any(text, ioc_type, out, &form, range_last);
    // A success whose form was never set is still refused.
    if (status == E_CLI_NO_ERROR && form == e_id_unknown)
        return E_CLI_INCORRECT_PORT_ID;
    return status;
}

int ixo_get_port_id_strict(const char *text, int ioc_type, xell_t **out)
{
    port_id_type_t form = e_id_unknown;
    int status = ixo_get_port_id_any(text, ioc_type, out, &form, nullptr);
    // A port target may not name a PCI function, so the adapter/port/pcifn form is refused here.
    if (status == E_CLI_NO_ERROR && (form == e_id_unknown || form == e_id_adapter_port_pfn))
        return E_CLI_INCORRECT_PORT_ID;
    return status;
}

int ixo_get_pcifn_id_strict(const char *text, int ioc_type, xell_t **out)
{
    port_id_type_t form = e_id_unknown;
    int status = ixo_get_port_id_any(text, ioc_type, out, &form, nullptr);
    // A function target must name one function: the bare adapter/port form and the name form are
    // refused, while the WWN, hardware-path and adapter/port/pcifn forms pass.
    if (status == E_CLI_NO_ERROR && (form == e_id_unknown || form == e_id_adapter_port || form == e_id_name))
        return E_CLI_INCORRECT_PCIFN_ID;
    return status;
}

// Resolves the target's port and function numbers and returns port 0's first IOC of the target's
// adapter, trying FC and then Ethernet.
int ixo_get_first_ioc(const char *text, xell_t **out, int *port_id, int *pcifn_id, bool pfid_strict)
{
    int bad_id = pfid_strict ? E_CLI_INCORRECT_PCIFN_ID : E_CLI_INCORRECT_PORT_ID;
    auto resolve = pfid_strict ? ixo_get_pcifn_id_strict : ixo_get_port_id_strict;
    xell_t *ioc = nullptr;
    int status = resolve(text, IXO_IOC_TYPE_FC, &ioc);
    if (status != E_CLI_NO_ERROR)
        status = resolve(text, IXO_IOC_TYPE_ETH, &ioc);
    if (status == E_CLI_NO_ERROR) {
        xell_adapter_t *adapter = xell_adapter_get_by_idx(ioc->ad_id);
        if (adapter == nullptr)
            return bad_id;
        *port_id = ioc->port_num;
        *pcifn_id = ioc->pcifn_id;
        return ixo_port0_first_ioc(adapter, out);
    }
    // The function named may have no driver loaded: take the numbers as given.
    ixo_pcifn_t numbers{};
    // The fallback takes the hardware port count, so a port with no loaded function can still be
    // named by number. The word must carry a function number exactly when pfid_strict is set.
    if (!ixo_get_adapter_port_id(text, &numbers, true) || numbers.adapter == 0 || numbers.port == -1)
        return E_CLI_INCORRECT_PORT_ID;
    if (!pfid_strict && numbers.pcifn_id >= 0)
        return E_CLI_INCORRECT_PORT_ID;
    if (pfid_strict && numbers.pcifn_id < 0)
        return E_CLI_INCORRECT_PCIFN_ID;
    xell_adapter_t *adapter = xell_adapter_get_by_idx(numbers.adapter);
    if (adapter == nullptr)
        return bad_id;
    *port_id = numbers.port;
    *pcifn_id = numbers.pcifn_id;
    return ixo_port0_first_ioc(adapter, out);
}

xell_adapter_t *ixo_get_adapter_id(const char *text)
{
    // An empty word would match an adapter whose name is unset.
    if (text[0] == '\0')
        return nullptr;
    // A word that starts with a digit and has no slash or colon is taken as a 1-based adapter
    // index and is never looked up by name. Every other word is looked up by name.
    if (std::strpbrk(text, "/:") == nullptr && text[0] >= '0' && text[0] <= '9') {
        uint64_t number = 0;
        if (!ixo_parse_uint(text, UINT32_MAX, &number) || number < 1 || number > xell_adapter_get_count())
            return nullptr;
        return xell_adapter_get_by_idx(static_cast<int>(number));
    }
    return xell_adapter_get_by_str(text);
}

xell_adapter_t *ixo_get_adapter_by_id(int number)
{
    return xell_adapter_get_by_idx(number);
}

xell_t *ixo_get_ioc_by_adapter_id(int number)
{
    return xell_adapter_get_first_ioc(xell_adapter_get_by_idx(number));
}

int ixo_get_ioc_by_wwn(const char *text, int ioc_type, xell_t **out)
{
    wwn_t wwn = 0;
    *out = nullptr;
    if (!ixo_get_port_wwn(text, &wwn))
        return E_CLI_INCORRECT_PORT_ID;
    *out = xell_adapter_get_ioc_by_wwn(wwn);
    if (*out == nullptr)
        return E_CLI_INCORRECT_PORT_ID;
    return ixo_check_type(*out, ioc_type);
}

int ixo_get_ioc_by_hwpath(const char *text, int ioc_type, xell_t **out)
{
    return ixo_lookup_ioc_string(text, ioc_type, out);
}

int ixo_get_ioc_by_portname(const char *text, int ioc_type, xell_t **out)
{
    return ixo_lookup_ioc_string(text, ioc_type, out);
}

xel_status_t ixo_read_target_adapters(const char *arg, int cls, int cmd)
{
    const ixo_cmd_desc_t &row = ixo_class_desc[cls].cmds[cmd];
    // A missing word, a row without a target and a team row all read every adapter.
    if (arg == nullptr || row.id_desc == ID_NONE || row.id_desc == TEAM_ID)
        return xell_adapter_read_all();
    std::string word = arg;
    bool adapter_kind = row.id_desc == ADAPTER_ID;
    // Adapter targets are never split at a dash; other words are split into the range's two ends.
    size_t dash = adapter_kind ? std::string::npos : word.find('-');
    std::vector<std::string> parts{word.substr(0, dash)};
    if (dash != std::string::npos)
        parts.push_back(word.substr(dash + 1));
    std::vector<uint64_t> adapters;
    for (const std::string &part : parts) {
        uint64_t adapter = 0;
        // As soon as either end is not a numbered word, every adapter is read instead.
        if (!ixo_numbered_adapter(part, adapter_kind, &adapter))
            return xell_adapter_read_all();
        adapters.push_back(adapter);
    }
    xel_status_t first = XEL_STATUS_OK;
    // Adapters above the count are skipped as successes. Every read is attempted, and the first
    // failing status is the one returned: "1/0-2/1" reads adapters 1 and 2.
    for (uint64_t adapter : adapters) {
        xel_status_t status =
            adapter <= xell_adapter_get_count() ? xell_adapter_read(static_cast<int>(adapter)) : XEL_STATUS_OK;
        if (first == XEL_STATUS_OK)
            first = status;
    }
    return first;
}

int ixo_get_id(const char *arg, int cls, int cmd, ixo_id_t *id)
{
    const ixo_cmd_desc_t &row = ixo_class_desc[cls].cmds[cmd];
    int pcifn = -1;
    switch (row.id_desc) {
    case PORT_ID:
    case PCIFN_ID:
        return ixo_port_id_dispatch(arg, row.drv_path, id);
    case ADAPTER_ID:
        id->adapter = ixo_get_adapter_id(arg);
        return id->adapter ? E_CLI_NO_ERROR : E_CLI_INCORRECT_ADAPTER_ID;
    case PORT_FIRST_IOC:
        // A port row discards the function number into a local, since it has no place for it.
        return ixo_get_first_ioc(arg, &id->port_ioc.xell, &id->port_ioc.port, &pcifn, false);
    case PCIFN_FIRST_IOC:
        return ixo_get_first_ioc(arg, &id->pfn_ioc.xell, &id->pfn_ioc.port, &id->pfn_ioc.pfn, true);
    case PCIFN_ID_STRICT:
        return ixo_pcifn_strict_dispatch(arg, row.drv_path, id);
    // Team rows and rows without a target resolve nothing here and report success.
    case TEAM_ID:
    case ID_NONE:
        break;
    }
    return E_CLI_NO_ERROR;
}
