#include "sim_program.h"

#include "sim_kernel.h"
#include "sim_paths.h"
#include "sim_topology.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace {

int run(const char *name, int (*program)(int, char **), int argc, char **argv)
{
    std::string root = sim_root_from_environment();
    if (sim_root_is_empty(root)) {
        std::string error;
        if (!sim_create_host(root, "default", &error)) {
            std::fprintf(stderr, "%s: cannot create the emulated host in %s: %s\n", name, root.c_str(),
                         error.c_str());
            return 1;
        }
    }
    SimHost host(root);
    EmulatedSys kernel(host);
    // Tests shorten the waits of a command (the performance monitor's
    // intervals) without changing what it computes from them.
    if (const char *scale = std::getenv("IXO_SIM_TIME_SCALE"))
        kernel.set_time_scale(std::strtod(scale, nullptr));
    xell_os_install(&kernel);
    int status = program(argc, argv);
    xell_os_install(nullptr);
    return status;
}

} // namespace

// The program's own exceptions become statuses inside it; what the
// emulated host meets while it loads is told here.
int sim_program_main(const char *name, int (*program)(int, char **), int argc, char **argv)
{
    try {
        return run(name, program, argc, argv);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: out of memory\n", name);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    }
    return 1;
}
