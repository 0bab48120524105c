#pragma once
// While a ConstructionScope is open, components added to any object get no callbacks. When the
// outermost scope closes, Awake and then OnEnable run for each of them in the order they were
// added (for those whose object is then active). Loaders use it so that every field and
// reference is set before the first Awake.
//
//   { ConstructionScope scope(world);
//     GameObject* go = world.createObject("Coin");
//     auto* spin = go->addComponent<OnEnableAnim>();
//     spin->speed = 90; }                  // Awake, OnEnable run here
namespace sl {

class World;

class ConstructionScope {
 public:
  explicit ConstructionScope(World& world);
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;

 private:
  World& world_;
};

}  // namespace sl
