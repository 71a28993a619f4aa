// The boot duplication commands an update framework runs: the firmware
// and driver inventories as XML, the boot code update with its execution
// report, and a copy of the running firmware image. Every run keeps a
// plain-text log.
#include "ixo_fixed_text.h"
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_output.h"
#include "ixo_usage.h"
#include "ixomain.h"
#include "ixobootdup.h"
#include "ixobootdup_xml.h"
#include "xell.h"
#include "xell_adapter.h"
#include "xell_boot.h"
#include "xell_flash.h"

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

// Builds the help text. With bhelp false only the one usage line is returned; with it true, the
// command list and the accepted adapter id forms follow.
std::string ixo_bootdup_usage(bool bhelp)
{
    std::string out;
    out += "\nUsage: ixo bootdup [OPTIONS] [ARGUMENTS] ...\n";
    if (!bhelp)
        return out;

    out += "Direct boot update package specific commands using this option\n"
           "Example: ixo bootdup --query -a -o <out_file>\n"
           "Available commands are:\n"
           "\t--query {<ad_id> | -a} [-o <out_file>] [-l <log_file>]\n"
           "\t\tWrite the firmware inventory of the adapter, or of all\n"
           "\t\tthe adapters with -a, as XML\n\n"
           "\t--read <ad_id> -f <fw_file>\n"
           "\t\tRead the firmware image of the adapter into <fw_file>\n"
           "\t\tand its hex dump into <fw_file>.hex\n\n"
           "\t--swquery {<ad_id> | -a} [-o <out_file>] [-l <log_file>]\n"
           "\t\tWrite the driver inventory of the adapter, or of all\n"
           "\t\tthe adapters with -a, as XML\n\n"
           "\t--update {<ad_id> | -a} -s <image_file> [-o <out_file>] [-l <log_file>]\n"
           "\t\tUpdate the boot code of the adapter, or of all the adapters\n"
           "\t\twith -a, and write the execution report as XML\n\n"
           "\n\tThe XML is written to <out_file>, or to the standard output\n"
           "\twhen -o is not given\n"
           "\tThe log is written to <log_file>, by default bootdup_log.txt\n";
    out += ixo_usage_ad_id_forms();
    return out;
}

namespace {

// Used only when no -l option was given.
constexpr const char *bootdup_default_log = "bootdup_log.txt";

// query and swquery write an inventory element; update writes an execution report and is the only
// one that takes -s.
enum class bootdup_oper { query, swquery, update };

// The files of one run; a null stream stands for standard output.
struct bootdup_run {
    // Null until -o opens a file, and null again when that open fails; the XML then goes to
    // standard output through stream().
    FILE *outfp = nullptr;
    FILE *logfp = nullptr;
    // Kept even when the open failed, so bootdup_finish can tell a named file that was written
    // from one that never opened.
    std::string out_name;
    std::string log_name;
    std::string pkg_name;
    // Log lines of the options that came before the log was known.
    std::vector<std::string> early_log;
    // Taken when the run is constructed, so the elapsed time in the closing log line covers option
    // parsing as well as the adapter work.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    bootdup_run() = default;
    // Copying is deleted because two copies would each fclose the same streams in their
    // destructors.
    bootdup_run(const bootdup_run &) = delete;
    bootdup_run &operator=(const bootdup_run &) = delete;
    // Closes only what bootdup_finish did not. bootdup_close nulls the pointers, so early returns
    // such as a bad adapter id still close their files here, and finished runs are not closed
    // twice.
    ~bootdup_run()
    {
        if (outfp != nullptr)
            std::fclose(outfp);
        if (logfp != nullptr)
            std::fclose(logfp);
    }
};

// Maps the null "no file" stream of bootdup_run to stdout, so every writer below works without its
// own check.
FILE *stream(FILE *fp)
{
    return fp != nullptr ? fp : stdout;
}

// The int argument is ignored. Null or empty text writes nothing, not even the newline, so a
// bootdup_log call whose format expands to nothing leaves no blank line.
void write_to_bootdup_logfile(int, FILE *fp, const char *text)
{
    if (text == nullptr || *text == '\0')
        return;
    std::fputs(text, stream(fp));
    std::fputc('\n', stream(fp));
}

// Formats like printf in two passes: vsnprintf with a null buffer measures the text, then a second
// call writes it into a string of exactly that length. The format attribute lets the compiler
// check each call's arguments.
__attribute__((format(printf, 2, 3))) void bootdup_log(FILE *fp, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    va_list copy;
    // The measuring pass consumes its va_list, so it works on a copy and ap stays usable for the
    // second pass.
    va_copy(copy, ap);
    int len = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A negative length (an encoding error) gives an empty string, which write_to_bootdup_logfile
    // then drops.
    std::string text(len > 0 ? static_cast<size_t>(len) : 0, '\0');
    if (len > 0)
        std::vsnprintf(text.data(), text.size() + 1, fmt, ap);
    va_end(ap);
    write_to_bootdup_logfile(0, fp, text.c_str());
}

// The asctime_r text ends in a newline, so the time ends its log line itself and any "*****" after
// it falls on the next line. The 64-byte buffer exceeds the 26 bytes asctime_r needs.
std::string local_time()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[64] = {};
    asctime_r(&tm, text);
    return text;
}

