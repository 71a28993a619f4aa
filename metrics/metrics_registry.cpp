#include "metrics_registry.h"

#include <charconv>
#include <cmath>

namespace {

// Most values need no escape: one pass over them says so.
bool plain(std::string_view text, bool label_value)
{
    for (char c : text)
        if (c == '\\' || c == '\n' || (c == '"' && label_value))
            return false;
    return true;
}

// text appended to out, escaped as metrics_escape says.
void append_escaped(std::string &out, std::string_view text, bool label_value)
{
    if (plain(text, label_value)) {
        out += text;
        return;
    }
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '"' && label_value)
            out += "\\\"";
        else
            out.push_back(c);
    }
}

} // namespace

std::string metrics_escape(const std::string &text, bool label_value)
{
    std::string out;
    out.reserve(text.size());
    append_escaped(out, text, label_value);
    return out;
}

namespace {

// A number as metrics_number writes it, in place.
struct number_text {
    char buf[64];
    std::string_view text;
    explicit number_text(double value)
    {
        if (std::isnan(value))
            text = "NaN";
        else if (std::isinf(value))
            text = value > 0 ? "+Inf" : "-Inf";
        else
            text = std::string_view(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    }
    number_text(const number_text &) = delete;
};

} // namespace

std::string metrics_number(double value)
{
    return std::string(number_text(value).text);
}

namespace {

void append_pair(std::string &out, std::string_view label, std::string_view value)
{
    out += label;
    out += "=\"";
    append_escaped(out, value, true);
    out += '"';
}

void append_label(std::string &out, std::string_view label, std::string_view value)
{
    if (value.empty())
        return;
    if (!out.empty())
        out += ',';
    append_pair(out, label, value);
}

} // namespace

metrics_series::metrics_series(const metrics_labels &labels)
{
    for (const auto &[label, value] : labels)
        append_label(text_, label, value);
}

metrics_series metrics_series::with(const std::string &label, const std::string &value) const
{
    metrics_series more = *this;
    append_label(more.text_, label, value);
    return more;
}

// A host of many adapters makes thousands of samples: each is appended to
// its family's text in place, its labels written once for all samples
// that share them.
void metrics_registry::add(std::string_view name, const char *type, std::string_view help,
                           const metrics_series &labels, const metrics_label *extra, std::string_view value)
{
    std::lock_guard hold(mutex_);
    std::string &out = families_[find_family(name, type, help)].samples;
    std::string_view set = labels.text();
    bool shown = extra != nullptr && !extra->value.empty();
    out += name;
    if (!set.empty() || shown) {
        out += '{';
        out += set;
        if (shown) {
            if (!set.empty())
                out += ',';
            append_pair(out, extra->name, extra->value);
        }
        out += '}';
    }
    out += ' ';
    out += value;
    out += '\n';
}

// A family is mostly asked for by a name at the same address (a literal, a
// name kept for the statistics tables): the address finds it without
// hashing the name, and the name itself still decides.
size_t metrics_registry::find_family(std::string_view name, const char *type, std::string_view help)
{
    auto seen = by_address_.find(name.data());
    if (seen != by_address_.end() && families_[seen->second].name == name)
        return seen->second;
    auto it = index_.find(name);
    if (it == index_.end()) {
        it = index_.emplace(std::string(name), families_.size()).first;
        families_.push_back({std::string(name), type, std::string(help), {}});
        // Room for the samples of a few dozen ports before the text first
        // grows: each growth copies all of it.
        families_.back().samples.reserve(16 * 1024);
    }
    by_address_[name.data()] = it->second;
    return it->second;
}

namespace {

// An integer as text, in place.
struct integer_text {
    char buf[24];
    std::string_view text;
    explicit integer_text(uint64_t value) : text(buf, std::to_chars(buf, buf + sizeof buf, value).ptr) {}
    integer_text(const integer_text &) = delete;
};

} // namespace

void metrics_registry::gauge(std::string_view name, std::string_view help, const metrics_series &labels, double value)
{
    add(name, "gauge", help, labels, nullptr, number_text(value).text);
}

void metrics_registry::gauge_int(std::string_view name, std::string_view help, const metrics_series &labels,
                                 uint64_t value)
{
    add(name, "gauge", help, labels, nullptr, integer_text(value).text);
}

void metrics_registry::gauge_int(std::string_view name, std::string_view help, const metrics_series &labels,
                                 metrics_label extra, uint64_t value)
{
    add(name, "gauge", help, labels, &extra, integer_text(value).text);
}

void metrics_registry::counter(std::string_view name, std::string_view help, const metrics_series &labels,
                               uint64_t value)
{
    add(name, "counter", help, labels, nullptr, integer_text(value).text);
}

void metrics_registry::counter(std::string_view name, std::string_view help, const metrics_series &labels,
                               metrics_label extra, uint64_t value)
{
    add(name, "counter", help, labels, &extra, integer_text(value).text);
}

std::string metrics_registry::text() const
{
    std::lock_guard hold(mutex_);
    std::string out;
    size_t size = 0;
    for (const family &f : families_)
        size += f.samples.size() + 2 * f.name.size() + f.help.size() + 32;
    out.reserve(size);
    for (const family &f : families_) {
        out += "# HELP " + f.name + " " + metrics_escape(f.help, false) + "\n";
        out += "# TYPE " + f.name + " " + f.type + "\n";
        out += f.samples;
    }
    return out;
}
