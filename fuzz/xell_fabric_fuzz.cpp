// The fabric's replies and CDBs: the library's readers of the name
// server's and a remote port's answers and of REPORT LUNS and READ
// CAPACITY data, the emulated targets' answers to any CDB (built-in ones
// and those a topology file shapes), the LUN masking filter of REPORT
// LUNS data. The first byte picks the reader (the topology reader has a
// target of its own).
#include "sim_fabric.h"
#include "sim_scsi_target.h"
#include "xell_fcpt.h"
#include "xell_scsi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The built-in remote ports of an uncabled port, and the targets of a
// fabric with LUNs of every shape.
const sim_host_state &fuzz_host()
{
    static const char text[] = R"({"adapters": [{"functions": [
        {"pci": "0000:05:00.0", "type": "fc", "port": 0},
        {"pci": "0000:05:00.1", "type": "fc", "port": 1, "fabric": "F", "switch_port": 1}]}],
      "fabrics": [{"name": "F", "switches": [{"domain": 1}]}],
      "targets": [{"fabric": "F", "switch_port": 2, "luns": [{"lun": 0, "blocks": 8},
          {"lun": 1, "capacity_bytes": 4398046511104}, {"lun": 2, "type": 1}, {"lun": 3, "qualifier": 1},
          {"lun": 4, "inject": "busy"}, {"lun": 5, "inject": "04/44/00"}, {"lun": 16, "count": 4, "addressing": "flat"}]},
        {"fabric": "F", "switch_port": 3, "report_luns": "05/20/00", "luns": [{"lun": 0}]}]})";
    static const sim_host_state host = [] {
        sim_topology t;
        std::string error;
        check(sim_parse_topology(text, &t, &error));
        return sim_initial_state(t);
    }();
    return host;
}

void target_answer(const uint8_t *data, size_t size)
{
    if (size < 2)
        return;
    const sim_host_state &host = fuzz_host();
    const auto &functions = host.topology.adapters[0].functions;
    std::vector<sim_rport> rports = sim_fabric_rports(host, 0, functions[0]);
    for (const auto &r : sim_fabric_rports(host, 0, functions[1]))
        rports.push_back(r);
    const sim_rport &rport = rports[data[0] % rports.size()];
    std::vector<uint8_t> cdb(data + 2, data + size);
    sim_scsi_answer a = sim_scsi_target_answer(rport, data[1], cdb);
    check(a.status == 0 || a.status == 2 || a.status == 8);
    check(a.status == 2 ? a.sense.size() == 18 : a.sense.empty());
    if (a.status == 0 && !cdb.empty() && cdb[0] == 0xA0)
        check(xell_scsi_reportluns_count(a.data.data(), static_cast<uint32_t>(a.data.size()), 0) == rport.luns);
    // A good READ CAPACITY answer reads back; (10) saturates where (16)
    // goes on.
    bool sixteen = !cdb.empty() && cdb[0] == 0x9E;
    if (a.status == 0 && !cdb.empty() && (cdb[0] == 0x25 || sixteen)) {
        uint64_t lba = 0;
        uint32_t length = 0;
        check(xell_scsi_capacity_parse(a.data.data(), static_cast<uint32_t>(a.data.size()), sixteen, &lba, &length));
        check(length != 0 && (sixteen || lba <= 0xFFFFFFFF));
    }
}

// Any bytes as a READ CAPACITY answer: read only when they hold the fields.
void capacity_answer(const uint8_t *data, uint32_t n)
{
    for (bool sixteen : {false, true}) {
        uint64_t lba = 0;
        uint32_t length = 0;
        check(xell_scsi_capacity_parse(data, n, sixteen, &lba, &length) == (n >= (sixteen ? 12u : 8u)));
    }
}

// The masking table names the LUN in the first eight bytes; the rest is
// the REPORT LUNS data. What is left is LUN 0 and that LUN, in order.
void lun_mask_filter(const uint8_t *data, size_t size)
{
    if (size < 8)
        return;
    xel_lunmask_cfg_s cfg{};
    cfg.status = 1;
    cfg.lun_list[0].state = 1;
    cfg.lun_list[0].lp_wwn = 1;
    cfg.lun_list[0].rp_wwn = 2;
    std::memcpy(&cfg.lun_list[0].lun, data, 8);
    std::vector<uint8_t> list(data + 8, data + size);
    auto n = static_cast<uint32_t>(list.size());
    uint32_t before = xell_scsi_reportluns_count(list.data(), n, 0);
    xell_scsi_lm_filter(cfg, 1, 2, list.data(), n);
    uint32_t after = xell_scsi_reportluns_count(list.data(), n, 0);
    check(after <= before);
    static const uint8_t lun0[8] = {};
    for (uint32_t i = 0; i < after; i++) {
        const uint8_t *entry = list.data() + 8 + 8 * i;
        check(std::memcmp(entry, lun0, 8) == 0 || std::memcmp(entry, data, 8) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t *rest = data + 1;
    auto n = static_cast<uint32_t>(size - 1);
    switch (data[0] % 4) {
    case 0: {
        char name[16];
        std::memset(name, 'x', sizeof name);
        if (xell_ns_symname_parse(rest, n, name, sizeof name) == XEL_STATUS_OK)
            check(std::memchr(name, '\0', sizeof name) != nullptr || name[0] == 'x');
        break;
    }
    case 1: {
        xel_rport_remote_link_stats_t stats{};
        xell_rls_parse(rest, n, &stats);
        break;
    }
    case 2: {
        capacity_answer(rest, n);
        uint32_t count = xell_scsi_reportluns_count(rest, n, 0);
        check(n < 8 || 8 + uint64_t{count} * 8 <= n);
        for (uint32_t i = 0; i < count; i++) {
            lun_t lun;
            std::memcpy(&lun, rest + 8 + 8 * i, sizeof lun);
            (void)xell_scsi_lun_number(lun);
        }
        break;
    }
    case 3:
        lun_mask_filter(rest, n);
        break;
    default:
        target_answer(rest, n);
        break;
    }
    return 0;
}
