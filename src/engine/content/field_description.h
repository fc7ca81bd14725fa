/*
 * Chooses the wording and the schema of a field at compile time from its C++ type, through
 * specialisations of FieldDescription. Types without one fall to the primary template, which looks
 * up their registered name. Lists build on the description of their element type, and enums,
 * records and references to components ask the registry by typeid. The three functions of a
 * specialisation belong together: a new field type needs all of them to agree on the form content
 * writes.
 */
#pragma once
// How the table of components (--list-components, the component reference in docs/content.md) shows
// one field: the value content writes for it, and its default when a file leaves it out; and how
// the JSON Schema of content (--content-schema) describes the values it takes.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace twinhand {

// Declarations are enough here: these types are only passed by reference or compared as types,
// never read, so the headers defining them are not needed.
class GameObject;
class TypeRegistry;
struct LayerMask;
struct TemplateRef;
std::string RegisteredName(const TypeRegistry& registry, const std::type_info& type);
std::string EnumNames(const TypeRegistry& registry, const std::type_info& type, const char* separator);
std::string EnumName(const TypeRegistry& registry, const std::type_info& type, int value);

// "%g" keeps six significant digits and drops trailing zeros, so a float 0.1 widened to double
// shows as 0.1 and not 0.100000001, and 60 shows without decimals. Large values turn to exponents:
// 1234567 gives 1.23457e+06.
inline std::string ShownNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
// The array is taken by reference so that N is deduced from it; {0, 1.5} gives "[0, 1.5]".
template <size_t N>
std::string ShownNumbers(const float (&values)[N]) {
    std::string out = "[";
    for (size_t i = 0; i < N; ++i) {
        if (i) out += ", ";
        out += ShownNumber(values[i]);
    }
    return out + "]";
}

// A reference to the schema of a registered record ("#/$defs/<name>"), or the schema that takes
// anything when the type is not registered.
nlohmann::json RecordSchema(const TypeRegistry& registry, const std::type_info& type);
nlohmann::json EnumSchema(const TypeRegistry& registry, const std::type_info& type);
// Equal lower and upper limits fix the length: with a count of 3, [1, 2] and [1, 2, 3, 4] are both
// refused.
inline nlohmann::json NumbersSchema(int count) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

