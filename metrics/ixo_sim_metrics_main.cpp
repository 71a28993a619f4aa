// ixo-sim-metrics: ixo-metrics on the emulated host.
#include "metrics.h"
#include "sim_program.h"

int main(int argc, char **argv)
{
    metrics_hold_standard_descriptors();
    return sim_program_main("ixo-sim-metrics", ixo_metrics_run, argc, argv);
}
