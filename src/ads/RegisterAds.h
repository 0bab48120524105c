#pragma once
namespace sl {

class TypeRegistry;

void registerAdsTypes(TypeRegistry& registry);  // the manager and the scene hooks
void registerAdsStatics();                      // statuses, tier flags, what is on screen

}  // namespace sl
