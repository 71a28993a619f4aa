// The debug commands: traces, saved state and the firmware core to files,
// trace control, driver memory and adapter registers.
#include "ixodebug.h"

#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xell_debug.h"
#include "xell_diag.h"
#include "xell_pcifn.h"

#include "xell_state.h"
#include "xell_transport.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The bhelp flag is ignored. Both forms are listed because --fcoresave, --ftrc and the register
// commands take a port id, while the other commands take a PCI function.
std::string ixo_debug_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo debug [OPTIONS] [ARGUMENTS] ...\n"
           "Direct Debugging commands using this option\n"
           "Example: ixo debug --portlog <pcifn>\n"
           "Available commands are:\n"
           "\t--dsave <pcifn> <outfile>\n"
           "\t\tSaves driver data structure states in raw form in <outfile>\n\n"
           "\t--dstart <pcifn>\n"
           "\t\tStarts the driver trace accumulation\n\n"
           "\t--dstop <pcifn>\n"
           "\t\tStops the driver trace accumulation\n\n"
           "\t--dtrc <pcifn> <outfile>\n"
           "\t\tDump driver trace information to <outfile>\n\n"
           "\t--fcoresave <port_id> <outfile>\n"
           "\t\tSaves firmware core dump in raw form in <outfile>\n\n"
           "\t--fsave <pcifn> <outfile>\n"
           "\t\tDump saved firmware trace information to file <outfile>\n\n"
           "\t--fsaveclr <pcifn>\n"
           "\t\tClears the saved firmware trace information\n\n"
           "\t--ftrc <port_id> <outfile>\n"
           "\t\tDump firmware trace information to file <outfile>\n\n"
           "\t--itrc <outfile>\n"
           "\t\tDump IM driver trace information to <outfile>\n\n"
           "\t--membase <pcifn>\n"
           "\t\tRead kva base\n\n"
           "\t--memread <pcifn> [kva] [nwords]\n"
           "\t\tRead nwords from kva offset = kva\n\n"
           "\t--portlog <pcifn>\n"
           "\t\tDisplay port log contents\n\n"
           "\t--portlogclear <pcifn>\n"
           "\t\tClears the port log for <pcifn>\n\n"
           "\t--portlogctl <pcifn> <enable | disable>\n"
           "\t\tEnables/disables port logging\n\n"
           "\t--regread <port_id> <addr> [<nwords>] [--force]\n"
           "\t\tRead register/memory contents\n\n"
           "\t--regwrite <port_id> <addr> <value> [--force]\n"
           "\t\tWrite to register/memory\n"
           "\t\t--force option forces register read/write\n\n";
    out += ixo_usage_port_id_forms();
    out += ixo_usage_pcifn_id_fn_form();
    return out;
}

