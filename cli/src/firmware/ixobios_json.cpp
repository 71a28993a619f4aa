// bios --query as JSON: the boot over SAN settings and the pre-boot
// configuration, each boot LUN with its target port and LUN.
#include "ixo_json.h"
#include "ixo_values.h"
#include "ixobios.h"
#include "xell_state.h"

#include <algorithm>
#include <cstring>

namespace {

bool ixo_bios_lun_used(wwn_t wwn)
{
    return wwn != 0 && wwn != ~wwn_t{0};
}

// The LUN as the text shows it and, when it has the form the bios command
// stores (a number in the first two bytes, the rest zero), that number.
ixo_json_t ixo_bios_lun_object(const xel_boot_lun_t &entry)
{
    char text[20];
    ixo_convert_lun_to_string(entry.lun, text, sizeof text);
    uint8_t b[8];
    std::memcpy(b, &entry.lun, sizeof b);
    bool flat = b[2] == 0 && b[3] == 0 && b[4] == 0 && b[5] == 0 && b[6] == 0 && b[7] == 0;
    return {{"target_pwwn", ixo_json_wwn(entry.pwwn)},
            {"lun", text},
            {"lun_number", flat ? ixo_json_t((b[0] << 8) | b[1]) : ixo_json_t(nullptr)}};
}

ixo_json_t ixo_bios_boot_object(const xel_boot_cfg_t &cfg)
{
    ixo_json_t obj{{"enabled", cfg.enable != 0}};
    ixo_json_speed(obj, "speed", cfg.speed);
    ixo_json_state(obj, "boot_lun_source", ixo_bios_lun_source(cfg.bootopt), cfg.bootopt);
    obj["bootup_delay_seconds"] = cfg.bootup_delay;
    ixo_json_state(obj, "topology", ixo_bios_topology(cfg.topology), cfg.topology);
    ixo_json_t luns = ixo_json_t::array();
    for (int i = 0; i < XEL_BOOT_LUNS; i++) {
        if (!ixo_bios_lun_used(cfg.blun[i].pwwn))
            continue;
        ixo_json_t lun{{"entry", i}};
        lun.update(ixo_bios_lun_object(cfg.blun[i]));
        luns.push_back(std::move(lun));
    }
    obj["boot_luns"] = std::move(luns);
    return obj;
}

ixo_json_t ixo_bios_pbc_object(const xel_boot_pbc_t &pbc)
{
    ixo_json_t obj;
    ixo_json_speed(obj, "speed", pbc.speed);
    obj["bios_enabled"] = pbc.enable != 0;
    obj["boot_lun_count"] = pbc.enable ? ixo_json_t(pbc.nbluns) : ixo_json_t(nullptr);
    ixo_json_t luns = ixo_json_t::array();
    uint32_t count = pbc.enable ? std::min<uint32_t>(pbc.nbluns, XEL_PBC_LUNS) : 0;
    for (uint32_t i = 0; i < count; i++)
        luns.push_back(ixo_bios_lun_object(pbc.pblun[i]));
    obj["boot_luns"] = std::move(luns);
    return obj;
}

} // namespace

void ixo_bios_query_json(const xel_boot_cfg_t &cfg, const xel_boot_pbc_t *pbc)
{
    ixo_json_t &data = ixo_json_data();
    data["boot"] = cfg.version == 0xFF ? ixo_json_t(nullptr) : ixo_bios_boot_object(cfg);
    data["pre_boot"] = pbc != nullptr ? ixo_bios_pbc_object(*pbc) : ixo_json_t(nullptr);
}
