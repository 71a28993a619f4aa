// LUN masking commands of the fcpim class: enable, disable, clear, query,
// add and delete.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_lpwwn.h"
#include "ixo_show.h"
#include "ixo_values.h"
#include "ixofcpim.h"
#include "xell_fcpim.h"
#include "xell_ioc.h"

#include <cstdio>
#include <cstring>
#include <string>

// Any status value outside the three known ones is shown as "Unknown".
const char *ixo_lm_status_name(uint8_t status)
{
    switch (status) {
    case XEL_LUNMASK_ENABLED:
        return "Enabled";
    case XEL_LUNMASK_DISABLED:
        return "Disabled";
    case XEL_LUNMASK_UNINITIALIZED:
        return "Uninitialized";
    default:
        return "Unknown";
    }
}

namespace {

// A LUN in the display form "hhhh-hhhh-hhhh-hhhh" or as its 16 digits
// alone; dashes anywhere else would move digits into other bytes.
bool ixo_parse_lun_text(const char *text, lun_t *lun)
{
    // For example "0001-0002-0003-0004" becomes "0001000200030004"; a 16-character text is taken
    // as it stands.
    size_t length = std::strlen(text);
    char digits[17] = {};
    if (length == 16)
        std::memcpy(digits, text, 16);
    else if (length == 19 && text[4] == '-' && text[9] == '-' && text[14] == '-')
        for (int group = 0; group < 4; group++)
            std::memcpy(digits + 4 * group, text + 5 * group, 4);
    else
        return false;
    // A dash left among the digits, as in a 16-character text holding one, is rejected before
    // conversion.
    return std::strchr(digits, '-') == nullptr && ixo_convert_string_to_lun(digits, 16, lun);
}

int ixo_lm_args(char **argv, int argc, wwn_t *rpwwn, lun_t *lun, wwn_t *lpwwn)
{
    // Positions are fixed: argv[4] is the remote port WWN, argv[5] the LUN, and the local port
    // options begin at argv[6].
    if (!ixo_get_port_wwn(argv[4], rpwwn))
        return E_CLI_BAD_WWN;
    // The LUN must pass both ixo_verify_lun and the parse above.
    if (!ixo_verify_lun(argv[5]) || !ixo_parse_lun_text(argv[5], lun))
        return E_CLI_INCORRECT_CMD;
    uint16_t vf_id = 0;
    return ixo_fill_vfid_lpwwn(argv, argc, 6, &vf_id, lpwwn);
}

void ixo_lm_report(const char *done, lun_t lun, wwn_t rpwwn, wwn_t lpwwn)
{
    char text[32], rp[24], lp[24];
    ixo_convert_lun_to_string(lun, text, sizeof text);
    ixo_out(IXO_INFO, "%sLUN           : %s\nTarget        : %s\nInitiator     : %s\n", done, text,
            ixo_wwn2str(rp, rpwwn), ixo_wwn2str(lp, lpwwn));
}

using ixo_lm_change_t = xel_status_t (*)(xell_t *, uint16_t, wwn_t *, wwn_t, wwn_t);

int ixo_lm_change(char **argv, int argc, ixo_id_t *id, ixo_lm_change_t change, const char *done)
{
    wwn_t rpwwn = 0;
    wwn_t lpwwn = 0;
    lun_t lun = 0;
    int error = ixo_lm_args(argv, argc, &rpwwn, &lun, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    // lpwwn is passed by address, so the report shows its value as it stands after the call.
    xel_status_t status = change(id->xell, 0, &lpwwn, rpwwn, lun);
    if (status == XEL_STATUS_OK)
        ixo_lm_report(done, lun, rpwwn, lpwwn);
    return status;
}

// "-r <rpwwn>" and "-l <lpwwn>" pairs from argv[4].
int ixo_lm_query_filters(char **argv, int argc, wwn_t *rpwwn, wwn_t *lpwwn)
{
    // Options are read as flag and value pairs; a repeated flag overwrites the earlier value, and
    // a filter not given stays 0.
    for (int i = 4; i < argc; i += 2) {
        bool is_r = std::strcmp(argv[i], "-r") == 0;
        if (!is_r && std::strcmp(argv[i], "-l") != 0)
            return E_CLI_INCORRECT_CMD;
        // A flag in the last position has no WWN after it.
        if (i + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        if (!ixo_get_port_wwn(argv[i + 1], is_r ? rpwwn : lpwwn))
            return E_CLI_BAD_WWN;
    }
    return E_CLI_NO_ERROR;
}

// The masking status, then an entry a line: local port, remote port, LUN.
void ixo_show_lunmask(const ixo_lunmask_data &lm)
{
    ixo_show mask = ixo_show::data("lun_mask", "%s");
    const char *rule = "---------------------------------------------------------------------------------------";
    mask.state("status", "LUN Mask status is : ", ixo_lm_status_name(lm.status), lm.status);
    mask.line(rule);
    mask.line(" Lport-WWN\t\t Rport-WWN \t\t\t Lun#");
    mask.line(rule);
    ixo_show entries = mask.list("entries");
    // Each entry gives a text line and the same values as named members.
    for (const xel_lun_mask_s &entry : lm.entries) {
        char lun[32];
        ixo_convert_lun_to_string(entry.lun, lun, sizeof lun);
        std::string lp = ixo_json_wwn(entry.lp_wwn), rp = ixo_json_wwn(entry.rp_wwn);
        ixo_show row = entries.entry(nullptr);
        row.line(ixo_format("%s\t %s\t %s", lp.c_str(), rp.c_str(), lun).c_str());
        row.member("local_port_pwwn", lp);
        row.member("remote_port_pwwn", rp);
        row.member("lun", lun);
        row.member("lun_number", ixo_json_lun_number(entry.lun));
    }
}

} // namespace

int ixo_fcpim_lm_en_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xell_t *ioc = id->xell;
    xel_lunmask_cfg_s cfg{};
    xel_status_t status = xell_fcpim_lunmask_query(ioc, &cfg);
    if (status != XEL_STATUS_OK)
        return status;
    int in_use = 0;
    // Entries with state 1 are counted before enabling, to warn when none are configured.
    for (const xel_lun_mask_s &entry : cfg.lun_list)
        in_use += entry.state == 1 ? 1 : 0;
    status = xell_fcpim_lunmask_enable(ioc);
    if (status != XEL_STATUS_OK)
        return status;
    // The message is printed only after the enable succeeded.
    ixo_out(IXO_INFO, "Lun masking enabled on %2d/%-2d\n", xell_ioc_get_adapter_id(ioc), xell_ioc_get_port_id(ioc));
    if (in_use == 0)
        ixo_out_text(IXO_WARNING, "Warning: LUN Masking enabled without any LUNs configured in LUN Mask\n");
    return status;
}

int ixo_fcpim_lm_dis_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xel_status_t status = xell_fcpim_lunmask_disable(id->xell);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "Lun masking disabled on %2d/%-2d\n", xell_ioc_get_adapter_id(id->xell),
                xell_ioc_get_port_id(id->xell));
    return status;
}