namespace {

// The most words one register read asks for: the adapter's whole
// register window.
constexpr uint64_t ixo_reg_max_words = 0x20000;

// Hexadecimal digits, with or without 0x, that fit max.
bool ixo_debug_hex(const char *text, uint64_t max, uint64_t *value)
{
    // A 0x or 0X prefix is skipped before the digits are counted, so "0x" on its own leaves
    // nothing and is refused.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    // An empty string is refused. So is any string of more than 16 digits, which cannot fit 64
    // bits; leading zeros count toward the 16.
    if (text[0] == '\0' || std::strlen(text) > 16)
        return false;
    // *value is written only after every digit has been accepted, so the caller's default survives
    // a refused string.
    uint64_t result = 0;
    for (const char *p = text; *p != '\0'; p++) {
        char c = *p;
        uint64_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint64_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint64_t>(c - 'A' + 10);
        else
            return false;
        // Overflow is caught before the multiply. With max UINT32_MAX, "FFFFFFFF" is accepted, but
        // "100000000" reaches result 0x10000000 with digit 0, which is above 0xFFFFFFFF / 16 =
        // 0x0FFFFFFF, so it is refused.
        if (result > (max - digit) / 16)
            return false;
        result = result * 16 + digit;
    }
    *value = result;
    return true;
}

bool ixo_debug_count(const char *text, uint64_t max, uint32_t *count)
{
    // The count must be accepted by ixo_parse_uint with max as its limit and must not be zero. So
    // "0" is refused, and so is any value above max.
    uint64_t value = 0;
    if (!ixo_parse_uint(text, max, &value) || value == 0)
        return false;
    *count = static_cast<uint32_t>(value);
    return true;
}

using ixo_save_fn = xel_status_t (*)(xell_t *, const char *);

// All five dump handlers share this function. argv[4] names the output file, and the save function
// passed in decides what is written to it.
int ixo_debug_save(char **argv, int argc, ixo_id_t *id, ixo_save_fn save)
{
    // With fewer than five arguments no output file was named, so the command fails before
    // anything is saved.
    if (id->xell == nullptr || argc < 5)
        return XEL_STATUS_FAILED;
    std::string path;
    // Copying the path can throw bad_alloc. That case is returned as E_CLI_SYSTEM_BUSY instead of
    // letting the exception leave the handler.
    try {
        path = argv[4];
    } catch (const std::bad_alloc &) {
        return E_CLI_SYSTEM_BUSY;
    }
    return save(id->xell, path.c_str());
}

int ixo_driver_controltrace(ixo_id_t *id, bool start)
{
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    // Passing true starts driver trace accumulation and false stops it. The message is printed
    // only on success.
    xel_status_t status = xell_debug_control_dtrc(id->xell, start);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "Driver tracing has been %s\n", start ? "started" : "stopped");
    return status;
}

int ixo_fw_controltrace(ixo_id_t *id, bool start)
{
    // As with the driver trace, the message is printed only when the library reports success.
    xel_status_t status = xell_debug_control_ftrc(id->xell, start);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "Firmware tracing has been %s\n", start ? "started" : "stopped");
    return status;
}

} // namespace

// Words eight to a line, each line led by the address of its first word.
void ixo_debug_print_words(uint64_t addr, const uint32_t *words, uint32_t count, bool wide)
{
    // Example: for addr 0x1000 and ten words, the first line is led by 1000 and holds words 0 to
    // 7. The second is led by 1020 and holds words 8 and 9, because each word advances the address
    // by four bytes.
    for (uint32_t i = 0; i < count; i++) {
        if (i % 8 == 0) {
            if (i != 0)
                std::fputs("\n", stdout);
            uint64_t at = addr + static_cast<uint64_t>(i) * 4;
            // The wide form prints the whole 64-bit address without padding. The narrow form keeps
            // only the low 32 bits, padded to eight digits.
            if (wide)
                std::printf("%" PRIx64 ": ", at);
            else
                std::printf("%08x: ", static_cast<uint32_t>(at));
        }
        std::printf("%08x ", words[i]);
    }
    std::fputs("\n", stdout);
}

void ixo_debug_print_registers(uint32_t addr, const uint32_t *words, uint32_t count)
{
    // The header gives the address in hex and the word count in decimal before the words
    // themselves.
    std::printf("data read from address: %x length: %d is:\n", addr, static_cast<int>(count));
    ixo_debug_print_words(addr, words, count, false);
}

int ixo_driver_dumptrace(char **argv, int argc, ixo_id_t *id)
{
    // Each of the five dump handlers differs only in the library save function it passes.
    return ixo_debug_save(argv, argc, id, xell_debug_drv_trace);
}

int ixo_driver_dumpstate(char **argv, int argc, ixo_id_t *id)
{
    return ixo_debug_save(argv, argc, id, xell_debug_drv_state);
}

int ixo_fw_dumptrace(char **argv, int argc, ixo_id_t *id)
{
    return ixo_debug_save(argv, argc, id, xell_debug_fw_trace);
}

int ixo_fw_dumpstate(char **argv, int argc, ixo_id_t *id)
{
    return ixo_debug_save(argv, argc, id, xell_debug_fw_state);
}

int ixo_fw_dumpcore(char **argv, int argc, ixo_id_t *id)
{
    return ixo_debug_save(argv, argc, id, xell_debug_fw_core);
}

