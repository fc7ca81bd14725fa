// The web page's program: the page passes only a few arguments, so it links the small parser and
// not the full command line's (which the page would download for nothing).
#include "app/page_options.h"
#include "app/program.h"

int main(int argc, char** argv) { return twinhand::RunProgram(argc, argv, twinhand::ParsePageOptions); }
