#pragma once
// Reflection: each component type (and each plain record type nested in one) registers its fields
// and bindable operations, so content files can set them and buttons, animation events and calls
// by name can reach them. Registration lives beside the types, in each folder's *_types.cpp:
//
//   registry.Component<AutoFiring>("AutoFiring")
//       .Field("spawnRate", &AutoFiring::spawnRate)
//       .Operation("IncreaseShootingSpeed", &AutoFiring::IncreaseShootingSpeed);
//
// Field value syntax in content (JSON): bool, number, string; [x, y] and [x, y, z] vectors; colours
// as [r, g, b(, a)] or "#rrggbb(aa)"; enums by name (or number); "@id" or "@id/Child/Path" for
// references to objects and to a component of the field's type on that object; a template by its
// name under content/templates/; lists as arrays; records as objects; null for "none".
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/content/field_description.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/joined.h"
#include "engine/core/layer_mask.h"
#include "engine/core/math.h"
#include "engine/core/template_ref.h"
#include "engine/core/type_info.h"

namespace twinhand {

using Json = nlohmann::json;
struct Blueprint;
class TypeRegistry;

// What a field loader needs while checking content (before anything exists).
class CheckContext {
public:
    virtual ~CheckContext() = default;
    // "" when fine. A field that needs a component of the object passes `fits`, which tells whether
    // a component is of that type.
    [[nodiscard]] virtual std::string CheckObjectRef(const std::string& ref, bool (*fits)(const Component&)) = 0;
    [[nodiscard]] virtual std::string CheckTemplate(const std::string& name) = 0;
    // An animator controller by name (content/animators/<name>.json), loaded and checked now.
    [[nodiscard]] virtual std::string CheckController(const std::string& name) = 0;
    [[nodiscard]] virtual const TypeRegistry& Registry() const = 0;
};

// What a field loader needs while applying values to a new copy.
class ApplyContext {
public:
    virtual ~ApplyContext() = default;
    [[nodiscard]] virtual GameObject* ResolveObject(const std::string& ref) = 0;
    [[nodiscard]] virtual const Blueprint* ResolveTemplate(const std::string& name) = 0;
    [[nodiscard]] virtual const TypeRegistry& Registry() const = 0;
    // A value that checked fine but cannot be applied (a reference to an object that lacks the
    // component the field needs).
    virtual void Fail(const std::string& reason) = 0;
};

// An extra condition on an authored value, checked once the value has the field's type: "" when
// it holds, else what was expected ("expected an integer 1..5000"). See field_rules.h.
// shown is how the table of components shows it after the value ("1..5000", "above 0").
struct FieldRule {
    FieldRule() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FieldRule> &&
                                                std::is_invocable_r_v<std::string, F&, const Json&>>>
    FieldRule(F test, std::string display = "", Json keywords = Json::object())
        : check(std::move(test)), shown(std::move(display)), schema(std::move(keywords)) {}
    std::string operator()(const Json& v) const { return check(v); }
    std::function<std::string(const Json&)> check;
    std::string shown;
    // The rule as JSON Schema keywords ({"minimum": 1, "maximum": 5000}), added to the field's
    // schema (to each entry's, for a list).
    Json schema;
};
// The field's schema with a rule's keywords added (to the entries' schema for a list).
Json WithRule(Json fieldSchema, const Json& rule);
// A condition that needs the content being loaded (a file the value names), checked after the
// field's type and rule.
using ContentRule = std::function<std::string(const Json&, CheckContext&)>;

struct FieldInfo {
    std::string name;
    std::function<std::string(const Json&, CheckContext&)> check;
    std::function<void(void* owner, const Json&, ApplyContext&)> apply;
    // For the table of components: how content writes the value, and its default ("" when not
    // shown), given the registry the type is in.
    std::function<std::string(const TypeRegistry&)> kind;
    std::function<std::string(const TypeRegistry&)> shownDefault;
    // For the JSON Schema of content (content_schema.h).
    std::function<Json(const TypeRegistry&)> schema;
    // For a field that is a member of its type: the value apply would leave on a fresh object,
    // made apart from any object (decode), and how to set an object's field to such a value
    // (assign). A build that would apply the same value many times decodes it once.
    std::function<std::shared_ptr<const void>(const Json&, ApplyContext&)> decode;
    std::function<void(void* owner, const void* value)> assign;
};

template <>
struct FieldDescription<OperationArg> {
    static std::string Kind(const TypeRegistry&) { return "argument"; }
    static std::string Show(const TypeRegistry&, const OperationArg&) { return ""; }
    static Json Schema(const TypeRegistry&) { return {{"type", {"null", "boolean", "number", "string"}}}; }
};

// A registered type as content sees it: what the world knows of it (TypeInfo) and the fields
// content files may set.
struct ReflectedType : TypeInfo {
    std::vector<FieldInfo> fields;
    // A condition between fields, given every authored field of one component at once; "" or
    // "<field>: what was expected" (fields left out keep their defaults).
    std::function<std::string(const Json& fields)> check;

