// The web page's program: the page passes only a few arguments and only plays in its window, so
// it links the small parser and none of the other modes (which the page would download for
// nothing).
#include "app/page_options.h"
#include "app/program.h"

int main(int argc, char** argv) { return twinhand::RunProgram(argc, argv, {twinhand::ParsePageOptions}); }
