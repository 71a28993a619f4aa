// ixo-sim: the ixo front end and library on the emulated host.
#include "ixomain.h"
#include "sim_program.h"

int main(int argc, char **argv)
{
    return sim_program_main("ixo-sim", ixo_run, argc, argv);
}
