#pragma once
// Test-only driver for the stand-in cycle: puts it where a rider would have taken it. Placing
// the cycle's trigger on a track trigger makes the next physics step report the contact.
#include <string>

#include "platform/engine/math/Math.h"

namespace sl {
class GameObject;
class World;
}  // namespace sl

namespace sl::test {

class CycleTestDriver {
 public:
  void attach(World& world) { world_ = &world; }
  // Moves the cycle so that its trigger's centre sits on the centre of the trigger of the object
  // at `path` (a "/"-path from a root), keeping the cycle's rotation.
  void rideInto(const std::string& path);
  void rideInto(GameObject& target);
  void place(const Vector3& position, const Quaternion& rotation);

 private:
  GameObject& cycle() const;
  World* world_ = nullptr;
};

}  // namespace sl::test
