/*
 * Turns the type registries into one JSON Schema document for content files. ContentSchema first
 * gives each registered type a $defs entry under its own name, then adds the shared shapes
 * (component, set, node, template) and the file roots. The pieces refer to one another by
 * "#/$defs/<name>", so the names written here must match those references exactly. ComponentEntry
 * and SetSchema go through the components alone, while controller records reach the schema only
 * through their $defs entries.
 */
#include "engine/content/content_schema.h"

#include "engine/content/animator_controller.h"

namespace twinhand {

namespace {

// An empty shown default means there is none to show, and the bracket is then left out: a bool
// that starts true reads "bool (default true)", a reference just its kind.
std::string Described(const TypeRegistry& registry, const FieldInfo& f) {
    const std::string shown = f.shownDefault(registry);
    return f.kind(registry) + (shown.empty() ? "" : " (default " + shown + ")");
}

// A record or component type: an object of its fields and nothing else.
Json TypeSchema(const TypeRegistry& registry, const ReflectedType& type) {
    Json properties = Json::object();
    for (const FieldInfo& f : type.fields) {
        Json field = f.schema(registry);
        // The description may stand beside a "$ref" that a record field's schema consists of,
        // because draft 2020-12 still applies the keywords next to a reference.
        field["description"] = Described(registry, f);
        properties[f.name] = std::move(field);
    }
    Json schema = {{"type", "object"}, {"additionalProperties", false}};
    // Only types that can be created are components and carry a "type" key. It is added after the
    // fields, so it would replace a field of that name, and it is the only required key: other
    // fields may be left out.
    if (type.create) {
        properties["type"] = {{"const", type.name}};
        schema["required"] = {"type"};
    }
    schema["properties"] = std::move(properties);
    return schema;
}

// Escapes a name for a regular expression.
std::string Literal(const std::string& name) {
    std::string out;
    for (const char c : name) {
        // Without the backslash a character such as '.' would match more than itself in the
        // patterns of SetSchema; "a.b" becomes "a\.b".
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// The value of "type" selects the schema for the whole entry. Every if/then case whose condition
// fails passes, so an unknown type name would slip through all of them; the enum of names is what
// rejects it.
Json ComponentEntry(const TypeRegistry& registry) {
    Json names = Json::array();
    Json cases = Json::array();
    for (const auto& type : registry.Types()) {
        // Plain records share the registry but cannot stand in a components list.
        if (!type->create) continue;
        names.push_back(type->name);
        // The condition also requires "type" because "properties" says nothing about absent keys:
        // without it, an entry lacking "type" would meet every condition and be held to all
        // component schemas at once.
        cases.push_back({{"if", {{"properties", {{"type", {{"const", type->name}}}}}, {"required", {"type"}}}},
                         {"then", {{"$ref", "#/$defs/" + type->name}}}});
    }
    return {{"type", "object"},
            {"required", {"type"}},
            {"properties", {{"type", {{"enum", names}, {"description", "the component's type"}}}}},
            {"allOf", cases}};
}

// "set" of an instance: "[Child/Path/]Component.field" to a value of that field.
Json SetSchema(const TypeRegistry& registry) {
    Json patterns = Json::object();
    for (const auto& type : registry.Types()) {
        if (!type->create) continue;
        for (const FieldInfo& f : type->fields) {
            Json field = f.schema(registry);
            field["description"] = type->name + "." + f.name + ": " + Described(registry, f);
            // For Camera and fieldOfView the pattern is "^([^/]+/)*Camera\.fieldOfView$", which
            // takes "Camera.fieldOfView" and "Head/Camera.fieldOfView". The anchors matter, since
            // JSON Schema patterns otherwise match anywhere inside a key. Keys that fit no pattern
            // fall to additionalProperties and are refused.
            patterns["^([^/]+/)*" + Literal(type->name) + "\\." + Literal(f.name) + "$"] = std::move(field);
        }
    }
    return {{"type", "object"},
            {"description", "\"[Child/Path/]Component.field\": value, changing the copied template"},
            {"patternProperties", patterns},
            {"additionalProperties", false}};
}

// An object node; a file's root (a template) may also name its schema.
Json NodeSchema(bool fileRoot) {
    const Json vec3 = NumbersSchema(3);
    // No key is required, and conditions between keys, such as "set" without "instance", are not
    // expressed. An id may not contain '/', which separates path segments in the keys of "set". A
    // scale is one number or three.
    Json properties = {
        {"id", {{"type", "string"}, {"pattern", "^[^/]+$"}, {"description", "a name unique in its scope"}}},
        {"name", {{"type", "string"}}},
        {"tag", {{"type", "string"}}},
        {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
        {"active", {{"type", "boolean"}}},
        {"position", vec3},
        {"rotation", vec3},
        {"scale", {{"anyOf", {{{"type", "number"}}, vec3}}}},
        {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
        {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/node"}}}}},
        {"instance",
         {{"type", "string"}, {"pattern", "^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$"}, {"description", "a template name"}}},
        {"set", {{"$ref", "#/$defs/set"}}},
    };
    // Children refer to the node definition, built without this key, so "$schema" is accepted at
    // the root of a file and nowhere deeper.
    if (fileRoot) properties["$schema"] = {{"type", "string"}};
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

}  // namespace

Json ContentSchema(const TypeRegistry& components, const std::string& version) {
    // Kept in a registry of their own, so that controller records are not offered as components or
    // as targets of "set".
    TypeRegistry controllerRecords;
    RegisterControllerRecords(controllerRecords);
    Json defs = Json::object();
    // The cast gives both pointers the same const type, which the braced list needs. Both
    // registries write into the same defs, so a name found in both keeps the controller record's
    // schema, and the fixed names set below would replace a type of the same name.
    for (const TypeRegistry* registry : {&components, static_cast<const TypeRegistry*>(&controllerRecords)})
        for (const auto& type : registry->Types()) defs[type->name] = TypeSchema(*registry, *type);
    defs["component"] = ComponentEntry(components);
    defs["set"] = SetSchema(components);
    defs["node"] = NodeSchema(false);
    defs["template"] = NodeSchema(true);
    defs["scene"] = {
        {"type", "object"},
        {"required", {"objects"}},
        {"properties",
         {{"$schema", {{"type", "string"}}}, {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/node"}}}}}}},
        {"additionalProperties", false}};
    defs["sceneIndex"] = {
        {"type", "object"},
        {"required", {"scenes"}},
        {"properties",
         {{"$schema", {{"type", "string"}}}, {"scenes", {{"type", "array"}, {"items", {{"type", "string"}}}}}}},
        {"additionalProperties", false}};
    // A score (sounds/*.json): written by scripts/make_assets.py, read by the audio module's score
    // loader, which checks the ranges this leaves out. Kept as text: built from literals, this
    // schema alone was 34 KB of the page's code. Parsed from a std::string, as content is, so that
    // no second parser is compiled in.
    defs["score"] = Json::parse(std::string(R"({
        "type": "object",
        "required": ["rate", "beatsPerMinute", "beats", "gain", "voices", "notes"],
        "properties": {
            "$schema": {"type": "string"},
            "rate": {"type": "integer", "minimum": 4410, "maximum": 88200},
            "keep": {"enum": [1, 2]},
            "fadeIn": {"type": "number", "minimum": 0}, "fadeOut": {"type": "number", "minimum": 0},
            "beatsPerMinute": {"type": "number", "exclusiveMinimum": 0},
            "beats": {"type": "number", "exclusiveMinimum": 0},
            "wrap": {"type": "boolean"},
            "gain": {"type": "number"},
            "voices": {"type": "object", "additionalProperties": {
                "type": "object",
                "properties": {
                    "partials": {"type": "array", "items": {"type": "number"}, "minItems": 1},
                    "noise": {"type": "number", "minimum": 0, "exclusiveMaximum": 1},
                    "noiseEnd": {"type": "number", "minimum": 0, "exclusiveMaximum": 1},
                    "swell": {"type": "number", "minimum": 0},
                    "decay": {"type": "number"}, "attack": {"type": "number"},
                    "fadeIn": {"type": "number"}, "fadeOut": {"type": "number"}},
                "additionalProperties": false}},
            "notes": {"type": "array", "items": {
                "type": "object",
                "required": ["at", "voice", "gain", "seconds"],
                "properties": {
                    "at": {"type": "number"}, "voice": {"type": "string"}, "gain": {"type": "number"},
                    "seconds": {"type": "number"}, "hz": {"type": "number"}, "glide": {"type": "number"},
                    "seed": {"type": "integer", "minimum": 0}},
                "additionalProperties": false}}},
        "additionalProperties": false})"));
    // A copy, so that the root of a controller file may name its schema while the record's own
    // definition stays as registered. It relies on the loop above having filled this entry.
    Json controller = defs["AnimatorController"];
    controller["properties"]["$schema"] = {{"type", "string"}};
    defs["controller"] = controller;
    // anyOf rather than oneOf, since a file may fit several kinds: the template definition
    // requires nothing, so even an empty object passes as one.
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"$id", "https://twinhand.game/schema/content-" + version + ".json"},
            {"title", "Twinhand content file"},
            {"description",
             "A scene index (scenes/index.json), a scene (scenes/), a template (templates/), an animator controller "
             "(animators/) or a music score (sounds/) of Twinhand " +
                 version + ". Made by twinhand --content-schema."},
            {"anyOf",
             {{{"$ref", "#/$defs/sceneIndex"}},
              {{"$ref", "#/$defs/scene"}},
              {{"$ref", "#/$defs/controller"}},
              {{"$ref", "#/$defs/score"}},
              {{"$ref", "#/$defs/template"}}}},
            {"$defs", defs}};
}

}  // namespace twinhand
