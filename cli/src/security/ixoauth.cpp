// The auth commands: FC link authentication of a storage function.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_usage.h"
#include "ixoauth.h"
#include "ixo_values.h"
#include "xell_auth.h"
#include "xell_port.h"
#include "xell_state.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

// The --encrypt entry appears only when bhelp is set, between --algo and --policy. Every form ends
// with the pcifn id forms.
std::string ixo_auth_usage(bool bhelp)
{
    std::string out;
    out += "\nUsage: ixo auth [OPTIONS] [ARGUMENTS] ...\n"
           "Direct authentication specific commands using this option\n"
           "Example: ixo auth --show <pcifn>\n"
           "Available commands are:\n"
           "\t--algo <pcifn> {md5 | sha1 | ms | sm}\n"
           "\t\tSet the authentication hash algorithm\n\n";
    if (bhelp)
        out += "\t--encrypt <pcifn> <word,word,...>\n"
               "\t\tSet the secret from its encoded words\n\n";
    out += "\t--policy <pcifn> {on | off}\n"
           "\t\tTurn authentication on or off\n\n"
           "\t--secret <pcifn> <secret>\n"
           "\t\tSet the authentication secret\n"
           "\t\tSecret should contain 8 to 40 alphanumeric characters\n\n"
           "\t--show <pcifn>\n"
           "\t\tShow the authentication settings and status\n\n"
           "\t--stats <pcifn>\n"
           "\t\tDisplay the authentication statistics\n\n"
           "\t--statsclr <pcifn>\n"
           "\t\tClear the authentication statistics\n\n";
    out += ixo_usage_pcifn_id_forms();
    return out;
}

namespace {

// The port status column of auth --show: Loopback, auth failure or the
// port state's name.
const char *ixo_auth_port_status(const xel_port_attr_s &port)
{
    // Loopback outranks an auth failure, and both outrank the port state's name.
    if (port.loopback != 0)
        return "Loopback";
    return port.authfail != 0 ? "auth failure" : xell_port_get_state_name(static_cast<int>(port.port_state));
}

// Width of the rule lines printed above, between and below the --show table.
constexpr uint8_t ixo_auth_rule_width = 74;
// Both bounds are inclusive.
constexpr size_t ixo_secret_min = 8;
constexpr size_t ixo_secret_max = 40;

bool ixo_secret_ok(const char *secret)
{
    // The length is tested first, so 7 or 41 characters are refused whatever they hold. "abc12345"
    // passes, while "abcd-123" fails on the '-'.
    size_t len = std::strlen(secret);
    if (len < ixo_secret_min || len > ixo_secret_max)
        return false;
    // Each byte is cast to unsigned char so that bytes above 127 reach isalnum as non-negative
    // values.
    for (size_t i = 0; i < len; i++)
        if (std::isalnum(static_cast<unsigned char>(secret[i])) == 0)
            return false;
    return true;
}

// One number of an encoded secret: its decimal digits from the right, a
// newline skipped, up to the first other character.
uint32_t ixo_encrypt_word(const char *piece, size_t len)
{
    // The digits are scanned from the right, each multiplied by the next power of ten. "12\n"
    // skips the newline and gives 2*1 + 1*10 = 12. "a34" stops at 'a' and gives 34, and an empty
    // piece gives 0. Unsigned arithmetic wraps modulo 2^32 on overflow.
    uint32_t value = 0;
    uint32_t scale = 1;
    for (size_t i = len; i > 0; i--) {
        char c = piece[i - 1];
        if (c == '\n')
            continue;
        if (c < '0' || c > '9')
            break;
        value += static_cast<uint32_t>(c - '0') * scale;
        scale *= 10;
    }
    return value;
}

// Runs request on the target's IOC, prints done on success, closes it.
template <typename Request>
int ixo_auth_request(ixo_id_t *id, Request request, const char *done)
{
    // Once the IOC is non-null, it is closed on every path here, so the caller must not close it
    // again.
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // The request's status is returned unchanged. The done text is printed only on OK.
    xel_status_t status = request(ioc);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, done);
    xell_ioc_close(ioc);
    return status;
}

void ixo_print_auth_proto_stats(const auth_proto_stats_t &stats)
{
    std::printf("auth_rjts:\t\t%d\n", static_cast<int>(stats.auth_rjts));
    std::printf("auth_negs:\t\t%d\n", static_cast<int>(stats.auth_negs));
    std::printf("auth_dones:\t\t%d\n", static_cast<int>(stats.auth_dones));
    std::printf("dhchap_challenges:\t%d\n", static_cast<int>(stats.dhchap_challenges));
    std::printf("dhchap_replies:\t\t%d\n", static_cast<int>(stats.dhchap_replies));
    std::printf("dhchap_successes:\t%d\n", static_cast<int>(stats.dhchap_successes));
}

