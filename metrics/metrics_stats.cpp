// The statistics tables as counters: each counter of the walk the text
// printer makes, named from its label as the JSON documents key it, under
// the key of the union member that holds it (ixo_port_fc_..., ixo_fcoe_...).
#include "metrics.h"

#include "ixo_stats_json.h"

#include <set>

namespace {

class stats_metrics_writer : public xell_stats_visitor {
public:
    stats_metrics_writer(metrics_ctx &ctx, metrics_stats_names &names, std::string prefix, std::string table,
                         const metrics_labels &labels)
        : ctx_(ctx), names_(names), prefix_{std::move(prefix)}, table_(std::move(table)), labels_(labels)
    {
    }

    void counter(const xell_stats_desc_t &row, uint64_t value) override
    {
        if (!names_.complete) {
            names_.name.push_back(free_name(prefix_.back() + ixo_stats_key(row.desc)) + "_total");
            names_.help.push_back(std::string(row.desc) + " (" + table_ + ").");
        }
        if (next_ < names_.name.size())
            ctx_.reg.counter(names_.name[next_], names_.help[next_], labels_, value);
        next_++;
    }

    void enter(const xell_stats_desc_t &row) override
    {
        if (!names_.complete)
            prefix_.push_back(free_name(prefix_.back() + ixo_stats_key(row.desc)) + "_");
    }

    void leave(const xell_stats_desc_t & /*row*/) override
    {
        if (!names_.complete)
            prefix_.pop_back();
    }

private:
    // A name met twice in one table is numbered from the second on.
    std::string free_name(const std::string &name)
    {
        std::string candidate = name;
        for (int n = 2; !used_.insert(candidate).second; n++)
            candidate = name + "_" + std::to_string(n);
        return candidate;
    }

    metrics_ctx &ctx_;
    metrics_stats_names &names_;
    std::vector<std::string> prefix_;
    std::string table_;
    const metrics_labels &labels_;
    std::set<std::string> used_;
    size_t next_ = 0;
};

void walk(metrics_ctx &ctx, const char *prefix, const char *table, const metrics_labels &labels,
          const xell_stats_t *desc, const void *record, const char *member)
{
    std::string key = std::string(prefix) + member + "@" + std::to_string(reinterpret_cast<uintptr_t>(desc));
    metrics_stats_names &names = ctx.stats_names[key];
    stats_metrics_writer writer(ctx, names, prefix, table, labels);
    xell_visit_stats(desc, record, 0, member, writer);
    names.complete = true;
}

} // namespace

void metrics_port_stats(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *first_ioc)
{
    metrics_labels labels = metrics_port_labels(ad_idx, port_idx);
    const xell_stats_t *desc = nullptr;
    xel_port_stats_t stats{};
    if (!metrics_check(ctx, xell_port_get_stats(first_ioc, &desc, &stats), labels, "port_stats"))
        return;
    if (xell_ioc_get_ioc_type(first_ioc) == XEL_IOC_TYPE_FC)
        walk(ctx, "ixo_port_", "FC port statistics", labels, desc, &stats, "fc_stats");
    else
        walk(ctx, "ixo_port_", "physical port statistics", labels, desc, &stats, "eth_stats");
}

void metrics_fcoe_stats(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc)
{
    metrics_labels labels = metrics_fn_labels(ad_idx, port_idx, xell_ioc_get_pcifn(ioc));
    const xell_stats_t *desc = nullptr;
    xel_fcport_stats_t stats{};
    if (!metrics_check(ctx, xell_fcoe_get_stats(ioc, &desc, &stats), labels, "fcoe_stats"))
        return;
    walk(ctx, "ixo_", "FCoE port statistics", labels, desc, &stats, "fcoe");
}
