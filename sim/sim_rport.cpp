// The storage driver's answers about the fabric a base port logged into:
// its remote ports, their SCSI addresses and speeds, the nexus with each
// target, and the logical port's, remote ports' and fabric's counters.
// Without a link the port has found nothing.
#include "sim_fabric.h"
#include "sim_fabric_events.h"
#include "sim_port.h"
#include "sim_vport.h"
#include "sim_vport_host.h"

#include "xel_fabric_records.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace {

// The remote ports the function's port has found: none unless it is
// logged in, and none that has left the fabric.
std::vector<sim_rport> found_rports(const sim_call &call)
{
    // An address of zero means the port has not logged in, so it has found no remote ports and
    // every lookup through this list answers UNKNOWN_RWWN.
    if (sim_port_address(call, sim_port_of(call)) == 0)
        return {};
    // sim_fabric_rports lists every remote port on the function's fabric; those whose present() is
    // false are dropped, so only ports still there can be named.
    std::vector<sim_rport> rports = sim_fabric_rports(call.host, call.ref.adapter_index, call.fn());
    std::erase_if(rports, [](const sim_rport &r) { return !r.present(); });
    return rports;
}

// The logical port a request names: the base port, also by a zero WWN.
bool is_base_port(const sim_call &call, wwn_t pwwn)
{
    // A request that leaves the logical port's WWN at zero is answered as the base port's.
    return pwwn == 0 || pwwn == call.fn().pwwn;
}

// A virtual port logged in through the base port finds the same remote
// ports; a stopped one has logged out of the fabric.
bool is_logged_in_vport(const sim_call &call, wwn_t pwwn)
{
    // A null result means no virtual port has that WWN; a known one counts only while
    // sim_vport_logged_in holds.
    const sim_vport *v = sim_find_vport(call, pwwn);
    return v != nullptr && sim_vport_logged_in(*v);
}

// A linear search by port WWN. The pointer it returns points into the vector passed in, so it
// stays valid only while that vector lives and is not changed.
const sim_rport *find_rport(const std::vector<sim_rport> &rports, wwn_t rpwwn)
{
    for (const auto &r : rports)
        if (r.pwwn == rpwwn)
            return &r;
    return nullptr;
}

// The remote port a request names, or the status that answers it.
int32_t named_rport(const sim_call &call, wwn_t lpwwn, wwn_t rpwwn, std::vector<sim_rport> *rports,
                    const sim_rport **rport)
{
    // The checks run in a fixed order: a function without storage answers CMD_NOTSUPP before any
    // WWN is looked at, then an unknown or logged-out local port answers UNKNOWN_LWWN, and only
    // then is the remote port sought.
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    if (!is_base_port(call, lpwwn) && !is_logged_in_vport(call, lpwwn))
        return XEL_STATUS_UNKNOWN_LWWN;
    *rports = found_rports(call);
    *rport = find_rport(*rports, rpwwn);
    // *rport points into *rports, which is why every handler keeps its own rports vector alive for
    // as long as it reads the remote port.
    return *rport ? XEL_STATUS_OK : XEL_STATUS_UNKNOWN_RWWN;
}

// A name in fabric_cleared means its counters were reset; the getters then start from zero rather
// than from the login baseline, but still add the events counted since.
bool cleared(const sim_call &call, const std::string &what)
{
    return call.st.fabric_cleared.count(what) != 0;
}

void clear(sim_call &call, const std::string &what)
{
    // The event reset runs before the expression, so it always happens; the call counts as a
    // change if the name is new or the reset reported one, and a change already recorded is kept.
    bool events = sim_reset_fabric_events(call.st, what);
    call.changed = call.st.fabric_cleared.insert(what).second || events || call.changed;
}

// Writes each value as four bytes at its byte offset in the record, so the counters named by
// offsetof must be 32-bit fields.
template <typename Stats>
void put(Stats *stats, const std::map<size_t, uint32_t> &counters)
{
    auto *bytes = reinterpret_cast<uint8_t *>(stats);
    for (const auto &[offset, value] : counters)
        std::memcpy(bytes + offset, &value, sizeof value);
}

