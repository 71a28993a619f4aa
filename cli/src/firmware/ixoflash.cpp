// The flash commands: the partition table, and erasing, writing and
// reading partitions named by option words taken in table order.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_output.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "ixo_rows_json.h"
#include "ixo_show.h"
#include "xell_adapter.h"
#include "xell_flash.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// One row of a usage list: the option as printed, with its leading tabs and any argument
// placeholder, and its description.
struct flash_opt {
    const char *word;
    const char *desc;
};

// Used only for usage text; parsing uses erase_part, update_part and read_part below, so a change
// to an option needs the matching change in both tables.
const flash_opt erase_opts[] = {
    {"\t\t-a", "All partitions"},
    {"\t\t-f", "Firmware image"},
    {"\t\t-t", "Firmware tunables"},
    {"\t\t-o", "Option ROM"},
    {"\t\t-o2", "Network boot option ROM"},
    {"\t\t-c", "Driver configuration"},
    {"\t\t-s", "ASIC image"},
    {"\t\t-b", "Boot configuration"},
    {"\t\t-m", "Manufacturing block"},
    {"\t\t-l", "Boot overlay"},
    {"\t\t-r", "Firmware logs"},
    {"\t\t-e", "Network boot configuration"},
    {"\t\t-l2", "Network boot overlay"},
    {"\t\t-pt", "Port configuration"},
    {"\t\t-v", "OEM VPD block"},
    {"\t\t-p", "Pre-boot configuration"},
    {"\t\t-s1", "ASIC block"},
    {"\t\t-i <instance>", "Partition instance (default 0)"},
};

// The read list alone has -d, matching the with_size flag that only the read handler passes.
const flash_opt read_opts[] = {
    {"\t\t-f <fw_image_file>", "Firmware image"},
    {"\t\t-t <fw_tunables_file>", "Firmware tunables"},
    {"\t\t-o <optrom_file>", "Option ROM"},
    {"\t\t-o2 <eth_optrom_file>", "Network boot option ROM"},
    {"\t\t-c <drv_config_file>", "Driver configuration"},
    {"\t\t-s <asic_image_file>", "ASIC image"},
    {"\t\t-b <boot_config_file>", "Boot configuration"},
    {"\t\t-m <mfg_file>", "Manufacturing block"},
    {"\t\t-l <boot_overlay_file>", "Boot overlay"},
    {"\t\t-r <log_file>", "Firmware logs, whole partition"},
    {"\t\t-e <eth_boot_config_file>", "Network boot configuration"},
    {"\t\t-l2 <eth_boot_overlay_file>", "Network boot overlay"},
    {"\t\t-pt <port_config_file>", "Port configuration"},
    {"\t\t-p <pbc_file>", "Pre-boot configuration, also as <pbc_file>.hex"},
    {"\t\t-v <vpd_file>", "OEM VPD block"},
    {"\t\t-s1 <asic_block_file>", "ASIC block"},
    {"\t\t-i <instance>", "Partition instance (default 0)"},
    {"\t\t-d <size>", "Number of bytes to read (default 512)"},
};

// The update list leaves out -b, -r, -e, -pt and -s1, as update_part does, so these partitions
// cannot be written by this command.
const flash_opt update_opts[] = {
    {"\t\t-f <fw_image_file>", "Firmware image"},
    {"\t\t-t <fw_tunables_file>", "Firmware tunables"},
    {"\t\t-o <optrom_file>", "Option ROM"},
    {"\t\t-o2 <eth_optrom_file>", "Network boot option ROM"},
    {"\t\t-c <drv_config_file>", "Driver configuration"},
    {"\t\t-s <asic_image_file>", "ASIC image"},
    {"\t\t-m <mfg_file>", "Manufacturing block"},
    {"\t\t-p <pbc_file>", "Pre-boot configuration"},
    {"\t\t-l <boot_overlay_file>", "Boot overlay"},
    {"\t\t-l2 <eth_boot_overlay_file>", "Network boot overlay"},
    {"\t\t-v <vpd_file>", "OEM VPD block"},
    {"\t\t-i <instance>", "Partition instance (default 0)"},
};

} // namespace

