#pragma once
// The authored game on disk: content/scenes/index.json maps build indices to scene files; scenes
// and templates are JSON object trees (see docs/content.md). Everything is parsed and
// checked once, when the library loads, and reused for every scene load and copy.
//
// Load errors name the file, the JSON path and the reason, e.g.
//   content/scenes/game.json: objects[2].components[0].spawnRate: expected a number
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/animator_controller.h"
#include "engine/content/blueprint.h"
#include "engine/content/type_registry.h"
#include "engine/core/scene_source.h"

namespace twinhand {

class World;

// Also the scene source of the worlds that play it (World::SetSceneSource): scene loads and
// template copies are built from its blueprints (blueprint_builder.h).
class ContentLibrary final : public SceneSource {
public:
    // Loads the index and every scene (and the templates they use). On failure returns nullptr and
    // sets error to the faults found, one line each naming the file, the path and the reason
    // (up to 20, then a line "... and N more faults").
    [[nodiscard]] static std::unique_ptr<ContentLibrary> Load(const std::string& contentDir, const TypeRegistry& types,
                                                              std::string& error);
    // A library of contentDir without its scenes: templates and controllers load on request (for
    // scenes built in code).
    [[nodiscard]] static std::unique_ptr<ContentLibrary> Open(const std::string& contentDir, const TypeRegistry& types);

    [[nodiscard]] const Blueprint* Scene(int buildIndex) const;
    [[nodiscard]] int SceneCount() const { return static_cast<int>(scenes_.size()); }
    // A template by name (loaded on first use; nullptr and error when it cannot be).
    [[nodiscard]] const Blueprint* Template(const std::string& name, std::string* error = nullptr) const;
    [[nodiscard]] TemplateRef TemplateByName(const std::string& name) const { return TemplateRef{Template(name)}; }
    // An animator controller by name (animators/<name>.json): those the scenes name are loaded with
    // them, others on first request; nullptr and error when it cannot be loaded.
    [[nodiscard]] const AnimatorController* Controller(const std::string& name, std::string* error = nullptr) const;
    [[nodiscard]] const std::string& Directory() const { return dir_; }
    // The registry its blueprints were checked against.
    [[nodiscard]] const TypeRegistry& Types() const { return *types_; }

    [[nodiscard]] bool HasScene(int buildIndex) const override { return Scene(buildIndex) != nullptr; }
    void BuildScene(World& world, int buildIndex, std::vector<std::string>& errors) const override;
    GameObject* BuildCopy(World& world, const TemplateRef& source, Transform* parent, const Vec3* position,
                          const Quat* rotation) const override;

private:
    friend class ContentCompiler;
    ContentLibrary(std::string dir, const TypeRegistry& types);

    std::string dir_;
    const TypeRegistry* types_;
    TypeRegistry controllerRecords_;
    std::vector<std::unique_ptr<Blueprint>> scenes_;
    mutable std::map<std::string, std::unique_ptr<Blueprint>> templates_;
    mutable std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
};

// The content library world builds its scenes from, for what reads content while playing
// (animator controllers); nullptr when the world's scene source is something else or none.
[[nodiscard]] const ContentLibrary* ContentOf(const World& world);

// Reads the JSON file contentDir/relative (see content_file.h for the names and files allowed); on
// failure returns nullopt and sets error to "relative: line L, column C: reason".
std::optional<Json> ReadJsonFile(const std::string& contentDir, const std::string& relative, std::string& error);

}  // namespace twinhand