// Reads adapter->serial_num directly, so callers must pass a non-null adapter.
std::string serial_of(const xell_adapter_t *adapter)
{
    return ixo_fixed_text(adapter->serial_num);
}

// Warns on the console rather than in the log, because the log could not be opened; snprintf
// truncates a very long name to fit 512 bytes.
void ixo_bootdup_log_unopened(const char *name)
{
    char line[512];
    std::snprintf(line, sizeof line, "Log Flle open(%s) fails. So output will be logged to stdout", name);
    ixo_out(IXO_WARNING, "%s\n", line);
}

// The lines logged before the log was known go to it once it is.
void bootdup_log_early(bootdup_run *run)
{
    for (const std::string &line : run->early_log)
        write_to_bootdup_logfile(0, run->logfp, line.c_str());
    // Clearing after writing means a later -l option, or the default log opened afterwards, does
    // not write the same lines again.
    run->early_log.clear();
}

// Frame step 1: the option pairs after the target.
int bootdup_options(char **argv, int argc, bool with_package, bootdup_run *run)
{
    // Options come as flag-value pairs from argv[4] on; argv[3] is the adapter target read by
    // bootdup_command. An unknown flag, or -s on a command that is not an update, rejects the
    // whole command. A repeated -o or -l closes the earlier file, so the last one wins.
    for (int w = 4; w < argc; w += 2) {
        bool out = std::strcmp(argv[w], "-o") == 0;
        bool log = std::strcmp(argv[w], "-l") == 0;
        bool pkg = with_package && std::strcmp(argv[w], "-s") == 0;
        if (!out && !log && !pkg)
            return E_CLI_INCORRECT_CMD;
        // A flag with no value after it, such as "-o" as the last word, counts as too few
        // arguments.
        if (w + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        const char *name = argv[w + 1];
        if (pkg) {
            run->pkg_name = name;
        } else if (out) {
            run->out_name = name;
            if (run->outfp != nullptr)
                std::fclose(run->outfp);
            if ((run->outfp = ixo_open_output(name)) != nullptr)
                continue;
            // Standard output holds the document under -j: the file is
            // refused, and the command with it, before anything is done.
            if (ixo_json_enabled() && errno == EINVAL)
                return XEL_STATUS_EFOPEN;
            // The XML falls back to standard output. The failure line is buffered in early_log
            // while no -l has been seen, since there is no log to write it to yet.
            std::string line = std::string("Output File (") + name + ") failed to open";
            if (run->log_name.empty())
                run->early_log.push_back(line);
            else
                write_to_bootdup_logfile(0, run->logfp, line.c_str());
        } else {
            run->log_name = name;
            if (run->logfp != nullptr)
                std::fclose(run->logfp);
            run->logfp = ixo_open_output(name);
            // Buffered lines are flushed right after the open so they come first. If the open
            // failed, logfp is null and they go to standard output after the warning; the default
            // log is not tried then, because log_name is already set.
            bootdup_log_early(run);
            if (run->logfp == nullptr) {
                ixo_bootdup_log_unopened(name);
                bootdup_log(run->logfp, "Output File (%s) Open failed", name);
            }
        }
    }
    return 0;
}

// Frame steps 2 and 3.
void bootdup_log_start(bootdup_run *run)
{
    // Only a run without -l opens the default file; a run whose -l failed keeps logging to
    // standard output. If the default file cannot be opened either, the lines still reach standard
    // output through stream().
    if (run->log_name.empty()) {
        run->log_name = bootdup_default_log;
        run->logfp = ixo_open_output(bootdup_default_log);
        bootdup_log_early(run);
        bootdup_log(run->logfp, "Default Log file Name is %s", bootdup_default_log);
    }
    bootdup_log(run->logfp, "*****Log started on %s*****\nLog file (%s) is successfully opened for writing.",
                local_time().c_str(), run->log_name.c_str());
}

// Flushes and closes a file of the run: the errno of the write or close
// that failed, 0 when every byte went out (or there was no file).
int bootdup_close(FILE **fp)
{
    // A missing file counts as success.
    if (*fp == nullptr)
        return 0;
    errno = 0;
    // errno is cleared first so a failure that sets no errno can be recognised and reported as
    // EIO. Checking ferror as well as fflush also catches an error left by an earlier buffered
    // write.
    int err = std::fflush(*fp) == 0 && std::ferror(*fp) == 0 ? 0 : errno != 0 ? errno : EIO;
    errno = 0;
    // The close still runs after a flush failure so the stream is released. Its own error only
    // replaces an err of 0, which keeps the first failure.
    if (std::fclose(*fp) != 0 && err == 0)
        err = errno != 0 ? errno : EIO;
    *fp = nullptr;
    return err;
}

// Frame step 6, with the output file closed first: a file that could not
// be written is told in the log in place of its success, and fails the
// run; so does a log that could not be written, told on standard error.
xel_status_t bootdup_finish(bootdup_run *run, xel_status_t status)
{
    // Recorded before closing, since bootdup_close nulls the pointer. Without it, a run whose -o
    // open failed and fell back to standard output would be logged as having generated its file.
    bool opened = run->outfp != nullptr;
    int out_err = bootdup_close(&run->outfp);
    if (out_err != 0) {
        bootdup_log(run->logfp, "Output file (%s) could not be written: %s", run->out_name.c_str(),
                    std::strerror(out_err));
        xell_set_file_error(run->out_name.c_str(), out_err);
    } else if (!run->out_name.empty() && opened) {
        bootdup_log(run->logfp, "Output file (%s) generated successfully.\n", run->out_name.c_str());
    }
    bootdup_log(run->logfp, "Log file (%s) written successfully.\n", run->log_name.c_str());
    // Seconds as a double, printed with two decimals: 1.234 s appears as "1.23".
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - run->start).count();
    bootdup_log(run->logfp, "(Total Execution took:%.2lf seconds)\n*****Log file closed on %s *****", elapsed,
                local_time().c_str());
    int log_err = bootdup_close(&run->logfp);
    if (log_err != 0)
        xell_set_file_error(run->log_name.c_str(), log_err);
    // A file error turns only an OK status into XEL_STATUS_FAILED. An earlier failure status is
    // returned unchanged so its cause is kept; for example, OK plus a log_err of ENOSPC gives
    // XEL_STATUS_FAILED.
    return status == XEL_STATUS_OK && (out_err != 0 || log_err != 0) ? XEL_STATUS_FAILED : status;
}

