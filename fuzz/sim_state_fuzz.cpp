// The emulated host's state file, host.json: any text is read or refused
// with a message, never a crash; a state that is read writes out as text
// that reads back to the same text.
#include "sim_state.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    sim_host_state state;
    std::string error;
    if (!sim_state_from_text(std::string(reinterpret_cast<const char *>(data), size), &state, &error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    std::string text = sim_state_text(state);
    sim_host_state again;
    if (!sim_state_from_text(text, &again, &error) || sim_state_text(again) != text)
        std::abort();
    return 0;
}
