// xelsim: the control tool of the emulated host. It creates hosts from
// presets or topology files, shows their state and request log, and
// injects faults. The root is the one ixo-sim uses.
#include "sim_caller.h"
#include "sim_driver.h"
#include "sim_events.h"
#include "sim_fabric_diag.h"
#include "sim_fabric_events.h"
#include "sim_faults.h"
#include "sim_flash.h"
#include "sim_netlink.h"
#include "sim_paths.h"
#include "sim_port.h"
#include "sim_state.h"
#include "sim_topology.h"
#include "sim_vport.h"
#include "xel_aen_records.h"
#include "xel_ioctl.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// The exit status is 1 for an operation that failed and 2 for a command line that is wrong.
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

using args_t = std::vector<std::string>;

// Printed to stdout by help and --help, and to stderr when no command is given at all.
const char usage_text[] =
    "Usage: xelsim COMMAND [ARGUMENTS]\n"
    "Controls the emulated host that ixo-sim runs on; its root is IXO_SIM_ROOT,\n"
    "else ~/.ixo-sim.\n"
    "\n"
    "Commands:\n"
    "  create [PRESET | FILE.json]  create the host anew (preset \"default\" when none is given)\n"
    "  presets                      list the built-in topologies\n"
    "  show                         adapters, PCI functions, their state and names\n"
    "  log [--clear | --digest]     the driver requests answered so far, or forget them; --digest:\n"
    "                               each line ends with a digest of the request's bytes as sent\n"
    "  frames [--clear]             the ELS and CT frames and the CDBs the fabric saw, or forget them\n"
    "  sfp PCI                      the EEPROM of the SFP in the function's port, in hexadecimal\n"
    "  sfp PCI --remove | --insert  pull the port's SFP module out (its link goes down), or put it back\n"
    "  sfp PCI --unplug | --plug    pull the port's cable out (no light comes in, the link goes down),\n"
    "                               or plug it back in\n"
    "  sfp PCI --overheat | --cool  the port's module runs at 72 degrees, past its temperature warning,\n"
    "                               or back at its own\n"
    "  counter PCI NAME N           move a counter of the function's port by N: tx_frames, rx_frames,\n"
    "                               tx_words, rx_words, rx_crc_err_frames, errored_frames, dropped_frames,\n"
    "                               link_failure_lf_count, loss_of_sync_count, loss_of_signal_count,\n"
    "                               invalid_ordered_sets (FC); tx_packets, rx_packets, tx_bytes, rx_bytes,\n"
    "                               tx_drops, rx_drops, rx_fcs_errors (a port with Ethernet)\n"
    "  vpd PCI                      the VPD the function's adapter reports, in hexadecimal\n"
    "  fault add --fn PCI --cmd CODE --status N [--times N | --once]\n"
    "                               answer the code with a status\n"
    "  fault add --fn PCI --cmd CODE --errno NAME [--times N | --once]\n"
    "                               fail the request with an errno (EIO, ENXIO, ... or a number)\n"
    "  fault add --fn PCI --cmd CODE --result N [--times N | --once]\n"
    "                               a diagnostic test runs and its result record reports status N\n"
    "  fault add --fn PCI --never-state [--cmd CODE] [--times N | --once]\n"
    "                               enable and disable answer 0 but the IOC (or port) never gets there\n"
    "  fault add --fn PCI --flash-half [--status N] [--times N | --once]\n"
    "                               a flash write keeps the first half of its data and answers N (1)\n"
    "  fault add --fn PCI --flash-corrupt [--times N | --once]\n"
    "                               a flash read answers other bytes than the flash holds\n"
    "  fault add --fn PCI --frame token|timeout|reject:RR:EE|route:N|cut:N [--times N | --once]\n"
    "                               the next pass-through frame's answer: its token changed, none (time-out),\n"
    "                               a reject (hex reason and explanation), a trace route rejection, cut short\n"
    "  fault add --fn PCI --cmd CODE --hang SECONDS|never [--times N | --once]\n"
    "                               the request answers only after SECONDS of the host's time, or never\n"
    "  fault add ... --after N      let the first N requests the fault meets pass untouched\n"
    "  fault list                   the faults still pending\n"
    "  fault clear                  remove every fault\n"
    "  event add --fn PCI --cat N --type N\n"
    "                               the function's driver queues an event of the category and type\n"
    "                               (its record filled from the function, as the driver would)\n"
    "  caller [root | user | nocaps]\n"
    "                               who runs ixo-sim from now on: root, an ordinary account,\n"
    "                               or root without its capabilities; the caller when none is given\n"
    "  target PWWN STATE            a target of the topology takes a remote port state: offline (it\n"
    "                               leaves the fabric), online, plogi, plogi_retry, nsquery, adisc,\n"
    "                               logo, logo_rcvd, nsdisc, delete_pending or uninit; every port\n"
    "                               that sees it is sent an RSCN and counts it\n"
    "  vport PWWN STATE [--roles N] a virtual port is held in a driver state: uninit, offline,\n"
    "                               fdisc_send, fdisc, fdisc_retry, fdisc_rsp_wait, deleting, cleanup,\n"
    "                               logo_send, logo or error (online: it follows its base port again);\n"
    "                               --roles: the FC-4 roles it reports (1 initiator, 2 target, 4 IP, summed)\n"
    "  reboot                       reboot the host: adapters run their configured PCI function\n"
    "                               tables, ports their configured settings; the virtual ports made\n"
    "                               through sysfs are gone\n"
    "  help                         this text\n";

