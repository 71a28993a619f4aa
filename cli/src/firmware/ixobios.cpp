// The bios commands: boot over SAN of an FC port and the pre-boot
// configuration beside it. The settings live in the adapter only.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "ixo_show.h"
#include "xell_bios.h"
#include "xell_port.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// bhelp is unused. The port id forms close the text.
std::string ixo_bios_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo bios [OPTIONS] [ARGUMENTS] ...\n"
           "Direct boot over SAN specific commands using this option\n"
           "Example: ixo bios --query <port_id>\n"
           "Available commands are:\n"
           "\t--disable <port_id>\n"
           "\t\tDisable boot over SAN for the port\n\n"
           "\t--enable <port_id> [-s <speed>] [-t <topology>] [-o <boot_option>]"
           " [-d <delay>] [-p <position>] [-b <pwwn,lun>] ...\n"
           "\t\tEnable boot over SAN for the port\n"
           "\t\t-s: Port speed {1 | 2 | 4 | 8 | 16 | auto}, default auto\n"
           "\t\t-t: Port topology {p2p | loop}, default p2p\n"
           "\t\t-o: Boot LUN option, default auto\n"
           "\t\t\tauto     -  Discover the boot LUN from the fabric\n"
           "\t\t\tflash    -  Use the boot LUNs stored in flash\n"
           "\t\t\tfirstlun -  Use the first visible LUN\n"
           "\t\t-d: Bootup delay in seconds {0 | 1 | 2 | 5 | 10}, default 0\n"
           "\t\t-p: First boot LUN entry to fill {0 - 3}, default 0\n"
           "\t\t-b: Boot LUN as target port wwn and decimal LUN number,\n"
           "\t\t    up to 4 entries\n"
           "\t\tSpeed and topology cannot be set on a CNA port\n"
           "\t\tLoop topology needs boot LUN option flash or firstlun\n\n"
           "\t--query <port_id>\n"
           "\t\tQuery the boot over SAN and pre-boot configuration\n\n";
    out += ixo_usage_port_id_forms();
    return out;
}