int ixo_fw_state_clear(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    // This command reads no arguments and returns the library's status directly.
    return xell_debug_fw_state_clr(id->xell);
}

int ixo_driver_controltrace_start(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    return ixo_driver_controltrace(id, true);
}

int ixo_driver_controltrace_stop(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    return ixo_driver_controltrace(id, false);
}

int ixo_fw_controltrace_start(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    return ixo_fw_controltrace(id, true);
}

int ixo_fw_controltrace_stop(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    return ixo_fw_controltrace(id, false);
}

int ixo_imdriver_dumptrace(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    (void)id;
    // The IM driver trace dump is always refused as not supported, whatever the arguments.
    return XEL_STATUS_CMD_NOTSUPP;
}

int ixo_diag_membase(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    uint64_t kva = 0;
    // Asking for zero words with no buffer makes the call return only the kva base, through kva.
    xel_status_t status = xell_diag_memread(id->xell, 0, 0, nullptr, &kva);
    // With JSON output on, the base is stored in the shared data as memory_base instead of being
    // printed.
    if (status == XEL_STATUS_OK && ixo_json_enabled())
        ixo_json_data()["memory_base"] = kva;
    else if (status == XEL_STATUS_OK)
        std::printf("Memory Base = %" PRIx64 "\n", kva);
    return status;
}

int ixo_diag_memread(char **argv, int argc, ixo_id_t *id)
{
    // Without the optional arguments, one word is read at kva offset 0. The offset may be any
    // 64-bit hex value, and the count runs from 1 to XEL_MEMREAD_MAX_WORDS.
    uint64_t addr = 0;
    uint32_t count = 1;
    if (argc >= 5 && !ixo_debug_hex(argv[4], UINT64_MAX, &addr))
        return E_CLI_INCORRECT_CMD;
    if (argc >= 6 && !ixo_debug_count(argv[5], XEL_MEMREAD_MAX_WORDS, &count))
        return E_CLI_INCORRECT_CMD;
    std::vector<uint32_t> words(count);
    uint64_t kva = 0;
    // The buffer holds exactly count words, which matches the count passed to the read.
    xel_status_t status = xell_diag_memread(id->xell, addr, count, words.data(), &kva);
    if (status == XEL_STATUS_OK && ixo_json_enabled())
        ixo_debug_words_json("memory", addr, words.data(), count);
    else if (status == XEL_STATUS_OK)
        ixo_debug_print_words(addr, words.data(), count, true);
    return status;
}

int ixo_diag_readregister(char **argv, int argc, ixo_id_t *id)
{
    uint64_t addr = 0;
    uint32_t count = 1;
    uint32_t force = 0;
    // The register address must fit 32 bits, so the later cast to uint32_t keeps every accepted
    // value.
    if (!ixo_debug_hex(argv[4], UINT32_MAX, &addr))
        return E_CLI_INCORRECT_CMD;
    // The count and --force may come in either order. "100 --force 4" and "100 4 --force" both
    // read four words with force set. "100 --force --force" and "100 4 4" are refused as incorrect
    // arguments.
    if (argc >= 6) {
        bool forced = std::strcmp(argv[5], "--force") == 0;
        if (forced)
            force = 1;
        else if (!ixo_debug_count(argv[5], ixo_reg_max_words, &count))
            return E_CLI_INCORRECT_CMD;
        if (argc == 7) {
            if (forced ? !ixo_debug_count(argv[6], ixo_reg_max_words, &count) : std::strcmp(argv[6], "--force") != 0)
                return E_CLI_INCORRECT_ARG;
            force = 1;
        }
    }
    // Argument errors are returned before the missing-IOC check.
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    std::vector<uint32_t> words(count);
    xel_status_t status =
        xell_diag_regread(id->xell, static_cast<uint32_t>(addr), static_cast<int>(count), words.data(), force);
    // Nothing is printed when the register read fails.
    if (status != XEL_STATUS_OK)
        return status;
    if (ixo_json_enabled())
        ixo_debug_words_json("registers", addr, words.data(), count);
    else
        ixo_debug_print_registers(static_cast<uint32_t>(addr), words.data(), count);
    return XEL_STATUS_OK;
}

