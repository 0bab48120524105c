/*
 * Builds prefab copies by name through the installed provider. Both instantiate() overloads go to
 * build(), which checks the provider and the name, builds inside a ConstructionScope and reports a
 * failed build as a null result with a logged error. The static forms pass the request to the
 * current World.
 */
#include "platform/engine/core/Resources.h"

#include <exception>

#include "platform/engine/core/ConstructionScope.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {

// False while no provider is installed, since calling an empty std::function would throw.
bool Resources::exists(const std::string& name) const { return provider_.exists && provider_.exists(name); }

GameObject* Resources::instantiate(const std::string& name, Transform* parent) {
  return build(name, parent, nullptr, nullptr);
}

GameObject* Resources::instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  return build(name, parent, &position, &rotation);
}

GameObject* Resources::build(const std::string& name, Transform* parent, const Vector3* position,
                             const Quaternion* rotation) {
  if (!provider_.build) {
    Log::error("Resources.Instantiate(\"" + name + "\"): no prefab provider installed");
    return nullptr;
  }
  // A provider without an exists function skips this check, so its build function has to report a
  // missing name.
  if (provider_.exists && !provider_.exists(name)) {
    Log::error("Resources.Instantiate(\"" + name + "\"): no prefab of that name");
    return nullptr;
  }
  std::string error;
  GameObject* root = nullptr;
  {
    // The pose is set before the scope closes, so Awake already sees it.
    ConstructionScope scope(world_);
    try {
      root = provider_.build(world_, name, parent, error);
    } catch (const std::exception& e) {
      // The exception becomes an ordinary error text, reported below in the same way as a null
      // result.
      error = e.what();
      root = nullptr;
    }
    if (root && position) root->transform().SetPositionAndRotation(*position, *rotation);
  }
  if (!root) {
    const std::string message = "Resources.Instantiate(\"" + name + "\"): " + (error.empty() ? "not built" : error);
    Log::error(message);
    // The handler hears of failed builds only; a missing provider or an unknown name has already
    // returned above.
    if (world_.dataErrorHandler) world_.dataErrorHandler(message);
  }
  return root;
}

GameObject* Resources::Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  World* w = World::current();
  // Without a current World the result is null and nothing is logged here.
  return w ? w->resources().instantiate(name, position, rotation, parent) : nullptr;
}

GameObject* Resources::Instantiate(const std::string& name, Transform* parent) {
  World* w = World::current();
  return w ? w->resources().instantiate(name, parent) : nullptr;
}

bool Resources::Load(const std::string& name) {
  World* w = World::current();
  return w && w->resources().exists(name);
}

}  // namespace sl
