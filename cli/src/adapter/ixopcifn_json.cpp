// pcifn --list as JSON: the valid PCI functions of the active and of the
// configured instance.
#include "ixo_json.h"
#include "ixo_typed_rows.h"

namespace {

ixo_json_t ixo_pcifn_rows_json(const xel_ablk_cfg_inst_t &inst)
{
    ixo_json_t rows = ixo_json_t::array();
    // The selection matches the table: invalid slots are skipped and the slot index is the
    // function number.
    for (int fn = 0; fn < XEL_ABLK_MAX_PFS; fn++) {
        const xel_ablk_cfg_pf_t &pf = inst.pf_cfg[fn];
        if (!pf.valid)
            continue;
        // "enabled" is a boolean here for both lists, where the table marks only disabled
        // configured functions with "*".
        ixo_json_t row{{"pci_function", fn}, {"port", pf.port_id}, {"enabled", pf.enabled != 0}};
        // Type gets the same FC/ETH name as the table, passed together with the raw pers value.
        ixo_json_state(row, "type", pf.pers == XEL_PCIFN_CLASS_FC ? "FC" : "ETH", pf.pers);
        row["queue_pairs"] = pf.num_qpairs;
        row["msix_vectors"] = pf.num_vectors;
        row["option_rom_enabled"] = pf.optrom != 0;
        row["sriov_capable"] = pf.sriov != 0;
        row["max_vfs"] = pf.max_vfs;
        // active_vfs is always null, matching the table's "-".
        row["active_vfs"] = nullptr;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

void ixo_pcifn_list_json(const xel_ablk_cfg_t &cfg)
{
    ixo_json_t &data = ixo_json_data();
    data["active_functions"] = ixo_pcifn_rows_json(cfg.inst[XEL_ABLK_ACTIVE]);
    data["configured_functions"] = ixo_pcifn_rows_json(cfg.inst[XEL_ABLK_CONFIGURED]);
}
