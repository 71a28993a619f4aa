// Laying a topology out under an emulated root: the sysfs, debugfs and
// /dev files the library reads and the emulated kernel serves, and the
// state the host starts from.
#include "sim_fabric.h"
#include "sim_fabric_events.h"
#include "sim_scsi_target.h"
#include "sim_state.h"
#include "sim_sysfs.h"
#include "sim_vport.h"
#include "sim_vport_host.h"
#include "sim_topology.h"
#include "xel_bsg.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Builds files and directories under the root, remembering the first failure.
class tree_builder {
public:
    tree_builder(std::string root, std::string *error) : root_(std::move(root)), error_(error) {}

    void dir(const std::string &path)
    {
        std::error_code ec;
        fs::create_directories(root_ + path, ec);
        if (ec)
            fail(path, ec.message());
    }

    void file(const std::string &path, const std::string &text = "")
    {
        std::ofstream out(root_ + path, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush())
            fail(path, "cannot write");
    }

    // A symbolic link at path to target, which is made relative to the
    // link's directory so that it resolves under the root.
    void link(const std::string &path, const std::string &target)
    {
        fs::path to = target.front() == '/' ? fs::path(target).lexically_relative(fs::path(path).parent_path())
                                            : fs::path(target);
        std::error_code ec;
        fs::create_directories(fs::path(root_ + path).parent_path(), ec);
        fs::create_symlink(to, root_ + path, ec);
        if (ec)
            fail(path, ec.message());
    }

    // Another name for the file at existing.
    void hard_link(const std::string &existing, const std::string &path)
    {
        std::error_code ec;
        fs::create_hard_link(root_ + existing, root_ + path, ec);
        if (ec)
            fail(path, ec.message());
    }

    bool ok() const { return ok_; }

private:
    void fail(const std::string &path, const std::string &why)
    {
        if (ok_ && error_)
            *error_ = root_ + path + ": " + why;
        ok_ = false;
    }

    std::string root_;
    std::string *error_;
    bool ok_ = true;
};

// Files of the same text under many names share one file: a kind's last
// text and where it was written (kind "" stands for empty files of any
// name, such as the nodes' placeholders). A file takes a bounded number of
// names (ext4 refuses the 65,001st), so a long run starts a fresh one.
class shared_files {
public:
    void file(tree_builder &t, const std::string &path, const std::string &kind, const std::string &text)
    {
        auto it = last_.find(kind);
        if (it != last_.end() && it->second.text == text && it->second.names < max_names) {
            t.hard_link(it->second.path, path);
            it->second.names++;
            return;
        }
        t.file(path, text);
        last_[kind] = {text, path, 1};
    }

private:
    static constexpr unsigned max_names = 60000;
    struct shared {
        std::string text;
        std::string path;
        unsigned names;
    };
    std::map<std::string, shared> last_;
};

std::string hex_id(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x\n", value);
    return text;
}

// A driver's sysfs directory holds its control files beside the functions.
void build_driver_dir(tree_builder &t, const char *driver)
{
    std::string dir = std::string("/sys/bus/pci/drivers/") + driver;
    t.dir(dir + "/module");
    for (const char *name : {"bind", "new_id", "remove_id", "uevent", "unbind"})
        t.file(dir + "/" + name);
}

void build_storage_host(tree_builder &t, const sim_function &fn)
{
    std::string host = "host" + std::to_string(fn.host);
    t.dir("/sys/bus/pci/drivers/xel/" + fn.pci + "/" + host);
    t.file("/dev/bsg/fc_" + host);
    std::string fc_host = "/sys/class/fc_host/" + host;
    t.dir(fc_host);
    t.file(fc_host + "/vport_create");
    t.file(fc_host + "/vport_delete");
    t.dir(fc_host + "/statistics");
    t.file(fc_host + "/statistics/reset_statistics");
    // The pre-boot configuration's virtual ports exist once the driver is up.
    for (const sim_vport &v : sim_preboot_vports(fn).list) {
        std::string dir = sim_vport_entry(fn.host, v.number);
        t.dir(dir);
        for (const auto &[name, text] : sim_vport_entry_files(v))
            t.file(dir + "/" + name, text);
    }
    t.file(fc_host + "/max_npiv_vports", "255\n");
}

