#pragma once
// A command line for the option parsers: "twinhand" and the given arguments as argc and argv.
#include <string>
#include <vector>

namespace twinhand::testing {

template <class Parser, class Options>
int ParseCommandLine(Parser parse, std::vector<std::string> args, Options& options) {
    args.insert(args.begin(), "twinhand");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parse(static_cast<int>(argv.size()), argv.data(), options);
}

}  // namespace twinhand::testing
