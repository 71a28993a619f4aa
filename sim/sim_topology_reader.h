// The reader of topology files, shared by the files that read its parts:
// each value with its default and range, the first error with its place.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace sim_topology_detail {

using json = nlohmann::ordered_json;

// Collects the first error with the place it was found at.
struct reader {
    std::string *error;
    bool ok = true;

    bool fail(const std::string &place, const std::string &what)
    {
        if (ok)
            *error = place + ": " + what;
        ok = false;
        return false;
    }

    bool only_keys(const json &obj, const std::string &place, std::initializer_list<const char *> keys)
    {
        if (!obj.is_object())
            return fail(place, "expected an object");
        for (const auto &item : obj.items())
            if (std::none_of(keys.begin(), keys.end(), [&](const char *k) { return item.key() == k; }))
                return fail(place, "unknown key \"" + item.key() + "\"");
        return true;
    }

    // A number, or a string holding one ("0x22" or "34").
    uint32_t number(const json &obj, const char *key, const std::string &place, uint32_t fallback, uint32_t max)
    {
        return static_cast<uint32_t>(number64(obj, key, place, fallback, max));
    }

    uint64_t number64(const json &obj, const char *key, const std::string &place, uint64_t fallback, uint64_t max)
    {
        if (!obj.contains(key))
            return fallback;
        const json &v = obj[key];
        uint64_t value = 0;
        if (v.is_number_integer() && v.get<int64_t>() >= 0) {
            value = v.get<uint64_t>();
        } else if (v.is_string()) {
            const std::string &s = v.get_ref<const std::string &>();
            char *end = nullptr;
            value = std::strtoull(s.c_str(), &end, 0);
            if (s.empty() || *end != '\0' || s[0] == '-') {
                fail(place + "." + key, "expected a number, got \"" + s + "\"");
                return fallback;
            }
        } else {
            fail(place + "." + key, "expected a non-negative number");
            return fallback;
        }
        if (value > max) {
            fail(place + "." + key, "out of range (at most " + std::to_string(max) + ")");
            return fallback;
        }
        return value;
    }

    std::string text(const json &obj, const char *key, const std::string &place, const std::string &fallback,
                     size_t max_len)
    {
        if (!obj.contains(key))
            return fallback;
        if (!obj[key].is_string()) {
            fail(place + "." + key, "expected a string");
            return fallback;
        }
        std::string value = obj[key].get<std::string>();
        if (value.size() > max_len)
            fail(place + "." + key, "longer than " + std::to_string(max_len) + " characters");
        return value;
    }

    // A word of a fixed set (the first one when the key is absent).
    std::string word(const json &obj, const char *key, const std::string &place,
                     std::initializer_list<const char *> words)
    {
        std::string value = text(obj, key, place, *words.begin(), 16);
        if (ok && std::none_of(words.begin(), words.end(), [&](const char *w) { return value == w; })) {
            std::string all;
            for (const char *w : words)
                all += std::string(all.empty() ? "" : ", ") + w;
            fail(place + "." + key, "\"" + value + "\" is not one of " + all);
        }
        return value;
    }

    bool flag(const json &obj, const char *key, const std::string &place, bool fallback)
    {
        if (!obj.contains(key))
            return fallback;
        if (!obj[key].is_boolean()) {
            fail(place + "." + key, "expected true or false");
            return fallback;
        }
        return obj[key].get<bool>();
    }
};

} // namespace sim_topology_detail

struct sim_function;
struct sim_topology;

namespace sim_topology_detail {

// The fabric objects of a topology file ("fabrics", "targets", after the
// adapters) and a function's cabling ("fabric", "switch", "switch_port"),
// read and written by sim_topology_fabric.cpp.
bool read_function_cabling(reader &r, const json &obj, const std::string &place, sim_function *fn);
bool read_fabric_objects(reader &r, const json &doc, sim_topology *topology);
void write_function_cabling(const sim_function &fn, json *obj);
void write_fabric_objects(const sim_topology &topology, json *doc);
// The serial number a target's LUN has when its entry names none.
std::string own_serial(const sim_target_shape &t, uint32_t lun);

} // namespace sim_topology_detail
