// Building objects from blueprints: scene loads and template copies.
#include <unordered_map>

#include "platform/content/blueprint.h"
#include "platform/content/content_library.h"
#include "platform/core/world.h"

namespace twinhand {

namespace {

// Resolves the names that blueprint fields refer to while Build applies them. Build sets scope and
// where before each field, so lookups and error lines belong to the component being filled.
class BuildContext final : public ApplyContext {
public:
    BuildContext(World& world, const Blueprint& blueprint, std::vector<std::string>* errors)
        : world_(world), blueprint_(blueprint), errors_(errors) {}

    // Filled by CreateNode for the whole blueprint before any field is applied. A node missing
    // here gives an error and a null reference.
    std::unordered_map<const BlueprintNode*, GameObject*> built;
    int scope = 0;
    const std::string* where = nullptr;

    GameObject* ResolveObject(const std::string& ref) override {
        // The node found is the one at the end of any child path.
        const BlueprintNode* node = blueprint_.FindNode(scope, ref, nullptr);
        auto it = node ? built.find(node) : built.end();
        if (it == built.end()) {
            Fail("reference " + ref + " names no object");
            return nullptr;
        }
        return it->second;
    }

    const Blueprint* ResolveTemplate(const std::string& name) override {
        const ContentLibrary* content = world_.Content();
        const Blueprint* b = content ? content->Template(name) : nullptr;
        if (!b) Fail("template " + name + " is not loaded");
        return b;
    }

    const TypeRegistry& Registry() const override { return static_cast<const TypeRegistry&>(world_.Types()); }

    // Scene loads pass a list and log it after the build; template copies pass none, so their
    // errors go straight to the log.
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
    std::vector<std::string>* errors_;
};

}  // namespace

// Creates the object and its subtree without calling any hook. Links and fields are written
// directly, not through the calls that notify the world, because nothing may wake before its
// fields are set.
GameObject& World::CreateNode(const BlueprintNode& node, Transform* parent,
                              std::unordered_map<const BlueprintNode*, GameObject*>& built) {
    GameObject& o = NewObject(node.name);
    built[&node] = &o;
    o.tag = node.tag;
    o.layer = node.layer;
    o.activeSelf_ = node.active;
    if (parent) {
        o.transform.parent_ = parent;
        parent->children_.push_back(&o.transform);
        o.sceneIndex_ = parent->Object().sceneIndex_;
    }
    o.transform.localPosition_ = node.position;
    o.transform.localRotation_ = QuatFromEuler(node.rotation);
    o.transform.localScale_ = node.scale;
    // The local values were assigned behind the transform's back, so it has to be told that its
    // cached state is stale.
    o.transform.MarkDirty();
    for (const BlueprintComponent& bc : node.components) {
        std::unique_ptr<Component> c = bc.type->create();
        Component& ref = *c;
        ref.object_ = &o;
        ref.type_ = bc.type;
        ref.hooks_ = bc.type->hooks;
        if (ref.hooks_ & kListedHooks) hooksDirty_ = true;
        o.components_.push_back(std::move(c));
        JoinTypeList(ref);
    }
    for (const BlueprintNode& child : node.children) CreateNode(child, &o.transform, built);
    return o;
}

// Builds all roots of a blueprint in four passes: objects, fields, placement, activation. Errors
// in single fields are reported and the build goes on.
std::vector<GameObject*> World::Build(const Blueprint& blueprint, Transform* parent, const Vec3* position,
                                      const Quat* rotation, std::vector<std::string>* errors) {
    BuildContext ctx(*this, blueprint, errors);
    std::vector<GameObject*> roots;
    roots.reserve(blueprint.roots.size());
    // Objects first, then fields, so that references may point anywhere in the blueprint.
    for (const BlueprintNode& node : blueprint.roots) {
        GameObject& o = CreateNode(node, parent, ctx.built);
        // Activate refuses a suspended object, so nothing done while fields are applied can wake
        // the tree early. Marking the root is enough, as children become active only under an
        // active parent.
        o.suspended_ = true;
        if (!parent) roots_.push_back(&o);
        roots.push_back(&o);
    }
    // The map has no defined order, so applying a field must not depend on fields of other objects
    // having been set.
    for (const auto& [node, object] : ctx.built) {
        // Index i fits both lists because CreateNode added the components in blueprint order;
        // applying a field must not insert or remove components.
        for (size_t i = 0; i < node->components.size(); ++i) {
            const BlueprintComponent& bc = node->components[i];
            ctx.where = &bc.path;
            for (auto it = bc.fields.begin(); it != bc.fields.end(); ++it) {
                const FieldInfo* field = bc.type->FindField(it.key());
                if (!field) continue;  // "type"
                ctx.scope = bc.ScopeOf(it.key(), node->scope);
                field->apply(object->components_[i].get(), it.value(), ctx);
            }
        }
    }
    for (GameObject* o : roots) {
        // World values, set after the parent link and the fields, so they replace the blueprint's
        // own placement. With several roots each one gets the same position.
        if (position) o->transform.SetPosition(*position);
        if (rotation) o->transform.SetRotation(*rotation);
    }
    // Creation and enable of every component before anyone's first frame.
    for (GameObject* o : roots) {
        o->suspended_ = false;
        Activate(*o, parent ? parent->Object().activeInHierarchy_ : true);
    }
    return roots;
}

// Returns the first root only, though every root in the template is built. An empty reference or a
// template without roots gives null.
GameObject* World::Instantiate(const TemplateRef& source, Transform* parent) {
    if (!source.blueprint || source.blueprint->roots.empty()) return nullptr;
    return Build(*source.blueprint, parent, nullptr, nullptr, nullptr).front();
}

GameObject* World::Instantiate(const TemplateRef& source, Vec3 position, const Quat& rotation, Transform* parent) {
    if (!source.blueprint || source.blueprint->roots.empty()) return nullptr;
    return Build(*source.blueprint, parent, &position, &rotation, nullptr).front();
}

}  // namespace twinhand