void build_function(tree_builder &t, const sim_adapter &ad, const sim_function &fn)
{
    std::string dir = std::string("/sys/bus/pci/drivers/") + fn.driver() + "/" + fn.pci;
    t.dir(dir);
    t.file(dir + "/vendor", hex_id(static_cast<uint32_t>(XEL_PCI_VENDOR_ID)));
    t.file(dir + "/device", hex_id(ad.device_id));
    if (!fn.storage()) {
        t.dir(dir + "/net/" + fn.eth_name);
        t.file(dir + "/net/" + fn.eth_name + "/address", sim_mac_text(fn.mac) + "\n");
    }
    else if (fn.host >= 0)
        build_storage_host(t, fn);
    if (fn.storage() && fn.host < 0)
        return; // not bound: the driver has made nothing for it yet
    std::string debug = std::string("/sys/kernel/debug/") + fn.driver() + "/pci_dev:" + fn.pci;
    t.dir(debug);
    for (const char *name : {"drvtrc", "fwtrc", "fwsave", "regrd", "regwr"})
        t.file(debug + "/" + name);
}

// The FC transport's remote ports of a function's fabric and their BSG
// nodes, as the kernel lists them once the port has logged in (their
// attributes follow the state: sim_sysfs.h).
void build_remote_ports(tree_builder &t, const sim_host_state &state, size_t adapter_index, const sim_function &fn)
{
    t.dir("/sys/class/scsi_host/host" + std::to_string(fn.host));
    t.file("/sys/class/scsi_host/host" + std::to_string(fn.host) + "/proc_name", "xel\n");
    t.file("/sys/class/scsi_host/host" + std::to_string(fn.host) + "/scan");
    for (const auto &r : sim_fabric_rports(state, adapter_index, fn)) {
        std::string name = "rport-" + std::to_string(fn.host) + ":0-" + std::to_string(r.index);
        std::string dir = "/sys/class/fc_remote_ports/" + name;
        t.dir(dir);
        t.file("/dev/bsg/" + name);
    }
}