int ixo_diag_writeregister(char **argv, int argc, ixo_id_t *id)
{
    uint64_t addr = 0;
    uint64_t value = 0;
    // The address and the value must each fit 32 bits. --force is accepted only as the seventh
    // argument, and any other word in that position is an incorrect argument.
    if (!ixo_debug_hex(argv[4], UINT32_MAX, &addr) || !ixo_debug_hex(argv[5], UINT32_MAX, &value))
        return E_CLI_INCORRECT_CMD;
    uint32_t force = 0;
    if (argc == 7) {
        if (std::strcmp(argv[6], "--force") != 0)
            return E_CLI_INCORRECT_ARG;
        force = 1;
    }
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    // The address and value are echoed before the write is attempted, so they appear even when the
    // write fails.
    ixo_out(IXO_INFO, "address is 0x%x\n and value is 0x%x\n", static_cast<uint32_t>(addr),
            static_cast<uint32_t>(value));
    return xell_diag_regwrite(id->xell, static_cast<uint32_t>(addr), static_cast<uint32_t>(value), force);
}

namespace {

void ixo_plog_rule(const char *tail)
{
    // tail lengthens the rule and ends the line.
    std::printf("-----------------------------------------------------%s", tail);
}

void ixo_plog_print_rec(const xel_plog_rec_t &rec)
{
    // Local time in the locale's own form, as every other stamp we print.
    char when[20] = "";
    // The 20-byte buffer fits a 19-character stamp and its terminator, matching the %-19s column.
    // If the time can't be formatted, the column is left blank.
    if (xell_get_time_string(static_cast<long>(rec.tv), when, sizeof when) != 0)
        when[0] = '\0';
    // Module and event ids outside their tables are mapped by ixo_plog_module and ixo_plog_event,
    // not indexed directly.
    std::printf("%-19s %-8s %-8s %-4d ", when, ixo_plog_module(rec.mid), ixo_plog_event(rec.eid), rec.misc);
    const auto *entry = reinterpret_cast<const char *>(rec.log_entry);
    if (rec.log_type == XEL_PLOG_TYPE_STRING) {
        // The entry holds no terminator when the string fills it.
        std::printf("%.*s\n", static_cast<int>(strnlen(entry, sizeof rec.log_entry)), entry);
    } else if (rec.log_type == XEL_PLOG_TYPE_INT) {
        // At most eight integers are printed, however many the record claims. Each is read most
        // significant byte first, so bytes 01 02 03 04 print as 01020304.
        int count = rec.log_num_ints > 8 ? 8 : rec.log_num_ints;
        for (int i = 0; i < count; i++) {
            const uint8_t *b = rec.log_entry + 4 * i;
            uint32_t v = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
            std::printf(i == 0 ? "%08x" : ",%08x", v);
        }
        std::fputs("\n", stdout);
    } else {
        // A record of any other type prints this marker in place of its contents.
        std::fputs("Invalid plog rec!!!!\n", stdout);
    }
}

} // namespace

bool ixo_plog_signed(const xel_plog_t &plog)
{
    // Eight bytes are compared, so the seven characters must be followed by a zero byte for the
    // signature to match.
    return std::memcmp(plog.plog_sig, "12pl123", 8) == 0;
}

int ixo_plog_count(const xel_plog_t &plog)
{
    // Equal raw indexes mean the ring is empty. Otherwise the slot positions decide: if
    // XEL_PLOG_RECS were 8, head 2 and tail 5 give 3, while head 6 and tail 1, or head 0 and tail
    // 8, give the full 8.
    if (plog.head == plog.tail)
        return 0;
    int head = plog.head % XEL_PLOG_RECS;
    int tail = plog.tail % XEL_PLOG_RECS;
    return head < tail ? tail - head : XEL_PLOG_RECS;
}

// The records shown run from head round to tail, the slot after the
// newest: a ring whose tail is behind its head has wrapped, and its count
// says full.
int ixo_plog_shown(const xel_plog_t &plog)
{
    // Adding XEL_PLOG_RECS before the last modulo keeps the result non-negative. With 8 slots,
    // head 6 and tail 1 give (1 - 6 + 8) % 8 = 3.
    return (plog.tail % XEL_PLOG_RECS - plog.head % XEL_PLOG_RECS + XEL_PLOG_RECS) % XEL_PLOG_RECS;
}

