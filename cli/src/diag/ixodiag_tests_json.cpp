// The diag tests' results as JSON: what each test ran and whether it
// passed, with the counts and records the text shows.
#include "ixo_json.h"
#include "ixodiag.h"
#include "xell.h"

void ixo_diag_loopback_json(const ixo_lb_run &run)
{
    const xel_diag_loopback_result_t &r = run.result;
    // passed follows run.outcome, while result names r.status, the status reported in the loopback
    // result; the two are taken separately.
    ixo_json_t obj{{"adapter", run.adapter}, {"port", run.port}, {"frame_count", run.count},
                   {"pattern", run.pattern}, {"passed", run.outcome == XEL_STATUS_OK}};
    ixo_json_state(obj, "result", xell_status_to_string(static_cast<xel_status_t>(r.status)), r.status);
    obj["tx_frames"] = r.numtxmfrm;
    obj["rx_frames"] = r.numrcvfrm;
    obj["osf_frames"] = r.numosffrm;
    // The mismatch frame number and info are written only when run.mismatch is set; otherwise both
    // are null.
    obj["mismatch_frame_number"] = run.mismatch ? ixo_json_t(r.badfrmnum) : ixo_json_t(nullptr);
    obj["mismatch_frame_info"] = run.mismatch ? ixo_json_t(r.badfrminf) : ixo_json_t(nullptr);
    // The object is stored under run.key, so several loopback runs can sit side by side in the
    // document.
    ixo_json_data()[run.key] = std::move(obj);
}

void ixo_diag_memtest_json(int status, const xel_diag_memtest_result_t *result)
{
    // result stays null on success and also when no result record is passed.
    ixo_json_t obj{{"passed", status == XEL_STATUS_OK}, {"result", nullptr}};
    if (result != nullptr && status != XEL_STATUS_OK) {
        const xel_diag_memtest_result_t &r = *result;
        obj["result"] = {{"status", r.status},         {"address", r.addr},
                         {"expected_value", r.exp},    {"actual_value", r.act},
                         {"error_state", r.err_status}, {"error_address", r.err_addr}};
        // The algorithm is added beside the other result fields, as a name with its code, through
        // ixo_json_state.
        ixo_json_state(obj["result"], "algorithm", ixo_memtest_algo_name(r.algo), r.algo);
    }
    ixo_json_data()["memtest"] = std::move(obj);
}

void ixo_diag_pciloopback_json(int adapter, int port, int pcifn, uint32_t count, uint32_t pattern, int status)
{
    ixo_json_data()["pciloopback"] = {{"adapter", adapter}, {"port", port},       {"pci_function", pcifn},
                                      {"frame_count", count}, {"pattern", pattern}, {"passed", status == XEL_STATUS_OK}};
}

void ixo_diag_queuetest_json(uint32_t queue, int status)
{
    // A queue number above 3 is written as null, while passed is still reported.
    ixo_json_data()["queuetest"] = {{"queue", queue > 3 ? ixo_json_t(nullptr) : ixo_json_t(queue)},
                                    {"passed", status == XEL_STATUS_OK}};
}