void ixo_print_auth_line(const ixo_auth_row &row)
{
    // The function id comes first, then the port status padded to 12 characters.
    std::printf("%s\t%-12s  ", row.function_id.c_str(), row.port_status);
    if (row.enabled) {
        if (row.algorithm.shown)
            std::printf("%s\t ", row.algorithm.name);
        if (row.dh_group.shown)
            std::printf("%-12s", row.dh_group.name);
    } else {
        // With authentication off, 23 spaces fill the hash and group columns so the status still
        // lands at the end.
        std::printf("%23s", "");
    }
    std::printf("%-s", row.status);
    if (row.reject.shown)
        std::printf("(%s-%s)", row.reject.name, row.reject_explanation.name);
    std::fputs("\n", stdout);
}

} // namespace

ixo_auth_row ixo_auth_decide(int adapter, int port, int pcifn, const xel_port_attr_s &port_attr,
                             const xel_auth_attr_t &auth)
{
    ixo_auth_row row;
    // For example, adapter 1, port 0, function 2 gives "1/0/2".
    row.function_id = std::to_string(adapter) + "/" + std::to_string(port) + "/" + std::to_string(pcifn);
    row.port_status = ixo_auth_port_status(port_attr);
    row.port_status_code = static_cast<int>(port_attr.port_state);
    // Every status other than NONE counts as enabled, and it gates every named field below.
    row.enabled = auth.status != XEL_AUTH_STATUS_NONE;
    // A field is shown only if authentication is enabled and its own range test passes. Its name
    // is looked up from the code even when it stays hidden.
    auto named = [&](bool shown, const char *(*to_string)(int32_t), uint32_t code) {
        return ixo_auth_named{row.enabled && shown, to_string(static_cast<int32_t>(code)), code};
    };
    // Only codes from MD5 through SM show an algorithm.
    row.algorithm = named(auth.algo >= XEL_AUTH_ALGO_MD5 && auth.algo <= XEL_AUTH_ALGO_SM, xell_auth_algo_to_string,
                          auth.algo);
    // Group codes from 257 up are hidden.
    row.dh_group = named(auth.dh_grp < 257, xell_auth_group_to_string, auth.dh_grp);
    row.status = xell_auth_status_to_string(static_cast<int32_t>(auth.status));
    row.status_code = static_cast<int>(auth.status);
    // Only codes 1 through 254 count as a rejection. A code of 0, or of 255 and up, hides both the
    // reject and its explanation, whatever the explanation code is.
    bool rejected = auth.rjt_code >= 1 && auth.rjt_code <= 254;
    row.reject = named(rejected, xell_auth_rej_code_to_string, auth.rjt_code);
    row.reject_explanation = named(rejected, xell_auth_rej_code_exp_to_string, auth.rjt_code_exp);
    row.secret_set = auth.secret_set != 0;
    return row;
}

int ixo_auth_show(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    int ad = xell_ioc_get_adapter_id(ioc);
    int port_idx = xell_ioc_get_port_id(ioc);
    int pcifn = xell_ioc_get_pcifn(ioc);
    xel_port_attr_s port{};
    xel_auth_attr_t auth{};
    // A negative pcifn fails without any query. The auth attributes are read only after the port
    // attributes read OK.
    xel_status_t status = pcifn < 0 ? XEL_STATUS_FAILED : xell_port_get_attr(ioc, &port);
    if (status == XEL_STATUS_OK)
        status = xell_auth_get_attr(ioc, &auth);
    // On a failed read, the IOC is closed and the status returned with nothing printed.
    if (status != XEL_STATUS_OK) {
        xell_ioc_close(ioc);
        return status;
    }
    ixo_auth_row row = ixo_auth_decide(ad, port_idx, pcifn, port, auth);
    // The IOC can be closed before output because the row already holds everything both output
    // forms need.
    xell_ioc_close(ioc);
    // JSON mode skips the text table entirely.
    if (ixo_json_enabled()) {
        ixo_auth_show_json(row);
        return XEL_STATUS_OK;
    }
    ixo_print_header_line(ixo_auth_rule_width);
    std::fputs("Port\tPort Status   Hash Type\t Group Type  Auth Status\n", stdout);
    ixo_print_header_line(ixo_auth_rule_width);
    ixo_print_auth_line(row);
    ixo_print_header_line(ixo_auth_rule_width);
    return XEL_STATUS_OK;
}

