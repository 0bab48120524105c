#include "shell/RegisterShell.h"

#include "platform/engine/scene/Reflect.h"
#include "shell/FirstSceneHandOff.h"
#include "shell/MenuManager.h"

namespace sl {

void registerShellTypes(TypeRegistry& registry) {
  registry.add<MenuManager>("MenuManager");
  registry.add<FirstSceneHandOff>("FirstSceneHandOff");
}

}  // namespace sl