// What the fabric's events added since.
void lport_events(const sim_call &call, xel_lport_stats_t *s)
{
    // The RSCN events go into both RSCN counters, on top of the baseline of 2 that lport_counters
    // sets on a switched fabric: three events then read as 5.
    s->num_of_rscn_received += sim_fabric_events(call.st, "rscn");
    s->num_portid_format_rscn_rcvd += sim_fabric_events(call.st, "rscn");
    s->received_logo += sim_fabric_events(call.st, "logo");
}

void rport_events(const sim_call &call, uint32_t index, xel_rport_stats_t *s)
{
    std::string n = std::to_string(index);
    // A port that went offline and one that was lost both count as offline, but only "offline"
    // events count as a LOGO from the remote port; each "online" event counts as one PLOGI sent
    // and accepted.
    s->remote_port_offline_count += sim_fabric_events(call.st, "offline:" + n) + sim_fabric_events(call.st, "lost:" + n);
    s->logo_from_remote_port += sim_fabric_events(call.st, "offline:" + n);
    s->remote_port_online_count += sim_fabric_events(call.st, "online:" + n);
    s->plogis_sent += sim_fabric_events(call.st, "online:" + n);
    s->plogi_accepts += sim_fabric_events(call.st, "online:" + n);
    s->rscn_affecting_rport += sim_fabric_events(call.st, "rscn:" + n);
}

void vf_events(const sim_call &call, xel_vf_stats_t *s)
{
    // Each fabric login counts as one FLOGI sent, one accept and one online notification.
    uint32_t logins = sim_fabric_events(call.st, "fabric_online");
    s->num_flogis_sent += logins;
    s->flogi_accepts_received += logins;
    s->fabric_online_notifications += logins;
    s->fabric_offline_notifications += sim_fabric_events(call.st, "fabric_offline");
}

bool on_switched_fabric(const sim_call &call)
{
    // Only the fabric medium counts as switched; any other attachment gets no name-server,
    // management-server or RSCN baseline.
    return sim_port_attachment(call.host, call.ref.adapter_index, call.fn()).medium == sim_medium::fabric;
}

// What the port's logins left in the counters: the name and management
// servers and the RSCNs of a switched fabric, which a loop or a
// point-to-point link does not have.
void lport_counters(const sim_call &call, xel_lport_stats_t *s)
{
    // Every port that reaches here counts one PLOGI and one PRLI received, whatever the medium.
    put(s, {{offsetof(xel_lport_stats_t, received_plogi), 1}, {offsetof(xel_lport_stats_t, received_prli), 1}});
    if (!on_switched_fabric(call))
        return;
    put(s, {{offsetof(xel_lport_stats_t, ns_plogi_sent), 1},
            {offsetof(xel_lport_stats_t, ns_plogi_accepts), 1},
            {offsetof(xel_lport_stats_t, ns_rspnid_sent), 1},
            {offsetof(xel_lport_stats_t, ns_rspnid_accepts), 1},
            {offsetof(xel_lport_stats_t, ns_rftid_sent), 1},
            {offsetof(xel_lport_stats_t, ns_rftid_accepts), 1},
            {offsetof(xel_lport_stats_t, ns_rffid_sent), 1},
            {offsetof(xel_lport_stats_t, ns_rffid_accepts), 1},
            {offsetof(xel_lport_stats_t, ns_gidft_sent), 1},
            {offsetof(xel_lport_stats_t, ns_gidft_accepts), 1},
            {offsetof(xel_lport_stats_t, ms_plogi_sent), 1},
            {offsetof(xel_lport_stats_t, ms_plogi_accepts), 1},
            {offsetof(xel_lport_stats_t, num_of_rscn_received), 2},
            {offsetof(xel_lport_stats_t, num_portid_format_rscn_rcvd), 2}});
}

void iostats_counters(xel_itnim_iostats_t *s, uint32_t scale)
{
    // The baseline is per disk nexus, multiplied by scale: with scale 2, total_io reads 2400 and
    // the read bytes 6553600.
    put(s, {{offsetof(xel_itnim_iostats_t, total_io), 1200 * scale},
            {offsetof(xel_itnim_iostats_t, data_in_bound_requests), 800 * scale},
            {offsetof(xel_itnim_iostats_t, data_out_bound_requests), 400 * scale},
            {offsetof(xel_itnim_iostats_t, total_io_completions), 1200 * scale},
            {offsetof(xel_itnim_iostats_t, read_data_transferred_in_bytes), 3276800 * scale},
            {offsetof(xel_itnim_iostats_t, write_data_transferred_in_bytes), 1638400 * scale}});
}

