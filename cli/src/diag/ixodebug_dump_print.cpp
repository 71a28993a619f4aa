// debug --dump as text: each section under its title, its reads as their
// words; the writes that only set up a read are not shown.
#include "ixodebug.h"
#include "ixodebug_dump.h"

#include "ixo_values.h"

#include <cstdio>
#include <cstring>

namespace {

void print_title(uint8_t width, const char *title)
{
    // The title sits between two header lines of the given width.
    ixo_print_header_line(width);
    std::printf("%s\n", title);
    ixo_print_header_line(width);
}

void print_section_title(const ixo_dump_data &dump, const ixo_dump_section &section)
{
    // Titles longer than the buffer are cut by snprintf; block names come from a 40-byte desc
    // field, so the longest block title still fits.
    char line[96];
    switch (section.kind) {
    case ixo_dump_section_kind::card_type:
        // Only the card type title is followed by a blank line, before the first block title.
        std::snprintf(line, sizeof line, "Card Type is %s", section.name);
        print_title(34, line);
        std::fputs("\n", stdout);
        return;
    case ixo_dump_section_kind::block:
        // With adapter 1 and port 0 the widths give "Port  1/0  " before the block name, and the
        // title ends in a space.
        std::snprintf(line, sizeof line, "Port %2d/%-2d %s ", dump.adapter, dump.port, section.name);
        print_title(34, line);
        return;
    case ixo_dump_section_kind::descriptors:
        std::snprintf(line, sizeof line, "%s info", section.name);
        print_title(29, line);
        return;
    case ixo_dump_section_kind::serdes:
        std::snprintf(line, sizeof line, "Port %2d/%-2d Serdes registers", dump.adapter, dump.port);
        print_title(24, line);
        return;
    case ixo_dump_section_kind::cam:
        std::snprintf(line, sizeof line, "%s CAM Dump", section.name);
        print_title(26, line);
        return;
    case ixo_dump_section_kind::pcie:
        // The PCIE and ASIC version sections get a bare line, with no header lines around it.
        std::fputs("PCIE register dump\n", stdout);
        return;
    case ixo_dump_section_kind::asic_version:
        std::fputs("ASIC block version\n", stdout);
        return;
    }
}

// The serdes register selected and, when it was read, its data word.
void print_serdes(uint32_t address, uint32_t value, uint32_t data_address, const uint32_t *word)
{
    // The address register and select word are printed even when the read failed; the data lines
    // follow only when a word was read.
    std::printf("address is 0x%x\n", address);
    std::printf(" and value is 0x%x\n", value);
    if (word == nullptr)
        return;
    std::printf("data read from address: %x length: 1 is:\n", data_address);
    std::printf("%08x: %08x\n\n", data_address, *word);
}

void print_label(const ixo_dump_step &step)
{
    // The lanes' line names them all, and ends in a space.
    bool lanes = std::strcmp(step.group, "ch0-3") == 0;
    // The lanes' form names all four channels at once and keeps a space before the newline.
    const char *form = lanes ? "opus %s registers [%u]: \n" : "opus %s register [%u]:\n";
    std::printf(form, step.group, step.value);
}

void print_dfe(const ixo_dump_step &step)
{
    std::printf("opus dfe params [%u]:\n", step.value);
    // The text shows the control select word as the value and the parameter bits in place of the
    // raw word, so a failed value read prints no data lines.
    uint32_t parameter = step.words.empty() ? 0 : ixo_dfe_parameter(step.words[0]);
    print_serdes(step.address, step.base | ixo_dfe_control, step.data_address,
                 step.words.empty() ? nullptr : &parameter);
}

void print_step(const ixo_dump_section &section, const ixo_dump_step &step)
{
    // For a read step this points at the whole word array; for the others at their one word.
    const uint32_t *word = step.words.empty() ? nullptr : step.words.data();
    switch (step.kind) {
    case ixo_dump_step_kind::write:
        return;
    case ixo_dump_step_kind::read:
        // A failed read has had its words cleared, so it prints nothing, not even its address.
        if (word == nullptr)
            return;
        ixo_debug_print_registers(step.address, word, static_cast<uint32_t>(step.words.size()));
        // A block's words stand apart from the next block's title.
        if (section.kind == ixo_dump_section_kind::block)
            std::fputs("\n", stdout);
        return;
    case ixo_dump_step_kind::fid: {
        char line[32];
        // Each FID gets its own title at the same width as the RDS or TDS title above it.
        std::snprintf(line, sizeof line, "FID 0x%x", step.value);
        print_title(29, line);
        return;
    }
    case ixo_dump_step_kind::bus_enable:
        // The warning appears only when the enable register was read and this port's bits were all
        // zero; serdes_gen2 stops there, so no serdes lines follow.
        if (word != nullptr && step.value == 0)
            std::fputs("AHB is not enabled!\n", stdout);
        return;
    case ixo_dump_step_kind::serdes_label:
        print_label(step);
        return;
    case ixo_dump_step_kind::serdes_read:
        print_serdes(step.address, step.value, step.data_address, word);
        return;
    case ixo_dump_step_kind::dfe_read:
        print_dfe(step);
        return;
    }
}

} // namespace

void ixo_debug_dump_print(const ixo_dump_data &dump)
{
    // Sections and steps are printed in the order they were gathered.
    for (const ixo_dump_section &section : dump.sections) {
        print_section_title(dump, section);
        for (const ixo_dump_step &step : section.steps)
            print_step(section, step);
    }
}
