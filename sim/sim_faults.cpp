// Finding, using up and naming injected faults.
#include "sim_faults.h"

#include "sim_fabric_diag.h"
#include "xel_ioctl.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// The errnos a transport fault is likely to want, with their names.
const std::pair<int, const char *> errno_names[] = {
    {EPERM, "EPERM"},   {EINTR, "EINTR"},   {EIO, "EIO"},       {ENXIO, "ENXIO"},   {EBADF, "EBADF"},
    {EAGAIN, "EAGAIN"}, {ENOMEM, "ENOMEM"}, {EFAULT, "EFAULT"}, {EBUSY, "EBUSY"},   {ENODEV, "ENODEV"},
    {EINVAL, "EINVAL"}, {ENOTTY, "ENOTTY"}, {ENOSPC, "ENOSPC"}, {ETIMEDOUT, "ETIMEDOUT"},
    {EOPNOTSUPP, "EOPNOTSUPP"}, {EACCES, "EACCES"},
};

// A never-state fault without a code holds the IOC's enable and disable.
bool fault_meets(const sim_fault &fault, const std::string &pci, uint32_t cmd)
{
    if (fault.pci != pci)
        return false;
    // A never_state fault with code 0 stands for both IOC enable and disable rather than one code.
    if (fault.kind == sim_fault_kind::never_state && fault.cmd == 0)
        return cmd == XEL_CMD_IOC_ENABLE || cmd == XEL_CMD_IOC_DISABLE;
    return fault.cmd == cmd;
}

} // namespace

// Faults are checked in list order: each matching fault with after > 0 has after lowered by one
// and is passed over, and the first matching one with after 0 is returned. Faults after the
// returned one are not touched. counted is only ever set to true here, so the caller must start it
// at false.
int sim_find_fault(sim_host_state &state, const std::string &pci, uint32_t cmd, bool *counted)
{
    for (size_t i = 0; i < state.faults.size(); i++) {
        sim_fault &fault = state.faults[i];
        if (!fault_meets(fault, pci, cmd))
            continue;
        if (fault.after == 0)
            return static_cast<int>(i);
        fault.after--;
        *counted = true;
    }
    return -1;
}

uint32_t sim_debugfs_code(const std::string &file)
{
    // Unknown file names give 0.
    static const std::pair<const char *, uint32_t> files[] = {
        {"drvtrc", XEL_CMD_DEBUG_DRV_TRACE}, {"fwtrc", XEL_CMD_DEBUG_FW_TRACE}, {"fwsave", XEL_CMD_DEBUG_FW_STATE},
        {"regrd", XEL_CMD_DIAG_REGREAD},     {"regwr", XEL_CMD_DIAG_REGWRITE}};
    for (const auto &[name, cmd] : files)
        if (file == name)
            return cmd;
    return 0;
}

bool sim_served_from_debugfs(bool storage, uint32_t cmd)
{
    // Only the storage driver serves its trace from debugfs; every other listed code is served
    // from debugfs for both kinds of function.
    if (cmd == XEL_CMD_DEBUG_DRV_TRACE)
        return storage; // the network driver answers its trace itself
    return cmd == XEL_CMD_DEBUG_FW_TRACE || cmd == XEL_CMD_DEBUG_FW_STATE || cmd == XEL_CMD_DIAG_REGREAD ||
           cmd == XEL_CMD_DIAG_REGWRITE;
}

bool sim_never_state_code(uint32_t cmd)
{
    return cmd == XEL_CMD_IOC_ENABLE || cmd == XEL_CMD_IOC_DISABLE || cmd == XEL_CMD_PORT_ENABLE ||
           cmd == XEL_CMD_PORT_DISABLE;
}

void sim_use_fault(sim_host_state &state, int index)
{
    // at throws for an index outside the list.
    sim_fault &fault = state.faults.at(static_cast<size_t>(index));
    // A negative remaining means always and is never used up. A remaining of 2 drops to 1 and the
    // fault stays; the next use drops it to 0 and erases it. A remaining of 0 is left alone.
    // Erasing shifts the indices of later faults.
    if (fault.remaining > 0 && --fault.remaining == 0)
        state.faults.erase(state.faults.begin() + index);
}

std::string sim_errno_name(int err)
{
    // Numbers without a name in errno_names come back as decimal text.
    for (const auto &[value, name] : errno_names)
        if (value == err)
            return name;
    return std::to_string(err);
}

bool sim_parse_errno(const std::string &text, int *err)
{
    // Names are matched without regard to case, so "eio" and "EIO" both give EIO.
    for (const auto &[value, name] : errno_names)
        if (strcasecmp(text.c_str(), name) == 0) {
            *err = value;
            return true;
        }
    char *end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // strtol on "" leaves end at the string's start, which points to '\0', so the empty check is
    // needed. Only whole decimal numbers from 1 to 4095 pass; "0", "-5" and "5x" are rejected.
    if (text.empty() || *end != '\0' || value <= 0 || value > 4095)
        return false;
    *err = static_cast<int>(value);
    return true;
}

std::string sim_fault_text(const sim_fault &fault)
{
    // 16 bytes hold the 10-character "0x%08X" form as well as the default text.
    char code[16] = "enable/disable";
    if (fault.kind != sim_fault_kind::never_state || fault.cmd)
        std::snprintf(code, sizeof code, "0x%08X", fault.cmd);
    std::string effect;
    switch (fault.kind) {
    case sim_fault_kind::status:
        effect = "status " + std::to_string(fault.value);
        break;
    case sim_fault_kind::transport_errno:
        effect = "errno " + sim_errno_name(fault.value);
        break;
    case sim_fault_kind::never_state:
        effect = "never reaches the state";
        break;
    case sim_fault_kind::flash_half:
        effect = "writes half, status " + std::to_string(fault.value);
        break;
    case sim_fault_kind::flash_corrupt:
        effect = "reads back other bytes";
        break;
    case sim_fault_kind::result:
        effect = "result " + std::to_string(fault.value);
        break;
    case sim_fault_kind::frame:
        effect = sim_frame_effect_text(fault.value);
        break;
    case sim_fault_kind::hang:
        // The value is in milliseconds and is shown in whole seconds: 2500 shows as "hangs 2 s".
        effect = fault.value == 0 ? "hangs" : "hangs " + std::to_string(fault.value / 1000) + " s";
        break;
    }
    // A negative remaining shows "always", 1 shows "once", and any other count, 0 included, shows
    // "N times".
    std::string times = fault.remaining < 0    ? "always"
                        : fault.remaining == 1 ? "once"
                                               : std::to_string(fault.remaining) + " times";
    if (fault.after > 0)
        times += ", after " + std::to_string(fault.after);
    // For example: the PCI address, two spaces, "0x00000012", two spaces, "errno EIO", two spaces,
    // "(once, after 3)".
    return fault.pci + "  " + code + "  " + effect + "  (" + times + ")";
}