// Without bhelp only the first usage line is returned.
std::string ixo_flash_usage(bool bhelp)
{
    std::string out;
    out += "\nUsage: ixo flash [OPTIONS] [ARGUMENTS] ...\n";
    if (!bhelp)
        return out;

    out += "Direct flash partition specific commands using this option\n"
           "Example: ixo flash --query <ad_id>\n"
           "Available commands are:\n"
           "\t--doptrom <ad_id>\n"
           "\t\tDisable the option ROM\n\n"
           "\t--dumpasicblk <ad_id> <bin_file_name>\n"
           "\t\tDumps the ASIC block content for Sandrel cards to the bin_file_name provided\n\n"
           "\t--eoptrom <ad_id>\n"
           "\t\tEnable the option ROM\n\n"
           "\t--erase <ad_id> <partition options> [-i <instance>]\n"
           "\t\tErase flash partitions, each after a confirmation\n"
           "\t\tPartition options are taken in the order listed:\n";
    // %-19s pads the short erase words to one column; the read and update lists use 35 to fit
    // their file placeholders.
    for (const flash_opt &o : erase_opts)
        out += ixo_format("%-19s%s\n", o.word, o.desc);
    out += "\n"
           "\t--query <ad_id>\n"
           "\t\tDisplay the flash partition attributes\n\n"
           "\t--read <ad_id> <partition options> [-i <instance>] [-d <size>]\n"
           "\t\tRead flash partitions into files\n"
           "\t\tPartition options are taken in the order listed:\n";
    for (const flash_opt &o : read_opts)
        out += ixo_format("%-35s%s\n", o.word, o.desc);
    out += "\n"
           "\t--update <ad_id> <partition options> [-i <instance>]\n"
           "\t\tWrite files to flash partitions\n"
           "\t\tPartition options are taken in the order listed:\n";
    for (const flash_opt &o : update_opts)
        out += ixo_format("%-35s%s\n", o.word, o.desc);
    out += "\n";
    out += ixo_usage_ad_id_forms();
    return out;
}

