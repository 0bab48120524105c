#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {
// Component-wise a / b, with 0 where b is 0 (a collapsed axis maps everything to 0).
Vector3 divideSafe(const Vector3& a, const Vector3& b) {
  return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

bool uniform(const Vector3& s) { return s.x == s.y && s.y == s.z; }
bool hasZero(const Vector3& s) { return s.x == 0.0f || s.y == 0.0f || s.z == 0.0f; }
bool isIdentity(const Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }
}  // namespace

// --- cache -----------------------------------------------------------------------------------------

void Transform::markDirty() {
  dirty_ = true;
  worldStamp_ = nextStamp();
  // A dirty child has a dirty subtree already: the walk only pays for what a read cleaned.
  for (Transform* child : children_)
    if (!child->dirty_) child->markDirty();
}

void Transform::recompute() const {
  if (!parent_) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
    sheared_ = false;
  } else {
    const Transform& parent = parent_->clean();
    // The same products, in the same order, as composing up the chain on every read.
    worldPosition_ = parent.TransformPoint(localPosition_);
    worldRotation_ = parent.worldRotation_ * localRotation_;
    lossyScale_ = Vector3::Scale(parent.lossyScale_, localScale_);
    // R_p S_p R S = (R_p R)(S_p S) only when S_p commutes with R: uniform, or R the identity.
    sheared_ = parent.sheared_ || (!uniform(parent.lossyScale_) && !isIdentity(localRotation_));
  }
  dirty_ = false;
}

// --- hierarchy -------------------------------------------------------------------------------------

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent) {
    if (newParent->IsChildOf(*this)) {
      Log::error("setParent: \"" + newParent->gameObject().path() + "\" is inside \"" + gameObject().path() +
                 "\"; an object cannot be its own ancestor");
      return;
    }
    if (&newParent->world() != &world()) {
      Log::error("setParent: \"" + gameObject().path() + "\" and \"" + newParent->gameObject().path() +
                 "\" belong to different worlds");
      return;
    }
    if (newParent->isRemoved()) {
      Log::error("setParent: the new parent of \"" + gameObject().path() + "\" has been destroyed");
      return;
    }
  }
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  touchTree();  // the tree it leaves
  detachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  touchTree();  // the tree it joins
  changed();  // before the writes below, which read the new parent's cache
  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    setLocalScale(parent_ ? divideSafe(worldScale, parent_->lossyScale()) : worldScale);
  }
  world().hierarchyChanged(gameObject());
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  changed();  // a removed root reads its local pose as its world pose from now on
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::error("GetChild(" + std::to_string(index) + ") on \"" + gameObject().path() + "\": it has " +
               std::to_string(childCount()) + " children");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name: try each until the rest of the path matches.
    if (Transform* found = child->Find(rest)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    const auto roots = world().roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
  }
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // roots keep creation order
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  touchTree();
}

std::uint64_t Transform::treeStamp() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t->treeStamp_;
}

void Transform::touchTree() { root().treeStamp_ = nextStamp(); }

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// --- pose ----------------------------------------------------------------------------------------

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  setLocalPosition(p);
  setLocalRotation(q);
}

void Transform::setPosition(const Vector3& p) {
  setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& q) {
  const Quaternion unit = q.normalized();
  writeLocal(localRotation_, parent_ ? (Quaternion::Inverse(parent_->rotation()) * unit).normalized() : unit);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  setPosition(p);
  setRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  clean();
  if (!sheared_) return Matrix4x4::TRS(worldPosition_, worldRotation_, lossyScale_);
  return parent_->localToWorldMatrix() * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
}

// --- conversions -----------------------------------------------------------------------------------
// A sheared level (never a root) hands its local step to the parent's map; everything else maps
// in one step with the cached world pose.

Vector3 Transform::transformPointSheared(const Vector3& p) const {
  return parent_->TransformPoint(localPosition_ + localRotation_ * Vector3::Scale(localScale_, p));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Transform::TransformVector(const Vector3& v) const {
  clean();
  if (!sheared_) return worldRotation_ * Vector3::Scale(lossyScale_, v);
  return parent_->TransformVector(localRotation_ * Vector3::Scale(localScale_, v));
}

// A collapsed axis maps to 0 at the level that collapses it. The one-step inverse would make it 0
// for the levels below as well, so with a 0 in the lossy scale the inverse goes level by level.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  clean();
  if (!sheared_ && !hasZero(lossyScale_))
    return divideSafe(Quaternion::Inverse(worldRotation_) * (p - worldPosition_), lossyScale_);
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return divideSafe(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  clean();
  if (!sheared_ && !hasZero(lossyScale_)) return divideSafe(Quaternion::Inverse(worldRotation_) * v, lossyScale_);
  const Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return divideSafe(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

// --- motion --------------------------------------------------------------------------------------

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self)
    writeLocal(localRotation_, (localRotation_ * turn).normalized());
  else
    setRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    writeLocal(localRotation_, (localRotation_ * turn).normalized());
  else
    setRotation(turn * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  setPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 ahead = target - position();
  if (ahead.sqrMagnitude() < 1e-12f) return;  // already there: no direction to face
  setRotation(Quaternion::LookRotation(ahead, worldUp));
}

}  // namespace sl
