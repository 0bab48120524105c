/*
 * Passes each message to the debug log at info level, unchanged.
 */
#include "analytics/Logging.h"

#include "platform/services/log/Log.h"

namespace sl {

// The sl:: is needed: inside this class a plain Log names this method.
void Logging::Log(std::string_view message) { sl::Log::info(message); }

}  // namespace sl