// The disk driver's name of the n-th disk: sda to sdz, then sdaa on.
std::string sim_disk_name(int n)
{
    std::string letters;
    for (int i = n + 1; i > 0; i = (i - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('a' + (i - 1) % 26));
    return "sd" + letters;
}

// The disk driver's device number of the n-th disk: 16 minors a disk,
// over its sixteen majors and then the extended minors.
std::string disk_dev(int n)
{
    unsigned index = static_cast<unsigned>(n);
    unsigned group = (index & 0xf0) >> 4;
    unsigned major = group == 0 ? 8 : group < 8 ? 64 + group : 120 + group;
    unsigned minor = ((index & 0xf) << 4) | (index & 0xfff00);
    return std::to_string(major) + ":" + std::to_string(minor) + "\n";
}

std::string inquiry_text(const std::vector<uint8_t> &data, size_t at, size_t width)
{
    std::string text(width, ' ');
    if (data.size() >= at + width)
        text.assign(reinterpret_cast<const char *>(data.data() + at), width);
    return text + "\n";
}

// What the SCSI mid layer and the disk driver learned of a LUN as they
// scanned it: its INQUIRY identity and, from READ CAPACITY (16), its size
// in 512-byte sectors.
std::vector<std::pair<std::string, std::string>> lun_attributes(const sim_rport &r, uint32_t n, uint32_t q_depth)
{
    const uint8_t inquiry[6] = {0x12, 0, 0, 0, 96, 0};
    const uint8_t capacity[16] = {0x9E, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0};
    sim_scsi_answer id = sim_scsi_target_answer(r, n, inquiry);
    if (id.status != 0)
        id.data.clear();
    sim_scsi_answer cap = sim_scsi_target_answer(r, n, capacity);
    uint64_t sectors = 0;
    if (cap.status == 0 && cap.data.size() >= 12) {
        uint64_t lba = 0;
        uint32_t length = 0;
        for (int i = 0; i < 8; i++)
            lba = lba << 8 | cap.data[static_cast<size_t>(i)];
        for (int i = 8; i < 12; i++)
            length = length << 8 | cap.data[static_cast<size_t>(i)];
        sectors = (lba + 1) * length / 512;
    }
    return {{"vendor", inquiry_text(id.data, 8, 8)},
            {"model", inquiry_text(id.data, 16, 16)},
            {"rev", inquiry_text(id.data, 32, 4)},
            {"type", std::to_string(id.data.empty() ? 0x1f : id.data[0] & 0x1f) + "\n"},
            {"scsi_level", "7\n"},
            {"state", "running\n"},
            {"queue_depth", std::to_string(q_depth) + "\n"},
            {"size", std::to_string(sectors) + "\n"},
            {"ro", "0\n"},
            {"removable", std::string(!id.data.empty() && (id.data[1] & 0x80) ? "1" : "0") + "\n"}};
}

// A LUN's SCSI device as the mid layer makes it, under its SCSI host,
// remote port and target, with its SCSI generic node and its disk; the
// bus and class entries link to it. Attribute files alike from LUN to
// LUN (a run of a target's LUNs) are one file linked under each name,
// as the state keeps the run as one entry. FCoE functions have the older
// kernels' layout (scsi_generic:sg<N> and block:sd<X> in the device).
void build_scsi_device(tree_builder &t, shared_files &shared, const sim_rport &r, const sim_sg_device &dev,
                       uint32_t q_depth)
{
    std::string h = std::to_string(dev.host);
    std::string name = h + ":0:" + std::to_string(dev.target) + ":" + std::to_string(dev.linux_lun);
    std::string sg = "sg" + std::to_string(dev.sg);
    std::string disk = sim_disk_name(dev.sg);
    // Under its SCSI host's target, a path short enough that the links to
    // it fit in their inodes.
    std::string device = "/sys/devices/host" + h + "/target" + h + ":0:" + std::to_string(dev.target) + "/" + name;
    std::string block = device + (dev.old_layout ? "/block:" : "/block/") + disk;
    t.dir(block);
    for (const auto &[attr, text] : lun_attributes(r, dev.lun_index, q_depth)) {
        bool disk_attr = attr == "size" || attr == "ro" || attr == "removable";
        shared.file(t, (disk_attr ? block : device) + "/" + attr, attr, text);
    }
    t.file(block + "/dev", disk_dev(dev.sg));
    t.link(block + "/device", (dev.old_layout ? "../../" : "../../../") + name);
    t.link("/sys/block/" + disk, block);
    t.link("/sys/dev/block/" + disk_dev(dev.sg).substr(0, disk_dev(dev.sg).size() - 1), block);
    if (dev.old_layout) {
        shared.file(t, device + "/scsi_generic:" + sg, "", "");
    } else {
        t.dir(device + "/scsi_generic");
        shared.file(t, device + "/scsi_generic/" + sg, "", "");
    }
    shared.file(t, device + "/delete", "", "");
    t.link("/sys/bus/scsi/devices/" + name, device);
    t.dir("/sys/class/scsi_device/" + name);
    t.link("/sys/class/scsi_device/" + name + "/device", device);
    t.file("/dev/" + sg);
}

bool build_tree(const std::string &root, const sim_host_state &state, std::string *error)
{
    const sim_topology &topology = state.topology;
    tree_builder t(root, error);
    for (const char *path : {"/etc", "/lib/firmware", "/dev/bsg", "/sys/class/fc_host", "/sys/class/scsi_device",
                             "/sys/class/scsi_host", "/sys/class/fc_remote_ports", "/sys/class/fc_transport",
                             "/sys/bus/scsi/devices", "/sys/block", "/sys/dev/block", "/sys/kernel/debug"})
        t.dir(path);
    if (topology.xel_loaded) {
        build_driver_dir(t, "xel");
        t.file("/dev/xelipfc");
    }
    if (topology.kwo_loaded) {
        build_driver_dir(t, "kwo");
        t.file("/dev/kwo");
    }
    for (const auto &ad : topology.adapters)
        for (const auto &fn : ad.functions)
            build_function(t, ad, fn);
    for (size_t a = 0; a < topology.adapters.size(); a++)
        for (const auto &fn : topology.adapters[a].functions)
            if (fn.storage() && fn.host >= 0)
                build_remote_ports(t, state, a, fn);
    shared_files shared;
    sim_fabric_for_each_device(topology, [&](const sim_rport &r, const sim_sg_device &dev) {
        build_scsi_device(t, shared, r, dev, state.functions.at(dev.pci).models.fcpim.q_depth);
    });
    bool ok = t.ok();
    // The pre-boot configuration's virtual ports have their hosts from the start.
    for (const sim_function_ref &ref : sim_driver_functions(topology, "xel"))
        for (const sim_vport &v : state.functions.at(ref.function->pci).models.vports.list)
            ok = sim_vport_host_build(root, state, ref, v) && ok;
    if (!ok && error != nullptr && error->empty())
        *error = root + ": the virtual ports' SCSI hosts cannot be laid out";
    return ok;
}

} // namespace

