// The manufacturing block's service command: every word is checked
// before anything is written.
#include "ixomfg.h"

#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xell_adapter.h"
#include "xell_vpd.h"

#include <cstdio>
#include <cstring>
#include <string>

// With bhelp false, only the one-line header is returned. With bhelp true, the full option text
// and the adapter-id forms follow it.
std::string ixo_mfg_usage(bool bhelp)
{
    std::string out;
    out += "\nUsage: ixo mfg [OPTIONS] [ARGUMENTS] ...\n";
    if (!bhelp)
        return out;

    out += "Direct manufacturing block specific commands using this option\n"
           "Example: ixo mfg --update <ad_id> <serial_num> <part_num> <card_type>"
           " <nports> <mode> <pwwn>\n"
           "Available commands are:\n"
           "\t--update <ad_id> <serial_num> <part_num> <card_type> <nports> <mode> <pwwn>"
           " [<mac>] [--cap <capabilities>] [--ablk <asic_block_file>]\n"
           "\t\tWrite the manufacturing block of the adapter\n"
           "\t\tserial_num can contain a maximum of 11 characters\n"
           "\t\tcard_type is the card model number\n"
           "\t\tmode is the initial mode {hba | cna | nic}\n"
           "\t\tmac is required or refused depending on the card type\n"
           "\t\tcapabilities is a comma separated list of:\n"
           "\t\t\thba, cna, nic, fc16g, sriov, mezz\n"
           "\t\t--cap and --ablk are used by the newer card types only\n\n";
    out += ixo_usage_ad_id_forms();
    return out;
}

namespace {

// A comma-separated capability list; 0 for an unknown word or an empty list.
uint32_t ixo_mfg_init_cap(const char *list)
{
    static const struct {
        const char *upper;
        const char *lower;
        uint32_t bit;
    } caps[] = {{"HBA", "hba", XELL_MFG_CAP_HBA},       {"CNA", "cna", XELL_MFG_CAP_CNA},
                {"NIC", "nic", XELL_MFG_CAP_NIC},       {"FC16G", "fc16g", XELL_MFG_CAP_FC16G},
                {"SRIOV", "sriov", XELL_MFG_CAP_SRIOV}, {"MEZZ", "mezz", XELL_MFG_CAP_MEZZ}};
    // Each comma-separated word must match a table spelling exactly, either all upper or all lower
    // case, and matching bits are ORed together. For example, "cna,SRIOV" gives CNA|SRIOV, while
    // "Cna" or "cna,,nic" returns 0. A repeated word just sets the same bit again.
    uint32_t cm = 0;
    std::string text = list;
    size_t from = 0;
    // The <= test lets an empty list or a trailing comma produce an empty word, which is refused.
    // For "hba,", from becomes 4 and equals the size, so the word is "" and the result is 0.
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        std::string word = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        bool known = false;
        for (const auto &cap : caps)
            if (word == cap.upper || word == cap.lower) {
                cm |= cap.bit;
                known = true;
            }
        if (!known)
            return 0;
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return cm;
}

// The option words from first on: --cap LIST and --ablk FILE, once each.
int ixo_mfg_options(char **argv, int argc, int first, ixo_mfg_args *a)
{
    bool have_cap = false;
    // Options are taken as pairs. An unknown word, a missing value, or a second --cap or --ablk
    // stops the parse with E_CLI_INCORRECT_ARG. The two options may come in either order.
    for (int i = first; i < argc; i += 2) {
        bool cap = std::strcmp(argv[i], "--cap") == 0;
        bool ablk = std::strcmp(argv[i], "--ablk") == 0;
        if ((!cap && !ablk) || i + 1 >= argc || (cap && have_cap) || (ablk && a->asic_file != nullptr))
            return E_CLI_INCORRECT_ARG;
        if (ablk) {
            a->asic_file = argv[i + 1];
            continue;
        }
        have_cap = true;
        a->cm = ixo_mfg_init_cap(argv[i + 1]);
        if (a->cm == 0)
            return E_CLI_INCORRECT_CAPABILITY;
        // has_mac was set by ixo_mfg_parse before this call. A MAC is only accepted when the
        // capabilities include CNA or NIC.
        if (a->has_mac && !(a->cm & (XELL_MFG_CAP_CNA | XELL_MFG_CAP_NIC)))
            return E_CLI_INCORRECT_MAC_OPTION;
    }
    return 0;
}

} // namespace

