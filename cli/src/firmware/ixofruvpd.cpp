// The FRU VPD commands: the area to a file and back.
#include "ixo_commands.h"
#include "ixo_json.h"
#include "ixo_errors.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xell_adapter.h"
#include "xell_vpd.h"

#include <cstdio>

// With bhelp false, only the one-line usage header is returned. With bhelp true, the command list
// and the adapter-id forms are appended to it.
std::string ixo_fruvpd_usage(bool bhelp)
{
    std::string out;
    out += "\nUsage: ixo fruvpd [OPTIONS] [ARGUMENTS] ...\n";
    if (!bhelp)
        return out;

    out += "Direct FRU VPD specific commands using this option\n"
           "Example: ixo fruvpd --read <ad_id> <file>\n"
           "Available commands are:\n"
           "\t--read <ad_id> <file>\n"
           "\t\tRead the FRU VPD data of the adapter into <file>\n\n"
           "\t--update <ad_id> <file>\n"
           "\t\tWrite the FRU VPD data of the adapter from <file>\n\n";
    out += ixo_usage_ad_id_forms();
    return out;
}

int ixo_fruvpd_read(char **argv, int, ixo_id_t *id)
{
    xell_t *ioc = xell_adapter_get_first_ioc(id->adapter);
    if (ioc == nullptr)
        return E_CLI_INCORRECT_ADAPTER_ID;
    // The file is the fifth word of the vector. The adapter comes from id, which the caller has
    // already resolved.
    const char *file = argv[4];
    // An existing file only draws a warning. The read still goes ahead and overwrites it.
    if (ixo_test_file_exists(file))
        ixo_out(IXO_WARNING, "Warning overwriting file %s exists.\n", file);
    xel_status_t status = xell_fruvpd_read(ioc, file);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "fru vpd data read successfully to %s\n", file);
    // The library status is the command's result, so a failed read returns its code with no
    // message printed here.
    return status;
}

int ixo_fruvpd_update(char **argv, int, ixo_id_t *id)
{
    xell_t *ioc = xell_adapter_get_first_ioc(id->adapter);
    if (ioc == nullptr)
        return E_CLI_INCORRECT_ADAPTER_ID;
    const char *file = argv[4];
    // A missing file is refused with E_CLI_INCORRECT_STRING before the adapter is written.
    if (!ixo_test_file_exists(file)) {
        ixo_out(IXO_ERROR, "Unable to open file %s\n", file);
        return E_CLI_INCORRECT_STRING;
    }
    // Both lines are printed before the write starts, because the write may run long.
    ixo_out_text(IXO_NOTICE, "Updating fru vpd data may take time.\n");
    ixo_out_text(IXO_WARNING, "Please do not terminate the process.\n");
    xel_status_t status = xell_fruvpd_update(ioc, file);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "fru vpd data successfully updated\n");
    return status;
}
