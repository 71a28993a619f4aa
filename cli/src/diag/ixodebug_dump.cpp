// The register dump: every register block of the adapter's ASIC for this
// port, the serdes registers behind their address and data pair, the
// receive and transmit descriptor information and, by generation, the
// CAM, PCIE registers and block version: gathered into a record as the
// requests go out, then printed or written as JSON.
#include "ixo_json.h"
#include "ixodebug_dump.h"
#include "ixodebug_regblk.h"

#include "ixo_commands.h"
#include "xell_diag.h"
#include "xell_ioc.h"
#include "xell_port.h"

#include <cstdio>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t page_reg = 0x14008;       // first and second generation
constexpr uint32_t page_reg_gen3 = 0x30118;  // third generation
constexpr uint32_t ahb_reg = 0x14208;        // second generation
// The converged mezzanine card whose serdes the third generation dumps.
constexpr uint32_t serdes_mezz_card = 1052;

// What the dump needs of the IOC, read once, and the record it fills.
struct dump_ctx {
    xell_t *ioc;
    int adapter;
    int port;
    uint16_t device;
    uint32_t pcifn;
    uint32_t card_type;
    bool cna_port;
    uint32_t page; // the page register
    ixo_dump_data *dump;
};

ixo_dump_section &open_section(const dump_ctx &ctx, ixo_dump_section_kind kind, const char *name = nullptr)
{
    ctx.dump->sections.push_back(ixo_dump_section{kind, name, {}});
    return ctx.dump->sections.back();
}

ixo_dump_step &add_step(const dump_ctx &ctx, ixo_dump_step_kind kind, uint32_t address, uint32_t value)
{
    ixo_dump_step step;
    step.kind = kind;
    step.address = address;
    step.value = value;
    std::vector<ixo_dump_step> &steps = ctx.dump->sections.back().steps;
    steps.push_back(std::move(step));
    return steps.back();
}

void reg_write(const dump_ctx &ctx, uint32_t addr, uint32_t value)
{
    add_step(ctx, ixo_dump_step_kind::write, addr, value);
    xell_diag_regwrite(ctx.ioc, addr, value, 0);
}

// One word of data for a step; its status is the read's.
bool read_word(const dump_ctx &ctx, ixo_dump_step &step, uint32_t addr, uint32_t *word)
{
    step.status = xell_diag_regread(ctx.ioc, addr, 1, word, 0);
    if (step.status != XEL_STATUS_OK)
        return false;
    step.reads_done++;
    return true;
}

// count words at addr; no words on failure.
bool reg_dump(const dump_ctx &ctx, uint32_t addr, uint32_t count)
{
    ixo_dump_step &step = add_step(ctx, ixo_dump_step_kind::read, addr, count);
    step.words.resize(count);
    step.status = xell_diag_regread(ctx.ioc, addr, static_cast<int>(count), step.words.data(), 0);
    if (step.status == XEL_STATUS_OK)
        return true;
    step.words.clear();
    return false;
}

void block_dump(const dump_ctx &ctx, const asic_reg_blk_t *table, dev_mode_t mode)
{
    for (const asic_reg_blk_t *blk = table; blk->addr != 0; blk++) {
        if (static_cast<int>(blk->port) != ctx.port || (blk->mode != DEV_MODE_COMMON && blk->mode != mode))
            continue;
        open_section(ctx, ixo_dump_section_kind::block, blk->desc);
        reg_dump(ctx, blk->addr, blk->size);
    }
}

// The page register selected, then the blocks under the card's type.
void card_dump(const dump_ctx &ctx, uint32_t page, const asic_reg_blk_t *table, dev_mode_t mode)
{
    open_section(ctx, ixo_dump_section_kind::card_type, mode == DEV_MODE_CNA ? "CNA_1" : "FC_1");
    reg_write(ctx, ctx.page, page);
    block_dump(ctx, table, mode);
}

// Receive (RDS) or transmit (TDS) descriptor information, one FID at a
// time through its index registers and the page at 0x8000.
void ds_dump(const dump_ctx &ctx, const char *name, uint32_t ctl_reg, uint32_t page_value, uint32_t entries)
{
    if (ctx.port != 0)
        return;
    open_section(ctx, ixo_dump_section_kind::descriptors, name);
    for (uint32_t fid = 0; fid < entries; fid++) {
        add_step(ctx, ixo_dump_step_kind::fid, 0, fid);
        reg_write(ctx, ctl_reg, 0xAE07);
        reg_write(ctx, ctl_reg + 4, fid);
        reg_write(ctx, ctx.page, page_value);
        reg_dump(ctx, 0x8000, 16);
    }
}

