// The emulated host: each driver request finds its PCI function, meets any
// injected fault, is answered by the driver model and is logged, all
// within one locked access to the state under the root.
#include "sim_host.h"

#include "sim_driver.h"
#include "sim_fabric_jobs.h"
#include "sim_faults.h"
#include "sim_registers.h"
#include "sim_state.h"
#include "sim_vport.h"
#include "sim_fcpim.h"
#include "xel_bsg.h"

#include <linux/ethtool.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

struct SimHost::impl {
    explicit impl(const std::string &root) : store(root) {}
    sim_store store;
    std::function<void(unsigned)> wait; // unset: real time

    // A hung request: value milliseconds of the host's time, or for good.
    void hang(int value)
    {
        do {
            unsigned ms = value > 0 ? static_cast<unsigned>(value) : 3600000u;
            if (wait)
                wait(ms);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        } while (value == 0);
    }
};

namespace {

// What the request log says about one request: the line xelsim log shows
// and, behind a tab, the digest of the bytes sent (sim_request_digest).
struct log_entry {
    std::string driver;
    std::string instance = "-";
    uint32_t code = 0;
    std::string pci = "-";
    uint64_t digest = 0;

    // "%-3s %-3s 0x%08X %-12s %s\t%016llx" of the driver, instance, code,
    // outcome, PCI function and digest, put together without a format:
    // every request writes one.
    std::string line(std::string_view outcome) const
    {
        std::string text;
        text.reserve(64);
        padded(text, driver, 3);
        padded(text, instance, 3);
        text += "0x";
        hex(text, code, 8, "0123456789ABCDEF");
        text += ' ';
        padded(text, outcome, 12);
        text += pci;
        text += '\t';
        hex(text, digest, 16, "0123456789abcdef");
        return text;
    }

private:
    static void padded(std::string &text, std::string_view word, size_t width)
    {
        text += word;
        if (word.size() < width)
            text.append(width - word.size(), ' ');
        text += ' ';
    }
    static void hex(std::string &text, uint64_t value, int digits, const char *alphabet)
    {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            text += alphabet[(value >> shift) & 0xf];
    }
};

int not_delivered(sim_store::session &s, const log_entry &entry, int err)
{
    s.log.push_back(entry.line("errno " + sim_errno_name(err)));
    return err;
}

int answered(sim_store::session &s, const log_entry &entry, std::span<uint8_t> data, int32_t status,
             size_t status_at = 0)
{
    std::memcpy(data.data() + status_at, &status, sizeof status);
    char outcome[24] = "status ";
    char *end = std::to_chars(outcome + 7, outcome + sizeof outcome, status).ptr;
    s.log.push_back(entry.line(std::string_view(outcome, static_cast<size_t>(end - outcome))));
    return 0;
}

// The instance of the function a request reaches. xel: the function behind
// the SCSI host of the node (on /dev/xelipfc, which has no host, the
// instance in the record); kwo: the instance in the record, or any function
// for a record without one. Either driver's instance is the function's
// index among its functions; -1: no such function.
int find_function(const sim_driver_index &index, const sim_driver_request &request, int instance)
{
    if (request.driver == "xel" && request.host >= 0) {
        auto at = index.by_host.find(request.host);
        return at == index.by_host.end() ? -1 : static_cast<int>(at->second);
    }
    if (instance < 0)
        return index.refs.empty() ? -1 : 0;
    return static_cast<size_t>(instance) < index.refs.size() ? instance : -1;
}

} // namespace

// A multiplicative hash over the bytes, a 64-bit word at a time (records
// run to tens of kilobytes and every request is digested), each aligned
// word that points into the request itself taken as its offset there: a
// record whose buffer lies behind it carries the buffer's address, which
// differs from call to call.
uint64_t sim_request_digest(std::span<const uint8_t> data, uintptr_t address)
{
    uint64_t hash = 14695981039346656037ULL ^ data.size();
    auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    };
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= data.size(); i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, data.data() + i, sizeof word);
        if (address != 0 && word >= address && word <= address + data.size())
            word -= address;
        mix(word);
    }
    uint64_t tail = 0;
    if (i < data.size())
        std::memcpy(&tail, data.data() + i, data.size() - i);
    mix(tail);
    return hash;
}

