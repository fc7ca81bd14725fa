/*
 * Stores the registered types and enums, and reads authored JSON into their fields in two passes.
 * The check functions return "" or a message saying what was expected, and change no field. The
 * apply functions then write the values and rely on the check having passed, so they index and
 * convert without reporting errors. Both passes find fields through ReflectedType::FindField and
 * enums through the registry. The name and schema helpers fall back to a generic answer when a
 * type is not registered.
 */
#include "engine/content/type_registry.h"

#include <cctype>
#include <cstdlib>

#include "engine/content/suggestion.h"

namespace twinhand {

// types_ owns each entry through a unique_ptr, so the pointers in both maps and the returned
// reference stay valid when the vector grows. Adding a name or type again points its map at the
// newer entry, while types_ keeps both.
ReflectedType& TypeRegistry::Add(std::string name, std::type_index type) {
    auto info = std::make_unique<ReflectedType>();
    info->name = std::move(name);
    info->type = type;
    ReflectedType* raw = info.get();
    types_.push_back(std::move(info));
    byName_[raw->name] = raw;
    byType_[type] = raw;
    return *raw;
}

const ReflectedType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ReflectedType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::string RegisteredName(const TypeRegistry& registry, const std::type_info& type) {
    const ReflectedType* info = registry.Find(std::type_index(type));
    return info ? info->name : "value";
}

std::string EnumNames(const TypeRegistry& registry, const std::type_info& type, const char* separator) {
    const EnumInfo* info = registry.FindEnum(std::type_index(type));
    std::string all;
    // An unregistered enum loops over an empty temporary list, which leaves all empty and gives
    // "integer" below.
    for (const std::string& n : info ? info->names : std::vector<std::string>{}) {
        if (!all.empty()) all += separator;
        all += n;
    }
    return all.empty() ? "integer" : all;
}

// A value with no name, negative or past the end, is shown as its number.
std::string EnumName(const TypeRegistry& registry, const std::type_info& type, int value) {
    const EnumInfo* info = registry.FindEnum(std::type_index(type));
    return info && value >= 0 && value < static_cast<int>(info->names.size()) ? info->names[static_cast<size_t>(value)]
                                                                              : std::to_string(value);
}

nlohmann::json RecordSchema(const TypeRegistry& registry, const std::type_info& type) {
    const ReflectedType* info = registry.Find(std::type_index(type));
    // An empty schema accepts any value, so an unregistered type adds no constraint.
    if (!info) return Json::object();
    return {{"$ref", "#/$defs/" + info->name}};
}

nlohmann::json EnumSchema(const TypeRegistry& registry, const std::type_info& type) {
    const EnumInfo* info = registry.FindEnum(std::type_index(type));
    if (!info) return {{"type", "integer"}};
    // Content may give a name or its index: with three names the integer range is 0..2.
    return {{"anyOf",
             {{{"enum", info->names}},
              {{"type", "integer"}, {"minimum", 0}, {"maximum", static_cast<int>(info->names.size()) - 1}}}}};
}

Json WithRule(Json fieldSchema, const Json& rule) {
    // For a list the keywords must go on the entries' schema, since the rule limits each entry and
    // not the list itself. A keyword already present there is replaced.
    Json& target = fieldSchema.contains("items") ? fieldSchema["items"] : fieldSchema;
    for (auto it = rule.begin(); it != rule.end(); ++it) target[it.key()] = it.value();
    return fieldSchema;
}

// The pointer refers into the fields vector, so it must not be kept across the registration of
// further fields.
const FieldInfo* ReflectedType::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

std::string CheckField(const ReflectedType& type, const std::string& key, const Json& value, CheckContext& ctx) {
    const FieldInfo* f = type.FindField(key);
    if (!f) {
        std::vector<std::string> names;
        for (const FieldInfo& known : type.fields) names.push_back(known.name);
        return key + ": " + type.name + " has no field '" + key + "'" + DidYouMean(key, names);
    }
    std::string e = f->check(value, ctx);
    // A list's error already starts with its index, so it joins the key directly: "speeds" and
    // "[2]: expected a number" give "speeds[2]: expected a number", while a plain field gets
    // "speed: expected a number".
    return e.empty() ? e : key + (e[0] == '[' ? "" : ": ") + e;
}

// Stops at the first error. Json objects iterate in key order, so that is the first bad key by
// name, not by position in the file. The "type" key is not a field and is skipped here and in
// ApplyFields alike.
std::string CheckFields(const ReflectedType& type, const Json& value, CheckContext& ctx) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "type") continue;
        if (std::string e = CheckField(type, it.key(), it.value(), ctx); !e.empty()) return e;
    }
    return "";
}

