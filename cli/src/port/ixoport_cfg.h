// The query forms of the port settings (a setting command given no value
// shows the setting) as JSON; the text stays in ixoport_cfg.cpp.
#pragma once

#include "xell_port.h"

void ixo_port_name_json(const char *name);
// "topology" or "speed": the current and configured values of attr.
void ixo_port_setting_json(const char *key, const xel_port_attr_s &attr);
void ixo_port_dfsize_json(uint16_t size);
void ixo_port_fccr_json(const xel_port_attr_s &attr);
void ixo_port_faa_json(const xel_faa_attr_s &faa);