// What the function's traffic has added to one disk nexus's counters
// while it was logged in, by the host's clock; the 32-bit counters wrap
// as the firmware's do.
void traffic_counters(const sim_call &call, xel_itnim_iostats_t *s, uint32_t index)
{
    // Whole seconds only: 2500 ms online gives 2 s, so an io_rate of 100 adds 200 to the I/O and
    // completion counts. Only the read byte count grows with byte_rate.
    uint64_t seconds = sim_nexus_online_ms(call.st, index, call.host.clock_ms) / 1000;
    s->total_io = static_cast<uint32_t>(s->total_io + call.fn().io_rate * seconds);
    s->total_io_completions = static_cast<uint32_t>(s->total_io_completions + call.fn().io_rate * seconds);
    s->read_data_transferred_in_bytes =
        static_cast<uint32_t>(s->read_data_transferred_in_bytes + call.fn().byte_rate * seconds);
}

int32_t rport_pair_answer(sim_call &call, const char *what)
{
    // Shared by the rport and itnim resets: it resolves the pair and marks the name plus the
    // remote port's index cleared, for example "rport:3". The record is not stored back.
    auto record = load<xel_ioctl_rport_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *rport = nullptr;
    int32_t status = named_rport(call, record.pwwn, record.rpwwn, &rports, &rport);
    if (status == XEL_STATUS_OK)
        clear(call, what + std::to_string(rport->index));
    return status;
}

} // namespace

// The disk nexuses the port has had: a target that left, or a port that
// went down, stops their counters, and the logical port's keep what they
// counted.
void sim_add_traffic(const sim_call &call, xel_itnim_iostats_t *stats)
{
    // Walks every remote port sim_fabric_rports gives, not just the present ones, so a nexus that
    // has been seen keeps adding what sim_nexus_online_ms reports after its target leaves.
    for (const auto &r : sim_fabric_rports(call.host, call.ref.adapter_index, call.fn()))
        if (r.has_scsi_devices() && sim_nexus_seen(call.st, r.index))
            traffic_counters(call, stats, r.index);
}

