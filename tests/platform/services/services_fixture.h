#pragma once
// A test world with the services module's types registered and a content folder of its own.
#include <string>

#include "platform/services/services_types.h"
#include "support/test_world.h"
#include "support/temp_dir.h"

namespace twinhand::testing {

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() { RegisterServiceTypes(w.types); }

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
