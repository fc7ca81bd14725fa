/*
 * Prepares a finished blueprint tree for building and looks up the nodes that references name.
 * Complete numbers the nodes depth first, parents before children, and gives each component its
 * settings. These point into the component's own fields, so changing the fields afterwards could
 * leave them dangling.
 */
#include "engine/content/blueprint.h"

namespace twinhand {

namespace {

void CompleteNode(BlueprintNode& node, int& order) {
    node.order = order++;
    node.orientation = QuatFromEuler(node.rotation);
    for (BlueprintComponent& c : node.components) {
        // Cleared so that completing again does not list each field twice.
        c.settings.clear();
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
            if (const FieldInfo* field = c.type->FindField(it.key()))  // not "type"
                c.settings.push_back({field, &it.value(), c.ScopeOf(it.key(), node.scope)});
    }
    for (BlueprintNode& child : node.children) CompleteNode(child, order);
}

}  // namespace

void Blueprint::Complete() {
    int order = 0;
    for (BlueprintNode& root : roots) CompleteNode(root, order);
    complete = true;
}

const BlueprintNode* Blueprint::FindNode(int scope, const std::string& ref, std::string* childPath) const {
    if (ref.size() < 2 || ref[0] != '@' || scope < 0 || scope >= static_cast<int>(scopes.size())) return nullptr;
    const size_t slash = ref.find('/');
    // For "@door/Hinge/Pin" the slash is at 5, so the id is the 4 characters "door" and the rest
    // is "Hinge/Pin".
    const std::string id = ref.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    const auto& ids = scopes[static_cast<size_t>(scope)];
    auto it = ids.find(id);
    if (it == ids.end()) return nullptr;
    const BlueprintNode* node = it->second;
    const std::string rest = slash == std::string::npos ? std::string() : ref.substr(slash + 1);
    if (childPath) *childPath = rest;
    // Walk the child names so that a dangling path is found before anything is built.
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        const std::string name = rest.substr(start, end - start);
        const BlueprintNode* next = nullptr;
        for (const BlueprintNode& c : node->children)
            if (c.name == name) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        start = end + 1;
    }
    // With no child path the loop does not run, and this is the node of the id itself.
    return node;
}

}  // namespace twinhand