// Writes the declaration and an opening built from XML_SVM_INVENTORY and XML_LANG_EMPTY. It is
// used when there is no adapter to list and when the adapter id is unknown.
void ixo_bootdup_write_err(FILE *outfp)
{
    bootdup_xml_line(outfp, bootdup_xml_decl());
    bootdup_xml_line(outfp, std::string(dell_xml_tags_table[XML_SVM_INVENTORY]) + dell_xml_tags_table[XML_LANG_EMPTY]);
}

// The PCI address "dddd:bb:ss.f" (the domain may be absent) as its bus,
// device and function texts.
struct pci_pieces {
    std::string bus, device, function;
};

// Splits from the right, which makes the domain optional. "0000:3b:00.0" gives head "0000:3b:00"
// and function "0", device "00", and bus "3b" taken from "0000:3b"; "3b:00.0" gives the same
// pieces. With no dot, function stays empty; with no colon, the whole head is the device and bus
// stays empty.
pci_pieces split_pci_path(const char *path)
{
    pci_pieces p;
    std::string text(path);
    size_t dot = text.rfind('.');
    std::string head = text.substr(0, dot);
    if (dot != std::string::npos)
        p.function = text.substr(dot + 1);
    size_t colon = head.rfind(':');
    p.device = colon == std::string::npos ? head : head.substr(colon + 1);
    if (colon != std::string::npos) {
        std::string rest = head.substr(0, colon);
        size_t before = rest.rfind(':');
        p.bus = before == std::string::npos ? rest : rest.substr(before + 1);
    }
    return p;
}