// Kind(registry): how content writes a value of T; Show(registry, value): that value as content
// writes it, or "" where the table shows no default (references, lists, records); Schema(registry):
// the JSON Schema of the values content may write.
template <class T, class Enable = void>
struct FieldDescription {  // records (and types not described: their registered name or "value")
    static std::string Kind(const TypeRegistry& r) { return RegisteredName(r, typeid(T)); }
    static std::string Show(const TypeRegistry&, const T&) { return ""; }
    static nlohmann::json Schema(const TypeRegistry& r) { return RecordSchema(r, typeid(T)); }
};
template <>
struct FieldDescription<bool> {
    static std::string Kind(const TypeRegistry&) { return "bool"; }
    static std::string Show(const TypeRegistry&, bool v) { return v ? "true" : "false"; }
    static nlohmann::json Schema(const TypeRegistry&) { return {{"type", "boolean"}}; }
};
template <>
struct FieldDescription<int> {
    static std::string Kind(const TypeRegistry&) { return "integer"; }
    static std::string Show(const TypeRegistry&, int v) { return std::to_string(v); }
    static nlohmann::json Schema(const TypeRegistry&) {
        // The limits of a 32-bit int, so that an editor flags a number the field could not hold.
        return {{"type", "integer"}, {"minimum", -2147483648LL}, {"maximum", 2147483647LL}};
    }
};
template <>
struct FieldDescription<float> {
    static std::string Kind(const TypeRegistry&) { return "number"; }
    static std::string Show(const TypeRegistry&, float v) { return ShownNumber(v); }
    static nlohmann::json Schema(const TypeRegistry&) { return {{"type", "number"}}; }
};
template <>
struct FieldDescription<std::string> {
    static std::string Kind(const TypeRegistry&) { return "string"; }
    // The quotes are part of the result, so an empty text still shows as a pair of quotes and is
    // not mistaken for "no default shown".
    static std::string Show(const TypeRegistry&, const std::string& v) { return "\"" + v + "\""; }
    static nlohmann::json Schema(const TypeRegistry&) { return {{"type", "string"}}; }
};
template <>
struct FieldDescription<Vec2> {
    static std::string Kind(const TypeRegistry&) { return "[x, y]"; }
    static std::string Show(const TypeRegistry&, Vec2 v) {
        const float values[] = {v.x, v.y};
        return ShownNumbers(values);
    }
    static nlohmann::json Schema(const TypeRegistry&) { return NumbersSchema(2); }
};
template <>
struct FieldDescription<Vec3> {
    static std::string Kind(const TypeRegistry&) { return "[x, y, z]"; }
    static std::string Show(const TypeRegistry&, Vec3 v) {
        const float values[] = {v.x, v.y, v.z};
        return ShownNumbers(values);
    }
    static nlohmann::json Schema(const TypeRegistry&) { return NumbersSchema(3); }
};
template <>
struct FieldDescription<Color> {
    static std::string Kind(const TypeRegistry&) { return "colour"; }
    // "#rrggbb" when the colour is opaque and exact in eight bits a channel, else [r, g, b, a].
    static std::string Show(const TypeRegistry&, const Color& v) {
        const float values[] = {v.r, v.g, v.b, v.a};
        bool bytes = v.a == 1;
        // A channel is exact when scaling it by 255 leaves no fraction: 0.2 gives 51, but 0.5
        // gives 127.5 and sends the whole colour to the list form. So (1, 0.2, 0, 1) shows as
        // "#ff3300" and (0.5, 0, 0, 1) as [0.5, 0, 0, 1].
        for (float c : values) bytes = bytes && c * 255 == static_cast<float>(static_cast<int>(c * 255));
        if (!bytes) return ShownNumbers(values);
        char hex[16];
        std::snprintf(hex, sizeof hex, "\"#%02x%02x%02x\"", static_cast<int>(v.r * 255), static_cast<int>(v.g * 255),
                      static_cast<int>(v.b * 255));
        return hex;
    }
    static nlohmann::json Schema(const TypeRegistry&) {
        // Alpha is optional in both forms: six or eight hex digits, or three or four numbers.
        return {{"anyOf",
                 {{{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}},
                  {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 4}}}}};
    }
};
template <>
struct FieldDescription<LayerMask> {
    static std::string Kind(const TypeRegistry&) { return "layer mask"; }
    static std::string Show(const TypeRegistry&, const LayerMask&) { return ""; }
    static nlohmann::json Schema(const TypeRegistry&) {
        // Either the mask as one unsigned 32-bit number, up to 2^32 - 1, or a list of layer
        // numbers in the same 0..31 range as a node's "layer". The upper limit does not fit an
        // int, hence the LL.
        return {{"anyOf",
                 {{{"type", "integer"}, {"minimum", 0}, {"maximum", 4294967295LL}},
                  {{"type", "array"}, {"items", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}}}}}};
    }
};
template <>
struct FieldDescription<TemplateRef> {
    static std::string Kind(const TypeRegistry&) { return "template"; }
    static std::string Show(const TypeRegistry&, const TemplateRef&) { return ""; }
    static nlohmann::json Schema(const TypeRegistry&) { return {{"type", {"string", "null"}}}; }
};
// Matches every enum type through the second template parameter, which exists for this. Values
// pass to the registry as int, so one lookup serves all enums.
template <class E>
struct FieldDescription<E, std::enable_if_t<std::is_enum_v<E>>> {
    // The bar is escaped because a bare one would end the cell in a Markdown table.
    static std::string Kind(const TypeRegistry& r) { return EnumNames(r, typeid(E), " \\| "); }
    static std::string Show(const TypeRegistry& r, E v) { return EnumName(r, typeid(E), static_cast<int>(v)); }
    static nlohmann::json Schema(const TypeRegistry& r) { return EnumSchema(r, typeid(E)); }
};
template <class T>
struct FieldDescription<Weak<T>> {
    static std::string Kind(const TypeRegistry& r) {
        // GameObject gets a fixed word instead of a registry lookup. The branch must be "if
        // constexpr": typeid needs a complete type, and GameObject is only declared here. A
        // reference to Camera reads "@Camera".
        if constexpr (std::is_same_v<T, GameObject>)
            return "@object";
        else
            return "@" + RegisteredName(r, typeid(T));
    }
    static std::string Show(const TypeRegistry&, const Weak<T>&) { return ""; }
    static nlohmann::json Schema(const TypeRegistry&) {
        // The pattern wants '@' and then path segments that are not empty: "@Player/Hand" fits,
        // "Player" and "@Player//Hand" do not. It cannot tell whether the target has the right
        // type.
        return {{"anyOf", {{{"type", "string"}, {"pattern", "^@[^/]+(/[^/]+)*$"}}, {{"type", "null"}}}}};
    }
};
template <class T>
struct FieldDescription<std::vector<T>> {
    // Recurses into the element type, so a vector of int reads "list of integer" and nested
    // vectors repeat the prefix.
    static std::string Kind(const TypeRegistry& r) { return "list of " + FieldDescription<T>::Kind(r); }
    static std::string Show(const TypeRegistry&, const std::vector<T>&) { return ""; }
    static nlohmann::json Schema(const TypeRegistry& r) {
        // null may stand for the list as a whole; whether an entry may be null is up to the
        // element's own schema.
        return {{"type", {"array", "null"}}, {"items", FieldDescription<T>::Schema(r)}};
    }
};

}  // namespace twinhand
