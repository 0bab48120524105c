/*
 * Funnels both buttons of the consent form into one answer, which destroys the form's object and
 * passes the choice to the consent service.
 */
#include "platform/services/consentsdk/ConsentFormView.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/consentsdk/ConsentService.h"

namespace sl {

void ConsentFormView::OnTapConsent() { answer(true); }
void ConsentFormView::OnTapDoNotConsent() { answer(false); }

void ConsentFormView::answer(bool consented) {
  if (answered_) return;
  // Set before anything else, so the choice is recorded and the completion taken once per form.
  answered_ = true;
  world().Destroy(&gameObject());
  ConsentService::instance().answer(consented);
}

void ConsentFormView::reflect(TypeBuilder<ConsentFormView>& t) {
  t.method("OnTapConsent", &ConsentFormView::OnTapConsent).method("OnTapDoNotConsent", &ConsentFormView::OnTapDoNotConsent);
}

}  // namespace sl