// Lower-case hexadecimal with no "0x" and no padding, so 4096 gives "1000".
std::string hex_id(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// What the execution report says of one adapter.
struct bootdup_report {
    // Set only for an update, when the device entry gains package, status and message children;
    // reboot and success fill those children.
    bool enabled = false;
    bool success = false;
    bool reboot = false;
};

// The vendor, device and subsystem ids, description and model come from the adapter's first IOC.
// The subsystem vendor id and the PCI bus, device and function come from this IOC.
void bootdup_fw_device(FILE *outfp, const xel_ioc_attr_t &first, const xel_ioc_attr_t &attr, xell_t *ioc,
                       const std::string &version, const bootdup_report &report)
{
    char devpath[256] = {}, hwpath[32] = {}, ad_hwpath[32] = {};
    // Only hwpath is used afterwards.
    xell_ioc_get_path(ioc, devpath, hwpath, ad_hwpath);
    pci_pieces pci = split_pci_path(hwpath);
    const char *const *t = dell_xml_tags_table;
    std::string descr = ixo_fixed_text(first.adapter_attr.model_descr);
    std::string model = ixo_fixed_text(first.adapter_attr.model);

    bootdup_xml_element device(t[XML_DEVICE_VENDOR], hex_id(first.pci_attr.vendor_id));
    device.attr(t[XML_DEVICE_ID], hex_id(first.pci_attr.device_id));
    device.attr(t[XML_SUB_DEVICE_ID], hex_id(first.pci_attr.ssid));
    device.attr(t[XML_SUB_VENDOR_ID], hex_id(attr.pci_attr.ssvid));
    device.attr(t[XML_BUS], pci.bus);
    device.attr(t[XML_DEVICE], pci.device);
    device.attr(t[XML_FUNCTION], pci.function);
    device.attr(t[XML_DISPLAY], descr);
    bootdup_xml_line(outfp, device.text() + ">");

    // For an inventory the application element closes itself. For a report it stays open around
    // the package, status and message elements and is closed by its end tag.
    bootdup_xml_element app(t[XML_APPLICATION], t[XML_FRMW]);
    app.attr(t[XML_VERSION], version);
    app.attr(t[XML_DISPLAY], model);
    if (!report.enabled) {
        bootdup_xml_line(outfp, app.text() + "/>");
    } else {
        bootdup_xml_line(outfp, app.text() + ">");
        bootdup_xml_line(outfp, bootdup_xml_element(t[XML_PACKAGE], version).text() + "/>");
        bootdup_xml_line(outfp, bootdup_xml_element(t[XML_SPSTATUS], report.reboot ? "true" : "false").text() + " >");
        // Message code "0" carries "Update success." and "1" carries "Update failed."; the
        // SPStatus above it holds the reboot flag as "true" or "false".
        bootdup_xml_line(outfp, bootdup_xml_element(t[XML_MESSAGE], report.success ? "0" : "1").text() + "> " +
                                    (report.success ? "Update success." : "Update failed.") + " " +
                                    t[XML_MESSAGE_END]);
        bootdup_xml_line(outfp, t[XML_SPSTATUS_END]);
        bootdup_xml_line(outfp, t[XML_APPLICATION_END]);
    }
    bootdup_xml_line(outfp, t[XML_DEVICE_END]);
}

// The first IOC's model names the component and its display text, while the driver version comes
// from this IOC; the application element always closes itself.
void bootdup_sw_device(FILE *outfp, const xel_ioc_attr_t &first, const xel_ioc_attr_t &attr)
{
    const char *const *t = dell_xml_tags_table;
    std::string model = ixo_fixed_text(first.adapter_attr.model);
    bootdup_xml_element device(t[XML_DEVICE_COMPONENT], hex_id(first.pci_attr.vendor_id));
    device.attr(t[XML_ENUM], model);
    device.attr(t[XML_DISPLAY], model);
    bootdup_xml_line(outfp, device.text() + ">");
    bootdup_xml_element app(t[XML_APPLICATION], t[XML_DRVR]);
    app.attr(t[XML_VERSION], ixo_fixed_text(attr.driver_attr.driver_ver));
    app.attr(t[XML_DISPLAY], model);
    bootdup_xml_line(outfp, app.text() + "/>");
    bootdup_xml_line(outfp, t[XML_DEVICE_END]);
}

// The boot configuration version of the flash; false, with the "NA" the
// inventory shows, when it cannot be read.
bool bootdup_fw_version(xell_t *ioc, std::string *version)
{
    xel_flash_attr_t flash{};
    char cfg_ver[65] = {};
    if (xell_flash_get_attr(ioc, &flash) != XEL_STATUS_OK || xell_boot_get_cfg_version(ioc, cfg_ver) != XEL_STATUS_OK) {
        *version = "NA";
        return false;
    }
    *version = std::string(cfg_ver, strnlen(cfg_ver, 64));
    return true;
}

// JSON only: records the adapter id, this IOC's PCI path and both attribute sets. The firmware
// version is passed only when query supplied one and it was read; the flag passed along is false
// for swquery, which supplies no version pointer.
void bootdup_device_json(int ad_id, xell_t *ioc, const xel_ioc_attr_t &first, const xel_ioc_attr_t &attr,
                         const std::string *version, bool version_read)
{
    char devpath[256] = {}, hwpath[32] = {}, ad_hwpath[32] = {};
    xell_ioc_get_path(ioc, devpath, hwpath, ad_hwpath);
    ixo_bootdup_device device;
    device.adapter = ad_id;
    device.hwpath = hwpath;
    device.first = &first;
    device.attr = &attr;
    device.firmware_version = version != nullptr && version_read ? version->c_str() : nullptr;
    ixo_bootdup_device_json(device, version != nullptr);
}

// One adapter of the walk: its first IOC's attributes, then a device
// entry per IOC of each port.
xel_status_t bootdup_adapter(xell_adapter_t *adapter, int ad_id, FILE *logfp, FILE *outfp, bootdup_oper oper,
                             uint16_t update_status, bool reboot_req, bool single)
{
    // A null adapter is logged and fails.
    if (adapter == nullptr) {
        bootdup_log(logfp, "ERROR: Unable to open handle to Adapter id %d", ad_id);
        return XEL_STATUS_FAILED;
    }
    xell_t *first_ioc = xell_adapter_get_first_ioc(adapter);
    if (first_ioc == nullptr) {
        bootdup_log(logfp, "ERROR: Unable to open Ioc handle to Adapter id %d", ad_id);
        return XEL_STATUS_FAILED;
    }
    xel_ioc_attr_t first{};
    xel_status_t status = xell_ioc_get_attr(first_ioc, &first);
    if (status != XEL_STATUS_OK) {
        bootdup_log(logfp, "ERROR:in Adapter (%d) Attribute retrieval", ad_id);
        return status;
    }
    std::string version;
    // swquery skips the flash read. For query and update, a failed read leaves "NA" in version and
    // version_read false.
    bool version_read = oper != bootdup_oper::swquery && bootdup_fw_version(first_ioc, &version);
    bootdup_report report;
    if (oper == bootdup_oper::update) {
        report.enabled = true;
        report.reboot = reboot_req;
        // A single-adapter update passes mask 1, so success means mask == 1. With all adapters,
        // bit ad_id-1 belongs to this adapter: mask 0b101 marks adapters 1 and 3 as updated and
        // adapter 2 as failed.
        report.success = single ? update_status == 1 : (update_status & (1u << (ad_id - 1))) != 0;
        const char *fmt =
            report.success ? "Boot update success on adapter %s.\n" : "Boot update failed on adapter %s.\n";
        bootdup_log(logfp, fmt, serial_of(adapter).c_str());
    }
    // Each IOC of each port gets its own device entry, so an adapter with two ports of one IOC
    // each writes two entries; null ports and IOCs are skipped.
    for (int p = 0; p < adapter->port_count; p++) {
        xell_port_t *port = xell_adapter_get_port(adapter, p);
        if (port == nullptr)
            continue;
        for (int position = 0; position < xell_port_get_ioc_count(port); position++) {
            xell_t *ioc = xell_port_get_ioc(port, position);
            if (ioc == nullptr)
                continue;
            xel_ioc_attr_t attr{};
            // The first IOC whose attributes cannot be read ends the walk with its status, and no
            // entries for later IOCs are written.
            if ((status = xell_ioc_get_attr(ioc, &attr)) != XEL_STATUS_OK)
                return status;
            if (oper == bootdup_oper::swquery)
                bootdup_sw_device(outfp, first, attr);
            else
                bootdup_fw_device(outfp, first, attr, ioc, version, report);
            // JSON device records are kept for inventories only, not for the update report.
            if (ixo_json_enabled() && oper != bootdup_oper::update)
                bootdup_device_json(ad_id, ioc, first, attr, oper == bootdup_oper::query ? &version : nullptr, version_read);
        }
    }
    return XEL_STATUS_OK;
}

xel_status_t bootdup_walk(xell_adapter_t *pa, FILE *logfp, FILE *outfp, bootdup_oper oper, uint16_t update_status,
                          bool reboot_req)
{
    int count = static_cast<int>(xell_adapter_get_count());
    // With no adapter, an inventory opening is written even for an update, and the status stays
    // OK.
    if (count == 0) {
        write_to_bootdup_logfile(0, logfp, "No Supported Device");
        ixo_bootdup_write_err(outfp);
        return XEL_STATUS_OK;
    }
    const char *const *t = dell_xml_tags_table;
    bool report = oper == bootdup_oper::update;
    bootdup_xml_line(outfp, bootdup_xml_decl());
    bootdup_xml_line(outfp, std::string(t[report ? XML_SVM_EXECUTION : XML_SVM_INVENTORY]) + t[XML_LANG]);
    // A given adapter makes a one-pass loop over its own id; -a walks ids 1 to count through
    // xell_adapter_get_by_idx.
    int from = pa != nullptr ? pa->id : 1;
    int to = pa != nullptr ? pa->id : count;
    for (int ad_id = from; ad_id <= to; ad_id++) {
        xell_adapter_t *adapter = pa != nullptr ? pa : xell_adapter_get_by_idx(ad_id);
        xel_status_t status =
            bootdup_adapter(adapter, ad_id, logfp, outfp, oper, update_status, reboot_req, pa != nullptr);
        if (ixo_json_enabled() && oper != bootdup_oper::update)
            ixo_json_data()["adapters"].push_back({{"adapter", ad_id}, {"status", static_cast<int>(status)}});
        if (status != XEL_STATUS_OK)
            return status;
    }
    if (report) {
        // The report closes with the reboot flag as "1" or "0".
        bootdup_xml_line(outfp, std::string(t[XML_REBOOT]) + (reboot_req ? "1" : "0") + t[XML_REBOOT_END]);
        bootdup_xml_line(outfp, t[XML_SVM_EXECUTION_END]);
    } else {
        bootdup_xml_line(outfp, t[XML_SVM_INVENTORY_END]);
    }
    return XEL_STATUS_OK;
}

} // namespace