bool sim_add_scsi_device(const std::string &root, const sim_rport &rport, const sim_sg_device &dev, uint32_t q_depth)
{
    tree_builder t(root, nullptr);
    shared_files shared;
    build_scsi_device(t, shared, rport, dev, q_depth);
    return t.ok();
}

void sim_remove_scsi_device(const std::string &root, const sim_sg_device &dev)
{
    std::string name = std::to_string(dev.host) + ":0:" + std::to_string(dev.target) + ":" + std::to_string(dev.linux_lun);
    std::string dev_number = disk_dev(dev.sg);
    std::error_code ec;
    fs::path link = root + "/sys/bus/scsi/devices/" + name;
    fs::path device = fs::canonical(link, ec);
    if (!ec)
        fs::remove_all(device, ec);
    for (const std::string &path : {link.string(), root + "/sys/class/scsi_device/" + name,
                                    root + "/sys/block/" + sim_disk_name(dev.sg),
                                    root + "/sys/dev/block/" + dev_number.substr(0, dev_number.size() - 1),
                                    root + "/dev/sg" + std::to_string(dev.sg)})
        fs::remove_all(path, ec);
}

// Each LUN's device takes some twenty files and directories: the bound
// keeps a host's tree within a few hundred megabytes.
constexpr size_t max_host_devices = 16384;

bool sim_create_host_from(const std::string &root, const sim_topology &topology, std::string *error)
{
    if (!sim_check_topology(topology, error))
        return false;
    if (size_t devices = sim_fabric_sg_devices(topology).size(); devices > max_host_devices) {
        *error = "the topology gives the host " + std::to_string(devices) + " LUN devices, more than " +
                 std::to_string(max_host_devices);
        return false;
    }
    sim_store store(root);
    sim_host_state state = sim_initial_state(topology);
    sim_vport_hosts_assign(state);
    return store.recreate(
        [&](std::string *why) {
            if (!build_tree(root, state, why))
                return false;
            sim_sysfs_publish(root, state);
            return true;
        },
        state, error);
}

bool sim_build_function_files(const std::string &root, const sim_topology &topology, const std::string &pci,
                              std::string *error)
{
    tree_builder t(root, error);
    for (const auto &ad : topology.adapters)
        for (const auto &fn : ad.functions)
            if (fn.pci == pci)
                build_function(t, ad, fn);
    return t.ok();
}

void sim_remove_network_function_files(const std::string &root, const std::string &pci)
{
    std::error_code ec;
    fs::remove_all(root + "/sys/bus/pci/drivers/kwo/" + pci, ec);
    fs::remove_all(root + "/sys/kernel/debug/kwo/pci_dev:" + pci, ec);
}

bool sim_create_host(const std::string &root, const std::string &preset_or_json_path, std::string *error)
{
    sim_topology topology;
    if (!sim_preset_topology(preset_or_json_path, &topology)) {
        // Any name in the directory, a symbolic link that leads nowhere (or
        // round in a loop) too: opening it then tells what is wrong.
        std::error_code ec;
        bool named = fs::symlink_status(preset_or_json_path, ec).type() != fs::file_type::not_found && !ec;
        bool looks_like_file = preset_or_json_path.find('/') != std::string::npos ||
                               preset_or_json_path.ends_with(".json") || named;
        if (!looks_like_file) {
            std::string names;
            for (const auto &name : sim_preset_names())
                names += (names.empty() ? "" : ", ") + name;
            *error = "no preset \"" + preset_or_json_path + "\" (presets: " + names + ")";
            return false;
        }
        if (!sim_load_topology_file(preset_or_json_path, &topology, error))
            return false;
    }
    return sim_create_host_from(root, topology, error);
}