namespace {

// The text of the boot LUN option; null for an option the text does not
// name.
const char *ixo_bios_lun_source(uint8_t bootopt)
{
    // Codes 0 to 2 are the indexes ixo_bios_bootopt gives to auto, flash and firstlun.
    switch (bootopt) {
    case 0: return "Discovered from the fabric";
    case 1: return "Obtained from the flash";
    case 2: return "Use first visible lun";
    default: return nullptr;
    }
}

// Any topology other than p2p or loop reads "none".
const char *ixo_bios_topology(uint8_t topology)
{
    if (topology == XEL_PORT_TOPOLOGY_P2P)
        return "p2p";
    return topology == XEL_PORT_TOPOLOGY_LOOP ? "loop" : "none";
}

// The "bios --enable" options as typed.
struct ixo_bios_opts {
    // Records that -s was typed, so a CNA port refuses it even when the value is auto.
    bool spd_given = false;
    // Likewise for -t, which a CNA port also refuses.
    bool tp_given = false;
    // Defaults are auto speed and p2p topology, matching the usage text.
    uint32_t speed = XEL_PORT_SPEED_AUTO;
    uint32_t topology = XEL_PORT_TOPOLOGY_P2P;
    uint8_t bootopt = 0;
    uint8_t delay = 0;
    // First boot LUN entry the -b pairs fill, 0 to XEL_BOOT_LUNS - 1.
    int position = 0;
    // Number of -b pairs read. pwwn[i] and lun[i] belong together for each i below it.
    int luncount = 0;
    wwn_t pwwn[XEL_BOOT_LUNS]{};
    lun_t lun[XEL_BOOT_LUNS]{};
};

bool ixo_bios_bootopt(const char *word, uint8_t *bootopt)
{
    // The index of the matching name is the stored option, compared without case: "Flash" gives 1.
    static const char *const names[] = {"auto", "flash", "firstlun"};
    for (uint8_t i = 0; i < 3; i++)
        if (strcasecmp(word, names[i]) == 0) {
            *bootopt = i;
            return true;
        }
    return false;
}

bool ixo_bios_delay(const char *word, uint8_t *delay)
{
    uint64_t value = 0;
    // ixo_parse_uint caps the value at 10. Of 0 to 10, only 0, 1, 2, 5 and 10 pass, so 3 is
    // refused.
    if (!ixo_parse_uint(word, 10, &value) || (value > 2 && value != 5 && value != 10))
        return false;
    *delay = static_cast<uint8_t>(value);
    return true;
}

// The decimal LUN number goes in the first two bytes, most significant
// first; a number that does not fit there is refused.
bool ixo_bios_lun(const char *word, lun_t *lun)
{
    uint64_t value = 0;
    if (!ixo_parse_uint(word, 0xFFFF, &value))
        return false;
    // For 260 (0x104) the bytes are 0x01, 0x04 and six zeros.
    uint8_t bytes[8] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    std::memcpy(lun, bytes, sizeof bytes);
    return true;
}

int ixo_bios_pair(const char *word, ixo_bios_opts *opts)
{
    // Checked before parsing, so a pair beyond XEL_BOOT_LUNS is refused whatever its text.
    if (opts->luncount == XEL_BOOT_LUNS) {
        ixo_out(IXO_ERROR, "Max lun supported is %d\n", XEL_BOOT_LUNS);
        return E_CLI_INCORRECT_ARG;
    }
    // The WWN is the text before the first comma and the LUN is the text after it, as in -b
    // <pwwn>,260.
    const char *comma = std::strchr(word, ',');
    if (comma == nullptr)
        return E_CLI_INCORRECT_CMD;
    std::string wwn(word, comma);
    if (!ixo_get_port_wwn(wwn.c_str(), &opts->pwwn[opts->luncount]))
        return E_CLI_BAD_WWN;
    if (!ixo_bios_lun(comma + 1, &opts->lun[opts->luncount]))
        return E_CLI_INCORRECT_CMD;
    // The count rises only after both halves parse.
    opts->luncount++;
    return E_CLI_NO_ERROR;
}

// One option and its value word.
int ixo_bios_option(char opt, const char *word, ixo_bios_opts *opts)
{
    uint64_t value = 0;
    switch (opt) {
    case 's':
        opts->spd_given = true;
        return ixo_set_speed(word, &opts->speed) ? E_CLI_NO_ERROR : E_CLI_INCORRECT_CMD;
    case 't':
        opts->tp_given = true;
        return ixo_set_topology(word, &opts->topology) ? E_CLI_NO_ERROR : E_CLI_INCORRECT_CMD;
    case 'o':
        return ixo_bios_bootopt(word, &opts->bootopt) ? E_CLI_NO_ERROR : E_CLI_INCORRECT_CMD;
    case 'd':
        return ixo_bios_delay(word, &opts->delay) ? E_CLI_NO_ERROR : E_CLI_INCORRECT_CMD;
    case 'p':
        if (!ixo_parse_uint(word, static_cast<uint64_t>(XEL_BOOT_LUNS - 1), &value))
            return E_CLI_INCORRECT_CMD;
        opts->position = static_cast<int>(value);
        return E_CLI_NO_ERROR;
    case 'b':
        return ixo_bios_pair(word, opts);
    default:
        return E_CLI_INCORRECT_CMD;
    }
}

int ixo_bios_parse(char **argv, int argc, ixo_bios_opts *opts)
{
    std::string seen;
    // Options start at argv[4] and come in pairs. Each flag is a dash and one letter of "stodpb",
    // followed by a value word.
    for (int i = 4; i < argc; i += 2) {
        const char *word = argv[i];
        if (word[0] != '-' || word[1] == '\0' || word[2] != '\0' || std::strchr("stodpb", word[1]) == nullptr ||
            i + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        char opt = word[1];
        // -b may repeat, one pair each time; a second use of any other flag is an argument error.
        if (opt != 'b' && seen.find(opt) != std::string::npos)
            return E_CLI_INCORRECT_ARG;
        seen += opt;
        int rc = ixo_bios_option(opt, argv[i + 1], opts);
        if (rc != E_CLI_NO_ERROR)
            return rc;
    }
    return E_CLI_NO_ERROR;
}

// The speed and topology checks, made before anything is written.
xel_status_t ixo_bios_check(const ixo_bios_opts &opts, bool is_cna, uint8_t max_speed, uint32_t *speed)
{
    *speed = opts.speed;
    // A CNA port refuses a typed speed and always gets auto.
    if (is_cna) {
        if (opts.spd_given)
            return XEL_STATUS_MARLET_SPD_NOT_ALLOWED;
        *speed = XEL_PORT_SPEED_AUTO;
    } else if (opts.speed == 10) {
        // On other ports, a speed value of 10 is refused as unsupported.
        return XEL_STATUS_UNSUPP_SPEED;
    }
    // The adapter's max speed decides which speeds pass: with 4, both 8 and 16 are refused; with
    // 8, 1 and 16; with 16, only 1.
    if (max_speed == 4 && (*speed == 8 || *speed == 16))
        return XEL_STATUS_4G_SPD;
    if (max_speed == 8 && (*speed == 1 || *speed == 16))
        return XEL_STATUS_8G_SPD;
    if (max_speed == 16 && *speed == 1)
        return XEL_STATUS_16G_SPD;
    // Topology is checked after speed, so a CNA port given both -s and -t reports the speed error.
    if (is_cna && opts.tp_given)
        return XEL_STATUS_NO_TOPOLOGY_FOR_CNA;
    // Loop with boot LUN option auto (0) is refused.
    if (opts.topology == XEL_PORT_TOPOLOGY_LOOP && opts.bootopt == 0)
        return XEL_STATUS_INVALID_BOOTOPTION;
    return XEL_STATUS_OK;
}

int ixo_enable_bios(xell_t *ioc, const ixo_bios_opts &opts)
{
    xel_ioc_attr_t attr{};
    xel_boot_cfg_t cfg{};
    bool is_cna = false;
    // The current boot configuration is read and then edited, so boot LUN entries not written
    // below keep their values.
    xel_status_t status = xell_ioc_get_attr(ioc, &attr);
    if (status == XEL_STATUS_OK)
        status = xell_bios_query(ioc, &cfg);
    if (status == XEL_STATUS_OK)
        status = xell_port_is_cna(ioc, true, &is_cna);
    if (status != XEL_STATUS_OK)
        return status;
    uint32_t speed = XEL_PORT_SPEED_AUTO;
    // All checks run before xell_bios_cfg, so a refused option changes nothing in the adapter.
    status = ixo_bios_check(opts, is_cna, attr.adapter_attr.max_speed, &speed);
    if (status != XEL_STATUS_OK)
        return status;
    cfg.version = XEL_BOOT_CFG_VERSION;
    cfg.enable = 1;
    cfg.speed = static_cast<uint8_t>(speed);
    // A CNA port always stores p2p.
    cfg.topology = static_cast<uint8_t>(is_cna ? XEL_PORT_TOPOLOGY_P2P : opts.topology);
    cfg.bootopt = opts.bootopt;
    cfg.bootup_delay = opts.delay;
    // Pairs beyond the last entry are dropped. An entry is in use when its
    // WWN is neither 0 nor all ones, so no count is written: nbluns is 0.
    int stored = std::min(opts.luncount, XEL_BOOT_LUNS - opts.position);
    // With four entries, -p 2 and three pairs store two of them: the first pair goes in entry 2,
    // the second in entry 3, and the third is dropped.
    for (int i = 0; i < stored; i++) {
        cfg.blun[opts.position + i].pwwn = opts.pwwn[i];
        cfg.blun[opts.position + i].lun = opts.lun[i];
    }
    cfg.nbluns = 0;
    status = xell_bios_cfg(ioc, &cfg);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "boot cfg updated.\n");
    return status;
}

int ixo_disable_bios(xell_t *ioc)
{
    xel_boot_cfg_t cfg{};
    xel_status_t status = xell_bios_query(ioc, &cfg);
    if (status != XEL_STATUS_OK)
        return status;
    // If boot over SAN is already off, this returns XEL_STATUS_BIOS_DISABLED and writes nothing.
    if (!cfg.enable)
        return XEL_STATUS_BIOS_DISABLED;
    cfg.version = XEL_BOOT_CFG_VERSION;
    cfg.enable = 0;
    // Speed, topology and option go back to their defaults; the delay and boot LUN entries stay as
    // read.
    cfg.speed = XEL_PORT_SPEED_AUTO;
    cfg.topology = XEL_PORT_TOPOLOGY_P2P;
    cfg.bootopt = 0;
    status = xell_bios_cfg(ioc, &cfg);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "boot over san disabled\n");
    return status;
}