int usage_error(const std::string &what)
{
    std::fprintf(stderr, "xelsim: %s\n(see 'xelsim help')\n", what.c_str());
    // Adds a pointer to the help and gives exit status 2.
    return exit_usage;
}

int failure(const std::string &what)
{
    std::fprintf(stderr, "xelsim: %s\n", what.c_str());
    return exit_failure;
}

// A failed access to the host, reported; 0 passes through.
int host_status(int status, const std::string &error)
{
    // ENOENT from the store means no host has been created under the root yet. Any other nonzero
    // status prints the store's error text, and 0 passes through unchanged.
    if (status == ENOENT)
        return failure("no emulated host here; create one with 'xelsim create'");
    return status ? failure(error) : 0;
}

// Runs fn on the host state.
int with_host(const std::function<void(sim_store::session &)> &fn)
{
    std::string error;
    // Each call opens the store at the root named by the environment and runs fn in one
    // transaction. The commands set s.changed when they alter the state.
    sim_store store(sim_root_from_environment());
    return host_status(store.transact(fn, &error), error);
}

int cmd_create(const args_t &args)
{
    if (args.size() > 1)
        return usage_error("create takes one preset or topology file");
    // With no argument the host is created from the preset named "default".
    std::string source = args.empty() ? "default" : args[0];
    std::string error;
    if (!sim_create_host(sim_root_from_environment(), source, &error))
        return failure(error);
    size_t functions = 0;
    // A second session only counts the functions for the message. Its status is ignored, so the
    // count stays 0 if the new host cannot be read.
    with_host([&](sim_store::session &s) { functions = s.state.functions.size(); });
    std::vector<std::string> presets = sim_preset_names();
    // The source is treated as a preset only when it names one. Otherwise just its file name is
    // printed, so "/tmp/t/two.json" shows as "two.json".
    bool preset = std::find(presets.begin(), presets.end(), source) != presets.end();
    std::printf("Created the emulated host from %s %s: %zu PCI functions\n", preset ? "preset" : "file",
                preset ? source.c_str() : std::filesystem::path(source).filename().c_str(), functions);
    return 0;
}

int cmd_presets(const args_t &args)
{
    if (!args.empty())
        return usage_error("presets takes no arguments");
    for (const auto &name : sim_preset_names()) {
        sim_topology topology;
        sim_preset_topology(name, &topology);
        std::string models;
        for (const auto &ad : topology.adapters)
            models += (models.empty() ? "" : ", ") + ad.model + " on " + ad.hwpath().substr(0, 7);
        std::printf("%-8s %s\n", name.c_str(), models.empty() ? "no adapters" : models.c_str());
    }
    return 0;
}

const char *type_name(uint32_t ioc_type)
{
    // Any type other than FC or FCoE is shown as Eth.
    return ioc_type == XEL_IOC_TYPE_FC ? "FC" : ioc_type == XEL_IOC_TYPE_FCoE ? "FCoE" : "Eth";
}

std::string or_dash(const std::string &text)
{
    return text.empty() ? "-" : text;
}

void show_function(const sim_host_state &state, const sim_function &fn)
{
    // The instance is the function's index among its driver's functions, so the third xel function
    // shows 2. It stays "-" when the driver does not list the function.
    std::string instance = "-";
    auto refs = sim_driver_functions(state.topology, fn.driver());
    for (size_t i = 0; i < refs.size(); i++)
        if (refs[i].function == &fn)
            instance = std::to_string(i);
    // A storage function shows its SCSI host (or "-") and its port WWN, and a network function
    // shows its interface name and MAC.
    std::string where = fn.storage() ? (fn.host >= 0 ? "host" + std::to_string(fn.host) : "-") : fn.eth_name;
    std::string identity = fn.storage() ? sim_wwn_text(fn.pwwn) : sim_mac_text(fn.mac);
    const sim_function_state &st = state.functions.at(fn.pci);
    // The column widths match the header row printed for each adapter in show_state.
    std::printf("  %-12s  %-3s  %-4s  %-8s  %-4s  %-4u  %-11s  %-23s  %s\n", fn.pci.c_str(), fn.driver(),
                instance.c_str(), where.c_str(), type_name(fn.ioc_type), fn.port, sim_ioc_state_name(st.ioc_state),
                identity.c_str(), or_dash(st.name).c_str());
}

