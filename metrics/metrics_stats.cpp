// The statistics tables as counters: each counter of the walk the text
// printer makes, named from its label as the JSON documents key it, under
// the key of the union member that holds it (ixo_port_fc_..., ixo_fcoe_...),
// in Prometheus's words: octets are bytes, a count is the counter itself,
// and the frame-size buckets are one family of frames with a size label.
#include "metrics.h"

#include "ixo_stats_json.h"

#include <set>

namespace {

// A counter's name under its prefix and the size label of a frame-size
// bucket (empty for any other counter).
struct stats_name {
    std::string key;
    std::string size;
};

// The size of a frame-size bucket's key: frames_65_127_bytes is 65_127, and
// frames_bytes ("Frames bytes") the 64-byte one; empty for any other key.
std::string bucket_size(const std::string &key)
{
    const std::string head = "frames_", tail = "_bytes";
    if (key == "frames_bytes")
        return "64";
    if (key.size() <= head.size() + tail.size() || !key.starts_with(head) || !key.ends_with(tail))
        return {};
    std::string size = key.substr(head.size(), key.size() - head.size() - tail.size());
    size_t low = size.find_first_not_of("0123456789");
    bool range = low != 0 && low != std::string::npos && size[low] == '_' &&
                 low + 1 < size.size() && size.find_first_not_of("0123456789", low + 1) == std::string::npos;
    return range ? size : std::string();
}

stats_name name_of(const char *label)
{
    std::string key = ixo_stats_key(label);
    if (std::string size = bucket_size(key); !size.empty())
        return {"frames", size};
    for (size_t at = key.find("octets"); at != std::string::npos; at = key.find("octets", at))
        key.replace(at, 6, "bytes");
    const std::string count = "_count";
    if (key.size() > count.size() && key.ends_with(count))
        key.resize(key.size() - count.size());
    return {key, {}};
}

class stats_metrics_writer : public xell_stats_visitor {
public:
    stats_metrics_writer(metrics_ctx &ctx, metrics_stats_names &names, std::string prefix, std::string table,
                         const metrics_labels &labels)
        : ctx_(ctx), names_(names), prefix_{std::move(prefix)}, table_(std::move(table)), labels_(labels)
    {
    }

    void counter(const xell_stats_desc_t &row, uint64_t value) override
    {
        if (!names_.complete)
            add_name(row);
        if (next_ >= names_.name.size())
            return;
        if (names_.size[next_].empty())
            ctx_.reg.counter(names_.name[next_], names_.help[next_], labels_, value);
        else
            ctx_.reg.counter(names_.name[next_], names_.help[next_], labels_, {"size", names_.size[next_]}, value);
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
    void add_name(const xell_stats_desc_t &row)
    {
        stats_name name = name_of(row.desc);
        names_.size.push_back(name.size);
        if (!name.size.empty()) {
            names_.name.push_back(prefix_.back() + name.key + "_total");
            names_.help.push_back("Frames of the size in bytes the label gives (" + table_ + ").");
            return;
        }
        names_.name.push_back(free_name(prefix_.back() + name.key) + "_total");
        names_.help.push_back(std::string(row.desc) + " (" + table_ + ").");
    }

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
    metrics_series labels_;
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

void metrics_port_stats(metrics_ctx &ctx, const metrics_labels &labels, xell_t *first_ioc)
{
    const xell_stats_t *desc = nullptr;
    xel_port_stats_t stats{};
    if (!metrics_request(ctx, labels, "port_stats", [&] { return xell_port_get_stats(first_ioc, &desc, &stats); }))
        return;
    if (xell_ioc_get_ioc_type(first_ioc) == XEL_IOC_TYPE_FC)
        walk(ctx, "ixo_port_", "FC port statistics", labels, desc, &stats, "fc_stats");
    else
        walk(ctx, "ixo_port_", "physical port statistics", labels, desc, &stats, "eth_stats");
}

void metrics_fcoe_stats(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc)
{
    metrics_labels labels = metrics_fn_labels(ad_idx, port_idx, ioc);
    const xell_stats_t *desc = nullptr;
    xel_fcport_stats_t stats{};
    if (!metrics_request(ctx, labels, "fcoe_stats", [&] { return xell_fcoe_get_stats(ioc, &desc, &stats); }))
        return;
    walk(ctx, "ixo_", "FCoE port statistics", labels, desc, &stats, "fcoe");
}
