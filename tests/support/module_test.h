#pragma once
// A test world with one engine module's types registered (Register, e.g. RegisterAnimationTypes)
// and a content folder of its own, so a module's tests link that module only.
#include <string>

#include "support/temp_dir.h"
#include "support/test_world.h"

namespace twinhand::testing {

template <void (*Register)(TypeRegistry&)>
class ModuleTest : public ::testing::Test {
protected:
    ModuleTest() { Register(w.types); }

    void WriteContent(const std::string& relative, const std::string& text) { content.Write(relative, text); }
    [[nodiscard]] int Warnings() const {
        int n = 0;
        for (const LogLine& l : w.capture.lines) n += l.level == LogLevel::Warning;
        return n;
    }

    TempDir content;
    TestWorld w;
};

}  // namespace twinhand::testing