void show_state(const sim_host_state &state)
{
    const sim_topology &topo = state.topology;
    // "none" appears only when neither driver is loaded.
    std::printf("Drivers loaded:%s%s%s\n", topo.xel_loaded ? " xel" : "", topo.kwo_loaded ? " kwo" : "",
                topo.xel_loaded || topo.kwo_loaded ? "" : " none");
    if (topo.adapters.empty())
        std::printf("No adapters\n");
    for (size_t a = 0; a < topo.adapters.size(); a++) {
        const sim_adapter &ad = topo.adapters[a];
        std::printf("\nAdapter %s  %s  serial %s  device 0x%02x  %uG  name %s\n", ad.hwpath().c_str(),
                    ad.model.c_str(), ad.serial.c_str(), ad.device_id, ad.max_speed,
                    or_dash(state.adapter_names[a]).c_str());
        std::printf("  %-12s  %-3s  %-4s  %-8s  %-4s  %-4s  %-11s  %-23s  %s\n", "function", "drv", "inst", "host",
                    "type", "port", "state", "wwn/mac", "name");
        for (const auto &fn : ad.functions)
            show_function(state, fn);
    }
    if (!state.faults.empty())
        std::printf("\n%zu fault(s) pending (xelsim fault list)\n", state.faults.size());
}

int cmd_show(const args_t &args)
{
    if (!args.empty())
        return usage_error("show takes no arguments");
    return with_host([](sim_store::session &s) { show_state(s.state); });
}

int cmd_log(const args_t &args)
{
    // Accepts no argument, or exactly one that is --clear or --digest. Any non-empty argument list
    // that reaches read_log is --digest, which selects the digest lines.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--clear" && args[0] != "--digest"))
        return usage_error("log takes only --clear or --digest");
    std::string error, text;
    sim_store store(sim_root_from_environment());
    if (!args.empty() && args[0] == "--clear")
        return host_status(store.clear_log(&error), error);
    int status = host_status(store.read_log(&text, &error, !args.empty()), error);
    // Whatever text the store returned is printed even when the read failed.
    std::fputs(text.c_str(), stdout);
    return status;
}

int cmd_frames(const args_t &args)
{
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--clear"))
        return usage_error("frames takes only --clear");
    std::string error, text;
    sim_store store(sim_root_from_environment());
    if (!args.empty())
        return host_status(store.clear_frames(&error), error);
    int status = host_status(store.read_frames(&text, &error), error);
    std::fputs(text.c_str(), stdout);
    return status;
}

// ---- faults ----

bool parse_number(const std::string &text, int base, unsigned long max, unsigned long *value)
{
    char *end = nullptr;
    // errno is cleared first so that an out-of-range strtoul can be seen. Text that is empty,
    // starts with '-', has trailing characters, overflows or exceeds max is rejected. With base 0,
    // "0x1f" reads as 31; "12a" fails.
    errno = 0;
    *value = std::strtoul(text.c_str(), &end, base);
    return !text.empty() && text[0] != '-' && *end == '\0' && errno == 0 && *value <= max;
}

// A code as the library sends it; the network form (group byte 0x44) is
// taken back to the storage form faults are kept in.
bool parse_code(const std::string &text, uint32_t *cmd)
{
    unsigned long value;
    // The code is read as hexadecimal. 0 is refused because a zero cmd elsewhere means that no
    // code was given.
    if (!parse_number(text, 16, 0xffffffff, &value) || value == 0)
        return false;
    *cmd = static_cast<uint32_t>(value);
    // A code in the network group is converted to the kwo storage form, so one fault matches
    // either form of the request.
    if (xel_cmd_group(*cmd) == XEL_KWO_GROUP)
        *cmd = sim_storage_form("kwo", *cmd);
    return true;
}

struct fault_options {
    std::string pci, cmd, status, err, result, frame, hang;
    bool never_state = false;
    bool flash_half = false;    // a flash write keeps half its data (and answers --status, else 1)
    bool flash_corrupt = false; // a flash read answers other bytes
    // Stays -1 unless --times or --once is given, and is copied into the fault's remaining count.
    // after lets that many requests through first.
    int times = -1;
    int after = 0;
};

