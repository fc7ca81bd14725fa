// MeshParts in content: every part's colour index must name an entry of the colour list, also
// after a template's copy sets a shorter list; the fault names the part.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_library.h"
#include "engine/render/render_types.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace twinhand {
namespace {

namespace fs = std::filesystem;

TEST(MeshPartsContentTest, AColourIndexOutsideTheListIsALoadErrorNamingThePart) {
    testing::TempDir temp;
    const fs::path dir = fs::path(temp.path) / "content";
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    std::ofstream(dir / "scenes/index.json") << R"({"scenes": ["main"]})";
    // The indices 1 and 0 both fit the template's own two colours, so the first case loads; the
    // case that sets a one-entry list leaves Hat's 0 valid and turns Head's 1 into the fault.
    std::ofstream(dir / "templates/figure.json") << R"({"components": [{"type": "MeshParts",
        "colors": ["#ff0000", [0, 0, 0, 0]],
        "parts": [{"name": "Head", "mesh": "sphere", "color": 1}, {"name": "Hat", "color": 0}]}]})";
    testing::TestWorld w;
    // Load below is handed this type table, so MeshParts goes into it before the first case runs.
    RegisterRenderTypes(w.types);
    struct Case {
        const char* scene;
        const char* expected;  // "" for a scene that loads
    };
    // The last two cases need no template: a part that gives no colour counts as index 0, which an
    // empty list cannot satisfy, and -1 is reported as a bad value rather than as a missing entry,
    // hence the other wording.
    const Case cases[] = {
        {R"({"objects": [{"instance": "figure"}]})", ""},
        {R"({"objects": [{"instance": "figure", "set": {"MeshParts.colors": ["#00ff00"]}}]})",
         "parts[0] (Head).color: 1 is not an index of colors (1 listed)"},
        {R"({"objects": [{"components": [{"type": "MeshParts", "parts": [{"mesh": "box"}]}]}]})",
         "objects[0].components[0].parts[0].color: 0 is not an index of colors (0 listed)"},
        {R"({"objects": [{"components": [{"type": "MeshParts", "colors": ["#ffffff"], "parts": [{"color": -1}]}]}]})",
         "parts[0]: color: expected an integer 0 or more"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the scene is on disk before
        // Load reads it; each case overwrites the one before.
        std::ofstream(dir / "scenes/main.json") << c.scene;
        std::string error;
        const auto lib = ContentLibrary::Load(dir.string(), w.types, error);
        if (*c.expected == '\0') {
            EXPECT_TRUE(lib) << c.scene << ": " << error;
            continue;
        }
        EXPECT_FALSE(lib) << c.scene;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
}

}  // namespace
}  // namespace twinhand
