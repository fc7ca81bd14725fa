/*
 * Builds the objects of a completed blueprint in a world, in passes over the whole tree: objects
 * and components, then field values, then the placement of the roots, then FinishBuild. Fields
 * wait for the first pass because a reference may name an object that is built later. BuildContext
 * links the passes through its list of nodes and their objects, which also resolves references.
 * Values that do not depend on the build are decoded once and kept in the blueprint's settings for
 * later builds.
 */
#include "engine/content/blueprint_builder.h"

#include <stdexcept>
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
    std::vector<Built> built;  // in build order, which is the nodes' order
    // The field pass sets scope and where before it applies a value: scope decides which ids a
    // reference can see, and where names the component in messages.
    int scope = 0;
    const std::string* where = nullptr;

    GameObject* ResolveObject(const std::string& ref) override {
        // The node found is the one at the end of any child path.
        const BlueprintNode* node = blueprint_.FindNode(scope, ref, nullptr);
        // A node's order is its index in built, so no search is needed. An unknown reference takes
        // built.size(), which fails the range test below. Comparing the node as well makes sure
        // the entry really was made from it.
        const auto at = node ? static_cast<size_t>(node->order) : built.size();
        if (at >= built.size() || built[at].first != node) {
            Fail("reference " + ref + " names no object");
            return nullptr;
        }
        return built[at].second;
    }

    const Blueprint* ResolveTemplate(const std::string& name) override {
        const Blueprint* b = library_.Template(name);
        if (!b) Fail("template " + name + " is not loaded");
        return b;
    }

    const TypeRegistry& Registry() const override { return library_.Types(); }

    // Adds the message to the caller's list when there is one, otherwise logs it as a warning. The
    // build carries on either way.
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

// Decodes a value apart from any build: it must not name an object of the build, nor fail (a
// value that does is applied afresh at every build, with its messages).
class DecodeContext final : public ApplyContext {
public:
    explicit DecodeContext(const ContentLibrary& library) : library_(library) {}
    // Once set it stays set, so one object reference or failure anywhere in a value keeps the
    // whole value from being shared between builds.
    bool dependent = false;

    GameObject* ResolveObject(const std::string&) override {
        dependent = true;
        return nullptr;
    }
    const Blueprint* ResolveTemplate(const std::string& name) override {
        const Blueprint* b = library_.Template(name);
        // A template that is not loaded counts as dependent, so the value goes through
        // BuildContext, which reports it.
        dependent = dependent || !b;
        return b;
    }
    const TypeRegistry& Registry() const override { return library_.Types(); }
    void Fail(const std::string&) override { dependent = true; }

private:
    const ContentLibrary& library_;
};

// Tries to make a value that all builds can share. On any failure decoded stays null, and
// BuildBlueprint falls back to apply.
void Decode(const BlueprintComponent::Setting& setting, const ContentLibrary& library) {
    // Marked before the attempt, so a value that cannot be decoded is not tried again at the next
    // build.
    setting.decodeTried = true;
    if (!setting.field->decode) return;
    DecodeContext probe(library);
    try {
        std::shared_ptr<const void> value = setting.field->decode(*setting.value, probe);
        if (!probe.dependent) setting.decoded = std::move(value);
    } catch (const std::exception&) {
        // Applied as before at every build, which reports it.
    }
}

World::ObjectSpec SpecOf(const BlueprintNode& node) {
    return {node.name,           node.active, node.position, node.orientation, node.scale, node.components.size(),
            node.children.size()};
}

// The node's components and children, on o (made from node).
void BuildNodeContents(World& world, const BlueprintNode& node, GameObject& o, BuildContext& ctx) {
    // Recorded before the children, in the same order in which Blueprint::Complete numbers the
    // nodes. ResolveObject depends on this match.
    ctx.built.emplace_back(&node, &o);
    o.tag = node.tag;
    o.layer = node.layer;
    // Components are built in the node's order, because the field pass pairs them with their
    // settings by index.
    for (const BlueprintComponent& bc : node.components) world.BuildComponent(o, *bc.type);
    for (const BlueprintNode& child : node.children)
        BuildNodeContents(world, child, world.BuildChild(SpecOf(child), o.transform), ctx);
}

}  // namespace

std::vector<GameObject*> BuildBlueprint(World& world, const Blueprint& blueprint, const ContentLibrary& library,
                                        Transform* parent, const Vec3* position, const Quat* rotation,
                                        std::vector<std::string>* errors) {
    // An unfinished blueprint has no settings or node orders, so its fields would be skipped and
    // its references would not resolve.
    if (!blueprint.complete)
        throw std::logic_error(blueprint.file + ": built before Blueprint::Complete() was called on the finished tree");
    BuildContext ctx(world, blueprint, library, errors);
    ctx.built.reserve(static_cast<size_t>(blueprint.objects));
    std::vector<GameObject*> roots;
    roots.reserve(blueprint.roots.size());
    for (const BlueprintNode& node : blueprint.roots) {
        GameObject& o = world.BeginBuild(SpecOf(node), parent);
        BuildNodeContents(world, node, o, ctx);
        roots.push_back(&o);
    }
    // Fields in build order: the same content gives the same warnings in the same order.
    for (const auto& [node, object] : ctx.built) {
        for (size_t i = 0; i < node->components.size(); ++i) {
            const BlueprintComponent& bc = node->components[i];
            ctx.where = &bc.path;
            Component* component = object->Components()[i].get();
            for (const BlueprintComponent::Setting& setting : bc.settings) {
                if (!setting.decodeTried) Decode(setting, library);
                // A shared value is assigned directly, without reading the JSON or needing a
                // scope.
                if (setting.decoded) {
                    setting.field->assign(component, setting.decoded.get());
                    continue;
                }
                ctx.scope = setting.scope;
                setting.field->apply(component, *setting.value, ctx);
            }
        }
    }
    // A given position or rotation replaces the one authored on each root, while null keeps it.
    // This comes before FinishBuild, so components are created and enabled with the object already
    // in place.
    for (GameObject* o : roots) {
        if (position) o->transform.SetPosition(*position);
        if (rotation) o->transform.SetRotation(*rotation);
    }
    // Creation and enable of every component before anyone's first frame.
    for (GameObject* o : roots) world.FinishBuild(*o);
    return roots;
}

}  // namespace twinhand