void rds_tds_dump(const dump_ctx &ctx, uint32_t entries)
{
    ds_dump(ctx, "RDS", 0x1B008, 0x10, entries);
    ds_dump(ctx, "TDS", 0x1B810, 0x14, entries);
}

// The serdes address and data registers of this port.
uint32_t serdes_addr_reg(const dump_ctx &ctx)
{
    if (ctx.cna_port)
        return ctx.port == 0 ? 0x220D0 : 0x224D0;
    return ctx.port == 0 ? 0x1E034 : 0x1E038;
}

uint32_t serdes_data_reg(const dump_ctx &ctx)
{
    return ctx.port == 0 ? 0x26800 : 0x26C00;
}

ixo_dump_step &serdes_step(const dump_ctx &ctx, ixo_dump_step_kind kind, uint32_t value)
{
    ixo_dump_step &step = add_step(ctx, kind, serdes_addr_reg(ctx), value);
    step.data_address = serdes_data_reg(ctx);
    return step;
}

void indirect_read(const dump_ctx &ctx, uint32_t value)
{
    ixo_dump_step &step = serdes_step(ctx, ixo_dump_step_kind::serdes_read, value);
    xell_diag_regwrite(ctx.ioc, step.address, value, 0);
    uint32_t word = 0;
    if (read_word(ctx, step, step.data_address, &word))
        step.words.push_back(word);
}

void serdes_gen2(const dump_ctx &ctx)
{
    static const uint32_t values[] = {0x808,  0x80C,  0x814,  0x818,  0x82C,  0x830,  0x850,  0x864,  0x920,
                                      0x938,  0xB20,  0xB38,  0xC20,  0xC38,  0x2000, 0x2024, 0x2098, 0x20A8,
                                      0x20AC, 0x20B0, 0x20B4, 0x20B8, 0x20C4, 0x20D8, 0x20DC, 0x20E0, 0x20E4};
    open_section(ctx, ixo_dump_section_kind::serdes);
    ixo_dump_step &bus = add_step(ctx, ixo_dump_step_kind::bus_enable, ahb_reg, 0);
    uint32_t ahb = 0;
    if (!read_word(ctx, bus, ahb_reg, &ahb))
        return;
    bus.words.push_back(ahb);
    bus.value = ctx.port == 0 ? (ahb >> 22) & 0xFF : (ahb >> 23) & 0xFF;
    if (bus.value == 0)
        return;
    for (uint32_t v : values)
        indirect_read(ctx, v);
}

// One decision feedback equaliser parameter: select it in the low five
// bits of the control register, then read its value back.
void serdes_dfe(const dump_ctx &ctx, uint32_t base, uint32_t i)
{
    ixo_dump_step &step = serdes_step(ctx, ixo_dump_step_kind::dfe_read, i);
    step.base = base;
    uint32_t a = step.address;
    uint32_t d = step.data_address;
    xell_diag_regwrite(ctx.ioc, a, base | ixo_dfe_control, 0);
    if (!read_word(ctx, step, d, &step.control))
        return;
    xell_diag_regwrite(ctx.ioc, a, base | ixo_dfe_control, 0);
    xell_diag_regwrite(ctx.ioc, d, (step.control & ~0x1Fu) | i, 0);
    xell_diag_regwrite(ctx.ioc, a, base | ixo_dfe_value, 0);
    uint32_t word = 0;
    if (read_word(ctx, step, d, &word))
        step.words.push_back(word);
}

void serdes_label(const dump_ctx &ctx, const char *group, uint32_t i)
{
    add_step(ctx, ixo_dump_step_kind::serdes_label, 0, i).group = group;
}

