// Content files: scenes, templates with overrides, references, and the errors bad files give.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>

#include <sys/stat.h>

#include "engine/content/content_library.h"
#include "engine/content/field_rules.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace twinhand {
namespace {

namespace fs = std::filesystem;
using testing::TestWorld;

// The names passed to Enum in Register follow this order.
enum class Size { Big, Medium, Small };

struct Entry {
    std::string tag;
    int size = 0;
};

// Has a field for each kind of value the tests write: plain numbers, a vector, an enum, references
// to an object and to a component, a template, a list of records and a single record.
class Probe : public Component {
public:
    int count = 0;
    float speed = 1;
    Vec3 offset{0};
    // The default is neither the first value nor the one the files set, so a test can tell a value
    // read from the file from one left alone.
    Size size = Size::Medium;
    Weak<GameObject> other;
    // Files write this as a reference to an object; what is stored is the Probe on that object,
    // and an object without one is a load error.
    Weak<Probe> peer;
    TemplateRef spawn;
    std::vector<Entry> entries;
    Entry main{"main", 7};  // a record with defaults of its own
};

// Fields with conditions beyond their type.
class Limited : public Component {
public:
    // The defaults of copies and rate lie inside the ranges set in Register, so a file may leave
    // both out.
    int copies = 1;
    float rate = 1;
    // The range rule on a list holds for its elements, and the error gives the index: [3, 10]
    // fails at steps[1].
    std::vector<int> steps;
    // Has to be given in the file with at least one element, which the Check in Register enforces
    // on the component's fields as a whole. A rule on the field's value could not speak for a key
    // that is absent.
    std::vector<Entry> entries;
};

// The entries field of Limited is registered before the Entry record it is made of, so a component
// may use a record type that is registered further down.
void Register(TypeRegistry& types) {
    types.Component<Limited>("Limited")
        .Field("copies", &Limited::copies, IntegerIn(1, 100))
        .Field("rate", &Limited::rate, NumberAbove(0))
        .Field("steps", &Limited::steps, IntegerIn(1, 9))
        .Field("entries", &Limited::entries)
        .Check([](const Json& fields) { return RequireEntries(fields, "entries"); });
    types.Enum<Size>({"Big", "Medium", "Small"});
    types.Record<Entry>("Entry").Field("tag", &Entry::tag).Field("size", &Entry::size);
    types.Component<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("offset", &Probe::offset)
        .Field("size", &Probe::size)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("spawn", &Probe::spawn)
        .Field("entries", &Probe::entries)
        .Field("main", &Probe::main);
}

// Each test gets its own folder and its own world, so files and objects from one test cannot reach
// another.
class ContentTest : public ::testing::Test {
protected:
    // The content folder sits inside a fresh temporary folder, so a test can put files beside it.
    ContentTest() : dir_(fs::path(temp_.path) / "content") {
        // Write opens files but does not create folders, so both must exist before the first call.
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "templates");
        Register(w.types);
        // Makes main the scene with build index 0, the number the tests pass to LoadSceneNow and
        // LoadScene. Tests then need to write no more than scenes/main.json and its templates.
        Write("scenes/index.json", R"({"scenes": ["main"]})");
    }

    // Replaces any earlier file of that name. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before the next Load reads it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }
    // Gives null on a fault, with the reasons in error. The caller owns the library, and since the
    // world is handed just a raw pointer to it, it has to stay alive while scenes are loaded
    // through that world.
    std::unique_ptr<ContentLibrary> Load(std::string& error) {
        return ContentLibrary::Load(dir_.string(), w.types, error);
    }

    // Must be declared before dir_, which is built from its path; members are initialised in the
    // order of declaration.
    testing::TempDir temp_;
    fs::path dir_;
    TestWorld w;
};

