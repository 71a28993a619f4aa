// The diag tests that send frames or requests through the adapter: FC and
// Ethernet port loopback, the host-to-IOC PCI loopback and the request
// queue test. A test fails when the driver says so or when its result
// record does, so that a test that went wrong is never shown as passed.
#include "ixodiag.h"

#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_values.h"
#include "xell.h"
#include "xell_diag.h"
#include "xell_port.h"

#include <cstdio>
#include <cstring>

namespace {

// Runs the diag tests that push frames or requests through the adapter: FC and Ethernet port
// loopback, host-to-IOC PCI loopback and the request queue test. Each command checks its argv
// words before it touches the handle, makes one driver call, folds the driver status and the
// result record into one status, prints it as text or JSON and closes the handle. The two port
// loopbacks share ixo_lb_args for their options and ixo_lb_report for the verdict and the close.
// The default count, 0x20000 (131072 frames), is also the Ethernet loopback's upper limit.
constexpr uint32_t IXO_LB_DEFAULT_COUNT = 0x20000;
constexpr uint32_t IXO_LB_DEFAULT_PATTERN = 0xB5B5B5B5;

// The fields start at what a bare command gets: external loopback at 4G with the default count and
// pattern. speed_given records whether "-s" appeared, so ixo_lb_speed knows whether to pick the
// speed from the port instead.
struct ixo_lb_args {
    uint32_t opmode = XEL_PORT_OPMODE_LB_EXT;
    uint32_t speed = XEL_PORT_SPEED_4GBPS;
    uint32_t count = IXO_LB_DEFAULT_COUNT;
    uint32_t pattern = IXO_LB_DEFAULT_PATTERN;
    bool speed_given = false;
};

// The value of one option: 0 or a front-end code.
int ixo_lb_option(char option, const char *value, bool fc, ixo_lb_args *a)
{
    // Only 't', 's', 'c' and 'p' reach here from ixo_lb_parse, so the default case is "-p". FC
    // counts may go up to UINT32_MAX, but Ethernet counts only up to 131072.
    switch (option) {
    case 't':
        return ixo_diag_get_type(value, &a->opmode, fc);
    case 's':
        a->speed_given = true;
        return ixo_diag_get_speed(value, &a->speed);
    case 'c':
        return ixo_diag_get_count(value, fc ? UINT32_MAX : IXO_LB_DEFAULT_COUNT, &a->count) ? E_CLI_NO_ERROR
                                                                                             : E_CLI_INCORRECT_CMD;
    default:
        return ixo_diag_get_pattern(value, &a->pattern) ? E_CLI_NO_ERROR : E_CLI_INCORRECT_CMD;
    }
}

// The option pairs from argv[4] on; "-s" belongs to the FC loopback only.
int ixo_lb_parse(char **argv, int argc, bool fc, ixo_lb_args *a)
{
    const char *options = fc ? "tscp" : "tcp";
    // seen is indexed by the option's position in options. A repeated option, e.g. "-c 10 -c 20",
    // fails with E_CLI_INCORRECT_ARG, while an unknown or malformed one fails with
    // E_CLI_INCORRECT_CMD.
    bool seen[4] = {};
    for (int i = 4; i < argc; i += 2) {
        const char *word = argv[i];
        // Only a word of exactly two characters, "-" and a letter, is looked up. word[1] is never
        // the terminator here, so strchr cannot match the end of options. "-s" on Ethernet finds
        // nothing and is rejected.
        const char *found = word[0] == '-' && word[1] != '\0' && word[2] == '\0' ? std::strchr(options, word[1])
                                                                                   : nullptr;
        if (found == nullptr)
            return E_CLI_INCORRECT_CMD;
        size_t which = static_cast<size_t>(found - options);
        if (seen[which])
            return E_CLI_INCORRECT_ARG;
        seen[which] = true;
        // An option with no value after it ends the parse as an incorrect command.
        if (i + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        int error = ixo_lb_option(*found, argv[i + 1], fc, a);
        if (error != E_CLI_NO_ERROR)
            return error;
    }
    return E_CLI_NO_ERROR;
}

// Driver statuses that mean a frame came back with a bad header or a bad size.
bool ixo_lb_frame_error(xel_status_t status)
{
    return status == XEL_STATUS_BADFRMHDR || status == XEL_STATUS_BADFRMSZ;
}

// What the test found: the driver's failure, else the result's status,
// else frames lost or mismatched behind a status of 0.
xel_status_t ixo_lb_outcome(xel_status_t status, const xel_diag_loopback_result_t &r)
{
    // Example: driver OK, result status 0, 100 frames sent and 98 received gives
    // XEL_STATUS_FAILED.
    if (status != XEL_STATUS_OK)
        return status;
    if (r.status != 0)
        return static_cast<xel_status_t>(r.status);
    if (r.numrcvfrm != r.numtxmfrm || r.badfrmnum != 0 || r.badfrminf != 0)
        return XEL_STATUS_FAILED;
    return XEL_STATUS_OK;
}

// Frames count as wrong when the status names a frame error, or when the result counts frames with
// a mismatched number or mismatched info.
bool ixo_lb_mismatch(xel_status_t status, const xel_diag_loopback_result_t &r)
{
    return ixo_lb_frame_error(status) || r.badfrmnum != 0 || r.badfrminf != 0;
}

// What the test found: the counts of a failure (with the mismatch when
// frames were wrong), or the success line. Closes the handle.
xel_status_t ixo_lb_report(xell_t *ioc, ixo_lb_run run, const char *mismatch_format, const char *success_format)
{
    // run arrives by value from ixo_lb_run_of. Its driver status is replaced by the combined
    // outcome, and the adapter and port are filled in here, so the JSON and the text see the same
    // verdict.
    const xel_diag_loopback_result_t &r = run.result;
    xel_status_t outcome = ixo_lb_outcome(static_cast<xel_status_t>(run.outcome), r);
    run.outcome = outcome;
    // The mismatch lines print only for a failed test; a passed run never reports a mismatch.
    run.mismatch = outcome != XEL_STATUS_OK && ixo_lb_mismatch(outcome, r);
    run.adapter = xell_ioc_get_adapter_id(ioc);
    run.port = xell_ioc_get_port_id(ioc);
    if (ixo_json_enabled()) {
        ixo_diag_loopback_json(run);
    } else if (outcome != XEL_STATUS_OK) {
        std::printf("Tx frames = %u;", r.numtxmfrm);
        std::printf("\tRx frames = %u;", r.numrcvfrm);
        std::printf("\tOSF frames = %u\n", r.numosffrm);
        if (run.mismatch) {
            std::printf(mismatch_format, r.badfrmnum);
            std::printf("\tMis-match frame info = %u\n", r.badfrminf);
        }
    } else {
        // outcome is OK only when r.status is 0, so this prints the library's name for status 0.
        std::printf(success_format, run.adapter, run.port, xell_status_to_string(static_cast<xel_status_t>(r.status)));
    }
    // Every path through this function closes the handle, JSON output included, so callers return
    // straight after it.
    xell_ioc_close(ioc);
    return outcome;
}

// adapter, port and mismatch keep their defaults here; ixo_lb_report fills them in.
ixo_lb_run ixo_lb_run_of(const char *key, const ixo_lb_args &a, xel_status_t status,
                         const xel_diag_loopback_result_t &result)
{
    ixo_lb_run run;
    run.key = key;
    run.count = a.count;
    run.pattern = a.pattern;
    run.outcome = status;
    run.result = result;
    return run;
}

void ixo_lb_print_sending(const ixo_lb_args &a)
{
    std::printf("Sending %u loopback frames, with 0x%x data pattern...\n", a.count, a.pattern);
}

// Refusals that come before any frame is sent.
bool ixo_lb_refused(xel_status_t status)
{
    // These statuses end the FC loopback without the "Sending" line or a report. Any other status,
    // success or failure, goes on to ixo_lb_report.
    switch (status) {
    case XEL_STATUS_IOC_NON_OP:
    case XEL_STATUS_PBC:
    case XEL_STATUS_PORT_NOT_DISABLED:
    case XEL_STATUS_UNSUPP_SPEED:
    case XEL_STATUS_DEVBUSY:
    case XEL_STATUS_NEED_PORTS_DISABLE:
    case XEL_STATUS_LB_INT_HBA_ONLY:
        return true;
    default:
        return false;
    }
}

// The speed of a loopback without "-s": 10G on a converged port.
xel_status_t ixo_lb_speed(xell_t *ioc, ixo_lb_args *a)
{
    // With "-s", the chosen speed is handed to xell_sfp_speed and its status is returned. Without
    // it, the speed stays 4G unless xell_port_is_cna reports a converged port. A failing query
    // returns its status, and the caller stops before the test.
    if (a->speed_given)
        return xell_sfp_speed(ioc, a->speed);
    bool cna = false;
    xel_status_t status = xell_port_is_cna(ioc, true, &cna);
    if (status == XEL_STATUS_OK && cna)
        a->speed = XEL_PORT_SPEED_10GBPS;
    return status;
}

} // namespace

int ixo_diag_loopback(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    // A missing handle fails before any option is parsed.
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    ixo_lb_args a;
    int error = ixo_lb_parse(argv, argc, true, &a);
    if (error != E_CLI_NO_ERROR)
        return error;
    // The speed is resolved after parsing, so that "-s" overrides the port-based default.
    xel_status_t status = ixo_lb_speed(ioc, &a);
    if (status != XEL_STATUS_OK)
        return status;
    xel_diag_loopback_result_t result{};
    status = xell_diag_loopback(ioc, a.opmode, a.speed, a.count, a.pattern, &result);
    // A refused test closes the handle here, because ixo_lb_report, which otherwise closes it, is
    // skipped.
    if (ixo_lb_refused(status)) {
        xell_ioc_close(ioc);
        return status;
    }
    // The "Sending" line follows the driver call, so it appears only for a test that was not
    // refused.
    ixo_lb_print_sending(a);
    return ixo_lb_report(ioc, ixo_lb_run_of("loopback", a, status, result), "Mis-match frame number = %u\n",
                         "Loopback test status for port %d/%d is \"%s\"\n");
}

int ixo_diag_ethloopback(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    ixo_lb_args a;
    int error = ixo_lb_parse(argv, argc, false, &a);
    if (error != E_CLI_NO_ERROR)
        return error;
    // The Ethernet loopback has no speed option and no refusal check. Its "Sending" line comes
    // before the call, and every status goes to ixo_lb_report.
    ixo_lb_print_sending(a);
    xel_diag_loopback_result_t result{};
    xel_status_t status = xell_diag_eth_loopback(ioc, a.opmode, a.count, a.pattern, &result);
    return ixo_lb_report(ioc, ixo_lb_run_of("ethloopback", a, status, result), "Mis-match frame number = %u;",
                         "Ethernet loopback test status for port %d/%d is \"%s\"\n");
}

int ixo_diag_pciloopback(char **argv, int argc, ixo_id_t *id)
{
    uint32_t pattern = 0;
    uint32_t count = 1;
    // argv[4] must be the pattern. Any six-word command is rejected, and a seven-word one must end
    // in "-c" and a count, e.g. "... ab12 -c 5" sends 5 frames. Without "-c", one frame is sent.
    if (!ixo_diag_get_pattern(argv[4], &pattern) || argc == 6)
        return E_CLI_INCORRECT_CMD;
    if (argc == 7 && (std::strcmp(argv[5], "-c") != 0 || !ixo_diag_get_count(argv[6], UINT32_MAX, &count)))
        return E_CLI_INCORRECT_CMD;
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    std::printf("Sending %u loopback frames, with 0x%x data pattern...\n", count, pattern);
    xel_diag_fwping_result_t result{};
    xel_status_t status = xell_diag_fwping(ioc, count, pattern, &result);
    // Failures are checked in order: the driver's status, then the result's status, then a
    // non-zero DMA status, which is reported as XEL_STATUS_HDMA_FAILED.
    if (status == XEL_STATUS_OK && result.status != 0)
        status = static_cast<xel_status_t>(result.status);
    if (status == XEL_STATUS_OK && result.dmastatus != 0)
        status = XEL_STATUS_HDMA_FAILED;
    // In text mode a failure prints nothing here; the status goes back to the caller.
    if (ixo_json_enabled())
        ixo_diag_pciloopback_json(xell_ioc_get_adapter_id(ioc), xell_ioc_get_port_id(ioc), xell_ioc_get_pcifn(ioc),
                                  count, pattern, status);
    else if (status == XEL_STATUS_OK)
        std::printf("diag pciloopback for port %d/%d/%d is successful\n", xell_ioc_get_adapter_id(ioc),
                    xell_ioc_get_port_id(ioc), xell_ioc_get_pcifn(ioc));
    xell_ioc_close(ioc);
    return status;
}

int ixo_diag_queuetest(char **argv, int argc, ixo_id_t *id)
{
    uint32_t queue = 4; // all queues
    // Five words means argv[4] has no value after it, which is rejected. The default of 4 stands
    // for all queues.
    if (argc == 5)
        return E_CLI_INCORRECT_CMD;
    if (argc > 5 && std::strcmp(argv[4], "-q") == 0) {
        uint64_t value = 0;
        // ixo_parse_uint is given 3 as its bound, so "-q" picks one queue. A queue above 3 prints
        // as all queues below.
        if (!ixo_parse_uint(argv[5], 3, &value))
            return E_CLI_INCORRECT_CMD;
        queue = static_cast<uint32_t>(value);
    }
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_diag_qtest_result_t result{};
    xel_status_t status = xell_diag_queuetest(ioc, queue, &result);
    if (status == XEL_STATUS_OK && result.status != 0)
        status = static_cast<xel_status_t>(result.status);
    if (ixo_json_enabled())
        ixo_diag_queuetest_json(queue, status);
    else if (status == XEL_STATUS_OK && queue > 3)
        std::fputs("diag queuetest for all queues are successful\n", stdout);
    else if (status == XEL_STATUS_OK)
        std::printf("diag queuetest for queue %u is successful\n", queue);
    xell_ioc_close(ioc);
    return status;
}
