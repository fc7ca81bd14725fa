// Animator controllers named by content: compiled and checked with the scene that names them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "support/door_controller.h"
#include "support/module_test.h"

namespace twinhand {
namespace {

// A component naming a controller the way an animator does.
class Posed : public Component {
public:
    // A bare name without folder or extension: "c" here is looked up as animators/c.json.
    std::string controller;
};

// ModuleTest takes this function as its template argument, so Posed is a known component type by
// the time a test loads a scene that uses it.
void RegisterPosed(TypeRegistry& registry) {
    // The last argument is a check that runs while content is being loaded. That is what ties the
    // controller to the scene: CheckController hands back the text of the fault, and an empty
    // string means there is none.
    registry.Component<Posed>("Posed").Field("controller", &Posed::controller, FileNameIn("animators"),
                                             [](const Json& v, CheckContext& ctx) {
                                                 const std::string name = v.get<std::string>();
                                                 // An empty name counts as no controller and passes,
                                                 // so a Posed that names nothing does not fail the
                                                 // load.
                                                 return name.empty() ? std::string() : ctx.CheckController(name);
                                             });
}

using testing::kDoor;

// The tests write files under the fixture's own content folder and load them with the types
// registered in w.
class AnimatorControllerTest : public testing::ModuleTest<RegisterPosed> {
protected:
    // Written before each test body, so a sound controller is there beside whatever faulty one the
    // test adds.
    AnimatorControllerTest() { WriteContent("animators/door.json", kDoor); }
};

// The controllers a scene names are compiled with it: a fault in one is a load error naming the
// controller's file and the place in it.
TEST_F(AnimatorControllerTest, ControllerFaultsAreLoadErrorsNamingFileAndPlace) {
    // A null controller means that the file is not written at all, which is how the missing file
    // case is made.
    struct Case {
        const char* name;
        const char* controller;
        const char* error;
    };
    // Each entry holds a single fault, and the expected text is the entire error. The two ways of
    // writing a place, "states[0]: duration:" and "states[0].pose[0].kind:", therefore both count,
    // down to the punctuation.
    const Case cases[] = {
        {"wrong value type", R"({"states": [{"name": "A", "duration": "long"}]})",
         "animators/c.json: states[0]: duration: expected a number"},
        {"unknown key", R"({"states": [{"name": "A"}], "speed": 2})",
         "animators/c.json: speed: AnimatorController has no field 'speed'"},
        {"unknown pose kind", R"({"states": [{"name": "A", "pose": [{"kind": "wobble"}]}]})",
         "animators/c.json: states[0]: pose[0]: kind: unknown value 'wobble' (expected one of bob, sway, spin, squash, "
         "fade)"},
        {"pose without a kind", R"({"states": [{"name": "A", "pose": [{"amplitude": 1}]}]})",
         "animators/c.json: states[0].pose[0].kind: missing"},
        {"zero axis", R"({"states": [{"name": "A", "pose": [{"kind": "spin", "axis": [0, 0, 0]}]}]})",
         "animators/c.json: states[0].pose[0].axis: must not be zero"},
        {"no states", R"({"states": []})", "animators/c.json: states: expected a list of at least one state"},
        {"state named twice", R"({"states": [{"name": "A"}, {"name": "A"}]})",
         "animators/c.json: states[1].name: 'A' is used twice"},
        {"transition to no state",
         R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": true}]})",
         "animators/c.json: transitions[0].to: no state named 'B'"},
        {"condition on no parameter",
         R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "Go"}]}]})",
         "animators/c.json: transitions[0].conditions[0].parameter: 'Go' is not among the controller's parameters"},
        {"bool compared by size",
         R"({"parameters": {"On": "bool"}, "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "On", "greater": 1}]}]})",
         "animators/c.json: transitions[0].conditions[0].greater: a bool condition is \"equals\": true or false"},
        {"missing file", nullptr,
         "animators/c.json: cannot be read (missing file or no permission); used by scenes/main.json"},
    };
    // The scene stays the same for all the cases; the loop changes nothing but the controller file
    // it names.
    WriteContent("scenes/index.json", R"({"scenes": ["main"]})");
    WriteContent("scenes/main.json", R"({"objects": [{"components": [{"type": "Posed", "controller": "c"}]}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before must go, or the missing file case would load that one and
        // report its fault instead. On the first pass there is nothing to remove, which is not an
        // error for this call.
        std::filesystem::remove(content.File("animators/c.json"));
        if (c.controller) WriteContent("animators/c.json", c.controller);
        std::string error;
        EXPECT_EQ(ContentLibrary::Load(content.path, w.types, error), nullptr);
        // Equality, not a search: a second fault or an extra line in the message fails the case
        // too.
        EXPECT_EQ(error, c.error);
    }
    // A sound one is ready before any component asks for it.
    WriteContent("scenes/main.json", R"({"objects": [{"components": [{"type": "Posed", "controller": "door"}]}]})");
    std::string error;
    const auto library = ContentLibrary::Load(content.path, w.types, error);
    ASSERT_NE(library, nullptr) << error;
    // No world has loaded the scene and no Posed exists at this point, so the controller can only
    // have come from the load itself.
    const AnimatorController* door = library->Controller("door");
    ASSERT_NE(door, nullptr);
    // The initial state is kept as an index into states, so reading its name also shows that the
    // index was resolved.
    EXPECT_EQ(door->states[static_cast<size_t>(door->initial)].name, "Closed");
    // This count belongs to kDoor; adding or removing a transition there means changing it here.
    EXPECT_EQ(door->transitions.size(), 6u);
}

}  // namespace
}  // namespace twinhand