    [[nodiscard]] const FieldInfo* FindField(std::string_view n) const;
};

struct EnumInfo {
    std::vector<std::string> names;  // names[i] is the value i
};

template <class T>
class TypeBuilder;

// Every type content can use, registered at start; the world finds a component's TypeInfo here.
class TypeRegistry final : public TypeLookup {
public:
    template <class T>
    TypeBuilder<T> Component(std::string name);
    template <class T>
    TypeBuilder<T> Record(std::string name);
    template <class E>
    void Enum(std::vector<std::string> names) {
        enums_[typeid(E)] = EnumInfo{std::move(names)};
    }

    [[nodiscard]] const ReflectedType* Find(std::string_view name) const;
    [[nodiscard]] const ReflectedType* Find(std::type_index type) const override;
    [[nodiscard]] const EnumInfo* FindEnum(std::type_index type) const;
    // Every type, in the order registered.
    [[nodiscard]] const std::vector<std::unique_ptr<ReflectedType>>& Types() const { return types_; }

private:
    ReflectedType& Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<ReflectedType>> types_;
    std::unordered_map<std::string, ReflectedType*> byName_;
    std::unordered_map<std::type_index, ReflectedType*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

// ---- codecs: how one C++ field type reads from JSON ----

std::string CheckFields(const ReflectedType& type, const Json& value, CheckContext& ctx);
// One field of value's (key "type" aside): "" when fine, else "<key>: what was expected".
std::string CheckField(const ReflectedType& type, const std::string& key, const Json& value, CheckContext& ctx);
void ApplyFields(const ReflectedType& type, void* owner, const Json& value, ApplyContext& ctx);
std::string CheckColor(const Json& v);
Color ParseColor(const Json& v);

template <class T, class Enable = void>
struct Codec {
    // Plain records registered with TypeRegistry::Record.
    static std::string Check(const Json& v, CheckContext& ctx) {
        const ReflectedType* t = ctx.Registry().Find(typeid(T));
        if (!t) return "field type is not registered as a record";
        if (!v.is_object()) return "expected an object (" + t->name + ")";
        return CheckFields(*t, v, ctx);
    }
    static void Apply(T& out, const Json& v, ApplyContext& ctx) {
        if (const ReflectedType* t = ctx.Registry().Find(typeid(T))) ApplyFields(*t, &out, v, ctx);
    }
};

template <>
struct Codec<bool> {
    static std::string Check(const Json& v, CheckContext&) { return v.is_boolean() ? "" : "expected true or false"; }
    static void Apply(bool& out, const Json& v, ApplyContext&) { out = v.get<bool>(); }
};
template <>
struct Codec<int> {
    static std::string Check(const Json& v, CheckContext&) {
        if (!v.is_number_integer()) return "expected an integer";
        const auto i = v.get<long long>();
        return (i < INT32_MIN || i > INT32_MAX) ? "integer out of range" : "";
    }
    static void Apply(int& out, const Json& v, ApplyContext&) { out = v.get<int>(); }
};
template <>
struct Codec<float> {
    static std::string Check(const Json& v, CheckContext&) { return v.is_number() ? "" : "expected a number"; }
    static void Apply(float& out, const Json& v, ApplyContext&) { out = v.get<float>(); }
};
template <>
struct Codec<std::string> {
    static std::string Check(const Json& v, CheckContext&) { return v.is_string() ? "" : "expected a string"; }
    static void Apply(std::string& out, const Json& v, ApplyContext&) { out = v.get<std::string>(); }
};
std::string CheckNumbers(const Json& v, size_t count);
template <>
struct Codec<Vec2> {
    static std::string Check(const Json& v, CheckContext&) { return CheckNumbers(v, 2); }
    static void Apply(Vec2& out, const Json& v, ApplyContext&) { out = {v[0].get<float>(), v[1].get<float>()}; }
};
template <>
struct Codec<Vec3> {
    static std::string Check(const Json& v, CheckContext&) { return CheckNumbers(v, 3); }
    static void Apply(Vec3& out, const Json& v, ApplyContext&) {
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
};
template <>
struct Codec<Color> {
    static std::string Check(const Json& v, CheckContext&) { return CheckColor(v); }
    static void Apply(Color& out, const Json& v, ApplyContext&) { out = ParseColor(v); }
};
template <>
struct Codec<LayerMask> {
    static std::string Check(const Json& v, CheckContext&);
    static void Apply(LayerMask& out, const Json& v, ApplyContext&);
};
template <>
struct Codec<TemplateRef> {
    static std::string Check(const Json& v, CheckContext& ctx) {
        if (v.is_null()) return "";
        if (!v.is_string()) return "expected a template name";
        return ctx.CheckTemplate(v.get<std::string>());
    }
    static void Apply(TemplateRef& out, const Json& v, ApplyContext& ctx) {
        out.blueprint = v.is_null() ? nullptr : ctx.ResolveTemplate(v.get<std::string>());
    }
};

// The argument of an operation called by name (buttons, animator events): null, true/false, a
// number or a string.
template <>
struct Codec<OperationArg> {
    static std::string Check(const Json& v, CheckContext&) {
        return v.is_null() || v.is_boolean() || v.is_number() || v.is_string()
                   ? ""
                   : "expected null, true/false, a number or a string";
    }
    static void Apply(OperationArg& out, const Json& v, ApplyContext&) {
        if (v.is_boolean())
            out = v.get<bool>();
        else if (v.is_number_integer())
            out = v.get<int>();
        else if (v.is_number())
            out = v.get<float>();
        else if (v.is_string())
            out = v.get<std::string>();
        else
            out = std::monostate{};
    }
};

std::string CheckEnum(const EnumInfo* info, const Json& v);
int EnumValue(const EnumInfo* info, const Json& v);
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Check(const Json& v, CheckContext& ctx) {
        return CheckEnum(ctx.Registry().FindEnum(typeid(E)), v);
    }
    static void Apply(E& out, const Json& v, ApplyContext& ctx) {
        out = static_cast<E>(EnumValue(ctx.Registry().FindEnum(typeid(E)), v));
    }
};

std::string CheckRef(const Json& v, CheckContext& ctx, bool (*fits)(const Component&));
template <class T>
struct Codec<Weak<T>> {
    static std::string Check(const Json& v, CheckContext& ctx) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return CheckRef(v, ctx, nullptr);
        } else {
            return CheckRef(v, ctx, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        }
    }
    static void Apply(Weak<T>& out, const Json& v, ApplyContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        GameObject* o = ctx.ResolveObject(v.get<std::string>());
        if constexpr (std::is_same_v<T, GameObject>) {
            out = o;
        } else {
            T* c = o ? o->GetComponent<T>() : nullptr;
            if (o && !c) ctx.Fail(v.get<std::string>() + " has no component of the type this field needs");
            out = c;
        }
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string Check(const Json& v, CheckContext& ctx) {
        if (v.is_null()) return "";
        if (!v.is_array()) return "expected a list";
        for (size_t i = 0; i < v.size(); ++i) {
            std::string e = Codec<T>::Check(v[i], ctx);
            if (!e.empty()) return Joined({"[", std::to_string(i), "]: ", e});
        }
        return "";
    }
    static void Apply(std::vector<T>& out, const Json& v, ApplyContext& ctx) {
        out.clear();
        if (v.is_null()) return;
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            T item{};
            Codec<T>::Apply(item, v[i], ctx);
            out[i] = std::move(item);
        }
    }
};

// ---- builder ----

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ReflectedType& info) : info_(&info) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        info_->fields.push_back(FieldInfo{std::move(name),
                                          [](const Json& v, CheckContext& ctx) { return Codec<F>::Check(v, ctx); },
                                          [member](void* owner, const Json& v, ApplyContext& ctx) {
                                              Codec<F>::Apply(static_cast<T*>(owner)->*member, v, ctx);
                                          },
                                          [](const TypeRegistry& r) { return FieldDescription<F>::Kind(r); },
                                          [member](const TypeRegistry& r) {
                                              const T fresh{};
                                              return FieldDescription<F>::Show(r, fresh.*member);
                                          },
                                          [](const TypeRegistry& r) { return FieldDescription<F>::Schema(r); }});
        FieldInfo& f = info_->fields.back();
        f.decode = [member](const Json& v, ApplyContext& ctx) -> std::shared_ptr<const void> {
            const T fresh{};
            auto value = std::make_shared<F>(fresh.*member);
            Codec<F>::Apply(*value, v, ctx);
            return value;
        };
        f.assign = [member](void* owner, const void* value) {
            static_cast<T*>(owner)->*member = *static_cast<const F*>(value);
        };
        return *this;
    }

    // A field whose authored value must also satisfy rule.
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member, FieldRule rule) {
        Field(std::move(name), member);
        FieldInfo& f = info_->fields.back();
        if (!rule.shown.empty())
            f.kind = [kind = std::move(f.kind), shown = rule.shown](const TypeRegistry& r) {
                return kind(r) + " " + shown;
            };
        if (!rule.schema.empty())
            f.schema = [schema = std::move(f.schema), keywords = rule.schema](const TypeRegistry& r) {
                return WithRule(schema(r), keywords);
            };
        f.check = [typeCheck = std::move(f.check), rule = std::move(rule)](const Json& v, CheckContext& ctx) {
            std::string e = typeCheck(v, ctx);
            return e.empty() ? rule(v) : e;
        };
        return *this;
    }

    // A field whose authored value must also satisfy rule, then loads (given the content).
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member, FieldRule rule, ContentRule loads) {
        Field(std::move(name), member, std::move(rule));
        FieldInfo& f = info_->fields.back();
        f.check = [ruleCheck = std::move(f.check), loads = std::move(loads)](const Json& v, CheckContext& ctx) {
            std::string e = ruleCheck(v, ctx);
            return e.empty() ? loads(v, ctx) : e;
        };
        return *this;
    }

    // A condition between the fields of one component (see ReflectedType::check).
    TypeBuilder& Check(std::function<std::string(const Json& fields)> check) {
        info_->check = std::move(check);
        return *this;
    }

    // Static fields (singletons) and private fields need an accessor; F& (T::*)() form.
    template <class F>
    TypeBuilder& FieldRef(std::string name, F& (*access)(T&)) {
        info_->fields.push_back(FieldInfo{std::move(name),
                                          [](const Json& v, CheckContext& ctx) { return Codec<F>::Check(v, ctx); },
                                          [access](void* owner, const Json& v, ApplyContext& ctx) {
                                              Codec<F>::Apply(access(*static_cast<T*>(owner)), v, ctx);
                                          },
                                          [](const TypeRegistry& r) { return FieldDescription<F>::Kind(r); },
                                          [access](const TypeRegistry& r) {
                                              T fresh{};
                                              return FieldDescription<F>::Show(r, access(fresh));
                                          },
                                          [](const TypeRegistry& r) { return FieldDescription<F>::Schema(r); }});
        return *this;
    }

    TypeBuilder& Operation(std::string name, void (T::*op)()) {
        info_->operations.push_back({std::move(name), ArgKind::None, [op](twinhand::Component& c, const OperationArg&) {
                                         (static_cast<T&>(c).*op)();
                                     }});
        return *this;
    }
    template <class A>
    TypeBuilder& Operation(std::string name, void (T::*op)(A)) {
        using Arg = std::decay_t<A>;
        static_assert(std::is_same_v<Arg, bool> || std::is_same_v<Arg, int> || std::is_same_v<Arg, float> ||
                          std::is_same_v<Arg, std::string>,
                      "bindable operations take no argument or one bool, int, float or std::string");
        constexpr ArgKind kind = std::is_same_v<Arg, bool>    ? ArgKind::Bool
                                 : std::is_same_v<Arg, int>   ? ArgKind::Int
                                 : std::is_same_v<Arg, float> ? ArgKind::Float
                                                              : ArgKind::String;
        info_->operations.push_back({std::move(name), kind, [op](twinhand::Component& c, const OperationArg& a) {
                                         if (const Arg* v = std::get_if<Arg>(&a)) (static_cast<T&>(c).*op)(*v);
                                     }});
        return *this;
    }

private:
    ReflectedType* info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Component(std::string name) {
    static_assert(std::is_base_of_v<twinhand::Component, T>, "Component<T>: T must derive from Component");
    ReflectedType& info = Add(std::move(name), typeid(T));
    info.create = [] { return std::unique_ptr<twinhand::Component>(std::make_unique<T>()); };
    info.hooks = HooksOf<T>();
    return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> TypeRegistry::Record(std::string name) {
    static_assert(std::is_default_constructible_v<T>, "Record<T>: records need a default constructor");
    return TypeBuilder<T>(Add(std::move(name), typeid(T)));
}

}  // namespace twinhand