TEST_F(ContentTest, SceneBuildsObjectsFieldsAndReferences) {
    // The peer reference names the id of the template's own root, so each instance should end up
    // pointing at itself.
    Write("templates/enemy.json", R"({"name": "Enemy", "tag": "Enemy", "scale": 2,
        "components": [{"type": "Probe", "speed": 3, "peer": "@self"}], "id": "self",
        "children": [{"name": "Body"}]})");
    // Object a refers to @e/Body although e comes later in the list, so references cannot be
    // settled while objects are still being read in order. The part after the slash names a child
    // of e, one that comes from the template.
    Write("scenes/main.json", R"({"objects": [
        {"id": "a", "name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "count": 4, "offset": [1, 0, 0], "size": "Small",
                         "other": "@e/Body", "spawn": "enemy", "entries": [{"tag": "x", "size": 3}]}]},
        {"instance": "enemy", "id": "e", "name": "E1", "set": {"Probe.speed": 7, "Probe.other": "@a"}}
    ]})");
    std::string error;
    auto lib = Load(error);
    ASSERT_TRUE(lib) << error;
    w->SetSceneSource(lib.get());
    ASSERT_TRUE(w->LoadSceneNow(0));
    // The text after << is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(w->LoadErrors().empty()) << w->LoadErrors().front();
    GameObject* a = w->FindObject("A");
    GameObject* e = w->FindObject("E1");
    ASSERT_TRUE(a && e);
    Probe* p = a->GetComponent<Probe>();
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->size, Size::Small);
    EXPECT_EQ(p->other.Get(), &e->transform.Child(0).Object());
    ASSERT_EQ(p->entries.size(), 1u);
    EXPECT_EQ(p->entries[0].size, 3);
    // A quarter turn about y swings the forward axis onto +x; the tolerance takes up the rounding
    // of the rotation.
    EXPECT_NEAR(a->transform.Forward().x, 1, 1e-5);
    Probe* ep = e->GetComponent<Probe>();
    // The instance's value wins over the 3 written in the template.
    EXPECT_EQ(ep->speed, 7);
    EXPECT_EQ(ep->peer.Get(), ep);  // the template's own reference stays inside the copy
    EXPECT_EQ(ep->other.Get(), a);  // a value set by the instance names objects of the scene
    EXPECT_EQ(e->tag, "Enemy");
    // The single number 2 in the template stands for the same scale on all three axes.
    EXPECT_EQ(e->transform.LocalScale(), Vec3(2));
}

TEST_F(ContentTest, NestedInstancesKeepTheirIdsInTheirOwnScopes) {
    Write("templates/inner.json",
          R"({"name": "Inner", "id": "self", "components": [{"type": "Probe", "peer": "@self"}]})");
    // The set value is applied to the inner object, but @out is an id of the outer template, where
    // the value is written. It is also declared after the instance that uses it.
    Write("templates/outer.json", R"({"name": "Outer", "children": [
        {"instance": "inner", "id": "in", "set": {"Probe.other": "@out"}},
        {"name": "Out", "id": "out"}]})");
    // Two copies of outer bring the ids in, out and self into the scene twice. That must neither
    // clash nor let one copy refer into the other.
    Write("scenes/main.json", R"({"objects": [{"instance": "outer", "id": "a"}, {"instance": "outer", "id": "b"}]})");
    std::string error;
    auto lib = Load(error);
    ASSERT_TRUE(lib) << error;
    w->SetSceneSource(lib.get());
    ASSERT_TRUE(w->LoadSceneNow(0));
    ASSERT_TRUE(w->LoadErrors().empty()) << w->LoadErrors().front();
    const auto& roots = w->Roots();
    ASSERT_EQ(roots.size(), 2u);
    // Child 0 is the inner instance and child 1 is Out, in the order the template lists them.
    // Comparing against the same root's children would show up a reference that crossed to the
    // other copy.
    for (GameObject* root : roots) {
        Probe* p = root->transform.Child(0).Object().GetComponent<Probe>();
        EXPECT_EQ(p->peer.Get(), p);
        EXPECT_EQ(p->other.Get(), &root->transform.Child(1).Object());
    }
}

