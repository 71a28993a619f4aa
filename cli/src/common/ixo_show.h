// The emitter of labelled displays: one call per field prints its line
// (text) or sets its member of the document (-j), so that when a field
// shows, what it is called and what stands for a missing value are
// written once, for both forms.
//
//     ixo_show port = ixo_show::data("port", "%-28s");
//     port.text("port_type", "port type:", q.port_type, q.port_type_read);
//     port.when(q.mezz()).wwn("factory_pwwn", "Factory PWWN:", attr.factorypwwn);
//
// A line is the label laid out by the display's label format, then the
// value. A field that does not show sets null (its key stays, as the
// schemas ask); a placeholder is declared (ixo_show::none) and is null in
// the document, whatever it reads.
#pragma once

#include "ixo_json.h"
#include "xel_types.h"

#include <cstdint>
#include <string>
#include <utility>

class ixo_show {
public:
    // A display under key of the document's data; label_format lays out
    // every label ("%-28s").
    static ixo_show data(const char *key, const char *label_format);
    // A display whose members are the document's own data keys.
    static ixo_show document(const char *label_format);

    // An object under key of this one, with its title line (null: none)
    // and the prefix its labels take.
    ixo_show section(const char *key, const char *title, const char *prefix = "") const;
    // A section that is not there: null, no line.
    void absent(const char *key) const;
    // A list under key of this object, and an entry of a list (an object
    // appended to it) with its title line.
    ixo_show list(const char *key) const;
    ixo_show entry(const char *title, const char *prefix = "") const;
    // The same display whose fields show only when shown: otherwise their
    // members are null and nothing is printed.
    ixo_show when(bool shown) const;
    // The same display whose lines print only when shown, while its
    // members are set all the same: values the document keeps that the
    // text leaves out.
    ixo_show text_when(bool shown) const;
    // The same display with labels prefixed (an indented block).
    ixo_show indented(const char *prefix) const;
    // The same display with its labels laid out by another format (a block
    // whose values line up at a column of its own).
    ixo_show labelled(const char *label_format) const;

    // A string; value_format lays out its text ("%-8s"); the member holds
    // it without trailing blanks.
    void text(const char *key, const char *label, const std::string &value, const char *value_format = "%s") const;
    // A string, or the placeholder the text shows for it when !known.
    void text_or(const char *key, const char *label, const std::string &value, bool known,
                 const char *placeholder) const;
    // A value the text shows in words of its own ("Initiator" for
    // "initiator").
    void text_as(const char *key, const char *label, const std::string &text, ixo_json_t member) const;
    void number(const char *key, const char *label, long long value, const char *value_format = "%lld") const;
    void wwn(const char *key, const char *label, wwn_t value) const;
    void mac(const char *key, const char *label, mac_t value) const;
    // No value: the text shows the placeholder, the member is null.
    void none(const char *key, const char *label, const char *placeholder) const;
    // A named state: its name under key, its code under key_code.
    void state(const char *key, const char *label, const char *name, int code, const char *value_format = "%s") const;
    // A speed code: its name under key (null when unknown), its Gbit/s
    // under key_gbps (null when unknown or automatic).
    void speed(const char *key, const char *label, int32_t code) const;
    // A boolean the text shows as one of two words.
    void flag(const char *key, const char *label, bool value, const char *yes, const char *no) const;
    // A line of the text alone (a heading), and a label laid out alone
    // (one that heads the indented lines below it).
    void line(const char *text) const;
    void label(const char *label) const;
    // A member of the document alone (what the text shows inside another
    // field, split out).
    void member(const char *key, ixo_json_t value) const;

private:
    using path_t = ixo_json_t::json_pointer;
    ixo_show(ixo_json_t *root, path_t path, std::string label_format, std::string prefix, bool shown)
        : root_(root), path_(std::move(path)), label_format_(std::move(label_format)), prefix_(std::move(prefix)),
          shown_(shown)
    {
    }
    ixo_show derived(const path_t &path, const std::string &prefix, bool shown) const
    {
        return ixo_show(root_, path, label_format_, prefix, shown);
    }
    // Prints the label and value (already laid out) when shown and in text.
    void print(const char *label, const std::string &value) const;
    void set(const char *key, ixo_json_t value) const;
    // Where this display writes: found from the document's data by path,
    // as members added meanwhile may have moved it.
    ixo_json_t &here() const { return (*root_)[path_]; }

    ixo_json_t *root_; // the document's data; null for the text
    path_t path_;
    std::string label_format_;
    std::string prefix_;
    bool shown_;
};