void serdes_gen3(const dump_ctx &ctx)
{
    uint32_t base = ctx.cna_port ? 0x1000 : 0x9000;
    open_section(ctx, ixo_dump_section_kind::serdes);
    for (uint32_t i = 0; i < 16; i++) {
        serdes_label(ctx, "plla", i);
        indirect_read(ctx, base | (0x400 + 4 * i));
        serdes_label(ctx, "pllb", i);
        indirect_read(ctx, base | (0xC00 + 4 * i));
    }
    for (uint32_t i = 0; i < 109; i++) {
        serdes_label(ctx, "subsystem", i);
        indirect_read(ctx, base | (0xA00 + 4 * i));
    }
    for (uint32_t i = 0; i < 76; i++) {
        serdes_label(ctx, "ch0-3", i);
        for (uint32_t lane : {0x0u, 0x200u, 0x600u, 0x800u})
            indirect_read(ctx, base | (4 * i + lane));
    }
    for (uint32_t i = 0; i < 21; i++)
        serdes_dfe(ctx, base, i);
}

// The function's own page register selects the CAM.
void cam_dump(const dump_ctx &ctx)
{
    static const uint32_t fn_page[] = {0x14008, 0x14108, 0x14308, 0x14408};
    uint32_t page = fn_page[ctx.pcifn % 4];
    open_section(ctx, ixo_dump_section_kind::cam, "Multicast");
    reg_write(ctx, page, 0xA1);
    reg_dump(ctx, 0xA000, 512);
    open_section(ctx, ixo_dump_section_kind::cam, "Unicast");
    reg_write(ctx, page, 0xA1);
    reg_dump(ctx, 0xA800, 512);
}

void dump_gen1(dump_ctx &ctx)
{
    card_dump(ctx, 0x40, qa_reg_blk, DEV_MODE_FC);
    rds_tds_dump(ctx, 120);
}

void dump_gen2(dump_ctx &ctx)
{
    ctx.cna_port = ctx.device == 0x14;
    card_dump(ctx, 0x180, qe_reg_blk, ctx.cna_port ? DEV_MODE_CNA : DEV_MODE_FC);
    serdes_gen2(ctx);
    if (ctx.device == 0x14)
        cam_dump(ctx);
    rds_tds_dump(ctx, 120);
}

void dump_gen3(dump_ctx &ctx)
{
    bool cna = false;
    ctx.cna_port = xell_port_is_cna(ctx.ioc, true, &cna) == XEL_STATUS_OK && cna;
    ctx.page = page_reg_gen3;
    card_dump(ctx, 0x180, qe2_reg_blk, DEV_MODE_CNA);
    rds_tds_dump(ctx, 200);
    if (ctx.port == 0) {
        open_section(ctx, ixo_dump_section_kind::pcie);
        for (uint32_t addr : {0x14850u, 0x1485Cu, 0x14884u, 0x14998u})
            reg_dump(ctx, addr, 1);
    }
    if (ctx.card_type == serdes_mezz_card)
        serdes_gen3(ctx);
    if (ctx.port == 0) {
        open_section(ctx, ixo_dump_section_kind::asic_version);
        reg_dump(ctx, 0x2765C, 1);
    }
}

// The dump of the IOC's generation; false for one it does not know.
bool gather(dump_ctx &ctx)
{
    switch (ctx.device) {
    case 0x13:
    case 0x17:
        dump_gen1(ctx);
        return true;
    case 0x14:
    case 0x21:
        dump_gen2(ctx);
        return true;
    case 0x22:
        dump_gen3(ctx);
        return true;
    default:
        return false;
    }
}

} // namespace

int ixo_driver_dump_registers(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ioc_attr_t attr{};
    xel_status_t status = xell_ioc_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK) {
        ixo_err_text(IXO_ERROR, "IO Error No Dump....\n");
        return status;
    }
    ixo_dump_data dump;
    dump.adapter = ioc->ad_id;
    dump.port = ioc->port_num;
    dump_ctx ctx{ioc,   dump.adapter, dump.port, attr.pci_attr.device_id, attr.pci_attr.pcifn, attr.adapter_attr.card_type,
                 false, page_reg,     &dump};
    try {
        if (!gather(ctx)) {
            ixo_err_text(IXO_NOTICE, "Card type unknown skipping reg dump...\n");
            return XEL_STATUS_FAILED;
        }
    } catch (const std::bad_alloc &) {
        ixo_err_text(IXO_ERROR, "Resource Error No Dump....\n");
        return XEL_STATUS_ENOMEM;
    }
    if (ixo_json_enabled())
        ixo_debug_dump_json(dump);
    else
        ixo_debug_dump_print(dump);
    return XEL_STATUS_OK;
}