int ixo_fcpim_lm_clear_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xel_status_t status = xell_fcpim_lunmask_clear(id->xell);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Lun Mask List cleared\n");
    return status;
}

int ixo_fcpim_lm_query_hdlr(char **argv, int argc, ixo_id_t *id)
{
    wwn_t rpwwn = 0;
    wwn_t lpwwn = 0;
    int error = ixo_lm_query_filters(argv, argc, &rpwwn, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    xel_lunmask_cfg_s cfg{};
    xel_status_t status = xell_fcpim_lunmask_query(id->xell, &cfg);
    if (status != XEL_STATUS_OK)
        return status;
    ixo_lunmask_data lm;
    lm.status = cfg.status;
    for (const xel_lun_mask_s &entry : cfg.lun_list) {
        // Only entries with state 1 are listed; a filter left at 0 matches any port.
        if (entry.state == 1 && (rpwwn == 0 || entry.rp_wwn == rpwwn) && (lpwwn == 0 || entry.lp_wwn == lpwwn))
            lm.entries.push_back(entry);
    }
    ixo_show_lunmask(lm);
    return status;
}

int ixo_fcpim_lm_add_hdlr(char **argv, int argc, ixo_id_t *id)
{
    // Add and delete share argument parsing and the report, differing only in the library call and
    // the heading.
    return ixo_lm_change(argv, argc, id, xell_fcpim_lunmask_add, "LUN Mask added:\n");
}

int ixo_fcpim_lm_del_hdlr(char **argv, int argc, ixo_id_t *id)
{
    return ixo_lm_change(argv, argc, id, xell_fcpim_lunmask_delete, "LUN Mask deleted:\n");
}
