// debug --dump as JSON: under "register_dump", the sections in the order
// the dump went through them, each with its register reads and writes in
// the order they were sent.
#include "ixo_json.h"
#include "ixodebug_dump.h"

#include <utility>

namespace {

// Gives each section kind its "section" value; the empty string after the switch is reached only
// by a value outside the enum.
const char *section_name(ixo_dump_section_kind kind)
{
    switch (kind) {
    case ixo_dump_section_kind::card_type:
        return "card_type";
    case ixo_dump_section_kind::block:
        return "block";
    case ixo_dump_section_kind::descriptors:
        return "descriptors";
    case ixo_dump_section_kind::serdes:
        return "serdes";
    case ixo_dump_section_kind::cam:
        return "cam";
    case ixo_dump_section_kind::pcie:
        return "pcie";
    case ixo_dump_section_kind::asic_version:
        return "asic_version";
    }
    return "";
}

// The one word a step read, or null when its read failed.
ixo_json_t word_of(const ixo_dump_step &step)
{
    // Serdes, bus and dfe steps push their word only after a read answers, so an empty vector
    // marks the failure; a dfe step whose control read worked but whose value read failed still
    // gives null here.
    return step.words.empty() ? ixo_json_t(nullptr) : ixo_json_t(step.words[0]);
}

ixo_json_t read_json(const ixo_dump_step &step)
{
    ixo_json_t words = nullptr;
    // Status 0 is the success code, and reg_dump also clears the words when a read fails, so a
    // failed read shows null rather than an empty array.
    if (step.status == 0)
        words = step.words;
    // "length" is the step's value, which reg_dump sets to the word count it asked for, e.g. 512
    // for a CAM read.
    return {{"step", "read"},
            {"address", step.address},
            {"length", step.value},
            {"words", std::move(words)},
            {"status", step.status}};
}

ixo_json_t bus_json(const ixo_dump_step &step)
{
    // The enable bits are set only after the enable register was read; on a failed read the value
    // stays 0, so the status decides between the bits and null.
    bool read = step.status == 0;
    return {{"step", "bus_enable"},
            {"address", step.address},
            {"word", word_of(step)},
            {"enable_bits", read ? ixo_json_t(step.value) : ixo_json_t(nullptr)},
            {"status", step.status}};
}

ixo_json_t serdes_json(const ixo_dump_step &step)
{
    // "register" is the select word written to the address register just before the data register
    // was read, e.g. base 0x1000 with 0x400 gives 0x1400.
    return {{"step", "serdes_read"},
            {"address_register", step.address},
            {"register", step.value},
            {"data_register", step.data_address},
            {"word", word_of(step)},
            {"status", step.status}};
}

ixo_json_t dfe_json(const ixo_dump_step &step)
{
    // The control word shows once reads_done is above 0, even when the later value read failed,
    // and the status then holds that failing read's code.
    ixo_json_t word = word_of(step);
    // The select words are rebuilt from base the way serdes_dfe wrote them, e.g. base 0x9000 gives
    // 0x90D0 and 0x90E0; the parameter is bits 9 to 14 of the word, so 0x1A00 gives 13.
    return {{"step", "dfe_read"},
            {"index", step.value},
            {"address_register", step.address},
            {"data_register", step.data_address},
            {"control_select", step.base | ixo_dfe_control},
            {"control", step.reads_done > 0 ? ixo_json_t(step.control) : ixo_json_t(nullptr)},
            {"value_select", step.base | ixo_dfe_value},
            {"word", word},
            {"parameter", word.is_null() ? word : ixo_json_t(ixo_dfe_parameter(step.words[0]))},
            {"status", step.status}};
}

ixo_json_t step_json(const ixo_dump_step &step)
{
    // Unlike the text output, writes appear here as steps of their own, so the full order of
    // requests can be read back.
    switch (step.kind) {
    case ixo_dump_step_kind::write:
        return {{"step", "write"}, {"address", step.address}, {"value", step.value}};
    case ixo_dump_step_kind::read:
        return read_json(step);
    case ixo_dump_step_kind::fid:
        return {{"step", "fid"}, {"fid", step.value}};
    case ixo_dump_step_kind::bus_enable:
        return bus_json(step);
    case ixo_dump_step_kind::serdes_label:
        return {{"step", "serdes_label"}, {"group", step.group}, {"index", step.value}};
    case ixo_dump_step_kind::serdes_read:
        return serdes_json(step);
    case ixo_dump_step_kind::dfe_read:
        return dfe_json(step);
    }
    // Reached only by a kind outside the enum.
    return nullptr;
}

} // namespace

void ixo_debug_dump_json(const ixo_dump_data &dump)
{
    // Every section and step is built first and then set under "register_dump" of the shared JSON
    // data in one assignment.
    ixo_json_t sections = ixo_json_t::array();
    for (const ixo_dump_section &section : dump.sections) {
        ixo_json_t steps = ixo_json_t::array();
        for (const ixo_dump_step &step : section.steps)
            steps.push_back(step_json(step));
        sections.push_back({{"section", section_name(section.kind)},
                            {"name", section.name != nullptr ? ixo_json_t(section.name) : ixo_json_t(nullptr)},
                            {"steps", std::move(steps)}});
    }
    ixo_json_data()["register_dump"] = {{"adapter", dump.adapter}, {"port", dump.port}, {"sections", std::move(sections)}};
}
