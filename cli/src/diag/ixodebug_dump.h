// The register dump as a record: gathered while its requests go out, in
// their order (a write changes what the next read returns), then printed
// as text or written as JSON.
#pragma once

#include <cstdint>
#include <vector>

// What one step of a section did, in the order the requests were sent.
enum class ixo_dump_step_kind {
    write,        // a register write the text does not show
    read,         // a register read, shown as its words
    fid,          // the descriptor index whose entries follow
    bus_enable,   // the serdes bus enable register, read
    serdes_label, // the serdes register (or lanes) read next
    serdes_read,  // a serdes register through the address and data pair
    dfe_read,     // an equaliser parameter through the same pair
};

struct ixo_dump_step {
    ixo_dump_step_kind kind = ixo_dump_step_kind::write;
    // write, read, bus_enable: the register; serdes and dfe reads: the
    // serdes address register.
    uint32_t address = 0;
    // write: the value; fid: the FID; serdes_label, dfe_read: the index;
    // serdes_read: the serdes register selected; bus_enable: this port's
    // enable bits.
    uint32_t value = 0;
    uint32_t data_address = 0; // serdes and dfe reads: the data register
    uint32_t base = 0;         // dfe_read: the serdes base of its select words
    uint32_t control = 0;      // dfe_read: the control word read
    int status = 0;            // the read's status; the first that failed
    int reads_done = 0;        // the reads that answered
    const char *group = "";    // serdes_label: plla, pllb, subsystem, ch0-3
    std::vector<uint32_t> words; // read: the words; one word for the others
};

enum class ixo_dump_section_kind { card_type, block, descriptors, serdes, cam, pcie, asic_version };

struct ixo_dump_section {
    ixo_dump_section_kind kind = ixo_dump_section_kind::block;
    // The name its title shows: the card type, the block, RDS or TDS,
    // Multicast or Unicast; null for the others.
    const char *name = nullptr;
    std::vector<ixo_dump_step> steps;
};

struct ixo_dump_data {
    int adapter = 0;
    int port = 0;
    std::vector<ixo_dump_section> sections;
};

// The dfe select words: the control register, then the parameter's value.
constexpr uint32_t ixo_dfe_control = 0xD0;
constexpr uint32_t ixo_dfe_value = 0xE0;
// The parameter within the value word.
constexpr uint32_t ixo_dfe_parameter(uint32_t word)
{
    return (word >> 9) & 0x3F;
}

void ixo_debug_dump_print(const ixo_dump_data &dump);
void ixo_debug_dump_json(const ixo_dump_data &dump);
