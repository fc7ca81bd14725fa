#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace twinhand {

void Transform::MarkDirty() {
    // Children follow: their world values and versions depend on this one. The descendants of a
    // dirty transform are dirty already (reading one cleans its parents too), and their versions
    // have moved since anyone last read them, so a second change needs no walk.
    ++version_;
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Translation * rotation * scale, written out: the rotation's columns scaled, the position
        // last (the same values the three matrix products give, without their 128 multiplications).
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        const Mat4 local(Vec4(r[0] * localScale_.x, 0), Vec4(r[1] * localScale_.y, 0), Vec4(r[2] * localScale_.z, 0),
                         Vec4(localPosition_, 1));
        if (parent_) {
            world_ = parent_->LocalToWorld() * local;
            worldRotation_ = parent_->Rotation() * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
        inverseStale_ = true;
    }
    return world_;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
    (void)LocalToWorld();  // refreshes the cached world rotation
    return worldRotation_;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q); }

void Transform::SetPositionAndRotation(Vec3 p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // A body under a parent that stands still (pooled bullets under their pool) moves through
    // here every physics step: the inverse is kept until the parent moves.
    const Mat4& toWorld = LocalToWorld();
    if (inverseStale_) {
        inverse_ = glm::inverse(toWorld);
        inverseStale_ = false;
    }
    return Vec3(inverse_ * Vec4(world, 1));
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_->name == childName) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    World& world = owner_->GetWorld();
    if (world.DeferParentChange(*owner_, parent, worldPositionStays)) return;
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    world.OnParentChanging(*owner_, parent);
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1);
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) * glm::sign(parentScale);
        MarkDirty();
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        MarkDirty();
    }
    world.OnParentChanged(*owner_);
}

}  // namespace twinhand
