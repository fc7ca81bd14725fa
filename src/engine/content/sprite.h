#pragma once
// A sprite is named by content: a PNG in content/sprites/ ("coin" is content/sprites/coin.png) or
// one of the images the renderer makes at start-up ("white", "rounded", "circle", "coin", "ring",
// "softdot", "sunburst", "star", "gear", "hand"). An empty name draws plain colour. Only the renderer turns names into
// textures, so gameplay and headless runs handle sprites as plain values.
#include <string>

#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"

namespace twinhand {

struct Sprite {
    std::string name;
    [[nodiscard]] bool Empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Content: a sprite name, or null for none.
template <>
struct Codec<Sprite> {
    static std::string Check(const Json& v, CheckContext&) {
        if (v.is_null()) return "";
        if (!v.is_string()) return "expected a sprite name (a file in content/sprites without .png)";
        return FileNameIn("sprites")(v);
    }
    static void Apply(Sprite& out, const Json& v, ApplyContext&) { out.name = v.is_null() ? "" : v.get<std::string>(); }
};
template <>
struct FieldDescription<Sprite> {
    static std::string Kind(const TypeRegistry&) { return "sprite"; }
    static std::string Show(const TypeRegistry&, const Sprite&) { return ""; }
    static Json Schema(const TypeRegistry&) {
        return {{"type", {"string", "null"}}, {"pattern", "^[A-Za-z0-9_./-]*$"}};
    }
};

}  // namespace twinhand
