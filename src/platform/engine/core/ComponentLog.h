#pragma once
// One way for a component to say where its warning or error comes from: the component's type
// and its object's path lead the line, then the text.
//
//   componentWarning(*this, "no main camera to zoom");
//   componentError(*this, "field \"steerangle\" is {}; using {}", steerangle, kDefault);
//   // warning: CameraOrbit on "Cameras/Orbit": no main camera to zoom
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/services/log/Log.h"

namespace sl {

class Component;

std::string componentTypeName(const Component& component);  // "bicycle_code", "CameraOrbit", ...
// "Type on \"path\": text"
std::string componentMessage(const Component& component, std::string_view text);

template <class... Args>
void componentWarning(const Component& component, fmt::format_string<Args...> format, Args&&... args) {
  Log::warning(componentMessage(component, fmt::format(format, std::forward<Args>(args)...)));
}

template <class... Args>
void componentError(const Component& component, fmt::format_string<Args...> format, Args&&... args) {
  Log::error(componentMessage(component, fmt::format(format, std::forward<Args>(args)...)));
}

}  // namespace sl