// bupdate_oper selects the execution report; the status mask and reboot flag matter only for that
// report.
xel_status_t ixo_bootdup_query_internal(xell_adapter_t *pa, FILE *logfp, FILE *outfp, bool bupdate_oper,
                                        uint16_t bootdup_update_status, bool breboot_req)
{
    return bootdup_walk(pa, logfp, outfp, bupdate_oper ? bootdup_oper::update : bootdup_oper::query,
                        bootdup_update_status, breboot_req);
}

// The three trailing parameters are ignored.
xel_status_t ixo_bootdup_swquery_internal(xell_adapter_t *pa, FILE *logfp, FILE *outfp, bool, uint16_t, bool)
{
    return bootdup_walk(pa, logfp, outfp, bootdup_oper::swquery, 0, false);
}

// Runs the boot code update, then writes the execution report from the resulting mask. With no
// adapter named, ioc stays null for the call; a named adapter without a first IOC fails before
// anything is updated.
xel_status_t ixo_bootdup_update_internal(xell_adapter_t *pa, const char *fw_file, FILE *logfp, FILE *outfp)
{
    xell_t *ioc = nullptr;
    if (pa != nullptr && (ioc = xell_adapter_get_first_ioc(pa)) == nullptr)
        return XEL_STATUS_FAILED;
    uint16_t mask = 0;
    xel_status_t codes[XELL_BOOT_MAX_ADAPTERS] = {};
    xel_status_t status = xell_boot_fwupdate(ioc, fw_file, 0, &mask, codes);
    // A failed call stops before any report is written. stdout is flushed first so the console
    // message does not appear ahead of earlier output.
    if (status != XEL_STATUS_OK) {
        std::fflush(stdout);
        std::fprintf(stderr, "ERROR(%d)-Boot update failed\n%s\n", static_cast<int>(status),
                     xell_status_to_string(status));
        bootdup_log(logfp, "ERROR(%d)-Boot update failed-(%s)", static_cast<int>(status),
                    xell_status_to_string(status));
        ixo_status_reported();
        return status;
    }
    bool reboot = true;
    xel_status_t first_failure = XEL_STATUS_OK;
    // A single adapter whose call returned OK counts as updated. mask becomes 1, the value
    // bootdup_adapter checks in its single case.
    if (pa != nullptr) {
        mask = 1;
        write_to_bootdup_logfile(0, logfp, "\nBoot code updated successfully");
    } else {
        unsigned count = xell_adapter_get_count();
        int updated = 0;
        // Counts set bits over the adapters, capped at the size of codes. The first adapter
        // without a bit gives first_failure: its own code, or XEL_STATUS_FAILED when that code
        // reads OK. Count 3 with mask 0b011 gives updated 2 and a failure taken from codes[2].
        for (unsigned i = 0; i < count && i < XELL_BOOT_MAX_ADAPTERS; i++) {
            if (mask & (1u << i))
                updated++;
            else if (first_failure == XEL_STATUS_OK)
                first_failure = codes[i] != XEL_STATUS_OK ? codes[i] : XEL_STATUS_FAILED;
        }
        bootdup_log(logfp, "Boot code successfully updated for %d adapters\n", updated);
        // No reboot is asked for when no adapter took the update.
        reboot = updated != 0;
    }
    // The report is written even when some adapters failed, so each adapter's outcome is listed.
    status = ixo_bootdup_query_internal(pa, logfp, outfp, true, mask, reboot);
    if (reboot)
        write_to_bootdup_logfile(0, logfp,
                                 "A reboot of the system is needed for the newly updated image to be effective\n");
    // The report tells each adapter; an update that failed on any adapter
    // is no success, and the first failure is its status.
    return status != XEL_STATUS_OK ? status : first_failure;
}

