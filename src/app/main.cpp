#include "app/options.h"
#include "app/program.h"

int main(int argc, char** argv) { return twinhand::RunProgram(argc, argv, twinhand::ParseOptions); }
