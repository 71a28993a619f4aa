// Reading a statistics record: the driver's answer goes to the caller
// with the descriptor table of its type (xell_stats_build::table_of), so
// no operation can hand out a record with another record's table.
#pragma once

#include "xell_request.h"
#include "xell_stats_build.h"

#include <type_traits>

// On success copies the answer to stats and names its table in desc; the
// status either way. Shown names the table of a record whose leading part
// alone is shown.
template <class Shown = void, class Stats>
xel_status_t xell_stats_answer(xel_status_t status, const Stats &answer, const xell_stats_t **desc, Stats *stats)
{
    using Described = std::conditional_t<std::is_void_v<Shown>, Stats, Shown>;
    static_assert(sizeof(Described) <= sizeof(Stats), "a table describes its record or the record's leading part");
    if (status == XEL_STATUS_OK) {
        *stats = answer;
        *desc = xell_stats_build::table_of<Described>::table;
    }
    return status;
}

// The usual read: the whole record goes to the driver and comes back with
// the statistics in its member `answer`.
template <class Record, class Stats>
xel_status_t xell_stats_request(xell_t *ioc, uint32_t cmd, Record &record, Stats Record::*answer,
                                const xell_stats_t **desc, Stats *stats)
{
    xel_status_t status = xell_request(ioc, cmd, &record, 0, 0, sizeof record);
    return xell_stats_answer(status, record.*answer, desc, stats);
}