// pa must be non-null, since serial_of reads it before anything else.
xel_status_t ixo_bootdup_fw_read(xell_adapter_t *pa, const char *fw_file, FILE *logfp)
{
    std::string serial = serial_of(pa);
    xell_t *ioc = xell_adapter_get_first_ioc(pa);
    if (ioc == nullptr) {
        bootdup_log(logfp, "Adapter (%s) Read Instance failed\n", serial.c_str());
        return XEL_STATUS_FAILED;
    }
    xel_flash_attr_t attr{};
    xel_status_t status = xell_flash_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    bootdup_log(logfp, "Success in reading the Adapter (%s) Attributes\n", serial.c_str());
    // The size is the firmware image partition's own, wherever the table
    // lists it.
    const xel_flash_part_attr_t *part = xell_flash_find_part(attr, XEL_FLASH_PART_FWIMG);
    std::vector<uint8_t> image;
    // A flash table without the firmware image partition fails the read. Otherwise part_size bytes
    // are read from offset 0, and image keeps them for the dump.
    status = part != nullptr ? ixo_flash_read_to_file(ioc, XEL_FLASH_PART_FWIMG, 0, fw_file, part->part_size, &image)
                             : XEL_STATUS_FAILED;
    if (status != XEL_STATUS_OK) {
        bootdup_log(logfp, "Firmware read failed for the Adapter (%s)\n", serial.c_str());
        return status;
    }
    bootdup_log(logfp, "Firmware read written successfully for the adapter (%s) to (%s)\n", serial.c_str(), fw_file);
    // The hex dump's status becomes the result.
    return ixo_flash_hex_dump(fw_file, image);
}

