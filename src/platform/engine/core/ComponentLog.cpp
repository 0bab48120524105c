/*
 * Builds the lead of a component's log lines from its run-time class name and its object's path.
 */
#include "platform/engine/core/ComponentLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace sl {

std::string componentTypeName(const Component& component) {
  // The C++ class is the name the scene data uses; namespaces are dropped.
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // If demangling fails, the raw mangled name is used instead.
  std::string name = status == 0 && readable ? readable.get() : mangled;
  // Template names are kept whole, because the last "::" may lie inside the arguments:
  // "sl::Box<sl::Coin>" would be cut to "Coin>".
  if (const std::size_t colons = name.rfind("::"); colons != std::string::npos && name.find('<') == std::string::npos)
    name.erase(0, colons + 2);
  return name;
}

std::string componentMessage(const Component& component, std::string_view text) {
  return fmt::format("{} on \"{}\": {}", componentTypeName(component), component.gameObject().path(), text);
}

}  // namespace sl
