// Reloading the content into a running game: a changed file restarts the level in play with its
// new values and keeps the progress; a file that does not load is reported (log and screen) and
// the game goes on with the content it had; the watch notices a save once it has settled.
#include "app/content_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/content_watch.h"
#include "game/enemies/obstacles_damage.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"
#include "support/game_world.h"
#include "support/temp_dir.h"

namespace twinhand::testing {
namespace {

// Binary mode keeps line endings as they are, so Edit changes nothing but the text it replaces. A
// file that can't be opened reads as empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first `from` in the file by `to`.
void Edit(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadFile(path);
    const size_t at = text.find(from);
    // A fatal assertion leaves only this helper: the file stays untouched, and the calling test
    // runs on, marked as failed.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << path;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the new text is written out
    // before a reload reads the file.
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the first of the manager's levels that is active in the hierarchy, or null when there is
// no manager or no such level.
const GameObject* ShownLevel() {
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm) return nullptr;
    for (const Weak<GameObject>& level : gm->levels)
        if (level && level->ActiveInHierarchy()) return level.Get();
    return nullptr;
}

// The speed of the first level's first enemy, authored at (0.6, 0, 20).
float FirstEnemySpeed(const GameObject& level) {
    for (const Transform* child : level.transform.Children())
        if (const auto* enemy = child->Object().GetComponent<ObstaclesDamage>()) return enemy->moveSpeed;
    // No enemy among the direct children: -1 matches none of the speeds the tests expect.
    return -1;
}

// Runs a game on a temporary copy of the content, so that the edits never touch the shipped files.
// SetUp leaves each test one second into the first level, with the level started.
class ContentReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(ContentDir(), content.path, std::filesystem::copy_options::recursive);
        w.emplace(content.path);
        w->LoadContent(content.path);
        ASSERT_NE(w->library, nullptr);
        reload.emplace(w->Get(), w->types, w->library);
        // Differs from the fallback of 0 used when reading it back, so lost progress would show.
        w->settings->SetInt(stored_keys::kCoins, 70);
        ASSERT_TRUE(w->Get().LoadSceneNow(0));
        Frames(1);
        GameManager::Instance->TapToPlay();
        Frames(60);  // a second into the first level
        ASSERT_TRUE(LevelManager::Instance->levelStarted);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            w->Step(1.0f / 60.0f);
            // The reloader gets its turn after each world step, never in the middle of one.
            reload->AfterFrame();
        }
    }
    [[nodiscard]] std::string Level1() const { return content.File("templates/levels/level1.json"); }

    // Declared first and so destroyed last: the folder outlives the world and the reloader. The
    // optionals let both be built in SetUp, once the copy exists.
    TempDir content;
    std::optional<GameWorld> w;
    std::optional<ContentReload> reload;
};

TEST_F(ContentReloadTest, AChangedFileRestartsTheLevelInPlayWithItsNewValuesAndKeepsTheProgress) {
    const GameObject* before = ShownLevel();
    ASSERT_NE(before, nullptr);
    EXPECT_FLOAT_EQ(FirstEnemySpeed(*before), 1.0f);
    // Taken before the reload, so that the test can demand exactly one further scene load.
    const int scenes = w->Get().ScenesLoaded();
    Edit(Level1(), "\"name\": \"Level 1: Warm-up\"", "\"name\": \"Level 1: Reloaded\"");
    Edit(Level1(), "\"ObstaclesDamage.moveSpeed\": 1.0", "\"ObstaclesDamage.moveSpeed\": 0.4");

    ASSERT_TRUE(reload->Reload()) << reload->Faults();
    Frames(2);
    EXPECT_EQ(w->Get().ScenesLoaded(), scenes + 1);
    const GameObject* after = ShownLevel();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->name, "Level 1: Reloaded");
    EXPECT_FLOAT_EQ(FirstEnemySpeed(*after), 0.4f);
    EXPECT_TRUE(LevelManager::Instance->levelStarted) << "the level was in play: it starts again at once";
    EXPECT_EQ(w->settings->GetInt(stored_keys::kCoins, 0), 70);
    EXPECT_EQ(w->settings->GetInt(stored_keys::kCurrentLevel, 0), 0);
    EXPECT_TRUE(reload->Faults().empty());
    EXPECT_EQ(reload->Message().Shown(), "");
}