namespace {

// Options are parsed before the log starts so the log's name is known; lines from failed -o opens
// wait in early_log until then. After that come the target in argv[3], the walk, and finally
// bootdup_finish.
int bootdup_command(char **argv, int argc, bootdup_oper oper)
{
    bootdup_run run;
    bool update = oper == bootdup_oper::update;
    int err = bootdup_options(argv, argc, update, &run);
    if (err != 0)
        return err;
    // Checked before the log starts, so a missing -s returns without opening any log.
    if (update && run.pkg_name.empty())
        return E_CLI_TOO_FEW_ARGS;
    bootdup_log_start(&run);
    // The JSON arrays are reset before the walk appends to them.
    if (ixo_json_enabled() && !update) {
        ixo_json_data()["adapters"] = ixo_json_t::array();
        ixo_json_data()["devices"] = ixo_json_t::array();
    }
    const char *what = update ? "Update" : "Query";
    xell_adapter_t *pa = nullptr;
    if (std::strcmp(argv[3], "-a") == 0) {
        bootdup_log(run.logfp, "\n%s operation is for all the adapter instances.\n", what);
    } else if ((pa = ixo_get_adapter_id(argv[3])) == nullptr) {
        // An unknown id writes the error XML and returns without bootdup_finish; the run's
        // destructor closes both files, and the log gets no closing lines.
        ixo_bootdup_write_err(run.outfp);
        return E_CLI_INCORRECT_ADAPTER_ID;
    } else {
        bootdup_log(run.logfp, "\n%s operation is for Adapter %s.\n", what, serial_of(pa).c_str());
    }
    xel_status_t status;
    if (update)
        status = ixo_bootdup_update_internal(pa, run.pkg_name.c_str(), run.logfp, run.outfp);
    else if (oper == bootdup_oper::swquery)
        status = ixo_bootdup_swquery_internal(pa, run.logfp, run.outfp, false, 0, false);
    else
        status = ixo_bootdup_query_internal(pa, run.logfp, run.outfp, false, 0, false);
    return bootdup_finish(&run, status);
}

} // namespace

