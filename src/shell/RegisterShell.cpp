/*
 * Adds the three shell components to the registry it is given, each under a string equal to its
 * class name.
 */
#include "shell/RegisterShell.h"

#include "platform/engine/scene/Reflect.h"
#include "shell/MenuManager.h"
#include "shell/PrivacyOptions.h"
#include "shell/SplashpanelsScript.h"

namespace sl {

void registerShellTypes(TypeRegistry& registry) {
  registry.add<MenuManager>("MenuManager");
  registry.add<SplashpanelsScript>("SplashpanelsScript");
  registry.add<PrivacyOptions>("PrivacyOptions");
}

}  // namespace sl
