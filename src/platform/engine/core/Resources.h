#pragma once
// Prefabs loaded by name ("Level0", "Cycle2", "Coin"). The World does not read prefab files
// itself: the scene loader installs a PrefabProvider that builds a prefab's objects.
//
//   GameObject* level = Resources::Instantiate("Level" + std::to_string(n), Vector3::zero,
//                                              Quaternion::identity);
//   if (!level) ...                          // missing prefab: null and an error line
#include <functional>
#include <string>

#include "platform/engine/math/Math.h"

namespace sl {

class GameObject;
class Transform;
class World;

struct PrefabProvider {
  // True when a prefab of this name exists.
  std::function<bool(const std::string& name)> exists;
  // Builds the prefab under `parent` (nullptr: at the root) and returns its root; on failure
  // returns nullptr and fills `error` (file, object path, field).
  std::function<GameObject*(World& world, const std::string& name, Transform* parent, std::string& error)> build;
};

class Resources {
 public:
  explicit Resources(World& world) : world_(world) {}
  void setPrefabProvider(PrefabProvider provider) { provider_ = std::move(provider); }

  bool exists(const std::string& name) const;
  // A new copy with the prefab's own pose.
  GameObject* instantiate(const std::string& name, Transform* parent = nullptr);
  // A new copy placed at a world pose. Awake sees the pose already set.
  GameObject* instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);

  // --- game code, through World::current() -----------------------------------------------------
  static GameObject* Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  static bool Load(const std::string& name);  // the prefab exists

 private:
  GameObject* build(const std::string& name, Transform* parent, const Vector3* position, const Quaternion* rotation);

  World& world_;
  PrefabProvider provider_;  // installed by the scene loader; may be empty
};

}  // namespace sl