int32_t sim_lport_get_rports(sim_call &call)
{
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = load<xel_ioctl_lport_rports_t>(call);
    if (!is_base_port(call, record.pwwn) && !is_logged_in_vport(call, record.pwwn))
        return XEL_STATUS_UNKNOWN_LWWN;
    // Room is the number of qualifiers that fit in the caller's buffer after the record; asking
    // for more than fit answers EINVAL.
    size_t room = (call.data.size() - sizeof record) / sizeof(xel_rport_qualifier_t);
    if (record.nrports > room)
        return XEL_STATUS_EINVAL;
    std::vector<sim_rport> rports = found_rports(call);
    // At most the requested number of qualifiers is copied, each with a zero third field.
    for (size_t i = 0; i < rports.size() && i < record.nrports; i++) {
        xel_rport_qualifier_t q{rports[i].pwwn, rports[i].pid, 0};
        std::memcpy(call.data.data() + sizeof record + i * sizeof q, &q, sizeof q);
    }
    // The count returned is every port found, not the number copied: a caller that asked for 2
    // when 5 are found gets 2 entries and 5, and can ask again with more room.
    record.nrports = static_cast<uint32_t>(rports.size());
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_rport_get_attr(sim_call &call)
{
    auto record = load<xel_ioctl_rport_attr_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *r = nullptr;
    int32_t status = named_rport(call, record.pwwn, record.rpwwn, &rports, &r);
    if (status != XEL_STATUS_OK)
        return status;
    // A zero PID matches any remote port; a non-zero one has to equal the port's own, or the
    // remote WWN counts as unknown.
    if (record.pid != 0 && record.pid != r->pid)
        return XEL_STATUS_UNKNOWN_RWWN;
    xel_rport_attr_t &a = record.attr;
    a = {};
    a.nwwn = r->nwwn;
    a.pwwn = r->pwwn;
    a.cos_supported = XEL_FC_CLASS_3;
    a.pid = r->pid;
    a.df_sz = 2048;
    a.state = r->state;
    a.fc_cos = r->fc_cos;
    // Tape ports report cisc 0, every other kind 1.
    a.cisc = r->kind == sim_rport_kind::tape ? 0 : 1;
    std::snprintf(a.symname, sizeof a.symname, "%s", r->symname.c_str());
    a.scsi_function = r->scsi_target() ? XEL_RPORT_SCSI_TARGET : XEL_RPORT_SCSI_INITIATOR;
    a.qos_attr.qos_priority = r->qos_priority;
    a.qos_attr.qos_flow_id = r->qos_flow_id;
    a.curr_speed = r->speed;
    a.trl_enforced = r->trl_enforced ? 1 : 0;
    auto assigned = call.st.rport_speeds.find(r->index);
    // Zero until sim_rport_set_speed has stored a speed for this remote port's index.
    a.assigned_speed = assigned == call.st.rport_speeds.end() ? 0 : assigned->second;
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_rport_get_stats(sim_call &call)
{
    auto record = load<xel_ioctl_rport_stats_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *r = nullptr;
    int32_t status = named_rport(call, record.pwwn, record.rpwwn, &rports, &r);
    if (status != XEL_STATUS_OK)
        return status;
    record.stats = {};
    // The login baseline holds unless "rport:<index>" was cleared; the fabric events are added in
    // either case.
    if (!cleared(call, "rport:" + std::to_string(r->index))) {
        xel_rport_stats_t &s = record.stats;
        s.remote_port_online_count = 1;
        s.plogis_sent = 1;
        s.plogi_accepts = 1;
        // Targets count an ADISC sent and accepted, initiators a PLOGI received; RPSC is accepted
        // only when the fabric reported a speed, and otherwise counts as failed with no response.
        s.adisc_requests_sent = r->scsi_target() ? 1 : 0;
        s.adisc_accepted_by_rport = s.adisc_requests_sent;
        s.plogis_rcvd = r->scsi_target() ? 0 : 1;
        s.rpsc_requests_sent = 1;
        s.rpsc_accepted_by_rport = r->speed != 0 ? 1 : 0;
        s.rpsc_failed_no_response = r->speed != 0 ? 0 : 1;
        s.hal_stats.created_online_events = 1;
        s.hal_stats.fw_create_fw_responses = 1;
    }
    rport_events(call, r->index, &record.stats);
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_rport_reset_stats(sim_call &call)
{
    return rport_pair_answer(call, "rport:");
}

int32_t sim_rport_get_scsi_address(sim_call &call)
{
    auto record = load<xel_ioctl_rport_scsi_addr_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *r = nullptr;
    int32_t status = named_rport(call, record.pwwn, record.rpwwn, &rports, &r);
    if (status != XEL_STATUS_OK)
        return status;
    // A virtual port's remote ports are targets of its own SCSI host.
    const sim_vport *v = is_base_port(call, record.pwwn) ? nullptr : sim_find_vport(call, record.pwwn);
    // A virtual port with a non-negative host reports its own SCSI host; otherwise the function's
    // host is used. The target number is the remote port's index.
    record.host = static_cast<uint32_t>(v != nullptr && v->host >= 0 ? v->host : call.fn().host);
    record.bus = 0;
    record.target = r->index;
    record.lun = 0;
    store(call, record);
    return XEL_STATUS_OK;
}

// The firmware takes an assigned speed only where the fabric did not tell
// the remote port's own.
int32_t sim_rport_set_speed(sim_call &call)
{
    auto record = load<xel_ioctl_rport_speed_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *r = nullptr;
    int32_t status = named_rport(call, record.pwwn, record.rpwwn, &rports, &r);
    if (status != XEL_STATUS_OK)
        return status;
    // A remote port with a speed from the fabric refuses an assigned one with RPSC_ENABLED.
    if (r->speed != 0)
        return XEL_STATUS_RPSC_ENABLED;
    // Auto and any speed the SFP does not support are refused before anything is stored.
    if (record.speed == XEL_PORT_SPEED_AUTO || !sim_sfp_supports(call, record.speed))
        return XEL_STATUS_UNSUPP_SPEED;
    // Kept by remote port index; sim_rport_get_attr reports it as the assigned speed.
    call.st.rport_speeds[r->index] = record.speed;
    call.changed = true;
    return XEL_STATUS_OK;
}

int32_t sim_itnim_get_attr(sim_call &call)
{
    auto record = load<xel_ioctl_itnim_attr_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *r = nullptr;
    int32_t status = named_rport(call, record.lpwwn, record.rpwwn, &rports, &r);
    if (status != XEL_STATUS_OK)
        return status;
    record.attr = {};
    record.attr.state = r->itnim_state;
    // Tape ports report retry, task retry ID and REC support as 1, all other kinds 0.
    record.attr.retry = r->kind == sim_rport_kind::tape ? 1 : 0;
    record.attr.task_retry_id = record.attr.retry;
    record.attr.rec_support = record.attr.retry;
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_itnim_get_iostats(sim_call &call)
{
    auto record = load<xel_ioctl_itnim_iostats_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *r = nullptr;
    int32_t status = named_rport(call, record.lpwwn, record.rpwwn, &rports, &r);
    if (status != XEL_STATUS_OK)
        return status;
    record.iostats = {};
    // The baseline is dropped once "itnim:<index>" is cleared, but the traffic counted while
    // online is still added.
    if (r->has_scsi_devices() && !cleared(call, "itnim:" + std::to_string(r->index)))
        iostats_counters(&record.iostats, 1);
    if (r->has_scsi_devices())
        traffic_counters(call, &record.iostats, r->index);
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_itnim_get_itnstats(sim_call &call)
{
    auto record = load<xel_ioctl_itnim_itnstats_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *r = nullptr;
    int32_t status = named_rport(call, record.lpwwn, record.rpwwn, &rports, &r);
    if (status != XEL_STATUS_OK)
        return status;
    record.stats = {};
    if (!cleared(call, "itnim:" + std::to_string(r->index))) {
        record.stats.num_rport_online = 1;
        record.stats.num_prli_sent_out = r->scsi_target() ? 1 : 0;
        record.stats.num_prli_rsp_accepts = r->itnim_state == XEL_ITNIM_ONLINE ? 1 : 0;
        record.stats.rport_is_an_initiator = r->scsi_target() ? 0 : 1;
    }
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_itnim_reset_stats(sim_call &call)
{
    return rport_pair_answer(call, "itnim:");
}

int32_t sim_itnim_get_ioprofile(sim_call &call)
{
    auto record = load<xel_ioctl_itnim_ioprofile_t>(call);
    std::vector<sim_rport> rports;
    const sim_rport *r = nullptr;
    int32_t status = named_rport(call, record.lpwwn, record.rpwwn, &rports, &r);
    if (status != XEL_STATUS_OK)
        return status;
    // Profiling has to be on in the fcpim model, or the request answers IOPROFILE_OFF.
    if (!call.st.models.fcpim.profile)
        return XEL_STATUS_IOPROFILE_OFF;
    xel_itnim_ioprofile_t &p = record.ioprofile;
    p = {};
    // The firmware counts latencies in clock ticks, which the multiplier
    // and divisor turn into time; buckets 3 and 4 (2K to 8K) carry the
    // traffic, the others never saw a minimum.
    p.clock_res_mul = 1000;
    p.clock_res_div = 1;
    // Only buckets 3 and 4 below io_buckets get traffic: with io_buckets 4 only bucket 3 is
    // filled. Every other bucket keeps the all-ones minimum.
    p.index = call.fn().io_buckets;
    p.io_profile_start_time = call.st.models.fcpim.profile_start;
    for (int i = 0; i < XEL_IOBUCKET_MAX; i++)
        p.io_latency.min[i] = ~uint64_t{0};
    if (r->has_scsi_devices())
        for (uint32_t i = 3; i <= 4 && i < p.index; i++) {
            p.iocomps[i] = 600;
            p.io_latency.count[i] = 600;
            p.io_latency.min[i] = 40;
            p.io_latency.max[i] = 900;
            p.io_latency.avg[i] = 600 * 120;
        }
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_lport_get_stats(sim_call &call)
{
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = load<xel_ioctl_lport_stats_t>(call);
    record.stats = {};
    // The base port adds the fabric's events to its baseline; a virtual port uses its own cleared
    // flag and adds no events.
    if (is_base_port(call, record.pwwn)) {
        if (!cleared(call, "lport"))
            lport_counters(call, &record.stats);
        lport_events(call, &record.stats);
    } else if (is_logged_in_vport(call, record.pwwn)) {
        // A virtual port counts its own logins to the fabric's servers.
        if (!sim_find_vport(call, record.pwwn)->lport_stats_cleared)
            lport_counters(call, &record.stats);
    } else {
        return XEL_STATUS_UNKNOWN_LWWN;
    }
    store(call, record);
    return XEL_STATUS_OK;
}

// The logical port's I/O counters: those of its targets' nexus together.
int32_t sim_lport_get_iostats(sim_call &call)
{
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = load<xel_ioctl_lport_iostats_t>(call);
    // The base port sums its targets' nexuses; a logged-in virtual port reports its own devices'
    // counters.
    if (is_base_port(call, record.pwwn))
        sim_lport_iostats(call, &record.iostats);
    else if (is_logged_in_vport(call, record.pwwn))
        sim_vport_iostats(*sim_find_vport(call, record.pwwn), &record.iostats); // its own devices' I/O
    else
        return XEL_STATUS_UNKNOWN_LWWN;
    store(call, record);
    return XEL_STATUS_OK;
}

void sim_lport_iostats(const sim_call &call, xel_itnim_iostats_t *stats)
{
    *stats = {};
    // One unit of baseline for each disk nexus that has been seen and not cleared on its own:
    // three such nexuses with one cleared give scale 2, so total_io reads 2400 before traffic is
    // added.
    uint32_t scale = 0;
    for (const auto &r : sim_fabric_rports(call.host, call.ref.adapter_index, call.fn()))
        if (r.has_scsi_devices() && sim_nexus_seen(call.st, r.index) &&
            !cleared(call, "itnim:" + std::to_string(r.index)))
            scale++;
    // A cleared "lport" drops the whole baseline, but sim_add_traffic still adds the traffic of
    // every seen nexus.
    if (scale > 0 && !cleared(call, "lport"))
        iostats_counters(stats, scale);
    sim_add_traffic(call, stats);
}

int32_t sim_lport_reset_stats(sim_call &call)
{
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = load<xel_ioctl_lport_reset_t>(call);
    if (is_base_port(call, record.pwwn)) {
        // The base port is reset by name, so its counters restart from zero and its events restart
        // as well.
        clear(call, "lport");
        return XEL_STATUS_OK;
    }
    if (!is_logged_in_vport(call, record.pwwn))
        return XEL_STATUS_UNKNOWN_LWWN;
    for (sim_vport &v : call.st.models.vports.list)
        if (v.pwwn == record.pwwn && (!v.lport_stats_cleared || v.io_total != 0)) {
            v.lport_stats_cleared = true;
            v.io_total = v.io_in = v.io_out = 0;
            v.bytes_in = v.bytes_out = 0;
            call.changed = true;
        }
    return XEL_STATUS_OK;
}

void sim_fc_host_reset_statistics(sim_call &call)
{
    // Resets the port's counters, the FCoE counters on an FCoE function, and the logical port's
    // counters by name.
    sim_port_reset_stats(call);
    if (sim_is_fcoe(call))
        sim_fcoe_reset_stats(call);
    clear(call, "lport");
}

int32_t sim_vf_get_stats(sim_call &call)
{
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = load<xel_ioctl_vf_stats_t>(call);
    // Only virtual fabric 0 is answered; any other ID is CMD_NOTSUPP.
    if (record.vf_id != 0)
        return XEL_STATUS_CMD_NOTSUPP;
    record.stats = {};
    // The login baseline appears only when the port is logged in to a switched fabric and "vf" has
    // not been cleared; the fabric events are added in any case.
    if (!cleared(call, "vf") && sim_port_address(call, sim_port_of(call)) != 0 && on_switched_fabric(call)) {
        record.stats.num_flogis_sent = 1;
        record.stats.flogi_accepts_received = 1;
        record.stats.fabric_online_notifications = 1;
    }
    vf_events(call, &record.stats);
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_vf_reset_stats(sim_call &call)
{
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    // Clears only the "vf" name, which sim_vf_get_stats checks before it sets its baseline.
    clear(call, "vf");
    return XEL_STATUS_OK;
}
