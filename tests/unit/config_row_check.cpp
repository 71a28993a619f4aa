// Compiled alone by ctest: a row of the configuration key table whose
// member cannot hold the setting's values must not compile, and the
// right row must.

#include "xell_config_keys.h"

#ifdef XELL_CFG_WRONG_MEMBER
// A 16-bit setting in an int member.
constexpr xell_cfg_setting_desc row =
    xell_cfg_row<xell_cfg_kind::dec16, &xell_ioc_config_t::speed>(XELL_CFG_MAXFRSZ, "port-maxfrsize", XELL_CFG_SCOPE_F);
#else
constexpr xell_cfg_setting_desc row = xell_cfg_row<xell_cfg_kind::dec16, &xell_ioc_config_t::maxfrsz>(
    XELL_CFG_MAXFRSZ, "port-maxfrsize", XELL_CFG_SCOPE_F);
#endif

static_assert(row.setting == XELL_CFG_MAXFRSZ);