TEST_F(ContentTest, CopiesOfOneTemplateAreIndependent) {
    Write("templates/enemy.json", R"({"name": "Enemy", "components": [{"type": "Probe", "peer": "@me"}], "id": "me"})");
    Write("scenes/main.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "enemy"}]}]})");
    std::string error;
    auto lib = Load(error);
    ASSERT_TRUE(lib) << error;
    w->SetSceneSource(lib.get());
    ASSERT_TRUE(w->LoadSceneNow(0));
    // A template is reached through a field that a scene object loaded, so the scene must be in
    // the world before a copy can be made here.
    const TemplateRef t = w->FindObject("A")->GetComponent<Probe>()->spawn;
    GameObject* one = w->Instantiate(t, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
    GameObject* two = w->Instantiate(t, Vec3(2, 0, 0), Quat(1, 0, 0, 0));
    ASSERT_TRUE(one && two);
    // Changes are made after both copies exist and to just one of them, so the defaults found on
    // the other show that they share no state.
    one->GetComponent<Probe>()->count = 9;
    one->transform.SetLocalScale(Vec3(3));
    EXPECT_EQ(two->GetComponent<Probe>()->count, 0);
    EXPECT_EQ(two->transform.LocalScale(), Vec3(1));
    // Were the reference resolved once for the template instead of for each copy, both would point
    // at the same Probe.
    EXPECT_EQ(one->GetComponent<Probe>()->peer.Get(), one->GetComponent<Probe>());
    EXPECT_EQ(two->GetComponent<Probe>()->peer.Get(), two->GetComponent<Probe>());
}

// Values are read from the file once and copied into later copies: each copy still gets every
// authored value over its type's defaults (a record keeps the fields the file leaves out), a list
// of its own, and references to its own objects.
TEST_F(ContentTest, EveryCopyGetsTheAuthoredValuesOverItsTypesDefaults) {
    // Left out on purpose are the tag of main and the size of the second entry, which must come
    // from the defaults. The template also names itself in spawn; that is a mere reference and
    // loads, unlike a child instance of itself, which is a fault.
    Write("templates/enemy.json", R"({"name": "Enemy", "id": "me", "components": [{"type": "Probe", "count": 3,
        "offset": [1, 2, 3], "size": "Small", "spawn": "enemy", "peer": "@me", "main": {"size": 2},
        "entries": [{"tag": "a", "size": 1}, {"tag": "b"}]}]})");
    Write("scenes/main.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "enemy"}]}]})");
    std::string error;
    auto lib = Load(error);
    ASSERT_TRUE(lib) << error;
    w->SetSceneSource(lib.get());
    ASSERT_TRUE(w->LoadSceneNow(0));
    const TemplateRef t = w->FindObject("A")->GetComponent<Probe>()->spawn;
    std::vector<Probe*> copies;
    // All three copies are made before any is changed, so the loop below looks at values that were
    // filled in independently and not at ones copied from an altered object.
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = w->Instantiate(t);
        ASSERT_TRUE(copy);
        copies.push_back(copy->GetComponent<Probe>());
    }
    // The list and the nested record are where sharing would show: copies 1 and 2 must still read
    // "a" and 2.
    copies[0]->entries[0].tag = "changed";
    copies[0]->main.size = 9;
    for (size_t i = 1; i < copies.size(); ++i) {
        const Probe& p = *copies[i];
        EXPECT_EQ(p.count, 3);
        EXPECT_EQ(p.offset, Vec3(1, 2, 3));
        EXPECT_EQ(p.size, Size::Small);
        EXPECT_EQ(p.spawn.blueprint, t.blueprint);
        EXPECT_EQ(p.peer.Get(), &p) << "copy " << i;
        ASSERT_EQ(p.entries.size(), 2u);
        EXPECT_EQ(p.entries[0].tag, "a");
        // The second entry gives no size, so the default of Entry applies.
        EXPECT_EQ(p.entries[1].size, 0);
        // The file sets just the size of main. The tag stays "main", the default Probe gives it,
        // and not the empty tag of a plain Entry.
        EXPECT_EQ(p.main.tag, "main");
        // The authored 2 replaces Probe's default of 7, and the 9 written to the first copy is not
        // seen here.
        EXPECT_EQ(p.main.size, 2);
    }
}

TEST_F(ContentTest, ObjectsKeptAcrossLoadsSurviveAndTheRestIsReplaced) {
    Write("scenes/main.json", R"({"objects": [{"name": "Keep"}, {"name": "Drop"}]})");
    std::string error;
    auto lib = Load(error);
    ASSERT_TRUE(lib) << error;
    w->SetSceneSource(lib.get());
    ASSERT_TRUE(w->LoadSceneNow(0));
    GameObject* keep = w->FindObject("Keep");
    // Has to come before the next load, which replaces the objects not marked this way.
    w->DontDestroyOnLoad(*keep);
    // Weak references turn false once their object is gone, so they can be asked safely after the
    // load, where a raw pointer could not.
    Weak<GameObject> kept(keep), dropped(w->FindObject("Drop"));
    // This asks for a load that the Step below carries out. The refused request for index 5 that
    // follows must not cancel it.
    EXPECT_TRUE(w->LoadScene(0));
    EXPECT_FALSE(w->LoadScene(5));
    w.Step(0.01f);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    // Found by name, while the weak reference to the old Drop has expired: this is a different
    // object.
    EXPECT_TRUE(w->FindObject("Drop"));  // the fresh copy
    // One from LoadSceneNow and one from the Step; the refused request is not counted.
    EXPECT_EQ(w->ScenesLoaded(), 2);
    EXPECT_TRUE(w.capture.Contains("no scene with build index 5 in the scene index; nothing loaded"));
}

