// The port class's event count: the events pending for the front end on
// the adapter's first IOC, fetched until the driver has no more (up to the
// list's 128), counted by category. A failed fetch is the command's
// failure, not a table of zeros.
#include "ixo_commands.h"
#include "ixo_json.h"
#include "xell_adapter.h"
#include "xell_aen.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

constexpr int ixo_events_max = 128;

// The categories in the driver's order, from 1.
const char *const ixo_event_rows[] = {"Adapter", "Port", "Lport", "Rport", "Itnim", "Itntm", "Ipfc", "Audit", "Ioc"};
constexpr size_t ixo_event_categories = std::size(ixo_event_rows);

void ixo_print_events(const int (&by_category)[ixo_event_categories + 1])
{
    std::fputs("Category\t\tCount\n"
               "--------\t\t-----\n",
               stdout);
    for (size_t cat = 1; cat <= ixo_event_categories; cat++)
        std::printf("%s\t\t\t%2d\n", ixo_event_rows[cat - 1], by_category[cat]);
}

// The count of each category under its name in lower case.
void ixo_events_json(const int (&by_category)[ixo_event_categories + 1])
{
    ixo_json_t counts = ixo_json_t::object();
    for (size_t cat = 1; cat <= ixo_event_categories; cat++) {
        std::string key = ixo_event_rows[cat - 1];
        for (char &c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        counts[key] = by_category[cat];
    }
    ixo_json_data()["pending_events"] = std::move(counts);
}

} // namespace

int ixo_port_get_events(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->adapter != nullptr ? xell_adapter_get_first_ioc(id->adapter) : nullptr;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_aen_entry_t entries[ixo_events_max] = {};
    int count = ixo_events_max;
    xel_status_t status = xell_aen_get_pending(ioc, entries, &count, xel_aen_app_ixo);
    if (status != XEL_STATUS_OK) {
        xell_ioc_close(ioc);
        return status;
    }
    int by_category[ixo_event_categories + 1] = {};
    for (int i = 0; i < count; i++)
        if (entries[i].aen_category >= 1 && entries[i].aen_category <= ixo_event_categories)
            by_category[entries[i].aen_category]++;
    if (ixo_json_enabled())
        ixo_events_json(by_category);
    else
        ixo_print_events(by_category);
    xell_ioc_close(ioc);
    return 0;
}
