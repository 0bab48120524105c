/*
 * Makes the analytics components known to the type registry under fixed names, then adds the
 * consent form's own types.
 */
#include "analytics/RegisterAnalytics.h"

#include "analytics/GDPRScript.h"
#include "analytics/firebaseinit.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/consentsdk/RegisterConsent.h"

namespace sl {

// Each string is the name its type is registered under, so renaming a class must not change it
// unintentionally.
void registerAnalyticsTypes(TypeRegistry& registry) {
  registry.add<firebaseinit>("firebaseinit");
  registry.add<GDPRScript>("GDPRScript");
  registerConsentTypes(registry);
}

}  // namespace sl
