#pragma once
// The game as the program builds it, headless: every type registered, the content library loaded
// once from content/, and worlds with the real services (SQLite settings and JSON-lines analytics
// in a temporary data directory, silent audio, physics, tweens, animators).
#include <memory>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace twinhand::bench {

// A fresh, empty directory under the system's temporary folder, removed with everything in it
// when this object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class GameSetup {
public:
    // Aborts the benchmark program with the reason when the content cannot be loaded.
    GameSetup();

    // A world with the real services and the content, no scene loaded. Warnings go to stderr.
    [[nodiscard]] std::unique_ptr<World> NewWorld(const std::string& dataDir, std::uint64_t seed = 1);
    [[nodiscard]] TemplateRef Template(const std::string& name) const;
    [[nodiscard]] const std::string& ContentDir() const { return contentDir_; }

    TypeRegistry types;
    Log log;

private:
    std::string contentDir_;
    StderrSink stderr_{LogLevel::Warning};
    std::unique_ptr<ContentLibrary> content_;
};

}  // namespace twinhand::bench
