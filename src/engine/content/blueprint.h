#pragma once
// Blueprints: content files compiled once into object trees that the world can build any number
// of times (a scene at each load, a template at each copy). Template instances are expanded in
// place; each instance opens its own scope for "@id" references.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"

namespace twinhand {

struct BlueprintComponent {
    const ReflectedType* type = nullptr;
    Json fields;       // object: field name -> value, checked against the type
    std::string path;  // where it was authored, for messages
    std::string file;  // set when a template instance overrode it
    // Fields set by a template instance resolve their references where the instance was placed.
    std::unordered_map<std::string, int> fieldScopes;

    // The fields as each build applies them, in the order of `fields`: worked out once the
    // blueprint is complete, so that a build neither looks fields up by name nor hashes them.
    struct Setting {
        const FieldInfo* field;
        const Json* value;  // inside `fields`
        int scope;
        // The value as the field holds it, made at the first build when it names no object of
        // the build (most values): later builds copy it instead of reading the JSON again.
        mutable std::shared_ptr<const void> decoded;
        mutable bool decodeTried = false;
    };
    std::vector<Setting> settings;

    [[nodiscard]] int ScopeOf(const std::string& field, int nodeScope) const {
        if (fieldScopes.empty()) return nodeScope;  // most components: no lookup (and no hashing)
        auto it = fieldScopes.find(field);
        return it == fieldScopes.end() ? nodeScope : it->second;
    }
};

struct BlueprintNode {
    std::string id;
    int scope = 0;
    // An instance of a template also answers to the id it was given where it was placed.
    std::string outerId;
    int outerScope = -1;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Vec3 rotation{0};              // Euler degrees
    Quat orientation{1, 0, 0, 0};  // the same rotation, worked out once the blueprint is complete
    Vec3 scale{1};
    bool hollow = false;  // an instance of a template that could not be read (a load fault)
    std::vector<BlueprintComponent> components;
    std::vector<BlueprintNode> children;
    // Its place in the blueprint's build order (roots in order, each object before its children),
    // set once the blueprint is complete: a build finds the object made from a node by it.
    int order = -1;
};

struct Blueprint {
    std::string file;                  // relative to the content folder
    std::vector<BlueprintNode> roots;  // a template has exactly one
    std::vector<std::unordered_map<std::string, const BlueprintNode*>> scopes;
    long long objects = 0;  // in all roots, templates expanded
    int depth = 0;          // of the deepest object, a root being 1

    // Numbers the nodes in build order and works out what each build needs of them (settings,
    // orientation). Called once the tree is complete; the tree must not change afterwards.
    void Complete();
    bool complete = false;

    // The node a reference names from a scope: "@id" or "@id/Child/Path", following the child
    // path (nullptr when unknown). childPath, when given, receives the path part.
    [[nodiscard]] const BlueprintNode* FindNode(int scope, const std::string& ref, std::string* childPath) const;
};

}  // namespace twinhand
