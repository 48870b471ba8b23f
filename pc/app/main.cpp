/*
 * Hands the arguments to RunQuorvanePro and returns its exit code.
 */
#include "startup.h"

int main(int argc, char** argv) { return RunQuorvanePro(argc, argv); }