int ixo_mfg_parse(char **argv, int argc, ixo_mfg_args *a)
{
    // argv[4] to argv[9] are the six required words. The caller guarantees that argc is at least
    // 10.
    a->serial = argv[4];
    a->partnum = argv[5];
    if (std::strlen(a->serial) > 11)
        return E_CLI_INCORRECT_CMD;
    uint64_t number = 0;
    // A word that does not parse is folded into 0. So a non-number, zero, a value above
    // 0xffffffff, or text over 16 characters all give E_CLI_BAD_CARD_TYPE. card_name keeps the
    // word as typed.
    if (!ixo_parse_uint(argv[6], 0xffffffffu, &number))
        number = 0;
    if (number == 0 || std::strlen(argv[6]) > 16)
        return E_CLI_BAD_CARD_TYPE;
    a->card_type = static_cast<uint32_t>(number);
    a->card_name = argv[6];
    // The port count must be 1 to 255.
    if (!ixo_parse_uint(argv[7], 255, &number) || number == 0)
        return E_CLI_BAD_NPORTS;
    a->nports = static_cast<uint8_t>(number);
    const char *mode = argv[8];
    bool cna = std::strcmp(mode, "CNA") == 0 || std::strcmp(mode, "cna") == 0;
    bool nic = std::strcmp(mode, "NIC") == 0 || std::strcmp(mode, "nic") == 0;
    // Only CNA or NIC, in upper or lower case, select those modes. Any other word, HBA included,
    // becomes "hba".
    a->mode = cna ? "cna" : nic ? "nic" : "hba";
    if (!ixo_get_port_wwn(argv[9], &a->pwwn))
        return E_CLI_BAD_WWN;
    // With no words after the pwwn, the parse ends here, before the card type's MAC checks below.
    if (argc == 10)
        return 0;
    int first = 10;
    // The tenth word is taken as a MAC only when it contains a colon. Otherwise it is the first
    // option word.
    if (std::strchr(argv[10], ':') != nullptr) {
        if (!ixo_get_mac_number(argv[10], &a->mac))
            return E_CLI_BAD_MAC;
        a->has_mac = true;
        first = 11;
    }
    if (!a->has_mac && xell_mfg_card_type_needs_mac(a->card_type))
        return E_CLI_BAD_MAC;
    if (a->has_mac && xell_mfg_card_type_refuses_mac(a->card_type))
        return E_CLI_INCORRECT_MAC_OPTION;
    return ixo_mfg_options(argv, argc, first, a);
}

int ixo_mfg_update(char **argv, int argc, ixo_id_t *id)
{
    // Value-initialising gives the defaults the parse relies on: has_mac false, cm 0 and asic_file
    // null.
    ixo_mfg_args a{};
    int status = ixo_mfg_parse(argv, argc, &a);
    if (status != 0)
        return status;
    xell_t *ioc = xell_adapter_get_first_ioc(id->adapter);
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // The MAC pointer is null when none was given, and cm stays 0 without --cap. The last argument
    // tells the library whether NIC capability was requested.
    status = xell_mfg_update(ioc, a.serial, a.partnum, a.pwwn, a.has_mac ? &a.mac : nullptr, a.card_type, a.nports,
                             a.card_name, a.cm, a.mode, a.asic_file, (a.cm & XELL_MFG_CAP_NIC) != 0);
    if (status == XEL_STATUS_OK) {
        ixo_out_text(IXO_INFO, "Successfully updated the mfg block\n");
        ixo_out_text(IXO_NOTICE, "A host reboot is needed for the changes to be effective\n\n");
    }
    // The IOC is closed after the update whether or not it succeeded. A parse failure returns
    // before the IOC is opened.
    xell_ioc_close(ioc);
    return status;
}
