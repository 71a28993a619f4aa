/*
 * Each display holds the document's data root (null in text), a JSON pointer to its object, the
 * label format, the prefix and whether it shows. The factories start at the data; section, list,
 * entry and the other forms return new displays that share the root and differ in path, prefix or
 * shown. A field call does both at once: print acts only in text and set only with -j, so one call
 * serves either form.
 */
#include "ixo_show.h"

#include "ixo_values.h"
#include "xell_state.h"

#include <cstdio>

namespace {

// Drops trailing blanks only. An empty or all-blank value gives an empty string, which is still
// set as a string, unlike ixo_json_trimmed, which gives null.
std::string trimmed(const std::string &value)
{
    size_t end = value.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : value.substr(0, end + 1);
}

} // namespace

ixo_show ixo_show::data(const char *key, const char *label_format)
{
    ixo_json_t *root = nullptr;
    path_t path;
    if (ixo_json_enabled()) {
        root = &ixo_json_data();
        // The object is created at once, so a display with no fields still leaves an empty object
        // under key.
        path /= key;
        (*root)[path] = ixo_json_t::object();
    }
    return ixo_show(root, path, label_format, "", true);
}

ixo_show ixo_show::document(const char *label_format)
{
    ixo_json_t *root = ixo_json_enabled() ? &ixo_json_data() : nullptr;
    return ixo_show(root, path_t(), label_format, "", true);
}

ixo_show ixo_show::section(const char *key, const char *title, const char *prefix) const
{
    if (title != nullptr && shown_ && root_ == nullptr)
        std::printf("%s%s\n", prefix_.c_str(), title);
    set(key, ixo_json_t::object());
    // The prefixes add up, so nested sections indent further. Under a hidden display the section's
    // member was set to null, so every field below finds no object and sets nothing.
    return derived(path_ / key, prefix_ + prefix, shown_);
}

void ixo_show::absent(const char *key) const
{
    if (root_ != nullptr)
        here()[key] = nullptr;
}

ixo_show ixo_show::list(const char *key) const
{
    set(key, ixo_json_t::array());
    return derived(path_ / key, prefix_, shown_);
}

ixo_show ixo_show::entry(const char *title, const char *prefix) const
{
    if (title != nullptr && shown_ && root_ == nullptr)
        std::printf("%s%s\n", prefix_.c_str(), title);
    // In text, or when hidden, nothing is appended. The entry keeps the list's path, where set
    // finds an array or null rather than an object and writes nothing.
    if (root_ == nullptr || !shown_)
        return derived(path_, prefix_ + prefix, shown_);
    ixo_json_t &list = here();
    list.push_back(ixo_json_t::object());
    // The new object is the last element, so the third entry appended gets path list/2.
    return derived(path_ / (list.size() - 1), prefix_ + prefix, shown_);
}

ixo_show ixo_show::when(bool shown) const
{
    return derived(path_, prefix_, shown_ && shown);
}

ixo_show ixo_show::text_when(bool shown) const
{
    return root_ == nullptr ? when(shown) : *this;
}

ixo_show ixo_show::indented(const char *prefix) const
{
    return derived(path_, prefix_ + prefix, shown_);
}

ixo_show ixo_show::labelled(const char *label_format) const
{
    return ixo_show(root_, path_, label_format, prefix_, shown_);
}

void ixo_show::print(const char *label, const std::string &value) const
{
    // The label format receives prefix and label as one string, so "%-28s" pads the two together
    // to 28 columns.
    if (!shown_ || root_ != nullptr)
        return;
    std::string full = prefix_ + label;
    std::printf(label_format_.c_str(), full.c_str());
    std::fputs(value.c_str(), stdout);
    std::fputs("\n", stdout);
}

// A display that does not show writes nulls, and nothing below them: a
// section or list of it is null, and what its fields would set goes
// nowhere.
void ixo_show::set(const char *key, ixo_json_t value) const
{
    if (root_ == nullptr)
        return;
    // A path that does not resolve, or that resolves to null or an array, means an ancestor was
    // hidden or this display is a list. The member is then skipped rather than built.
    if (!root_->contains(path_) || !here().is_object())
        return;
    here()[key] = shown_ ? std::move(value) : ixo_json_t(nullptr);
}

void ixo_show::text(const char *key, const char *label, const std::string &value, const char *value_format) const
{
    // The line gets the value laid out by value_format, and the member gets it without trailing
    // blanks. With "%-8s" and "ab", the line shows "ab" padded to 8 columns and the member holds
    // "ab".
    print(label, ixo_format(value_format, value.c_str()));
    set(key, trimmed(value));
}

void ixo_show::text_or(const char *key, const char *label, const std::string &value, bool known,
                       const char *placeholder) const
{
    if (known)
        text(key, label, value);
    else
        none(key, label, placeholder);
}

void ixo_show::text_as(const char *key, const char *label, const std::string &text, ixo_json_t member) const
{
    print(label, text);
    set(key, std::move(member));
}

void ixo_show::number(const char *key, const char *label, long long value, const char *value_format) const
{
    print(label, ixo_format(value_format, value));
    set(key, value);
}

void ixo_show::wwn(const char *key, const char *label, wwn_t value) const
{
    char buf[24];
    ixo_wwn2str(buf, value);
    print(label, buf);
    set(key, buf);
}

void ixo_show::mac(const char *key, const char *label, mac_t value) const
{
    char buf[20];
    ixo_mac2str(buf, value);
    print(label, buf);
    set(key, buf);
}

void ixo_show::none(const char *key, const char *label, const char *placeholder) const
{
    print(label, placeholder);
    set(key, nullptr);
}

void ixo_show::state(const char *key, const char *label, const char *name, int code, const char *value_format) const
{
    print(label, ixo_format(value_format, name));
    set(key, trimmed(name));
    set((std::string(key) + "_code").c_str(), code);
}

void ixo_show::speed(const char *key, const char *label, int32_t code) const
{
    const char *name = xell_port_speed_to_string(code);
    print(label, name);
    bool unknown = code == XEL_PORT_SPEED_UNKNOWN;
    // The codes of the fixed speeds are their value in Gbit/s.
    bool fixed = !unknown && code != XEL_PORT_SPEED_AUTO && name != xell_port_speed_to_string(-1);
    set(key, unknown ? ixo_json_t(nullptr) : ixo_json_t(trimmed(name)));
    set((std::string(key) + "_gbps").c_str(), fixed ? ixo_json_t(code) : ixo_json_t(nullptr));
}

void ixo_show::flag(const char *key, const char *label, bool value, const char *yes, const char *no) const
{
    print(label, value ? yes : no);
    set(key, value);
}

void ixo_show::line(const char *text) const
{
    if (shown_ && root_ == nullptr)
        std::printf("%s%s\n", prefix_.c_str(), text);
}

void ixo_show::label(const char *label) const
{
    print(label, "");
}

void ixo_show::member(const char *key, ixo_json_t value) const
{
    set(key, std::move(value));
}
