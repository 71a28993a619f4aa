// A program of the front end run on the emulated host: ixo-sim and
// ixo-sim-metrics share the host's set-up and its error handling.
#pragma once

// Runs program over the emulated host of IXO_SIM_ROOT (else a per-user
// default; a missing or empty root is given the default host), with
// IXO_SIM_TIME_SCALE scaling its sleeps. name starts the messages of what
// the host meets while it loads; those end in status 1, never an abort.
int sim_program_main(const char *name, int (*program)(int, char **), int argc, char **argv);
