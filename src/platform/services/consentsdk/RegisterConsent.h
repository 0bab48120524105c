#pragma once
namespace sl {
class TypeRegistry;
void registerConsentTypes(TypeRegistry& registry);  // ConsentFormView (the drawn form's script)
}  // namespace sl