namespace {

// One option word of a command's table and the partition it names; "-a"
// (all partitions) has type 0.
struct part_opt {
    const char *word;
    uint32_t type;
};

// "-a" is the first row, so it only matches before any other partition word; its action ends the
// walk.
const part_opt erase_part[] = {
    {"-a", 0},
    {"-f", XEL_FLASH_PART_FWIMG},   {"-t", XEL_FLASH_PART_FWCFG},    {"-o", XEL_FLASH_PART_OPTROM},
    {"-o2", XEL_FLASH_PART_OPTROM2}, {"-c", XEL_FLASH_PART_DRV},     {"-s", XEL_FLASH_PART_ASIC},
    {"-b", XEL_FLASH_PART_BOOT},    {"-m", XEL_FLASH_PART_MFG},      {"-l", XEL_FLASH_PART_BOOTOVL},
    {"-r", XEL_FLASH_PART_LOG},     {"-e", XEL_FLASH_PART_PXECFG},   {"-l2", XEL_FLASH_PART_PXEOVL},
    {"-pt", XEL_FLASH_PART_PORTCFG}, {"-v", XEL_FLASH_PART_VPD},     {"-p", XEL_FLASH_PART_PBC},
    {"-s1", XEL_FLASH_PART_ASICBK},
};

const part_opt update_part[] = {
    {"-f", XEL_FLASH_PART_FWIMG},    {"-t", XEL_FLASH_PART_FWCFG},  {"-o", XEL_FLASH_PART_OPTROM},
    {"-o2", XEL_FLASH_PART_OPTROM2}, {"-c", XEL_FLASH_PART_DRV},    {"-s", XEL_FLASH_PART_ASIC},
    {"-m", XEL_FLASH_PART_MFG},      {"-p", XEL_FLASH_PART_PBC},    {"-l", XEL_FLASH_PART_BOOTOVL},
    {"-l2", XEL_FLASH_PART_PXEOVL},  {"-v", XEL_FLASH_PART_VPD},
};

const part_opt read_part[] = {
    {"-f", XEL_FLASH_PART_FWIMG},    {"-t", XEL_FLASH_PART_FWCFG},    {"-o", XEL_FLASH_PART_OPTROM},
    {"-o2", XEL_FLASH_PART_OPTROM2}, {"-c", XEL_FLASH_PART_DRV},      {"-s", XEL_FLASH_PART_ASIC},
    {"-b", XEL_FLASH_PART_BOOT},     {"-m", XEL_FLASH_PART_MFG},      {"-l", XEL_FLASH_PART_BOOTOVL},
    {"-r", XEL_FLASH_PART_LOG},      {"-e", XEL_FLASH_PART_PXECFG},   {"-l2", XEL_FLASH_PART_PXEOVL},
    {"-pt", XEL_FLASH_PART_PORTCFG}, {"-p", XEL_FLASH_PART_PBC},      {"-v", XEL_FLASH_PART_VPD},
    {"-s1", XEL_FLASH_PART_ASICBK},
};

// Bytes read per partition when no -d is given, except for the partitions that ixo_flash_read_size
// reads whole.
constexpr uint32_t ixo_flash_default_read = 512;
// ASIC dump size used when the flash attributes cannot be read, or the ASIC partition is absent or
// has length 0.
constexpr uint32_t ixo_flash_default_asicblk = 10240;

// The partition's name for messages, as the library renders the type.
const char *part_name(uint32_t type)
{
    return xell_flash_part_type_to_string(static_cast<int32_t>(type));
}

// The adapter's first IOC, moved to its port's operational function.
xell_t *ixo_flash_ioc(ixo_id_t *id)
{
    // Null when the id carries no adapter or the adapter has no first IOC.
    // xell_ioc_get_operational_pf takes the pointer's address, so it can replace ioc.
    xell_t *ioc = id->adapter ? xell_adapter_get_first_ioc(id->adapter) : nullptr;
    if (ioc != nullptr)
        xell_ioc_get_operational_pf(&ioc);
    return ioc;
}

// ixo_parse_uint checks the value against max. The narrowing to uint32_t loses nothing, because
// the callers pass at most UINT32_MAX.
bool ixo_flash_number(const char *text, uint64_t max, uint32_t *out)
{
    uint64_t value = 0;
    if (!ixo_parse_uint(text, max, &value))
        return false;
    *out = static_cast<uint32_t>(value);
    return true;
}

// The options around the partition words: "-i" instance and, for reads,
// "-d" size.
struct flash_args {
    // Filled from "-i"; parsing caps it at UINT8_MAX.
    uint8_t instance = 0;
    // Filled from "-d", which parsing refuses as 0.
    uint32_t size = ixo_flash_default_read;
    // Stays OK unless an action fails, and keeps only the first failure, so later partitions still
    // run.
    xel_status_t status = XEL_STATUS_OK; // the first failing partition's
};

// Scans from argv[4], where the usage places the partition options, and sets "-i" and "-d"
// wherever they appear, before any partition acts. So "-f a.bin -i 2" still writes instance 2, and
// a repeated option overrides the earlier one. "-d" is only recognised when with_size is set.
int ixo_flash_first_pass(char **argv, int argc, bool with_size, flash_args *args)
{
    for (int w = 4; w < argc; w++) {
        bool is_i = std::strcmp(argv[w], "-i") == 0;
        bool is_d = with_size && std::strcmp(argv[w], "-d") == 0;
        if (!is_i && !is_d)
            continue;
        // Each of these options needs a value word after it.
        if (w + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        uint32_t value = 0;
        if (is_i && !ixo_flash_number(argv[w + 1], UINT8_MAX, &value))
            return E_CLI_INCORRECT_CMD;
        if (is_i)
            args->instance = static_cast<uint8_t>(value);
        // The size must be 1 to UINT32_MAX; "-d 0" is refused.
        if (is_d && (!ixo_flash_number(argv[w + 1], UINT32_MAX, &value) || value == 0))
            return E_CLI_INCORRECT_CMD;
        if (is_d)
            args->size = value;
        // Skips the value so it is not checked as an option itself.
        w++;
    }
    return 0;
}

// What one matched option does; file is the word after it for commands
// that take one. Returns false to end the walk.
using part_action = bool (*)(xell_t *ioc, const part_opt &opt, const char *file, flash_args *args);

// Walks the words and the table together: options must come in table
// order, and one out of order is passed over.
int ixo_flash_walk(char **argv, int argc, std::span<const part_opt> table, bool with_file, bool with_size,
                   xell_t *ioc, part_action action, flash_args *args)
{
    // Errors in "-i" or "-d" are returned before any partition is touched.
    int err = ixo_flash_first_pass(argv, argc, with_size, args);
    if (err != 0)
        return err;
    // Stays false only when no word is an option or a table word, which gives E_CLI_INCORRECT_CMD.
    bool matched = false;
    size_t row = 0;
    // row only moves forward. With erase_part and the words "-f -a", "-f" passes over row 0 and
    // matches row 1; "-a" then compares against the remaining rows, matches none, and the loop
    // ends with it silently ignored. A repeated word such as "-f x -f y" acts twice, because row
    // does not advance after a match.
    for (int w = 4; w < argc && row < table.size();) {
        // The values were taken in the first pass, so the pair is skipped here. It still counts as
        // a match, so "-i 1" alone returns OK with nothing done.
        if (std::strcmp(argv[w], "-i") == 0 || (with_size && std::strcmp(argv[w], "-d") == 0)) {
            matched = true;
            w += 2;
            continue;
        }
        if (std::strcmp(argv[w], table[row].word) != 0) {
            row++;
            continue;
        }
        matched = true;
        // The file word must follow the option.
        if (with_file && w + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        const char *file = with_file ? argv[w + 1] : nullptr;
        w += with_file ? 2 : 1;
        // Only erase "-a" returns false, which leaves any later words unread.
        if (!action(ioc, table[row], file, args))
            break;
    }
    if (!matched)
        return E_CLI_INCORRECT_CMD;
    // The first failing partition's status, or OK when all succeeded.
    return args->status;
}

// Every failure is logged with the library's text, while only the first is kept for the return
// code.
void ixo_flash_failed(flash_args *args, xel_status_t status)
{
    ixo_err(IXO_ERROR, "Error: %s\n\n", xell_status_to_string(status));
    if (args->status == XEL_STATUS_OK)
        args->status = status;
}

// Only a whole line of "yes" or "y" confirms; a longer answer is not read
// as several.
bool ixo_flash_confirmed()
{
    char line[64];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        return false;
    size_t len = std::strlen(line);
    // The line is whole only when fgets stored its newline within the 64 bytes.
    bool whole = len > 0 && line[len - 1] == '\n';
    if (!whole) {
        int c;
        // Drains the rest of the line so the next prompt does not read it. An answer such as "y"
        // ending at end of input without a newline is still compared, since len is only raised
        // when characters are drained.
        while ((c = std::getchar()) != EOF && c != '\n')
            len = sizeof line; // too long to be an answer
    } else {
        line[--len] = '\0';
    }
    // len equal to sizeof line marks an overlong answer as a refusal.
    return len < sizeof line && (std::strcmp(line, "yes") == 0 || std::strcmp(line, "y") == 0);
}

// Every listed partition with its own instance, the ASIC partition last.
xel_status_t ixo_flash_erase_all(xell_t *ioc)
{
    xel_flash_attr_t attr{};
    xel_status_t status = xell_flash_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    uint32_t count = xell_flash_part_count(attr);
    const xel_flash_part_attr_t *asic = nullptr;
    std::vector<const xel_flash_part_attr_t *> order;
    // The ASIC partition is held back and every other partition keeps its table order.
    for (uint32_t i = 0; i < count; i++) {
        if (attr.part[i].part_type == XEL_FLASH_PART_ASIC)
            asic = &attr.part[i];
        else
            order.push_back(&attr.part[i]);
    }
    if (asic != nullptr)
        order.push_back(asic);
    for (const xel_flash_part_attr_t *part : order) {
        // Each partition is erased with its own instance, not the "-i" value. The loop stops at
        // the first failure, and the partitions before it stay erased.
        status = xell_flash_erase_part(ioc, part->part_type, static_cast<uint8_t>(part->part_instance));
        if (status != XEL_STATUS_OK) {
            ixo_err(IXO_ERROR, "Error: Can not erase %s\n", part_name(part->part_type));
            return status;
        }
    }
    ixo_out_text(IXO_INFO, "Flash Erase successful\n");
    return XEL_STATUS_OK;
}

bool ixo_flash_erase_one(xell_t *ioc, const part_opt &opt, const char *, flash_args *args)
{
    // Type 0 is "-a".
    if (opt.type == 0) {
        // One confirmation covers all partitions. Declining erases nothing, and in both cases the
        // walk ends.
        ixo_prompt("This operation will erase all parts of flash, Do you wish to continue?[yes/no]\n");
        if (ixo_flash_confirmed()) {
            xel_status_t status = ixo_flash_erase_all(ioc);
            if (status != XEL_STATUS_OK && args->status == XEL_STATUS_OK)
                args->status = status;
        }
        return false;
    }
    ixo_prompt(std::string("This operation will erase \"") + part_name(opt.type) +
               "\" part of flash, Do you wish to continue?[yes/no]\n");
    // A declined partition is skipped and the walk goes on to the next word.
    if (!ixo_flash_confirmed())
        return true;
    xel_status_t status = xell_flash_erase_part(ioc, opt.type, args->instance);
    if (status != XEL_STATUS_OK)
        ixo_flash_failed(args, status);
    else
        ixo_out(IXO_INFO, "Successfully erased \"%s\" part of the flash\n", part_name(opt.type));
    return true;
}

bool ixo_flash_update_one(xell_t *ioc, const part_opt &opt, const char *file, flash_args *args)
{
    xel_status_t status = xell_flash_update_part(ioc, opt.type, args->instance, file, true, 0);
    // A file that cannot be opened gets its own message naming the file instead of the library's
    // status text, but it is recorded as the first failure just the same.
    if (status == XEL_STATUS_EFOPEN) {
        ixo_err(IXO_ERROR, "Error: Unable to open file \"%s\"\n", file);
        if (args->status == XEL_STATUS_OK)
            args->status = status;
    } else if (status != XEL_STATUS_OK) {
        ixo_flash_failed(args, status);
    } else {
        ixo_out(IXO_INFO, "\"%s\" updated successfully\n", part_name(opt.type));
    }
    return true;
}

// The dump beside a pre-boot configuration: 16-bit little-endian words,
// eight to a line after the line's byte offset.
std::string ixo_flash_hex_text(std::span<const uint8_t> data)
{
    // Bytes 01 02 03 give "00000000\t0201\t0003\t": an odd last byte gets a zero high half, and a
    // new offset line starts every 16 bytes. The text has no trailing newline.
    std::string text;
    char field[16];
    for (size_t off = 0; off < data.size(); off += 2) {
        if (off % 16 == 0) {
            // 16 bytes hold the largest field, a newline, eight hex digits, a tab and the
            // terminator.
            std::snprintf(field, sizeof field, off == 0 ? "%08zx\t" : "\n%08zx\t", off);
            text += field;
        }
        unsigned word = data[off] | (off + 1 < data.size() ? data[off + 1] << 8 : 0);
        std::snprintf(field, sizeof field, "%04x\t", word);
        text += field;
    }
    return text;
}

} // namespace

xel_status_t ixo_flash_read_to_file(xell_t *ioc, uint32_t type, uint8_t instance, const char *file, uint32_t size,
                                    std::vector<uint8_t> *data)
{
    // The buffer is zero-filled to size, and the file is written only if the read succeeds.
    data->assign(size, 0);
    xel_status_t status = xell_flash_read_part(ioc, type, instance, data->data(), size, false);
    return status != XEL_STATUS_OK ? status : xell_flash_write_file(file, *data);
}

xel_status_t ixo_flash_hex_dump(const char *file, std::span<const uint8_t> data)
{
    std::string text = ixo_flash_hex_text(data);
    // The dump goes beside the binary file under the same name plus ".hex".
    std::string path = std::string(file) + ".hex";
    return xell_file_write(path.c_str(), text.data(), text.size());
}

namespace {

// The pre-boot configuration and the logs are read whole.
uint32_t ixo_flash_read_size(xell_t *ioc, uint32_t type, uint32_t size)
{
    // The pre-boot configuration and the logs use the partition's part_len. If the attributes
    // cannot be read or the partition is not found, they fall back to the "-d" size like the
    // others.
    if (type != XEL_FLASH_PART_PBC && type != XEL_FLASH_PART_LOG)
        return size;
    xel_flash_attr_t attr{};
    if (xell_flash_get_attr(ioc, &attr) != XEL_STATUS_OK)
        return size;
    const xel_flash_part_attr_t *part = xell_flash_find_part(attr, type);
    return part != nullptr ? part->part_len : size;
}

bool ixo_flash_read_one(xell_t *ioc, const part_opt &opt, const char *file, flash_args *args)
{
    uint32_t size = ixo_flash_read_size(ioc, opt.type, args->size);
    std::vector<uint8_t> data;
    xel_status_t status = ixo_flash_read_to_file(ioc, opt.type, args->instance, file, size, &data);
    // A failed hex dump is reported as this partition's failure even though the binary file was
    // already written.
    if (status == XEL_STATUS_OK && opt.type == XEL_FLASH_PART_PBC)
        status = ixo_flash_hex_dump(file, data);
    if (status != XEL_STATUS_OK)
        ixo_flash_failed(args, status);
    else
        ixo_out(IXO_INFO, "\"%s\" read successfully to \"%s\"\n", part_name(opt.type), file);
    return true;
}

int ixo_flash_options(char **argv, int argc, ixo_id_t *id, std::span<const part_opt> table, bool with_file,
                      bool with_size, part_action action)
{
    xell_t *ioc = ixo_flash_ioc(id);
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // Each command starts from fresh defaults: instance 0, 512 bytes, OK status.
    flash_args args;
    return ixo_flash_walk(argv, argc, table, with_file, with_size, ioc, action, &args);
}

// A partition's row: its line in the text, its members in the document.
void ixo_show_flash_part(const ixo_show &parts, const xel_flash_part_attr_t &p)
{
    const char *status = xell_flash_status_to_string(static_cast<int32_t>(p.part_status));
    // The text row shows offset, size and length in hex padded to 8 digits, while the members
    // below give the same numbers raw.
    ixo_show row = parts.entry(ixo_format("%s\t%d\t0x%-8x\t0x%-8x\t0x%-8x\t%s", part_name(p.part_type),
                                          static_cast<int>(p.part_instance), p.part_off, p.part_size, p.part_len,
                                          status)
                                   .c_str());
    row.member("type", xell_flash_part_type_to_string(static_cast<int32_t>(p.part_type)));
    row.member("type_code", static_cast<int>(p.part_type));
    row.member("instance", p.part_instance);
    row.member("offset", p.part_off);
    row.member("size_bytes", p.part_size);
    row.member("length_bytes", p.part_len);
    row.member("state", status);
    row.member("state_code", static_cast<int>(p.part_status));
}

} // namespace

int ixo_flash_query_hdlr(char **, int, ixo_id_t *id)
{
    xell_t *ioc = ixo_flash_ioc(id);
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_flash_attr_t attr{};
    xel_status_t status = xell_flash_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    ixo_show sh = ixo_show::data("flash", "%s");
    sh.state("state", "Flash status: ", xell_flash_status_to_string(static_cast<int32_t>(attr.status)),
             static_cast<int>(attr.status));
    // partition_count shows attr.npart, while the rows below come from
    // xell_flash_part_count(attr).
    sh.number("partition_count", "Total number of partitions are: ", attr.npart, "%lld");
    sh.line("Part attributes:");
    sh.line("type\tinst\toffset\t\tsize\t\tlength\t\tstatus");
    ixo_show parts = sh.list("partitions");
    uint32_t count = xell_flash_part_count(attr);
    for (uint32_t i = 0; i < count; i++)
        ixo_show_flash_part(parts, attr.part[i]);
    return XEL_STATUS_OK;
}

int ixo_flash_erase_hdlr(char **argv, int argc, ixo_id_t *id)
{
    // Erase takes no file word and no "-d".
    return ixo_flash_options(argv, argc, id, erase_part, false, false, ixo_flash_erase_one);
}

int ixo_flash_update_hdlr(char **argv, int argc, ixo_id_t *id)
{
    // Update takes a file word after each partition option but no "-d".
    return ixo_flash_options(argv, argc, id, update_part, true, false, ixo_flash_update_one);
}

int ixo_flash_read_hdlr(char **argv, int argc, ixo_id_t *id)
{
    // Read takes a file word and also accepts "-d".
    return ixo_flash_options(argv, argc, id, read_part, true, true, ixo_flash_read_one);
}

int ixo_flash_dumpasicblk_hdlr(char **argv, int, ixo_id_t *id)
{
    xell_t *ioc = ixo_flash_ioc(id);
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // Any device id other than 0x22 gets XEL_STATUS_FEATURE_NOT_SUPPORTED before anything is read.
    if (ioc->device_id != 0x22)
        return XEL_STATUS_FEATURE_NOT_SUPPORTED;
    uint32_t size = ixo_flash_default_asicblk;
    xel_flash_attr_t attr{};
    // A failed attribute read does not stop the dump; it keeps the 10240-byte default.
    if (xell_flash_get_attr(ioc, &attr) == XEL_STATUS_OK) {
        const xel_flash_part_attr_t *part = xell_flash_find_part(attr, XEL_FLASH_PART_ASIC);
        if (part != nullptr && part->part_len != 0)
            size = part->part_len;
    }
    // Reads instance 0 of the ASIC partition into the file named by argv[4], ignoring any "-i".
    xel_status_t status = xell_flash_read_part(ioc, XEL_FLASH_PART_ASIC, 0, argv[4], size, true);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "Asic block read successfully to \"%s\"\n", argv[4]);
    return status;
}

int ixo_flash_enable_optrom_hdlr(char **, int, ixo_id_t *id)
{
    xell_t *ioc = ixo_flash_ioc(id);
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // The library's status is returned either way; the message prints only on success.
    xel_status_t status = xell_flash_enable_optrom(ioc);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully enabled the optrom\n");
    return status;
}

int ixo_flash_disable_optrom_hdlr(char **, int, ixo_id_t *id)
{
    xell_t *ioc = ixo_flash_ioc(id);
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // Mirrors the enable handler with the disable call.
    xel_status_t status = xell_flash_disable_optrom(ioc);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully disabled the optrom\n");
    return status;
}
