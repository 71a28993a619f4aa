#include "metrics.h"

int main(int argc, char **argv)
{
    return ixo_metrics_run(argc, argv);
}