int ixo_bootdup_query(char **argv, int argc, ixo_id_t *)
{
    // The id argument is unused; the target in argv[3] is resolved inside bootdup_command.
    return bootdup_command(argv, argc, bootdup_oper::query);
}

int ixo_bootdup_swquery(char **argv, int argc, ixo_id_t *)
{
    return bootdup_command(argv, argc, bootdup_oper::swquery);
}

int ixo_bootdup_update(char **argv, int argc, ixo_id_t *)
{
    return bootdup_command(argv, argc, bootdup_oper::update);
}

int ixo_bootdup_read(char **argv, int argc, ixo_id_t *id)
{
    // Accepts only "-f <fw_file>" in argv[4] and argv[5], with no -o or -l, so its log is always
    // the default file; the adapter arrives already resolved in id.
    if (std::strcmp(argv[4], "-f") != 0)
        return E_CLI_INCORRECT_CMD;
    if (argc < 6)
        return E_CLI_TOO_FEW_ARGS;
    bootdup_run run;
    bootdup_log_start(&run);
    bootdup_log(run.logfp, "\nFirmware read operation is for Adapter %s.\n", serial_of(id->adapter).c_str());
    return bootdup_finish(&run, ixo_bootdup_fw_read(id->adapter, argv[5], run.logfp));
}
