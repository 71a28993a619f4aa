/*
 * Returns fixed texts that list the accepted forms of a target word, for usages to append after
 * their commands. Each text starts with a blank line and a one-tab line that does not begin with
 * "--", so ixo_usage_entries ends the last command there and keeps these lines as notes.
 */
#include "ixo_usage.h"

const char *ixo_usage_port_id_forms()
{
    return "\n\tport id could be any of:\n"
           "\t\t<adapter_id/port_id>\n"
           "\t\t<port-pwwn>\n"
           "\t\t<port-name>\n"
           "\t\t<port-hwpath>\n";
}

const char *ixo_usage_pcifn_id_forms()
{
    return "\n\tpcifn id could be any of:\n"
           "\t\t<adapter_id/port_id>\n"
           "\t\t<adapter_id/port_id/pcifn_id>\n"
           "\t\t<port-pwwn>\n"
           "\t\t<port-name>\n"
           "\t\t<port-hwpath>\n";
}

const char *ixo_usage_pcifn_id_fn_form()
{
    return "\n\tpcifn id could be any of:\n"
           "\t\t<adapter_id/port_id/pcifn_id>\n";
}

const char *ixo_usage_ad_id_forms()
{
    return "\n\t- ad_id could be any of:\n"
           "\t\t- adapter_index\n"
           "\t\t- serial number\n"
           "\t\t- adapter name\n"
           "\t\t- hw path\n";
}
