// libFuzzer target for the SFP display: any EEPROM image (short ones
// padded with zeros) decodes without a fault into whole lines that begin
// with the identifier, and the wavelength shown is the big-endian value
// of A0h bytes 60 and 61. The same image as metrics: every line a sample
// of an ixo_sfp_ family whose value reads back as a number, each flag 0
// or 1.

#include "ixodiag.h"
#include "metrics.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "ixo_sfp_fuzz: %s\n", what);
        std::abort();
    }
}

void check_metrics(const sfp_mem_t &sfp)
{
    metrics_ctx ctx;
    metrics_sfp_module(ctx, {{"adapter", "1"}, {"port", "0"}}, sfp);
    std::string text = ctx.reg.text();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        check(end != std::string::npos, "the metrics end inside a line");
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line[0] == '#')
            continue;
        check(line.rfind("ixo_sfp_", 0) == 0, "a sample of another family");
        std::string value = line.substr(line.rfind(' ') + 1);
        char *rest = nullptr;
        std::strtod(value.c_str(), &rest);
        check(!value.empty() && *rest == '\0', "a value that is not a number");
        if (line.find("flag=") != std::string::npos)
            check(value == "0" || value == "1", "a flag that is neither 0 nor 1");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    sfp_mem_t sfp{};
    std::memcpy(&sfp, data, size < sizeof sfp ? size : sizeof sfp);
    char *text = nullptr;
    size_t length = 0;
    std::FILE *out = open_memstream(&text, &length);
    check(out != nullptr, "no memory stream");
    ixo_sfp_print(out, sfp);
    std::fclose(out);
    std::string shown(text, length);
    std::free(text);

    check(shown.rfind("Identifier:     ", 0) == 0, "the display does not begin with the identifier");
    check(!shown.empty() && shown.back() == '\n', "the display ends inside a line");
    unsigned wavelength = static_cast<unsigned>(sfp.srlid_base.wavelen[0]) << 8 | sfp.srlid_base.wavelen[1];
    std::string want = "\nWavelength:     " + std::to_string(wavelength) + " (units nm)\n";
    check(shown.find(want) != std::string::npos, "the wavelength is not the EEPROM's");
    check_metrics(sfp);
    return 0;
}
