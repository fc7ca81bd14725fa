#pragma once
// What the world knows of a component type: its name, how to make one, the hooks it overrides and
// the operations that can be called on it by name (buttons, animator events, Invoke). Fields and
// how content sets them are the content library's (engine/content/type_registry.h), which
// registers every type and answers the world's look-ups through TypeLookup.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace twinhand {

class Component;

// The argument of an operation called by name: none, or one bool, int, float or string.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;

// The argument an operation takes; each value is the index of that alternative in OperationArg.
enum class ArgKind { None, Bool, Int, Float, String };
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(ArgKind::Bool), OperationArg>, bool> &&
        std::is_same_v<std::variant_alternative_t<static_cast<size_t>(ArgKind::Int), OperationArg>, int> &&
        std::is_same_v<std::variant_alternative_t<static_cast<size_t>(ArgKind::Float), OperationArg>, float> &&
        std::is_same_v<std::variant_alternative_t<static_cast<size_t>(ArgKind::String), OperationArg>, std::string> &&
        std::variant_size_v<OperationArg> == static_cast<size_t>(ArgKind::String) + 1,
    "ArgKind follows the order of OperationArg's alternatives");

struct OperationInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    std::function<void(Component&, const OperationArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for plain records
    std::uint32_t hooks = 0;
    std::vector<OperationInfo> operations;

    [[nodiscard]] const OperationInfo* FindOperation(std::string_view n) const;
};

// Finds the description of a C++ type (nullptr for a type never registered).
class TypeLookup {
public:
    virtual ~TypeLookup() = default;
    [[nodiscard]] virtual const TypeInfo* Find(std::type_index type) const = 0;
};

}  // namespace twinhand
