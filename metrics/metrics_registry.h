// The metric families of one collection, written in the Prometheus text
// exposition format. Samples are kept by family, so that each family's HELP
// and TYPE lines come once, before all of its samples, in the order the
// families were first met. A collection that times out is written while
// its walk still adds samples, so the registry takes one lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

using metrics_labels = std::vector<std::pair<std::string, std::string>>;

// A label set written once for the many samples that share it (a port's
// counters, a module's readings): the label="value" pairs, escaped and
// separated by commas, without braces. A label with an empty value is left
// out, as the format reads a missing label as an empty one.
class metrics_series {
public:
    metrics_series() = default;
    // A label set is a series; made where a sample is added if not before.
    metrics_series(const metrics_labels &labels); // NOLINT(google-explicit-constructor)
    // The set with one more label.
    metrics_series with(const std::string &label, const std::string &value) const;
    const std::string &text() const { return text_; }

private:
    std::string text_;
};

// The one label that tells apart samples of a family that otherwise share
// a series (a flag, a frame size): written after the series' labels, left
// out like them when its value is empty.
struct metrics_label {
    std::string_view name, value;
};

class metrics_registry {
public:
    // name must be a valid metric name.
    void gauge(std::string_view name, std::string_view help, const metrics_series &labels, double value);
    // Integers exact as text, whatever their size.
    void gauge_int(std::string_view name, std::string_view help, const metrics_series &labels, uint64_t value);
    void counter(std::string_view name, std::string_view help, const metrics_series &labels, uint64_t value);
    // The same with one label more, without a series made for each sample.
    void gauge_int(std::string_view name, std::string_view help, const metrics_series &labels, metrics_label extra,
                   uint64_t value);
    void counter(std::string_view name, std::string_view help, const metrics_series &labels, metrics_label extra,
                 uint64_t value);

    std::string text() const;

private:
    struct family {
        std::string name, type, help;
        std::string samples; // a line each
    };
    void add(std::string_view name, const char *type, std::string_view help, const metrics_series &labels,
             const metrics_label *extra, std::string_view value);
    size_t find_family(std::string_view name, const char *type, std::string_view help);

    // Families found by a name given as a literal, without making a string
    // of it for every sample.
    struct name_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    mutable std::mutex mutex_;
    std::vector<family> families_;
    std::unordered_map<std::string, std::size_t, name_hash, std::equal_to<>> index_;
    std::unordered_map<const char *, std::size_t> by_address_;
};

// A label value or HELP text escaped as the format says: backslash and
// newline, and in a label value the double quote.
std::string metrics_escape(const std::string &text, bool label_value);
// The shortest text that reads back as the same double; NaN and the
// infinities as the format spells them.
std::string metrics_number(double value);