// Reads the options of "fault add"; an empty result means they were fine.
std::string read_fault_options(const args_t &args, fault_options *o)
{
    for (size_t i = 0; i < args.size(); i++) {
        const std::string &opt = args[i];
        bool has_value = i + 1 < args.size();
        unsigned long count;
        // The options without a value are checked before has_value, so they also work as the last
        // argument. A later --once or --times overrides an earlier one.
        if (opt == "--never-state") {
            o->never_state = true;
        } else if (opt == "--flash-half") {
            o->flash_half = true;
        } else if (opt == "--flash-corrupt") {
            o->flash_corrupt = true;
        } else if (opt == "--once") {
            o->times = 1;
        } else if (!has_value) {
            return "unknown option or missing value: " + opt;
        } else if (opt == "--fn") {
            o->pci = args[++i];
        } else if (opt == "--cmd") {
            o->cmd = args[++i];
        } else if (opt == "--status") {
            o->status = args[++i];
        } else if (opt == "--errno") {
            o->err = args[++i];
        } else if (opt == "--result") {
            o->result = args[++i];
        } else if (opt == "--frame") {
            o->frame = args[++i];
        } else if (opt == "--hang") {
            o->hang = args[++i];
        } else if (opt == "--times") {
            // --times takes 1 to 1000000, and --after takes 0 to 1000000.
            if (!parse_number(args[++i], 10, 1000000, &count) || count == 0)
                return "--times wants a count from 1";
            o->times = static_cast<int>(count);
        } else if (opt == "--after") {
            if (!parse_number(args[++i], 10, 1000000, &count))
                return "--after wants a count from 0";
            o->after = static_cast<int>(count);
        } else {
            return "unknown option: " + opt;
        }
    }
    // --status counts as an effect only without --flash-half, because with it --status is only the
    // answer of the flash write. "--flash-half --status 3" makes one effect; "--status 3 --errno
    // EIO" makes two and is refused.
    int effects = (!o->status.empty() && !o->flash_half) + !o->err.empty() + !o->result.empty() + o->never_state +
                  o->flash_half + o->flash_corrupt + !o->frame.empty() + !o->hang.empty();
    if (o->pci.empty() || effects != 1)
        return "fault add wants --fn and one of --status, --errno, --result, --never-state, --flash-half, "
               "--flash-corrupt, --frame, --hang";
    // Frame and flash faults get fixed codes in make_fault, so they refuse --cmd. --never-state
    // may name a code, and every other effect needs one.
    if (!o->frame.empty()) {
        if (!o->cmd.empty())
            return "--frame takes no --cmd";
    } else if (o->flash_half || o->flash_corrupt) {
        if (!o->cmd.empty())
            return "--flash-half and --flash-corrupt take no --cmd";
    } else if (!o->never_state && o->cmd.empty()) {
        return "--status, --errno, --result and --hang want --cmd";
    }
    return "";
}

// The fault the options describe; an empty result means it is well formed.
std::string make_fault(const fault_options &o, sim_fault *fault)
{
    fault->pci = o.pci;
    fault->remaining = o.times;
    fault->after = o.after;
    // --cmd is parsed first. The frame and flash branches then overwrite fault->cmd with their own
    // codes.
    if (!o.cmd.empty() && !parse_code(o.cmd, &fault->cmd))
        return "not a command code: " + o.cmd;
    unsigned long status = 0;
    if (!o.frame.empty()) {
        fault->kind = sim_fault_kind::frame;
        fault->cmd = XEL_CMD_FCPT;
        if (!sim_parse_frame_effect(o.frame, &fault->value))
            return "--frame wants token, timeout, reject:RR:EE, route:N or cut:N";
    } else if (o.flash_half || o.flash_corrupt) {
        fault->kind = o.flash_half ? sim_fault_kind::flash_half : sim_fault_kind::flash_corrupt;
        fault->cmd = o.flash_half ? XEL_CMD_FLASH_UPDATE_PART : XEL_CMD_FLASH_READ_PART;
        fault->value = XEL_STATUS_FAILED;
        // The status is read with base 0 and must lie from 0 to 255. Without --status the fault
        // keeps XEL_STATUS_FAILED.
        if (!o.status.empty() && !parse_number(o.status, 0, 255, &status))
            return "--status wants a status from 0 to 255";
        if (!o.status.empty())
            fault->value = static_cast<int>(status);
    } else if (!o.hang.empty()) {
        fault->kind = sim_fault_kind::hang;
        if (o.hang != "never" && (!parse_number(o.hang, 10, 86400, &status) || status == 0))
            return "--hang wants seconds from 1 to 86400, or never";
        // Stored in milliseconds, with 0 for never: --hang 30 becomes 30000.
        fault->value = o.hang == "never" ? 0 : static_cast<int>(status) * 1000;
    } else if (o.never_state) {
        fault->kind = sim_fault_kind::never_state;
        // A zero cmd means that no code was given, and then any enable or disable request is
        // affected. A code that is given must be one of those.
        if (fault->cmd && !sim_never_state_code(fault->cmd))
            return "--never-state applies to the IOC and port enable and disable codes only";
    } else if (!o.status.empty() || !o.result.empty()) {
        bool result = !o.result.empty();
        fault->kind = result ? sim_fault_kind::result : sim_fault_kind::status;
        // --result must be 1 to 255, while --status may also be 0.
        if (!parse_number(result ? o.result : o.status, 0, 255, &status) || (result && status == 0))
            return result ? "--result wants a status from 1 to 255" : "--status wants a status from 0 to 255";
        fault->value = static_cast<int>(status);
    } else {
        // Only --errno remains, because read_fault_options allowed exactly one effect.
        fault->kind = sim_fault_kind::transport_errno;
        if (!sim_parse_errno(o.err, &fault->value))
            return "not an errno: " + o.err;
    }
    return "";
}

