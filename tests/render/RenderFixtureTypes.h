#pragma once
// What the render tests' scene fixtures need: their assets folder and a registry holding the
// core's and the render module's types. Shared by the GL tests (tests/render) and the GL-free
// component tests (tests/unit/render).
#include <string>

#include "platform/engine/render/RegisterRender.h"
#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl::test {

inline const std::string kRenderFixtureAssets = std::string(SL_SOURCE_DIR) + "/tests/render/fixtures/assets";

inline const TypeRegistry& renderFixtureRegistry() {
  static TypeRegistry r = [] {
    TypeRegistry reg;
    registerSceneTypes(reg);
    registerRenderTypes(reg);
    return reg;
  }();
  return r;
}

}  // namespace sl::test