namespace {

int answer_request(sim_store::session &s, const std::string &root, const sim_driver_request &request, int *hang)
{
    log_entry entry{request.driver, "-", request.cmd};
    entry.digest = sim_request_digest(request.data, request.address);
    uint32_t cmd = sim_storage_form(request.driver, request.cmd);
    if (cmd == 0)
        return not_delivered(s, entry, ENOTTY);
    const sim_command *command = sim_find_command(cmd);
    bool has_instance = command ? command->has_instance : true;
    int instance = -1;
    size_t instance_at = command ? command->instance_at : offsetof(xel_ioctl_hdr_t, xeld_num);
    if (has_instance && request.data.size() >= instance_at + sizeof(uint16_t)) {
        uint16_t xeld_num;
        std::memcpy(&xeld_num, request.data.data() + instance_at, sizeof xeld_num);
        instance = xeld_num;
        entry.instance = std::to_string(xeld_num);
    }
    const sim_driver_index &index = s.driver_index(request.driver);
    int found = find_function(index, request, instance);
    if (found < 0)
        return not_delivered(s, entry, ENODEV);
    const sim_function_ref *ref = &index.refs[static_cast<size_t>(found)];
    sim_function_state *st = index.states[static_cast<size_t>(found)];
    entry.pci = ref->function->pci;
    // A record for another instance than the node's function is refused as
    // one for an instance the driver does not have.
    if (request.driver == "xel" && instance >= 0 && instance != found)
        return not_delivered(s, entry, ENODEV);
    size_t record_size = command ? xel_cmd_size(cmd) : sizeof(int32_t);
    if (request.data.size() < record_size)
        return not_delivered(s, entry, EINVAL);
    if (command && request.data.size() < record_size + command->data_after)
        return not_delivered(s, entry, EFAULT);

    sim_call call{s.state, *ref, st ? *st : s.state.functions.at(entry.pci), request.data, root};
    int fault = sim_find_fault(s.state, entry.pci, cmd, &s.changed);
    if (fault >= 0 && s.state.faults[static_cast<size_t>(fault)].kind == sim_fault_kind::hang) {
        // Answered as usual once its time has passed; one that never
        // answers is not answered at all.
        *hang = s.state.faults[static_cast<size_t>(fault)].value;
        sim_use_fault(s.state, fault);
        s.changed = true;
        if (*hang == 0) {
            s.log.push_back(entry.line("hangs"));
            return 0;
        }
        fault = -1;
    }
    if (fault >= 0) {
        sim_fault f = s.state.faults[static_cast<size_t>(fault)];
        if (f.kind == sim_fault_kind::flash_half || f.kind == sim_fault_kind::flash_corrupt) {
            call.flash_fault = &f;
            int32_t status = command->answer(call);
            sim_use_fault(s.state, fault);
            s.changed = true;
            return answered(s, entry, request.data, status, command->status_at);
        }
        if (f.kind == sim_fault_kind::result) {
            call.result_fault = f.value;
        } else if (f.kind != sim_fault_kind::never_state) {
            sim_use_fault(s.state, fault);
            s.changed = true;
            if (f.kind == sim_fault_kind::transport_errno)
                return not_delivered(s, entry, f.value);
            return answered(s, entry, request.data, f.value, command ? command->status_at : 0);
        } else {
            call.stuck = true;
        }
    }
    int32_t status = command ? command->answer(call) : XEL_STATUS_CMD_NOTSUPP;
    if ((call.stuck || call.result_fault) && status == XEL_STATUS_OK) {
        sim_use_fault(s.state, fault);
        s.changed = true;
    }
    s.changed = s.changed || call.changed;
    return answered(s, entry, request.data, status, command ? command->status_at : 0);
}

unsigned flash_write_time(const sim_topology &topology, const sim_driver_request &request)
{
    if (topology.flash_latency_ms == 0 || sim_storage_form(request.driver, request.cmd) != XEL_CMD_FLASH_UPDATE_PART ||
        request.data.size() < sizeof(xel_ioctl_flash_t))
        return 0;
    size_t chunks = (request.data.size() - sizeof(xel_ioctl_flash_t) + 65535) / 65536;
    return static_cast<unsigned>(std::max<size_t>(chunks, 1) * topology.flash_latency_ms);
}

// The flash request an ethtool command stands for, as the flash faults name it.
uint32_t ethtool_flash_cmd(uint32_t ethtool_cmd)
{
    if (ethtool_cmd == ETHTOOL_GEEPROM)
        return XEL_CMD_FLASH_READ_PART;
    if (ethtool_cmd == ETHTOOL_SEEPROM || ethtool_cmd == ETHTOOL_FLASHDEV)
        return XEL_CMD_FLASH_UPDATE_PART;
    return 0;
}

// The network driver's answer, with the flash fault it meets used up.
int ethtool_answer(sim_store::session &s, const std::string &root, const sim_function_ref &ref,
                   const sim_ethtool_request &request)
{
    uint32_t cmd = ethtool_flash_cmd(request.cmd);
    int index = cmd != 0 ? sim_find_fault(s.state, ref.function->pci, cmd, &s.changed) : -1;
    if (index < 0)
        return sim_kwo_ethtool(root, ref, request);
    sim_fault fault = s.state.faults[static_cast<size_t>(index)];
    if (fault.kind != sim_fault_kind::flash_half && fault.kind != sim_fault_kind::flash_corrupt)
        return sim_kwo_ethtool(root, ref, request);
    int result = sim_kwo_ethtool(root, ref, request, &fault);
    sim_use_fault(s.state, index);
    s.changed = true;
    return result;
}

const sim_function_ref *find_by_pci(const std::vector<sim_function_ref> &refs, const std::string &pci)
{
    for (const auto &ref : refs)
        if (ref.function->pci == pci)
            return &ref;
    return nullptr;
}

// Trace text in the drivers' one-event-a-line form; the same function in
// the same state always traces the same.
std::string trace_text(const sim_function_ref &ref, const sim_function_state &st, const std::string &file)
{
    return sim_trace_text(ref, st, file);
}

} // namespace