int fault_add(const args_t &args)
{
    fault_options options;
    sim_fault fault;
    std::string problem = read_fault_options(args, &options);
    if (problem.empty())
        problem = make_fault(options, &fault);
    if (!problem.empty())
        return usage_error(problem);
    bool known = false;
    bool debugfs = false;
    int status = with_host([&](sim_store::session &s) {
        // Checks whether the named function serves this code from debugfs, based on whether it is
        // a storage function.
        for (const auto &ad : s.state.topology.adapters)
            for (const auto &fn : ad.functions)
                if (fn.pci == fault.pci)
                    debugfs = sim_served_from_debugfs(fn.storage(), fault.cmd);
        known = s.state.functions.count(fault.pci) > 0;
        // For such a code only errno and hang faults are stored. Any other fault leaves the state
        // untouched and is refused below with the same test, after the session ends.
        if (known && !(debugfs && fault.kind != sim_fault_kind::transport_errno && fault.kind != sim_fault_kind::hang)) {
            s.state.faults.push_back(fault);
            s.changed = true;
        }
    });
    if (status)
        return status;
    // An unknown PCI address is reported only after the session, since the function list is read
    // inside it.
    if (!known)
        return failure("no PCI function " + fault.pci + " in the emulated host");
    if (debugfs && fault.kind != sim_fault_kind::transport_errno && fault.kind != sim_fault_kind::hang)
        return failure(options.cmd + " is read from debugfs on " + fault.pci + ": only --errno and --hang apply");
    std::printf("Fault added: %s\n", sim_fault_text(fault).c_str());
    return 0;
}

int cmd_fault(const args_t &args)
{
    std::string verb = args.empty() ? "" : args[0];
    // rest holds the arguments after the verb, and is empty when there is no verb.
    args_t rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (verb == "add")
        return fault_add(rest);
    // list and clear take no further arguments.
    if ((verb != "list" && verb != "clear") || !rest.empty())
        return usage_error("fault wants add, list or clear");
    return with_host([&](sim_store::session &s) {
        if (verb == "clear") {
            // The count is printed before the faults are cleared.
            std::printf("Cleared %zu fault(s)\n", s.state.faults.size());
            s.state.faults.clear();
            s.changed = true;
            return;
        }
        if (s.state.faults.empty())
            std::printf("No faults\n");
        for (const auto &fault : s.state.faults)
            std::printf("%s\n", sim_fault_text(fault).c_str());
    });
}

int cmd_caller(const args_t &args)
{
    std::string root = sim_root_from_environment();
    if (args.size() > 1)
        return usage_error("caller takes root, user or nocaps");
    sim_caller caller = sim_caller::root;
    if (args.empty()) {
        // With no argument, the caller is read inside a session so that a missing host is reported
        // like any other. The caller is printed only on success.
        int status = with_host([&](sim_store::session &) { caller = sim_read_caller(root); });
        if (status == 0)
            std::printf("%s\n", sim_caller_name(caller));
        return status;
    }
    if (!sim_parse_caller(args[0], &caller))
        return usage_error("caller takes root, user or nocaps");
    std::string error;
    // Setting the caller does not open a session; sim_write_caller's status goes through the same
    // reporting.
    int status = host_status(sim_write_caller(root, caller, &error), error);
    if (status == 0)
        std::printf("Caller: %s\n", sim_caller_name(caller));
    return status;
}

