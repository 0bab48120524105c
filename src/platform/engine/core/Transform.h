#pragma once
// Transform: the pose of a GameObject and its place in the hierarchy. Every GameObject has
// exactly one, first among its components.
//
// The pose is stored local to the parent (position, rotation, scale); world = parent.localToWorld *
// T(localPosition) * R(localRotation) * S(localScale). Euler angles follow the shared convention
// (applied Z, X, Y; read back in [0, 360)). Non-uniform scale under a rotated child is composed
// exactly for points and vectors; lossyScale and the scale kept by setParent(.., true) ignore the
// resulting shear.
//
// The world pose (position, rotation, lossy scale) is cached with a hierarchical dirty flag: a
// write to the local pose or the parent marks the transform and its subtree dirty (stopping at
// nodes already dirty: a dirty node's descendants are always dirty, a clean node's ancestors
// always clean), and a world read recomputes from the parent's cache. Writing the value a field
// already holds changes nothing. Stamps tell clients what moved with one compare:
//
//   if (t.worldStamp() != seen_) { reposition(); seen_ = t.worldStamp(); }
//
// The engine is single-threaded; the cache is filled by const getters.
//
//   transform().setParent(&rider->transform(), false);     // keep the local pose
//   Transform* wheel = transform().Find("Frame/FrontWheel");
//   transform().Rotate(0, 90 * Time::deltaTime(), 0);       // yaw about own Y
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Math.h"

namespace sl {

enum class Space { World, Self };  // frame of reference for Rotate and Translate

class Transform : public Component {
 public:
  // --- hierarchy ---------------------------------------------------------------------------------
  Transform* parent() const { return parent_; }
  // Moves under `parent` (nullptr: to the root), last among its children. With
  // worldPositionStays the world pose is kept, otherwise the local one. A parent inside this
  // object's own subtree, or in another world, is refused with an error line.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // nullptr and an error line when out of range
  // Descendant by path of names below this transform ("a/b/c"); inactive ones included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself, as the classic engine
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A stamp that moves on whenever this transform's tree (everything under its root) changes
  // shape: an object joins, leaves, moves or is re-ordered in it, is switched on or off, or gains
  // or loses a component. Caches built from a tree keep the stamp they were built at (the UI
  // layout does). Stamps are unique in the process, so an old one never comes back.
  std::uint64_t treeStamp() const;
  void touchTree();  // the tree changed shape (called by the engine's own classes)

  // --- local pose ----------------------------------------------------------------------------------
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p) { writeLocal(localPosition_, p); }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q) { writeLocal(localRotation_, q.normalized()); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s) { writeLocal(localScale_, s); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vector3& e) { writeLocal(localRotation_, Quaternion::Euler(e)); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  // --- world pose ----------------------------------------------------------------------------------
  Vector3 position() const { return clean().worldPosition_; }
  void setPosition(const Vector3& p);
  Quaternion rotation() const { return clean().worldRotation_; }
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const { return clean().lossyScale_; }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward; }
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  void setForward(const Vector3& f) { setRotation(Quaternion::LookRotation(f)); }
  void setUp(const Vector3& u) { setRotation(Quaternion::FromToRotation(Vector3::up, u)); }
  void setRight(const Vector3& r) { setRotation(Quaternion::FromToRotation(Vector3::right, r)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // --- conversions ---------------------------------------------------------------------------------
  Vector3 TransformPoint(const Vector3& p) const {     // local point -> world (full TRS chain)
    clean();
    if (!sheared_) return worldPosition_ + worldRotation_ * Vector3::Scale(lossyScale_, p);
    return transformPointSheared(p);
  }
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 TransformVector(const Vector3& v) const;     // rotation and scale, no translation
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  // --- motion --------------------------------------------------------------------------------------
  // Turns by Euler angles (Z, X, Y order) about the own axes (Self) or the world axes (World).
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate(Vector3{x, y, z}, relativeTo); }
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);  // world axis
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  // Turns so that forward points at `target` and up leans towards `worldUp`.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

  // --- change stamps -------------------------------------------------------------------------------
  // Both come from one process-wide counter, so a value is never handed out twice and a later
  // change always has a larger value, on any transform.
  // Changes whenever the world pose may have changed: a write to this transform's local pose or
  // parent, or to any ancestor's. Sibling order and activation are not pose.
  // Reading it cleans the cache: a later write above must find this transform clean to give it
  // a new stamp (markDirty stops at dirty nodes).
  std::uint64_t worldStamp() const { return clean().worldStamp_; }
  // Changes on every write to this transform's own local pose or parent, whatever its ancestors
  // do: "moved relative to my parent since `stampNow()` was taken" is `localStamp() > taken`.
  std::uint64_t localStamp() const { return localStamp_; }
  static std::uint64_t stampNow() { return lastStamp_; }  // the latest value handed out

 private:
  friend class World;
  void detachFromParent();  // to the root; the caller re-links it or is removing it
  // Stores `value` in a local field; a different bit pattern is a change.
  template <class T>
  void writeLocal(T& field, const T& value);
  void changed() {               // the local pose or parent was written
    localStamp_ = nextStamp();
    if (!dirty_) markDirty();
  }
  void markDirty();              // this clean transform and every clean one below it
  const Transform& clean() const {
    if (dirty_) recompute();
    return *this;
  }
  void recompute() const;        // world cache from the (cleaned) parent's
  Vector3 transformPointSheared(const Vector3& p) const;  // through the local step to the parent
  static std::uint64_t nextStamp() { return ++lastStamp_; }

  static inline std::uint64_t lastStamp_ = 0;    // process-wide; the engine is single-threaded

  Vector3 localPosition_;                        // relative to the parent, metres
  Quaternion localRotation_;                     // relative to the parent, unit length
  Vector3 localScale_ = Vector3::one;            // relative to the parent
  Transform* parent_ = nullptr;                  // null at the root
  std::vector<Transform*> children_;             // in sibling order; owned by the World
  std::uint64_t treeStamp_ = 0;                  // at a root: its tree's last change of shape

  // world cache, valid while !dirty_
  mutable Vector3 worldPosition_;                // parent->TransformPoint(localPosition_)
  mutable Quaternion worldRotation_;             // parent's rotation * localRotation_
  mutable Vector3 lossyScale_ = Vector3::one;    // parent's lossy scale * localScale_, per axis
  // The world map is not worldRotation_ * lossyScale_ (non-uniform scale above a turned level):
  // points and vectors then go through this level's local pose to the parent's map.
  mutable bool sheared_ = false;
  mutable bool dirty_ = true;                    // the cache must be recomputed before a read
  std::uint64_t worldStamp_ = nextStamp();       // new each time the transform turns dirty
  std::uint64_t localStamp_ = worldStamp_;       // new at each write to the local pose or parent
};

template <class T>
void Transform::writeLocal(T& field, const T& value) {
  // Bitwise: the same bits leave the cache exact; a -0 over 0 is a change like any other.
  if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
  field = value;
  changed();
}

}  // namespace sl