std::string sim_trace_text(const sim_function_ref &ref, const sim_function_state &st, const std::string &file)
{
    const sim_function &fn = *ref.function;
    const sim_adapter &ad = *ref.adapter;
    std::vector<std::pair<const char *, std::string>> events;
    if (file == "drvtrc") {
        char ids[40];
        std::snprintf(ids, sizeof ids, "vendor 0x%04x device 0x%04x", static_cast<unsigned>(XEL_PCI_VENDOR_ID),
                      ad.device_id);
        events = {{"probe", fn.pci + " " + ids},
                  {"ioc_attach", std::string("driver ") + fn.driver() + " " + ad.driver_ver},
                  {"ioc_enable", "port " + std::to_string(fn.port)},
                  {"ioc_state", sim_ioc_state_name(st.ioc_state)}};
        if (fn.storage() && fn.host >= 0)
            events.insert(events.begin() + 2, {"scsi_host", "host" + std::to_string(fn.host)});
        if (!st.models.debug.drv_trace)
            events.push_back({"trace_stop", "driver tracing stopped"});
    } else if (file == "fwtrc") {
        events = {{"fw_boot", "firmware " + ad.fw_ver},
                  {"hb_start", "heartbeat running"},
                  {"port_cfg", "port " + std::to_string(fn.port) + " max speed " + std::to_string(ad.max_speed) + "G"},
                  {"ioc_state", sim_ioc_state_name(st.ioc_state)}};
    } else if (!st.models.debug.fw_saved_clear) {
        events = {{"fw_save", "no firmware fault since boot"}};
    }
    std::string text = fn.driver() + std::string(" ") + file + " " + fn.pci + "\n";
    char line[160];
    for (size_t i = 0; i < events.size(); i++) {
        std::snprintf(line, sizeof line, "%08zu %-12s %s\n", i + 1, events[i].first, events[i].second.c_str());
        text += line;
    }
    return text;
}

SimHost::SimHost(std::string root) : root_(std::move(root)), impl_(std::make_unique<impl>(root_))
{
}

SimHost::~SimHost() = default;

