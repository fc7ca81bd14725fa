#include "engine/content/blueprint_builder.h"

#include <algorithm>
#include <utility>

#include "engine/content/blueprint.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"

namespace twinhand {

namespace {

class BuildContext final : public ApplyContext {
public:
    BuildContext(World& world, const Blueprint& blueprint, const ContentLibrary& library,
                 std::vector<std::string>* errors)
        : world_(world), blueprint_(blueprint), library_(library), errors_(errors) {}

    using Built = std::pair<const BlueprintNode*, GameObject*>;
    std::vector<Built> built;   // in build order
    std::vector<Built> byNode;  // the same, sorted by node, for references
    int scope = 0;
    const std::string* where = nullptr;

    void SortByNode() {
        byNode = built;
        std::sort(byNode.begin(), byNode.end(), [](const Built& a, const Built& b) { return a.first < b.first; });
    }

    GameObject* ResolveObject(const std::string& ref) override {
        // The node found is the one at the end of any child path.
        const BlueprintNode* node = blueprint_.FindNode(scope, ref, nullptr);
        const auto it = std::lower_bound(byNode.begin(), byNode.end(), node,
                                         [](const Built& b, const BlueprintNode* n) { return b.first < n; });
        if (!node || it == byNode.end() || it->first != node) {
            Fail("reference " + ref + " names no object");
            return nullptr;
        }
        return it->second;
    }

    const Blueprint* ResolveTemplate(const std::string& name) override {
        const Blueprint* b = library_.Template(name);
        if (!b) Fail("template " + name + " is not loaded");
        return b;
    }

    const TypeRegistry& Registry() const override { return library_.Types(); }

    void Fail(const std::string& reason) override {
        const std::string line = blueprint_.file + ": " + (where ? *where : std::string("?")) + ": " + reason;
        if (errors_)
            errors_->push_back(line);
        else
            world_.GetLog().Warning(line);
    }

private:
    World& world_;
    const Blueprint& blueprint_;
    const ContentLibrary& library_;
    std::vector<std::string>* errors_;
};

World::ObjectSpec SpecOf(const BlueprintNode& node) {
    return {node.name, node.active, node.position, QuatFromEuler(node.rotation), node.scale};
}

// The node's components and children, on o (made from node).
void BuildNodeContents(World& world, const BlueprintNode& node, GameObject& o, BuildContext& ctx) {
    ctx.built.emplace_back(&node, &o);
    o.tag = node.tag;
    o.layer = node.layer;
    for (const BlueprintComponent& bc : node.components) world.BuildComponent(o, *bc.type);
    for (const BlueprintNode& child : node.children)
        BuildNodeContents(world, child, world.BuildChild(SpecOf(child), o.transform), ctx);
}

}  // namespace

std::vector<GameObject*> BuildBlueprint(World& world, const Blueprint& blueprint, const ContentLibrary& library,
                                        Transform* parent, const Vec3* position, const Quat* rotation,
                                        std::vector<std::string>* errors) {
    BuildContext ctx(world, blueprint, library, errors);
    ctx.built.reserve(static_cast<size_t>(blueprint.objects));
    std::vector<GameObject*> roots;
    roots.reserve(blueprint.roots.size());
    for (const BlueprintNode& node : blueprint.roots) {
        GameObject& o = world.BeginBuild(SpecOf(node), parent);
        BuildNodeContents(world, node, o, ctx);
        roots.push_back(&o);
    }
    ctx.SortByNode();
    // Fields in build order: the same content gives the same warnings in the same order.
    for (const auto& [node, object] : ctx.built) {
        for (size_t i = 0; i < node->components.size(); ++i) {
            const BlueprintComponent& bc = node->components[i];
            ctx.where = &bc.path;
            for (auto it = bc.fields.begin(); it != bc.fields.end(); ++it) {
                const FieldInfo* field = bc.type->FindField(it.key());
                if (!field) continue;  // "type"
                ctx.scope = bc.ScopeOf(it.key(), node->scope);
                field->apply(object->Components()[i].get(), it.value(), ctx);
            }
        }
    }
    for (GameObject* o : roots) {
        if (position) o->transform.SetPosition(*position);
        if (rotation) o->transform.SetRotation(*rotation);
    }
    // Creation and enable of every component before anyone's first frame.
    for (GameObject* o : roots) world.FinishBuild(*o);
    return roots;
}

}  // namespace twinhand