const xel_plog_rec_t &ixo_plog_record(const xel_plog_t &plog, int n)
{
    // Record n is counted from the head slot and wraps around the ring. With 8 slots and head 6, n
    // = 2 reads slot 0.
    return plog.plog_recs[(plog.head % XEL_PLOG_RECS + n) % XEL_PLOG_RECS];
}

const char *ixo_plog_module(uint8_t mid)
{
    // Ids above 7 fall back to entry 0, so the name lookup never asks for more than index 7.
    return xel_plog_mid_strings(mid > 7 ? 0 : mid);
}

const char *ixo_plog_event(uint8_t eid)
{
    // Event ids above 24 fall back to entry 0 in the same way.
    return xel_plog_eid_strings(eid > 24 ? 0 : eid);
}

void ixo_debug_portlog_print(const xel_plog_t &plog)
{
    // A signature mismatch only warns and prints the stored signature, which is bounded by its
    // field in case it holds no terminator. The log is still printed after the warning.
    if (!ixo_plog_signed(plog)) {
        ixo_out_text(IXO_WARNING, "Log signature mismatch.\n");
        std::printf("sig: %.*s\n", static_cast<int>(strnlen(plog.plog_sig, sizeof plog.plog_sig)), plog.plog_sig);
    }
    // A disabled log prints nothing beyond this line, even if it holds records.
    if (!plog.plog_enabled) {
        std::fputs("Portlog disabled\n", stdout);
        return;
    }
    int count = ixo_plog_count(plog);
    if (count == 0) {
        std::fputs("Portlog is empty\n", stdout);
        return;
    }
    // The total comes from ixo_plog_count, while the loop below prints the number of records
    // ixo_plog_shown gives.
    std::printf("Total records present = %d\n", count);
    ixo_plog_rule("-------------------------\n");
    std::printf("%-19s %-8s %-8s %-4s %s\n", "Time Stamp", "Module", "Event", "Len", "Log info");
    ixo_plog_rule("-------------------------\n");
    for (int n = 0; n < ixo_plog_shown(plog); n++)
        ixo_plog_print_rec(ixo_plog_record(plog, n));
    ixo_plog_rule("----------------------\n");
}

int ixo_portlog(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xel_plog_t plog{};
    xel_status_t status = xell_debug_portlog(id->xell, &plog);
    // With JSON output on, the log goes into the shared data instead of being printed as a table.
    if (status == XEL_STATUS_OK && ixo_json_enabled())
        ixo_debug_portlog_json(plog);
    else if (status == XEL_STATUS_OK)
        ixo_debug_portlog_print(plog);
    return status;
}

int ixo_portlogclr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    // The success message is printed only when the library clears the log.
    xel_status_t status = xell_debug_portlog_clr(id->xell);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "port log is successfully cleared\n");
    return status;
}

// Switching the port log to the state it is already in is refused.
int ixo_portlogctl(char **argv, int argc, ixo_id_t *id)
{
    (void)argc;
    // Any word other than enable or disable is an incorrect command, and this is checked before
    // the IOC.
    bool enable = std::strcmp(argv[4], "enable") == 0;
    if (!enable && std::strcmp(argv[4], "disable") != 0)
        return E_CLI_INCORRECT_CMD;
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    xel_vhba_attr_t attr{};
    // The current port log state is read from the vHBA attributes before anything is changed.
    xel_status_t status = xell_vhba_get_attr(id->xell, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    if (enable && attr.plog_enabled)
        return XEL_STATUS_PORTLOG_ENABLED;
    if (!enable && !attr.plog_enabled)
        return XEL_STATUS_PORTLOG_DISABLED;
    // The message is printed only when the library accepts the change.
    status = xell_debug_portlog_ctl(id->xell, enable);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "port log %s\n", enable ? "enabled" : "disabled");
    return status;
}