// The time a flash write takes is spent outside the host lock, so that
// writes to several adapters go on side by side as on real hardware.
int SimHost::driver_request(const sim_driver_request &request)
{
    int result = ENODEV;
    unsigned busy_ms = 0;
    int hang = -1;
    int status = impl_->store.transact([&](sim_store::session &s) {
        result = answer_request(s, root_, request, &hang);
        busy_ms = flash_write_time(s.state.topology, request);
    });
    if (status)
        return status == ENOENT ? ENODEV : EIO;
    if (busy_ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(busy_ms));
    if (hang >= 0)
        impl_->hang(hang);
    return result;
}

void SimHost::set_wait(std::function<void(unsigned)> wait)
{
    impl_->wait = std::move(wait);
}

// The library reads these files in place of a driver request with the
// file's code, so they meet that code's errno faults and hangs.
int SimHost::debugfs_fault(const std::string &pci, const std::string &file)
{
    uint32_t cmd = sim_debugfs_code(file);
    int err = 0;
    int hang = -1;
    impl_->store.transact([&](sim_store::session &s) {
        int index = cmd != 0 ? sim_find_fault(s.state, pci, cmd, &s.changed) : -1;
        if (index < 0)
            return;
        const sim_fault &fault = s.state.faults[static_cast<size_t>(index)];
        if (fault.kind != sim_fault_kind::transport_errno && fault.kind != sim_fault_kind::hang)
            return;
        (fault.kind == sim_fault_kind::hang ? hang : err) = fault.value;
        sim_use_fault(s.state, index);
        s.changed = true;
    });
    if (hang >= 0)
        impl_->hang(hang);
    return err;
}

// Host ELS (without login) and CT go to the fabric; the other host
// messages the driver does not take.
int SimHost::xel_bsg_job(int host, sim_bsg_job &job)
{
    constexpr size_t cmd_at = offsetof(xel_fc_bsg_vendor_request_t, vendor_cmd);
    if (job.msgcode == FC_BSG_HST_ELS_NOLOGIN || job.msgcode == FC_BSG_HST_CT)
        return fcpt_job(host, -1, job);
    if (job.msgcode != FC_BSG_HST_VENDOR)
        return EOPNOTSUPP;
    if (job.request.size() < cmd_at + sizeof(uint32_t))
        return EINVAL;
    uint32_t cmd;
    std::memcpy(&cmd, job.request.data() + cmd_at, sizeof cmd);
    auto address = reinterpret_cast<uintptr_t>(job.request_payload.data());
    // The library sends a record out and takes the answer back in one
    // buffer of its own; the driver's answer, which the reply would carry
    // back whole, then goes straight into it. Any other record is answered
    // in a copy, of which the reply takes what fits.
    if (job.reply_payload.data() == job.request_payload.data() &&
        job.reply_payload.size() >= job.request_payload.size()) {
        std::span<uint8_t> record = job.reply_payload.first(job.request_payload.size());
        int err = driver_request({"xel", host, cmd, record, address});
        job.reply_payload_rcv_len = err == 0 ? static_cast<uint32_t>(record.size()) : 0;
        return err;
    }
    std::vector<uint8_t> record(job.request_payload.begin(), job.request_payload.end());
    int err = driver_request({"xel", host, cmd, record, address});
    if (err != 0)
        return err;
    size_t answered = std::min(record.size(), job.reply_payload.size());
    if (answered > 0)
        std::memcpy(job.reply_payload.data(), record.data(), answered);
    job.reply_payload_rcv_len = static_cast<uint32_t>(answered);
    return 0;
}

int SimHost::xel_rport_bsg_job(int host, int channel, int rport, sim_bsg_job &job)
{
    if (channel != 0)
        return ENODEV;
    return fcpt_job(host, rport, job);
}

int SimHost::fcpt_job(int host, int rport, sim_bsg_job &job)
{
    int result = ENODEV;
    int status = impl_->store.transact([&](sim_store::session &s) { result = sim_fcpt_job(s, host, rport, job); });
    return status ? (status == ENOENT ? ENODEV : EIO) : result;
}

int SimHost::scsi_generic_request(int sg, sg_io_hdr_t *header)
{
    int result = ENODEV;
    unsigned wait_ms = 0;
    int status = impl_->store.transact(
        [&](sim_store::session &s) { result = sim_scsi_generic_job(s, root_, sg, header, &wait_ms); });
    if (status)
        return status == ENOENT ? ENODEV : EIO;
    if (wait_ms > 0)
        impl_->hang(static_cast<int>(wait_ms));
    return result;
}

