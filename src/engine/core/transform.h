#pragma once
// Placement of a scene object: local position, rotation and scale relative to the parent, with
// the world values derived on demand and cached until the object or an ancestor moves.
// Every change bumps Version(), which lets other systems (physics) notice moved objects cheaply.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace twinhand {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& Object() const { return *owner_; }

    [[nodiscard]] Vec3 LocalPosition() const { return localPosition_; }
    [[nodiscard]] Quat LocalRotation() const { return localRotation_; }
    [[nodiscard]] Vec3 LocalScale() const { return localScale_; }
    [[nodiscard]] Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(const Quat& q);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    void SetLocalScale(Vec3 s);

    [[nodiscard]] Vec3 Position() const;
    [[nodiscard]] Quat Rotation() const;
    [[nodiscard]] Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    // Product of the scales up the parent chain (exact without skew, like every game object here).
    [[nodiscard]] Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(Vec3 p, const Quat& q);

    [[nodiscard]] Vec3 Forward() const { return Rotation() * kForward; }
    [[nodiscard]] Vec3 Right() const { return Rotation() * kRight; }
    [[nodiscard]] Vec3 Up() const { return Rotation() * kUp; }
    [[nodiscard]] const Mat4& LocalToWorld() const;
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

    [[nodiscard]] Transform* Parent() const { return parent_; }
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform& Child(int index) const { return *children_[static_cast<size_t>(index)]; }
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
    [[nodiscard]] Transform* Find(std::string_view childName) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] int SiblingIndex() const;

    // Re-parents (nullptr: a root of its scene). worldPositionStays keeps the world placement,
    // otherwise the local values are kept. Called from a hook while the old parent's children are
    // being switched on or off, the move waits until that is done (with a warning).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    [[nodiscard]] std::uint64_t Version() const { return version_; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Mat4 inverse_{1};  // of world_, made when first needed after a change
    mutable bool dirty_ = true;
    mutable bool inverseStale_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace twinhand
