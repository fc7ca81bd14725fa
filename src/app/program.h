#pragma once
// The twinhand program: parses the command line and runs the game in a window, headless, or to
// take a screenshot. Returns the process exit code (0 success, 2 bad arguments or content).
namespace twinhand {

int RunProgram(int argc, char** argv);

}  // namespace twinhand