// A null templ leaves templates/loop.json as the cases before left it, so a case that depends on
// that file has to supply its own text.
TEST_F(ContentTest, MalformedContentGivesOneLineNamingFilePathAndReason) {
    struct Case {
        const char* scene;
        const char* templ;
        const char* expected;
    };
    // Columns count from 1. In the first case the 28th character is the brace after the stray
    // comma. In the last one column 45 is where 1e400 starts, a number too large for a double; the
    // "9e999" before it is a string and must not be taken for the culprit.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",} ]})", nullptr, "scenes/main.json: line 1, column 28: malformed JSON"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", nullptr,
         "scenes/main.json: objects[0].components[0].type: unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Probe", "cout": 1}]}]})", nullptr,
         "scenes/main.json: objects[0].components[0].cout: Probe has no field 'cout'"},
        {R"({"objects": [{"components": [{"type": "Probe", "speed": "fast"}]}]})", nullptr,
         "scenes/main.json: objects[0].components[0].speed: expected a number"},
        {R"({"objects": [{"components": [{"type": "Probe", "other": "@ghost"}]}]})", nullptr,
         "scenes/main.json: objects[0].components[0].other: reference @ghost names no object"},
        {R"({"objects": [{"id": "plain"}, {"components": [{"type": "Probe", "peer": "@plain"}]}]})", nullptr,
         "scenes/main.json: objects[1].components[0].peer: reference @plain names an object without a component of "
         "the type this field needs"},
        {R"({"objects": [{"components": [{"type": "Probe", "size": "Huge"}]}]})", nullptr,
         "scenes/main.json: objects[0].components[0].size: unknown value 'Huge' (expected one of Big, Medium, Small)"},
        {R"({"objects": [{"instance": "loop"}]})", R"({"children": [{"instance": "loop"}]})",
         "template 'loop' includes itself"},
        {R"({"objects": [{"instance": "../../etc/passwd"}]})", nullptr,
         "scenes/main.json: objects[0].instance: template name '../../etc/passwd' must be a plain path inside "
         "content/templates"},
        {R"({"objects": [{"instance": "missing"}]})", nullptr,
         "templates/missing.json: cannot be read (missing file or no permission); used by scenes/main.json: "
         "objects[0].instance"},
        {R"({"objects": [{"instance": "loop", "set": {"Probe.count": "x"}}]})",
         R"({"components": [{"type": "Probe"}]})", "scenes/main.json: objects[0].set.Probe.count: expected an integer"},
        {R"({"objects": [{"colour": 1}]})", nullptr, "scenes/main.json: objects[0].colour: unknown key"},
        {R"({"objects": [{"components": [{"type": "Probe", "entries": [{"tag": 5}]}]}]})", nullptr,
         "scenes/main.json: objects[0].components[0].entries[0]: tag: expected a string"},
        {R"({"objects": [{"set\nting\u0001": 1}]})", nullptr,
         R"(scenes/main.json: objects[0].set\nting\x01: unknown key)"},
        {R"({"objects": [{"name": "9e999", "position": [1e400, 0, 0]}]})", nullptr,
         "scenes/main.json: line 1, column 45: number too large"},
    };
    for (const Case& c : cases) {
        Write("scenes/main.json", c.scene);
        if (c.templ) Write("templates/loop.json", c.templ);
        std::string error;
        auto lib = Load(error);
        EXPECT_FALSE(lib) << c.scene;
        // A search is enough here, as some messages go on after the expected part.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
        // Each case has one fault and so one line. The key with a newline and a control character
        // in it keeps to this because the message writes them as \n and \x01.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// One load reports every fault it finds, each on its own line with file, path and expectation, and
// a misspelt key, component, field or child gets the nearest known name.
TEST_F(ContentTest, OneLoadReportsEveryFaultWithSuggestions) {
    // Holds a fault of its own, yet its child and its component must still be known, since the
    // scene's set keys are checked against them and get suggestions from them.
    Write("templates/broken.json", R"({"name": "Broken", "components": [{"type": "Probe", "speed": "x"}],
        "children": [{"name": "Body"}]})");
    // Faults are spread over separate objects so that one cannot hide another. The second object
    // has two, and the templates broken and missing are each used twice to show that their faults
    // are not repeated.
    Write("scenes/main.json", R"({"objects": [
        {"components": [{"type": "Prboe"}]},
        {"components": [{"type": "Probe", "cuont": 1, "count": "two"}]},
        {"postion": [0, 0, 1]},
        {"instance": "broken", "set": {"Bdy/Probe.count": 1, "Probee.count": 2}},
        {"instance": "broken"},
        {"instance": "missing"},
        {"instance": "missing"}]})");
    std::string error;
    EXPECT_FALSE(Load(error));
    // Eight lines: one for the first object, two for the second, one for the third, two for the
    // set keys of the fourth, and one for each bad template.
    const std::vector<std::string> expected = {
        "scenes/main.json: objects[0].components[0].type: unknown component type 'Prboe' (did you mean 'Probe'?)",
        "scenes/main.json: objects[1].components[0].count: expected an integer",
        "scenes/main.json: objects[1].components[0].cuont: Probe has no field 'cuont' (did you mean 'count'?)",
        "scenes/main.json: objects[2].postion: unknown key (did you mean 'position'?)",
        "templates/broken.json: (root).components[0].speed: expected a number",
        "scenes/main.json: objects[3].set.Bdy/Probe.count: the template has no child 'Bdy' (did you mean 'Body'?)",
        "scenes/main.json: objects[3].set.Probee.count: the object has no component Probee (did you mean 'Probe'?)",
        "templates/missing.json: cannot be read (missing file or no permission); used by scenes/main.json: "
        "objects[5].instance",
    };
    std::vector<std::string> lines;
    // The last line has no newline after it: find then gives npos, min turns that into the length,
    // and start moves past the end. For "a\nbc" the pieces run 0 to 1 and 2 to 4, and start
    // becomes 5, which ends the loop.
    for (size_t start = 0; start < error.size();) {
        const size_t end = std::min(error.find('\n', start), error.size());
        lines.push_back(error.substr(start, end - start));
        start = end + 1;
    }
    // A broken template is reported once however often it is used.
    EXPECT_EQ(lines.size(), expected.size()) << error;
    // The order of the lines is left open. As the expected lines all differ and the count matches,
    // finding each of them means that nothing else was reported.
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "missing: " << line << "\ngot:\n"
                                                                            << error;
}