// The EEPROM as the SFP query answers it: page A0h (96 bytes), then A2h
// (152 bytes), 16 bytes a line behind the page and offset.
void print_sfp(const uint8_t *eeprom)
{
    const struct {
        const char *page;
        size_t start, size;
    } pages[] = {{"A0h", 0, 96}, {"A2h", 96, 152}};
    for (const auto &page : pages)
        for (size_t off = 0; off < page.size; off += 16) {
            std::printf("%s %03zu:", page.page, off);
            // 96 bytes fill six lines exactly, but 152 bytes leave 8 for the last A2h line at
            // offset 144, so each line is cut at the page's size.
            for (size_t i = off; i < std::min(off + 16, page.size); i++)
                std::printf(" %02x", eeprom[page.start + i]);
            std::printf("\n");
        }
}

// The storage driver also posts each event as an FC transport vendor
// event, once its queue holds it.
void post_events(const std::vector<sim_raised_event> &raised)
{
    // Events without a host are not posted. Each posting carries the entry's seq_num as its
    // sequence number and the whole entry as its data.
    for (const sim_raised_event &e : raised)
        if (e.host >= 0)
            sim_netlink_post_vendor_event(sim_root_from_environment(), static_cast<uint32_t>(e.host),
                                          XEL_AEN_NL_VENDOR_ID, static_cast<uint32_t>(e.entry.seq_num), &e.entry,
                                          sizeof e.entry);
}

// Runs fn on the PCI function, as its driver's request would, in one
// session of the host; fails for a function no driver serves.
int with_function(const std::string &pci, std::vector<uint8_t> &record,
                  const std::function<void(sim_call &, sim_store::session &)> &fn)
{
    std::string root = sim_root_from_environment();
    bool found = false;
    int status = with_host([&](sim_store::session &s) {
        // xel functions are searched before kwo ones, and found stops any later match. fn runs
        // once, inside the session, on a call made from the function's state, the caller's record
        // buffer and the root.
        for (const char *driver : {"xel", "kwo"})
            for (const auto &ref : sim_driver_functions(s.state.topology, driver))
                if (!found && ref.function->pci == pci) {
                    found = true;
                    sim_call call{s.state, ref, s.state.functions.at(ref.function->pci), record, root};
                    fn(call, s);
                }
    });
    if (status)
        return status;
    if (!found)
        return failure("no PCI function " + pci + " with a driver in the emulated host");
    return 0;
}

// What sfp PCI OPTION changes: the module (--remove, --insert) or the
// cable (--unplug, --plug); either way the link follows and the drivers
// queue the events of it.
const struct {
    const char *option;
    bool sim_port_state::*field;
    bool value;
    const char *done;
} sfp_changes[] = {
    {"--remove", &sim_port_state::sfp_present, false, "SFP module pulled out of the port of "},
    {"--insert", &sim_port_state::sfp_present, true, "SFP module inserted into the port of "},
    {"--unplug", &sim_port_state::link, false, "Cable pulled out of the port of "},
    {"--plug", &sim_port_state::link, true, "Cable plugged into the port of "},
    {"--overheat", &sim_port_state::sfp_hot, true, "SFP module overheating in the port of "},
    {"--cool", &sim_port_state::sfp_hot, false, "SFP module back to its temperature in the port of "},
};

// Prints the module's EEPROM, or makes one of the changes above.
int cmd_sfp(const args_t &args)
{
    // A change is chosen only when there are exactly two arguments and the second matches an
    // option. Otherwise exactly one argument is required, so "sfp PCI --bogus" is a usage error.
    const auto *change = std::find_if(std::begin(sfp_changes), std::end(sfp_changes),
                                      [&](const auto &c) { return args.size() == 2 && args[1] == c.option; });
    bool changing = change != std::end(sfp_changes);
    if (args.size() != 1 && !changing)
        return usage_error("sfp takes a PCI function, then --remove, --insert, --unplug, --plug, --overheat"
                           " or --cool if any");
    // The record holds the query's header followed by the EEPROM, which print_sfp reads from just
    // after xel_ioctl_hdr_t.
    std::vector<uint8_t> record(xel_cmd_size(XEL_CMD_DIAG_SFP_QUERY));
    int32_t answer = 0;
    std::vector<sim_raised_event> raised;
    int status = with_function(args[0], record, [&](sim_call &call, sim_store::session &s) {
        // Nothing changes when the port is already in the asked state, so a repeated --remove
        // raises no events. Module and cable changes go through their own functions, which return
        // the events they raise; the temperature flag is set directly.
        if (changing && sim_port_of(call).*(change->field) != change->value) {
            if (change->field == &sim_port_state::sfp_present)
                raised = sim_sfp_change(s.state, call.ref, change->value);
            else if (change->field == &sim_port_state::link)
                raised = sim_cable_change(s.state, call.ref, change->value);
            else
                sim_port_of(call).*(change->field) = change->value;
            s.changed = true;
        }
        // The query runs in every case, but its answer and record are used only when nothing was
        // changed.
        answer = sim_sfp_query(call);
    });
    if (status)
        return status;
    // Events are posted only after the session has ended.
    post_events(raised);
    if (changing) {
        std::printf("%s%s\n", change->done, args[0].c_str());
        return 0;
    }
    if (answer == XEL_STATUS_NO_SFP_DEV)
        return failure("no SFP module in the port of " + args[0]);
    print_sfp(record.data() + sizeof(xel_ioctl_hdr_t));
    return 0;
}