bool ixo_bios_lun_used(wwn_t wwn)
{
    // An all-zero WWN and an all-ones WWN both mark an empty entry.
    return wwn != 0 && wwn != ~wwn_t{0};
}

// A boot LUN's target port and LUN; the LUN also as the number bios
// --enable -b takes when it has that form (the number in the first two
// bytes, the rest zero).
void ixo_show_boot_lun(const ixo_show &sh, const xel_boot_lun_t &entry, const char *pwwn_label, const char *lun_label)
{
    char text[20];
    ixo_convert_lun_to_string(entry.lun, text, sizeof text);
    uint8_t b[8];
    std::memcpy(b, &entry.lun, sizeof b);
    // Only a LUN whose last six bytes are zero gets lun_number: 01 04 followed by zeros gives 260,
    // and any other LUN gets null.
    bool flat = b[2] == 0 && b[3] == 0 && b[4] == 0 && b[5] == 0 && b[6] == 0 && b[7] == 0;
    sh.wwn("target_pwwn", pwwn_label, entry.pwwn);
    sh.text("lun", lun_label, text);
    sh.member("lun_number", flat ? ixo_json_t((b[0] << 8) | b[1]) : ixo_json_t(nullptr));
}

// The settings are kept while boot over SAN is off; the text shows them
// only while it is on, the document always.
void ixo_show_boot_cfg(const ixo_show &data, const xel_boot_cfg_t &cfg)
{
    ixo_show sh = data.section("boot", nullptr);
    sh.flag("enabled", "Boot Over SAN:\t\t\t", cfg.enable != 0, "enabled", "disabled");
    ixo_show on = sh.text_when(cfg.enable != 0);
    on.speed("speed", "Port Speed:\t\t\t", static_cast<int32_t>(cfg.speed));
    // A bootopt the text does not name gets a null source, plus its raw code as
    // boot_lun_source_code.
    if (const char *source = ixo_bios_lun_source(cfg.bootopt)) {
        on.state("boot_lun_source", "Boot Lun:\t\t\t", source, cfg.bootopt);
    } else {
        on.member("boot_lun_source", nullptr);
        on.member("boot_lun_source_code", cfg.bootopt);
    }
    on.number("bootup_delay_seconds", "Bootup Delay:\t\t\t", cfg.bootup_delay);
    on.state("topology", "Port Topology:\t\t\t", ixo_bios_topology(cfg.topology), cfg.topology);
    ixo_show luns = on.list("boot_luns");
    for (int i = 0; i < XEL_BOOT_LUNS; i++) {
        // Empty entries are skipped, and each shown entry keeps its index in "entry", so the
        // indexes may have gaps.
        if (!ixo_bios_lun_used(cfg.blun[i].pwwn))
            continue;
        ixo_show lun = luns.entry(ixo_format("Boot Lun %d:", i).c_str());
        lun.member("entry", i);
        ixo_show_boot_lun(lun, cfg.blun[i], "\ttarget pwwn:\t\t", "\tlun:\t\t\t");
    }
}