// owner must point to an object of the C++ type that type describes, because each field's apply
// casts it back unchecked. Fields missing from value keep what they hold; unknown keys are passed
// over, as CheckField is what reports them.
void ApplyFields(const ReflectedType& type, void* owner, const Json& value, ApplyContext& ctx) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "type") continue;
        if (const FieldInfo* f = type.FindField(it.key())) f->apply(owner, it.value(), ctx);
    }
}

std::string CheckNumbers(const Json& v, size_t count) {
    if (!v.is_array() || v.size() != count) return "expected a list of " + std::to_string(count) + " numbers";
    for (const Json& x : v)
        if (!x.is_number()) return "expected a list of " + std::to_string(count) + " numbers";
    return "";
}

namespace {
// Writes out only on success. "#ff8000" gives 1, 128/255 and 0, with alpha 1 because no fourth
// pair is present.
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    const auto digit = [](char c) {
        // Setting bit 0x20 lowers the letter's case, so 'B' and 'b' both give 11. This holds only
        // for hex digits, which the loop above has ensured.
        return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10;
    };
    auto channel = [&](size_t at) { return static_cast<float>(digit(s[at]) * 16 + digit(s[at + 1])) / 255.0f; };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return true;
}
}  // namespace

std::string CheckColor(const Json& v) {
    Color c;
    if (v.is_string())
        return ParseHexColor(v.get<std::string>(), c) ? "" : "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const Json& x : v)
            if (!x.is_number()) return "expected a colour [r, g, b] or [r, g, b, a] of numbers 0..1";
        return "";
    }
    return "expected a colour \"#rrggbb\" or [r, g, b(, a)]";
}

// Expects a value that passed CheckColor: the list branch reads three entries without testing the
// size, and a missing fourth means opaque.
Color ParseColor(const Json& v) {
    Color c;
    if (v.is_string()) {
        ParseHexColor(v.get_ref<const std::string&>(), c);
        return c;
    }
    c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return c;
}

std::string Codec<LayerMask>::Check(const Json& v, CheckContext&) {
    // The JSON parser stores non-negative integers as unsigned, so a negative or fractional number
    // falls through to the last message.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= 0xFFFFFFFFull ? "" : "layer mask out of range";
    if (v.is_array()) {
        for (const Json& x : v)
            if (!x.is_number_integer() || x.get<int>() < 0 || x.get<int>() > 31) return "expected layers 0..31";
        return "";
    }
    return "expected a layer mask (a number) or a list of layers";
}

void Codec<LayerMask>::Apply(LayerMask& out, const Json& v, ApplyContext&) {
    // Cleared first so that the field's default layers do not mix with the authored ones; an empty
    // list therefore means no layers.
    out.bits = 0;
    if (v.is_number()) {
        out.bits = static_cast<std::uint32_t>(v.get<unsigned long long>());
        return;
    }
    // Each layer number sets one bit, so [0, 3] gives 1 | 8 = 9 and a repeated layer changes
    // nothing.
    for (const Json& x : v) out.bits |= 1u << x.get<int>();
}

std::string CheckEnum(const EnumInfo* info, const Json& v) {
    if (!info) return "enum type is not registered";
    if (v.is_number_integer()) {
        // Compared as long long, so that a number too large for int is rejected before EnumValue
        // narrows it.
        const auto i = v.get<long long>();
        return (i >= 0 && i < static_cast<long long>(info->names.size())) ? "" : "enum value out of range";
    }
    if (v.is_string()) {
        // Names must match exactly, including letter case.
        for (const std::string& n : info->names)
            if (n == v.get<std::string>()) return "";
        std::string all;
        for (const std::string& n : info->names) all += (all.empty() ? "" : ", ") + n;
        return "unknown value '" + v.get<std::string>() + "' (expected one of " + all + ")";
    }
    return "expected an enum name";
}

// A name becomes its position in the list, so the order of names at registration must follow the
// enum's values. The 0 at the end is reached only by input that CheckEnum rejects.
int EnumValue(const EnumInfo* info, const Json& v) {
    if (v.is_number_integer()) return v.get<int>();
    if (info && v.is_string())
        for (size_t i = 0; i < info->names.size(); ++i)
            if (info->names[i] == v.get<std::string>()) return static_cast<int>(i);
    return 0;
}

// Tests only the form of the reference and leaves the lookup to the context. fits is null when the
// field takes an object rather than one of its components.
std::string CheckRef(const Json& v, CheckContext& ctx, bool (*fits)(const Component&)) {
    if (v.is_null()) return "";
    if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>()[0] != '@')
        return "expected a reference \"@id\" or null";
    return ctx.CheckObjectRef(v.get<std::string>(), fits);
}

}  // namespace twinhand