// Past its limit a load stops listing faults and counts the rest.
TEST_F(ContentTest, ManyFaultsAreCappedWithACount) {
    std::string objects;
    // Thirty objects with one unknown key each; the comma goes before all but the first, since
    // JSON allows none at the end.
    for (int i = 0; i < 30; ++i) objects += std::string(i ? "," : "") + R"({"colour": 1})";
    Write("scenes/main.json", R"({"objects": [)" + objects + "]}");
    std::string error;
    EXPECT_FALSE(Load(error));
    // Twenty faults are listed and the closing count is the 21st line, which makes 20 newlines
    // between them. The other 30 - 20 = 10 appear in that count.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 20) << error;
    EXPECT_NE(error.find("\n... and 10 more faults (fix these first)"), std::string::npos) << error;
}

TEST_F(ContentTest, ValuesOutsideTheirRangeAreLoadErrorsNamingFieldAndRange) {
    // Starts with a comma so that it can be added after other fields. Cases that test a range
    // include it, or the missing list would be a second fault.
    const std::string entries = R"(, "entries": [{"tag": "a"}])";
    struct Case {
        std::string fields;
        const char* expected;  // "" for a file that loads
    };
    // The first case sits on the limits: 1..100 and 1..9 include both ends, while 0 is itself
    // outside "above 0". Leaving entries out and giving an empty list yield the same message.
    const Case cases[] = {
        {R"("copies": 100, "rate": 0.5, "steps": [1, 9])" + entries, ""},
        {R"("copies": 0)" + entries, "scenes/main.json: objects[0].components[0].copies: expected an integer 1..100"},
        {R"("copies": 2147483647)" + entries, "objects[0].components[0].copies: expected an integer 1..100"},
        {R"("rate": 0)" + entries, "objects[0].components[0].rate: expected a number above 0"},
        {R"("rate": -3)" + entries, "objects[0].components[0].rate: expected a number above 0"},
        {R"("steps": [3, 10])" + entries, "objects[0].components[0].steps[1]: expected an integer 1..9"},
        {R"("copies": 5)", "objects[0].components[0].entries: expected a list of at least one entry"},
        {R"("entries": [])", "objects[0].components[0].entries: expected a list of at least one entry"},
    };
    for (const Case& c : cases) {
        // The fields are spliced in after the type, so each case is a piece of a JSON object and
        // not a document of its own.
        Write("scenes/main.json", R"({"objects": [{"components": [{"type": "Limited", )" + c.fields + "}]}]}");
        std::string error;
        auto lib = Load(error);
        if (*c.expected == '\0') {
            EXPECT_TRUE(lib) << c.fields << ": " << error;
            continue;
        }
        EXPECT_FALSE(lib) << c.fields;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
    // A value set on an instance is held to the same range.
    Write("templates/limited.json", R"({"components": [{"type": "Limited", "entries": [{"tag": "a"}]}]})");
    // One above the upper limit. The error must point at the set key in the scene, where the value
    // was written, and not at the template, which is sound by itself.
    Write("scenes/main.json", R"({"objects": [{"instance": "limited", "set": {"Limited.copies": 101}}]})");
    std::string error;
    EXPECT_FALSE(Load(error));
    EXPECT_NE(error.find("scenes/main.json: objects[0].set.Limited.copies: expected an integer 1..100"),
              std::string::npos)
        << error;
}

TEST_F(ContentTest, OnlyPlainFilesInsideTheContentFolderAreRead) {
    // Beside the content folder but not in it. The file is valid and readable, so the refusal can
    // be due to its place alone.
    const fs::path outside = fs::path(temp_.path) / "outside.json";
    std::ofstream(outside) << R"({"name": "Outside"})";
    Write("templates/real.json", R"({"name": "Real"})");
    // A relative link target is resolved from the folder the link is in, so this leads to
    // templates/real.json.
    fs::create_symlink("real.json", dir_ / "templates/alias.json");
    fs::create_symlink(outside, dir_ / "templates/outside.json");
    // Reading this device never reaches an end, so it has to be refused before its content is
    // read.
    fs::create_symlink("/dev/zero", dir_ / "templates/zero.json");
    fs::create_directories(dir_ / "templates/folder.json");
    // Opening a pipe for reading normally waits for a writer, and there is none here. A load that
    // opened it like a plain file would hang instead of failing.
    ASSERT_EQ(mkfifo((dir_ / "templates/pipe.json").c_str(), 0600), 0);
    // The file must exist before resize_file can extend it. 5 << 20 is 5242880 bytes, above the
    // limit of 4194304, and no such amount has to be written by the test.
    Write("templates/huge.json", "");
    fs::resize_file(dir_ / "templates/huge.json", 5u << 20);
    struct Case {
        const char* name;
        const char* expected;  // "" for a template that loads
    };
    // The outside case stops before the link's target, because that path contains the temporary
    // folder and is not known beforehand.
    const Case cases[] = {
        {"alias", ""},  // a link within the folder is followed
        {"outside", "templates/outside.json: a link to "},
        {"zero", "templates/zero.json: a link to /dev/zero, outside the content folder"},
        {"folder", "templates/folder.json: not a regular file"},
        {"pipe", "templates/pipe.json: not a regular file"},
        {"huge", "templates/huge.json: 5242880 bytes, more than the limit of 4194304 bytes (4 MiB)"},
    };
    // All the bad files are in place from the start, yet the alias case must load: a template that
    // no scene names does not fail the load.
    for (const Case& c : cases) {
        Write("scenes/main.json", std::string(R"({"objects": [{"instance": ")") + c.name + R"("}]})");
        std::string error;
        auto lib = Load(error);
        if (*c.expected == '\0') {
            EXPECT_TRUE(lib) << c.name << ": " << error;
            continue;
        }
        EXPECT_FALSE(lib) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
    fs::remove(outside);
}

}  // namespace
}  // namespace twinhand