int ixo_auth_setpolicy(char **argv, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // argv[4] must be "on" or "off", compared case-insensitively. Any other word closes the IOC
    // and returns incorrect command.
    bool on = strcasecmp(argv[4], "on") == 0;
    if (!on && strcasecmp(argv[4], "off") != 0) {
        xell_ioc_close(ioc);
        return E_CLI_INCORRECT_CMD;
    }
    xel_auth_attr_t attr{};
    // If the current state reads OK and already matches, the command returns AUTH_ENABLED or
    // AUTH_DISABLED without setting anything. If the read fails, the set is tried anyway.
    if (xell_auth_get_attr(ioc, &attr) == XEL_STATUS_OK) {
        bool is_on = attr.status != XEL_AUTH_STATUS_NONE;
        if (is_on == on) {
            xell_ioc_close(ioc);
            return on ? XEL_STATUS_AUTH_ENABLED : XEL_STATUS_AUTH_DISABLED;
        }
    }
    xel_status_t status = xell_auth_set_policy(ioc, on);
    if (status == XEL_STATUS_OK) {
        ixo_out_text(IXO_INFO, on ? "Authentication turned on\n" : "Authentication turned off\n");
        // Printed only after a successful set.
        ixo_out_text(IXO_NOTICE, "Setting will be applied after port --disable and port --enable\n");
    }
    xell_ioc_close(ioc);
    return status;
}

int ixo_auth_setalgo(char **argv, int /*argc*/, ixo_id_t *id)
{
    // A word's index plus one is its algorithm code: md5 is 1, sha1 2, ms 3 and sm 4. A code of 0
    // means no word matched.
    static constexpr const char *names[] = {"md5", "sha1", "ms", "sm"};
    uint32_t algo = 0;
    for (uint32_t i = 0; i < std::size(names); i++)
        if (strcasecmp(argv[4], names[i]) == 0)
            algo = i + 1;
    // The IOC is checked after the lookup. An unknown word then closes it and returns incorrect
    // command.
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    if (algo == 0) {
        xell_ioc_close(id->xell);
        return E_CLI_INCORRECT_CMD;
    }
    return ixo_auth_request(id, [&](xell_t *ioc) { return xell_auth_set_algo(ioc, algo); },
                            "Authentication algorithm set\n");
}

int ixo_auth_setsecretstring(char **argv, int /*argc*/, ixo_id_t *id)
{
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    // The secret is checked for length and characters before anything is sent, and a refusal still
    // closes the IOC.
    if (!ixo_secret_ok(argv[4])) {
        xell_ioc_close(id->xell);
        return E_CLI_INCORRECT_CMD;
    }
    return ixo_auth_request(id, [&](xell_t *ioc) { return xell_auth_set_secretstring(ioc, argv[4]); },
                            "Successfully set the auth secret\n");
}

int ixo_auth_setencryptstring(char **argv, int /*argc*/, ixo_id_t *id)
{
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    // The text is split on commas, and each piece becomes one word, including empty pieces.
    // "12,,34" gives 12, 0, 34, and a trailing comma adds a final 0.
    std::vector<uint32_t> words;
    const char *text = argv[4];
    for (;;) {
        const char *comma = std::strchr(text, ',');
        size_t len = comma != nullptr ? static_cast<size_t>(comma - text) : std::strlen(text);
        words.push_back(ixo_encrypt_word(text, len));
        if (comma == nullptr)
            break;
        text = comma + 1;
    }
    // No more words than the request's array holds.
    if (words.size() > XEL_AUTH_SECRET_MAX) {
        xell_ioc_close(id->xell);
        return E_CLI_INCORRECT_CMD;
    }
    // Success passes an empty done text to the helper.
    return ixo_auth_request(
        id, [&](xell_t *ioc) { return xell_auth_set_encryptstring(ioc, words.data(), words.size()); }, "");
}

int ixo_auth_stats(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_auth_stats_t stats{};
    xel_status_t status = xell_auth_get_stats(ioc, &stats);
    // The statistics are printed, as JSON or text, only when the read is OK. The IOC is closed
    // either way.
    if (status == XEL_STATUS_OK && ixo_json_enabled()) {
        ixo_auth_stats_json(stats);
    } else if (status == XEL_STATUS_OK) {
        std::printf("successes:\t\t%d\n", static_cast<int>(stats.auth_successes));
        std::printf("failures:\t\t%d\n", static_cast<int>(stats.auth_failures));
        std::fputs("\nauth_rx_stats:\n", stdout);
        ixo_print_auth_proto_stats(stats.auth_rx_stats);
        std::fputs("\nauth_tx_stats:\n", stdout);
        ixo_print_auth_proto_stats(stats.auth_tx_stats);
    }
    xell_ioc_close(ioc);
    return status;
}

int ixo_auth_statsclr(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    // The reset call itself serves as the request and is invoked with the IOC.
    return ixo_auth_request(id, xell_auth_reset_stats, "Successfully reset the auth level stats\n");
}
