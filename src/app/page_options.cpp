/*
 * Turns the web page's arguments into Options. Both folders get their defaults before the loop,
 * then each flag takes the argument after it, and a repeated flag overwrites the earlier value.
 * Parsing stops at the first error, leaving the options read so far in place.
 */
#include "app/page_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/content_dir.h"
#include "engine/storage/data_dir.h"

namespace twinhand {

namespace {
int Fail(const std::string& message) {
    std::fprintf(stderr, "twinhand: %s\n", message.c_str());
    return 2;
}

bool ParseSeed(const std::string& value, unsigned long long& seed) {
    // strtoull would accept spaces and a sign, so only digits pass. The largest 64-bit value has
    // 20 digits, but 99999999999999999999 also has 20 and is caught by ERANGE.
    if (value.empty() || value.size() > 20 || value.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    seed = std::strtoull(value.c_str(), nullptr, 10);
    return errno != ERANGE;
}
}  // namespace

int ParsePageOptions(int argc, char** argv, Options& o) {
    o.content = DefaultContentDir();
    o.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Checked before the value is read, so an unknown last argument is reported as unknown;
        // the final else can then only mean --seed.
        if (flag != "--content" && flag != "--data-dir" && flag != "--bot" && flag != "--seed")
            return Fail("unknown argument '" + flag + "' (the page takes --content, --data-dir, --bot and --seed)");
        if (i + 1 >= argc) return Fail(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--content") {
            o.content = value;
            o.contentGiven = true;
        } else if (flag == "--data-dir") {
            o.dataDir = value;
        } else if (flag == "--bot") {
            if (value != "auto" && value != "idle") return Fail("--bot: expected auto or idle, got '" + value + "'");
            o.bot = value == "auto" ? BotKind::Auto : BotKind::Idle;
            o.botInWindow = true;
        } else {
            if (!ParseSeed(value, o.seed))
                return Fail("--seed: expected a whole number 0 or more, got '" + value + "'");
            o.seedGiven = true;
        }
    }
    return -1;
}

}  // namespace twinhand
