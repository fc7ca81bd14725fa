/*
 * Passes the command line and five functions to RunProgram, whose result becomes the exit code.
 */
#include "app/headless_runner.h"
#include "app/level_check.h"
#include "app/options.h"
#include "app/program.h"
#include "app/window_runner.h"

int main(int argc, char** argv) {
    using namespace twinhand;
    return RunProgram(argc, argv, {ParseOptions, PrintContentTypes, RunLevelCheck, RunHeadless, TakeScreenshot});
}
