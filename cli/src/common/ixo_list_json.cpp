/*
 * Writes a bare list as one item a line, or with -j as one array under key of the document's data.
 */
#include "ixo_list_json.h"

#include "ixo_json.h"
#include "ixo_values.h"

#include <cstdio>

void ixo_show_wwn_list(const char *key, const std::vector<wwn_t> &wwns)
{
    if (!ixo_json_enabled()) {
        for (wwn_t wwn : wwns) {
            ixo_print_pwwn(wwn);
            std::fputs("\n", stdout);
        }
        return;
    }
    ixo_json_t list = ixo_json_t::array();
    // Each WWN is stored as the text form ixo_json_wwn makes.
    for (wwn_t wwn : wwns)
        list.push_back(ixo_json_wwn(wwn));
    ixo_json_data()[key] = std::move(list);
}

void ixo_show_number_list(const char *key, const std::vector<int> &numbers)
{
    if (ixo_json_enabled())
        ixo_json_data()[key] = numbers;
    else
        for (int number : numbers)
            std::printf("%d\n", number);
}