void ixo_show_pbc(const ixo_show &data, const xel_boot_pbc_t &pbc)
{
    ixo_show sh = data.section("pre_boot", "\nPre-Boot Configuration  : ", "\t");
    sh.speed("speed", "Speed\t\t\t:", static_cast<int32_t>(pbc.speed));
    sh.flag("bios_enabled", "BIOS\t\t\t:", pbc.enable != 0, "enabled", "disabled");
    ixo_show on = sh.when(pbc.enable != 0);
    on.number("boot_lun_count", "Number of boot luns\t:", static_cast<int>(pbc.nbluns));
    ixo_show luns = sh.list("boot_luns");
    // Disabled pre-boot shows no LUNs; otherwise nbluns is capped at XEL_PBC_LUNS, the size of
    // pblun.
    uint32_t count = pbc.enable ? std::min<uint32_t>(pbc.nbluns, XEL_PBC_LUNS) : 0;
    for (uint32_t i = 0; i < count; i++) {
        // One line holds the target port and the LUN.
        ixo_show lun = luns.entry(nullptr);
        char text[20];
        ixo_convert_lun_to_string(pbc.pblun[i].lun, text, sizeof text);
        lun.line(ixo_format("Boot LUN %u\t\t:%s, %s", i, ixo_json_wwn(pbc.pblun[i].pwwn).c_str(), text).c_str());
        // The line above already shows the entry in the text, so these members go to the document
        // only.
        ixo_show_boot_lun(lun.text_when(false), pbc.pblun[i], "", "");
    }
}

int ixo_display_bios_info(xell_t *ioc)
{
    xel_boot_cfg_t cfg{};
    xel_status_t status = xell_bios_query(ioc, &cfg);
    if (status != XEL_STATUS_OK)
        return status;
    xel_boot_pbc_t pbc{};
    // A failed pre-boot read does not stop the query; its status is kept and returned at the end.
    xel_status_t pbc_status = xell_bios_pbc_query(ioc, &pbc);
    ixo_show data = ixo_show::document("%s");
    // A version of 0xFF is shown as an uninitialized boot configuration, and "boot" is marked
    // absent.
    if (cfg.version == 0xFF) {
        data.line("Boot config not initialized");
        data.absent("boot");
    } else {
        ixo_show_boot_cfg(data, cfg);
    }
    if (pbc_status == XEL_STATUS_OK)
        ixo_show_pbc(data, pbc);
    else
        data.absent("pre_boot");
    // The command's status is that of the pre-boot read, so a failure there is reported after the
    // boot settings are shown.
    return pbc_status;
}
} // namespace

int ixo_bios_enable(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    // Without an IOC the command fails before any parsing.
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    ixo_bios_opts opts;
    int rc = ixo_bios_parse(argv, argc, &opts);
    // Parse errors are returned before the adapter is read.
    return rc != E_CLI_NO_ERROR ? rc : ixo_enable_bios(ioc, opts);
}

int ixo_bios_disable(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    return id->xell == nullptr ? XEL_STATUS_FAILED : ixo_disable_bios(id->xell);
}

int ixo_bios_query(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    return id->xell == nullptr ? XEL_STATUS_FAILED : ixo_display_bios_info(id->xell);
}
