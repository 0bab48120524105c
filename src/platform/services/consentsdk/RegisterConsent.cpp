/*
 * Adds the consent form's script class to the given registry under a fixed string name.
 */
#include "platform/services/consentsdk/RegisterConsent.h"

#include "platform/engine/scene/Reflect.h"
#include "platform/services/consentsdk/ConsentFormView.h"

namespace sl {

void registerConsentTypes(TypeRegistry& registry) { registry.add<ConsentFormView>("ConsentFormView"); }

}  // namespace sl