// Moves one counter of the function's port, as traffic or errors would.
int cmd_counter(const args_t &args)
{
    unsigned long n = 0;
    // The amount is decimal and may go up to UINT32_MAX.
    if (args.size() != 3 || !parse_number(args[2], 10, UINT32_MAX, &n))
        return usage_error("counter wants a PCI function, a counter name and a number");
    std::vector<uint8_t> record;
    bool known = false;
    int status = with_function(args[0], record, [&](sim_call &call, sim_store::session &s) {
        known = sim_port_add_counter(call, args[1], n);
        // The state is marked changed only when the port has the named counter.
        s.changed = known;
    });
    if (status)
        return status;
    if (!known)
        return usage_error("the port of " + args[0] + " has no counter " + args[1] + " xelsim moves");
    std::printf("Counter %s of the port of %s moved by %lu\n", args[1].c_str(), args[0].c_str(), n);
    return 0;
}

int cmd_vpd(const args_t &args)
{
    if (args.size() != 1)
        return usage_error("vpd takes a PCI function");
    std::string root = sim_root_from_environment();
    // The attributes are filled as the IOC get-attribute request would fill them, and the VPD is
    // printed from them 16 bytes a line.
    std::vector<uint8_t> record(xel_cmd_size(XEL_CMD_IOC_GET_ATTR));
    xel_ioc_attr_t attr{};
    bool found = false;
    int status = with_host([&](sim_store::session &s) {
        for (const char *driver : {"xel", "kwo"})
            for (const auto &ref : sim_driver_functions(s.state.topology, driver))
                if (!found && ref.function->pci == args[0]) {
                    found = true;
                    sim_call call{s.state, ref, s.state.functions.at(ref.function->pci), record, root};
                    sim_fill_ioc_attr(call, &attr);
                }
    });
    if (status)
        return status;
    if (!found)
        return failure("no PCI function " + args[0] + " with a driver in the emulated host");
    const xel_mfg_vpd_s &vpd = attr.adapter_attr.vpd;
    std::printf("version %u vendor %u len %u\n", vpd.version, vpd.vendor, vpd.len);
    for (size_t off = 0; off < sizeof vpd.data; off += 16) {
        std::printf("%03zu:", off);
        for (size_t i = off; i < off + 16; i++)
            std::printf(" %02x", vpd.data[i]);
        std::printf("\n");
    }
    return 0;
}

int cmd_reboot(const args_t &args)
{
    if (!args.empty())
        return usage_error("reboot takes no arguments");
    std::string error;
    int status = with_host([&](sim_store::session &s) {
        // sim_reboot_host reports which functions were added and which were removed. Then the boot
        // VPD is flashed for every adapter, the network files of removed functions are deleted and
        // files are built for added ones, stopping at the first failure. Finally the virtual ports
        // are rebooted.
        sim_reboot_changes changes = sim_reboot_host(s.state);
        for (const auto &ad : s.state.topology.adapters)
            sim_flash_boot_vpd(sim_root_from_environment(), ad);
        for (const std::string &pci : changes.removed)
            sim_remove_network_function_files(sim_root_from_environment(), pci);
        for (const std::string &pci : changes.added)
            if (!sim_build_function_files(sim_root_from_environment(), s.state.topology, pci, &error))
                break;
        sim_vports_reboot(s.state, sim_root_from_environment());
        // The state is saved even after a build failure, and that failure is reported only when
        // the session itself succeeded.
        s.changed = true;
    });
    if (status == 0 && !error.empty())
        return failure(error);
    if (status == 0)
        std::printf("Host rebooted\n");
    return status;
}

