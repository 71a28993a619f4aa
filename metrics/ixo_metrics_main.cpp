/*
 * Runs ixo-metrics on the real host, after holding standard descriptors open.
 */
#include "metrics.h"

int main(int argc, char **argv)
{
    metrics_hold_standard_descriptors();
    return ixo_metrics_run(argc, argv);
}
