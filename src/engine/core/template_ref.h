#pragma once
// A reference to a template: an authored object tree that World::Instantiate copies at run time.
// The tree itself is the content library's (engine/content/blueprint.h); the world hands it to
// its scene source to build.
namespace twinhand {

struct Blueprint;

struct TemplateRef {
    const Blueprint* blueprint = nullptr;
    [[nodiscard]] explicit operator bool() const { return blueprint != nullptr; }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

}  // namespace twinhand
