/*
 * Forwards a loaded form's serial and dismissal callback to the consent service, which does the
 * drawing.
 */
#include "platform/services/consentsdk/ConsentForm.h"

#include "platform/services/consentsdk/ConsentService.h"

namespace sl {

void ConsentForm::Show(ConsentCompletion onDismissed) { ConsentService::instance().showForm(serial_, std::move(onDismissed)); }

}  // namespace sl
