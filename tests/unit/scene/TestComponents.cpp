/*
 * Builds one registry of engine and test types on the first call and returns that same registry
 * from then on.
 */
#include "TestComponents.h"

#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/ui/RegisterUi.h"

namespace sl::test {

TypeRegistry& testRegistry() {
  static TypeRegistry* registry = [] {
    // Never deleted, so it stays usable during static destruction.
    auto* r = new TypeRegistry();
    registerSceneTypes(*r);
    registerUiTypes(*r);
    r->add<Spinner>("Spinner");
    r->add<FastSpinner>("FastSpinner");
    r->add<Tally>("Tally");
    r->add<Box>("Box");
    return r;
  }();
  return *registry;
}

}  // namespace sl::test
