#pragma once
namespace sl {
class TypeRegistry;
// firebaseinit, GDPRScript and the consent form's script.
void registerAnalyticsTypes(TypeRegistry& registry);
}  // namespace sl
