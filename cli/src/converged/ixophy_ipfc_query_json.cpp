// phy --query and ipfc --query as JSON: the PHY module's state, firmware
// and link bits; IP over FC's state, MTU and network device.
#include "ixo_fixed_text.h"
#include "ixo_json.h"
#include "ixo_rows_json.h"

#include <cstring>
#include <string>

// Each negotiation and link field is one bit of its status word, stored as a boolean that matches
// the Yes/No and link up/down lines of the text form. The firmware version is stored as a number
// rather than as hex text.
void ixo_phy_query_json(const xel_phy_attr_t &attr)
{
    ixo_json_t obj;
    ixo_json_state(obj, "state", ixo_phy_status_name(attr.status), static_cast<int>(attr.status));
    obj["firmware_version"] = attr.fw_ver;
    obj["link_partner_autoneg_ability"] = (attr.an_status & XEL_PHY_AN_LP_ABLE) != 0;
    obj["autoneg_ability"] = (attr.an_status & XEL_PHY_AN_ABLE) != 0;
    obj["autoneg_complete"] = (attr.an_status & XEL_PHY_AN_COMPLETE) != 0;
    obj["pma_pmd_link_up"] = (attr.pma_pmd_status & XEL_PHY_PMA_LINK_UP) != 0;
    obj["pma_pmd_signal_detected"] = (attr.pma_pmd_signal & XEL_PHY_PMA_SIGNAL) != 0;
    obj["pcs_link_up"] = (attr.pcs_status & XEL_PHY_PCS_LINK_UP) != 0;
    ixo_json_data()["phy"] = std::move(obj);
}

// The object is placed under the ipfc key of the shared JSON data. The network device name is cut
// from its fixed-size field by ixo_fixed_text before it is stored.
void ixo_ipfc_query_json(const xel_ipfc_attr_t &attr)
{
    ixo_json_t obj;
    ixo_json_state(obj, "state", attr.enabled != 0 ? "Enabled" : "Disabled", static_cast<int>(attr.enabled));
    obj["mtu"] = attr.mtu;
    obj["eth_device"] = ixo_json_text(ixo_fixed_text(attr.eth_name).c_str());
    ixo_json_data()["ipfc"] = std::move(obj);
}