TEST_F(ContentReloadTest, AFileThatDoesNotLoadIsShownAndLoggedAndPlayGoesOnWithTheLastGoodContent) {
    // Kept for identity, not contents: after a failed reload the library, the scene count and the
    // level object must be the very same ones.
    const ContentLibrary* good = w->library.get();
    const GameObject* level = ShownLevel();
    const int scenes = w->Get().ScenesLoaded();
    // The JSON stays well formed; only the field name is wrong, so the failure comes from matching
    // names to fields rather than from parsing.
    Edit(Level1(), "\"ObstaclesDamage.moveSpeed\": 1.0", "\"ObstaclesDamage.moveSpeeed\": 1.0");

    EXPECT_FALSE(reload->Reload());
    Frames(30);
    EXPECT_EQ(w->library.get(), good);
    EXPECT_EQ(w->Get().Scenes(), good);
    EXPECT_EQ(w->Get().ScenesLoaded(), scenes);
    EXPECT_EQ(ShownLevel(), level);
    EXPECT_TRUE(LevelManager::Instance->levelStarted);
    EXPECT_NE(reload->Faults().find("level1.json"), std::string::npos) << reload->Faults();
    const std::string shown = reload->Message().Shown();
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(shown.rfind("Reload failed; playing the last good content.\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("templates/levels/level1.json"), std::string::npos) << shown;
    EXPECT_NE(shown.find("has no field 'moveSpeeed'"), std::string::npos) << shown;
    std::istringstream lines(shown);
    // The message has to arrive already wrapped, at most 56 characters to a line.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 56u) << line;
    bool logged = false;
    for (const LogLine& line : w->capture.lines)
        logged = logged || (line.level == LogLevel::Error && line.text.find("moveSpeeed") != std::string::npos);
    EXPECT_TRUE(logged);

    // Kept across the scene load that a level's end brings, and gone after the next good reload.
    w->Get().LoadScene(0);
    Frames(2);
    EXPECT_NE(reload->Message().Shown(), "");
    // Puts back the one misspelled name, so the file again equals the copy SetUp made; a good
    // reload still brings in a new library object.
    Edit(Level1(), "moveSpeeed", "moveSpeed");
    EXPECT_TRUE(reload->Reload());
    Frames(2);
    EXPECT_EQ(reload->Message().Shown(), "");
    EXPECT_NE(w->library.get(), good);
}

// Feeds the watch made-up times, so the test never sleeps. A save is reported by the second look
// that counts: at 300 ms the change is first seen, and at 600 ms nothing has moved since.
TEST(ContentWatchTest, ReportsASaveOnceTheFolderHasSettled) {
    TempDir content;
    content.Write("templates/a.json", "{}");
    content.Write("sounds/x.wav", "");
    ContentWatch watch(content.path);
    using namespace std::chrono_literals;
    const ContentWatch::Clock::time_point t0{10s};
    // Files present when the watch was made are its starting point, not a change.
    EXPECT_FALSE(watch.Changed(t0));
    content.Write("templates/a.json", "{\"name\": \"A\"}");
    EXPECT_FALSE(watch.Changed(t0 + 100ms)) << "looked too soon after the last look";
    EXPECT_FALSE(watch.Changed(t0 + 300ms)) << "just written: it may still be writing";
    EXPECT_TRUE(watch.Changed(t0 + 600ms));
    EXPECT_FALSE(watch.Changed(t0 + 900ms)) << "reported once";
    content.Write("sounds/x.wav", "changed");  // not content a reload renews
    EXPECT_FALSE(watch.Changed(t0 + 1200ms));
    // The second look is the one that proves the sound is ignored: the first look after a save
    // answers false in any case.
    EXPECT_FALSE(watch.Changed(t0 + 1500ms));
    // Covers a new file in a nested folder; it takes the same two looks as an edited one.
    content.Write("templates/levels/new.json", "{}");  // a file added
    EXPECT_FALSE(watch.Changed(t0 + 1800ms));
    EXPECT_TRUE(watch.Changed(t0 + 2100ms));
}

}  // namespace
}  // namespace twinhand::testing
