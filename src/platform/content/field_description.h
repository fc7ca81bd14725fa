/*
 * Turns a C++ field type into the text of a table row, with the FieldDescription specialisation
 * picked at compile time. Kind asks the TypeRegistry for names of records, components and enums;
 * Show formats a value and needs the registry just for enums. Lists and references build their
 * text from the inner type. A type with no specialisation falls to the primary template, so it
 * still compiles and shows no default.
 */
#pragma once
// How the table of components (--list-components, the README's component reference) shows one
// field: the value content writes for it, and its default when a file leaves it out.
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace twinhand {

// Declared without definitions: the code below passes these types by reference or names them as
// template arguments, which an incomplete type allows.
class GameObject;
class TypeRegistry;
struct LayerMask;
struct TemplateRef;
std::string RegisteredName(const TypeRegistry& registry, const std::type_info& type);
std::string EnumNames(const TypeRegistry& registry, const std::type_info& type, const char* separator);
std::string EnumName(const TypeRegistry& registry, const std::type_info& type, int value);

// %g keeps six significant digits and drops trailing zeros, so a float 0.1, slightly more once
// widened to double, shows as 0.1, and 60.0 shows as 60.
inline std::string ShownNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
template <size_t N>
std::string ShownNumbers(const float (&values)[N]) {
    std::string out = "[";
    for (size_t i = 0; i < N; ++i) {
        if (i) out += ", ";
        out += ShownNumber(values[i]);
    }
    return out + "]";
}

// Kind(registry): how content writes a value of T; Show(registry, value): that value as content
// writes it, or "" where the table shows no default (references, lists, records).
template <class T, class Enable = void>
struct FieldDescription {  // records (and types not described: their registered name or "value")
    static std::string Kind(const TypeRegistry& r) { return RegisteredName(r, typeid(T)); }
    static std::string Show(const TypeRegistry&, const T&) { return ""; }
};
template <>
struct FieldDescription<bool> {
    static std::string Kind(const TypeRegistry&) { return "bool"; }
    static std::string Show(const TypeRegistry&, bool v) { return v ? "true" : "false"; }
};
template <>
struct FieldDescription<int> {
    static std::string Kind(const TypeRegistry&) { return "integer"; }
    static std::string Show(const TypeRegistry&, int v) { return std::to_string(v); }
};
template <>
struct FieldDescription<float> {
    static std::string Kind(const TypeRegistry&) { return "number"; }
    static std::string Show(const TypeRegistry&, float v) { return ShownNumber(v); }
};
template <>
struct FieldDescription<std::string> {
    static std::string Kind(const TypeRegistry&) { return "string"; }
    // With the quotes, an empty string shows as two quote characters, distinct from the empty
    // result that means no default.
    static std::string Show(const TypeRegistry&, const std::string& v) { return "\"" + v + "\""; }
};
template <>
struct FieldDescription<Vec2> {
    static std::string Kind(const TypeRegistry&) { return "[x, y]"; }
    static std::string Show(const TypeRegistry&, Vec2 v) {
        const float values[] = {v.x, v.y};
        return ShownNumbers(values);
    }
};
template <>
struct FieldDescription<Vec3> {
    static std::string Kind(const TypeRegistry&) { return "[x, y, z]"; }
    static std::string Show(const TypeRegistry&, Vec3 v) {
        const float values[] = {v.x, v.y, v.z};
        return ShownNumbers(values);
    }
};
template <>
struct FieldDescription<Color> {
    static std::string Kind(const TypeRegistry&) { return "colour"; }
    // "#rrggbb" when the colour is opaque and exact in eight bits a channel, else [r, g, b, a].
    static std::string Show(const TypeRegistry&, const Color& v) {
        const float values[] = {v.r, v.g, v.b, v.a};
        // A channel is exact when channel * 255 is whole: 0.2 gives 51, written 33 in hex, but 0.5
        // gives 127.5, so the whole colour is shown as a list. Alpha must be 1 because the hex
        // form written here has no alpha digits.
        bool bytes = v.a == 1;
        for (float c : values) bytes = bytes && c * 255 == static_cast<float>(static_cast<int>(c * 255));
        if (!bytes) return ShownNumbers(values);
        char hex[16];
        std::snprintf(hex, sizeof hex, "\"#%02x%02x%02x\"", static_cast<int>(v.r * 255), static_cast<int>(v.g * 255),
                      static_cast<int>(v.b * 255));
        return hex;
    }
};
template <>
struct FieldDescription<LayerMask> {
    static std::string Kind(const TypeRegistry&) { return "layer mask"; }
    static std::string Show(const TypeRegistry&, const LayerMask&) { return ""; }
};
template <>
struct FieldDescription<TemplateRef> {
    static std::string Kind(const TypeRegistry&) { return "template"; }
    static std::string Show(const TypeRegistry&, const TemplateRef&) { return ""; }
};
template <class E>
struct FieldDescription<E, std::enable_if_t<std::is_enum_v<E>>> {
    // The bar is escaped so that it does not end a cell of a Markdown table. An unregistered enum
    // shows as "integer".
    static std::string Kind(const TypeRegistry& r) { return EnumNames(r, typeid(E), " \\| "); }
    static std::string Show(const TypeRegistry& r, E v) { return EnumName(r, typeid(E), static_cast<int>(v)); }
};
template <class T>
struct FieldDescription<Weak<T>> {
    static std::string Kind(const TypeRegistry& r) {
        // GameObject gets a fixed name with no registry lookup. The other branch is discarded at
        // compile time for it, so typeid does not need its definition here.
        if constexpr (std::is_same_v<T, GameObject>)
            return "@object";
        else
            return "@" + RegisteredName(r, typeid(T));
    }
    static std::string Show(const TypeRegistry&, const Weak<T>&) { return ""; }
};
template <class T>
struct FieldDescription<std::vector<T>> {
    // The inner type describes itself in turn: a list of Weak<GameObject> reads "list of @object".
    static std::string Kind(const TypeRegistry& r) { return "list of " + FieldDescription<T>::Kind(r); }
    static std::string Show(const TypeRegistry&, const std::vector<T>&) { return ""; }
};

}  // namespace twinhand