int SimHost::ethtool_request(const sim_ethtool_request &request)
{
    int result = ENODEV;
    int status = impl_->store.transact([&](sim_store::session &s) {
        if (!s.state.topology.kwo_loaded)
            return;
        for (const auto &ref : sim_driver_functions(s.state.topology, "kwo"))
            if (ref.function->eth_name == request.ifname)
                result = ethtool_answer(s, root_, ref, request);
    });
    return status ? (status == ENOENT ? ENODEV : EIO) : result;
}

bool SimHost::debugfs_trace(const std::string &driver, const std::string &pci, const std::string &file,
                            std::string *contents)
{
    if (file != "drvtrc" && file != "fwtrc" && file != "fwsave")
        return false;
    bool found = false;
    impl_->store.transact([&](sim_store::session &s) {
        auto refs = sim_driver_functions(s.state.topology, driver);
        if (const sim_function_ref *ref = find_by_pci(refs, pci)) {
            *contents = trace_text(*ref, s.state.functions.at(pci), file);
            found = true;
        }
    });
    return found;
}

bool SimHost::register_read(const std::string &driver, const std::string &pci, uint32_t off, uint32_t nwords,
                            std::string *words)
{
    if (!sim_register_range_ok(off, nwords))
        return false;
    bool found = false;
    impl_->store.transact([&](sim_store::session &s) {
        auto refs = sim_driver_functions(s.state.topology, driver);
        const sim_function_ref *ref = find_by_pci(refs, pci);
        if (!ref)
            return;
        words->clear();
        for (uint32_t i = 0; i < nwords; i++) {
            uint32_t value = sim_register_read(*ref, s.state.functions.at(pci), off + i * 4);
            words->append(reinterpret_cast<const char *>(&value), sizeof value);
        }
        found = true;
    });
    return found;
}

bool SimHost::register_write(const std::string &driver, const std::string &pci, uint32_t off, uint32_t word)
{
    if (!sim_register_range_ok(off, 1))
        return false;
    bool found = false;
    impl_->store.transact([&](sim_store::session &s) {
        auto refs = sim_driver_functions(s.state.topology, driver);
        if (find_by_pci(refs, pci)) {
            s.registers_changed = sim_register_write(s.state.functions.at(pci), off, word);
            found = true;
        }
    });
    return found;
}

void SimHost::advance_clock(unsigned milliseconds)
{
    impl_->store.transact([&](sim_store::session &s) {
        s.state.clock_ms += milliseconds;
        s.changed = true;
    });
}

int SimHost::scsi_host_scan(int host, const std::string &text)
{
    int err = ENODEV;
    int status = impl_->store.transact(
        [&](sim_store::session &s) { err = sim_scsi_host_scan(s.state, root_, host, text); });
    return status != 0 ? EIO : err;
}

int SimHost::scsi_device_delete(const std::string &name)
{
    int err = ENODEV;
    int status = impl_->store.transact(
        [&](sim_store::session &s) { err = sim_scsi_device_delete(s.state, root_, name); });
    return status != 0 ? EIO : err;
}

// The counters the transport's statistics are made of: the port's (and
// an FCoE function's FCoE counters) and the base logical port's I/O.
int SimHost::fc_host_reset_statistics(int host)
{
    int err = ENODEV;
    int status = impl_->store.transact([&](sim_store::session &s) {
        for (const sim_function_ref &ref : sim_driver_functions(s.state.topology, "xel")) {
            if (ref.function->host != host)
                continue;
            std::span<uint8_t> none;
            sim_call call{s.state, ref, s.state.functions.at(ref.function->pci), none, root_};
            sim_fc_host_reset_statistics(call);
            s.changed = true;
            err = 0;
        }
    });
    return status != 0 ? EIO : err;
}

int SimHost::fc_host_vport(int host, bool create, const std::string &text)
{
    int err = ENODEV;
    int status = impl_->store.transact([&](sim_store::session &s) {
        bool changed = false;
        err = sim_vport_sysfs(s.state, root_, host, create, text, &changed);
        s.changed = changed;
    });
    return status != 0 ? EIO : err;
}
