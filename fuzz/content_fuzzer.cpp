// Feeds one scene file and one template file to the content loader with the game's real types.
// Input: the scene's bytes, a NUL byte, the template's bytes (written as templates/fuzz.json).
// The rest of the folder is a copy of the real content (scenes, templates and the animator
// controllers they name), so the scene and template can use the game's own templates and the
// loader gets past them into the fuzzed text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/type_catalog.h"
#include "engine/content/content_library.h"

namespace {

namespace fs = std::filesystem;

struct Fixture {
    twinhand::TypeRegistry types;
    fs::path dir;

    Fixture() {
        twinhand::RegisterAllTypes(types);
        const char* env = std::getenv("TWINHAND_CONTENT");
        const fs::path source = env ? env : TWINHAND_SOURCE_DIR "/content";
        std::string pattern = (fs::temp_directory_path() / "twinhand-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        for (const char* sub : {"scenes", "templates", "animators"})
            fs::copy(source / sub, dir / sub, fs::copy_options::recursive);
        std::ofstream(dir / "scenes/index.json") << R"({"scenes": ["main"]})";
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void WriteFile(const fs::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static Fixture fixture;
    const char* text = reinterpret_cast<const char*>(data);
    size_t split = 0;
    while (split < size && text[split] != '\0') ++split;
    WriteFile(fixture.dir / "scenes/main.json", text, split);
    const size_t rest = split < size ? split + 1 : size;
    WriteFile(fixture.dir / "templates/fuzz.json", text + rest, size - rest);

    std::string error;
    auto library = twinhand::ContentLibrary::Load(fixture.dir.string(), fixture.types, error);
    if (!library && (error.empty() || error.find('\n') != std::string::npos)) std::abort();  // one line, always
    if (library) {
        std::string templateError;
        (void)library->Template("fuzz", &templateError);
    }
    return 0;
}