int cmd_event(const args_t &args)
{
    std::string pci;
    unsigned long category = 0, type = 0;
    bool have_cat = false, have_type = false;
    if (args.empty() || args[0] != "add")
        return usage_error("event wants add");
    // Options come in pairs of option and value after "add"; an option without a value is refused.
    for (size_t i = 1; i < args.size(); i++) {
        if (i + 1 >= args.size())
            return usage_error("unknown option or missing value: " + args[i]);
        const std::string &opt = args[i];
        const std::string &value = args[++i];
        if (opt == "--fn")
            pci = value;
        else if (opt == "--cat")
            have_cat = parse_number(value, 10, XEL_AEN_MAX_CAT, &category) && category > 0;
        else if (opt == "--type")
            have_type = parse_number(value, 10, 0x7fffffff, &type);
        else
            return usage_error("unknown option: " + opt);
    }
    if (pci.empty() || !have_cat || !have_type)
        return usage_error("event add wants --fn, --cat from 1 to 12 and --type");
    std::vector<sim_raised_event> raised;
    int status = with_host([&](sim_store::session &s) {
        for (const sim_driver_instance &d : sim_driver_instances(s.state.topology))
            if (d.ref.function->pci == pci && raised.empty())
                raised.push_back(sim_aen_queue(s.state, d, static_cast<uint32_t>(category), static_cast<int32_t>(type)));
        s.changed = !raised.empty();
    });
    if (status)
        return status;
    if (raised.empty())
        return failure("no PCI function " + pci + " with a driver in the emulated host");
    post_events(raised);
    std::printf("Event queued: %s category %lu type %lu\n", pci.c_str(), category, type);
    return 0;
}

int cmd_target(const args_t &args)
{
    wwn_t pwwn = 0;
    uint32_t state = 0;
    // The WWN and the state are both parsed before the host is opened.
    if (args.size() != 2 || !sim_parse_wwn(args[0], &pwwn) || !sim_parse_rport_state(args[1], &state))
        return usage_error("target wants a target's port WWN and a remote port state (offline, online, ...)");
    bool known = false;
    std::string error;
    int status = with_host([&](sim_store::session &s) {
        // On false, sim_set_target_state's error text becomes the failure message.
        known = sim_set_target_state(s.state, pwwn, state, &error);
        s.changed = known;
    });
    if (status)
        return status;
    if (!known)
        return failure(error);
    std::printf("Target %s: %s\n", args[0].c_str(), args[1].c_str());
    return 0;
}

int cmd_vport(const args_t &args)
{
    wwn_t pwwn = 0;
    int32_t state = 0;
    unsigned long roles = 0;
    // Takes two arguments, or four with --roles 1 to 7. roles stays 0 without --roles, which
    // leaves the port's roles unchanged.
    bool ok = (args.size() == 2 || (args.size() == 4 && args[2] == "--roles" &&
                                    parse_number(args[3], 0, 7, &roles) && roles != 0)) &&
              sim_parse_wwn(args[0], &pwwn) && sim_parse_vport_state(args[1], &state);
    if (!ok)
        return usage_error("vport wants a virtual port's WWN, a state (uninit, fdisc, logo, error, online, ...) "
                           "and maybe --roles 1 to 7");
    bool known = false;
    int status = with_host([&](sim_store::session &s) {
        known = sim_set_vport_state(s.state, sim_root_from_environment(), pwwn, state, static_cast<uint32_t>(roles));
        s.changed = known;
    });
    if (status)
        return status;
    if (!known)
        return failure("no virtual port " + args[0] + " in the emulated host");
    std::printf("Virtual port %s: %s\n", args[0].c_str(), args[1].c_str());
    return 0;
}

int cmd_help(const args_t &)
{
    std::fputs(usage_text, stdout);
    return 0;
}

// Every command word and its handler; main only searches this table.
const struct {
    const char *word;
    int (*run)(const args_t &args);
} commands[] = {
    {"create", cmd_create}, {"presets", cmd_presets}, {"show", cmd_show}, {"log", cmd_log},
    {"fault", cmd_fault},   {"caller", cmd_caller},   {"sfp", cmd_sfp},         {"help", cmd_help},
    {"vpd", cmd_vpd},       {"target", cmd_target},   {"vport", cmd_vport},     {"counter", cmd_counter},
    {"event", cmd_event},
    {"--help", cmd_help},   {"reboot", cmd_reboot},   {"frames", cmd_frames},
};

int run(int argc, char **argv)
{
    // With no command the usage text goes to stderr, and the exit status is 2.
    if (argc < 2) {
        std::fputs(usage_text, stderr);
        return exit_usage;
    }
    // The handler gets only the arguments after the command word.
    args_t args(argv + 2, argv + argc);
    for (const auto &command : commands)
        if (std::strcmp(argv[1], command.word) == 0)
            return command.run(args);
    return usage_error(std::string("unknown command: ") + argv[1]);
}

} // namespace

// No exception ends the tool unexplained: each is a failure with its text.
int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        // Out of memory gets its own message, since bad_alloc's text is not specific.
        return failure("out of memory");
    } catch (const std::exception &e) {
        return failure(e.what());
    }
}
