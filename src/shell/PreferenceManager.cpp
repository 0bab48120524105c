/*
 * Compares the device's reported memory with the threshold; exactly 1600 MB passes.
 */
#include "shell/PreferenceManager.h"

#include "platform/services/device/Device.h"

namespace sl {

bool PreferenceManager::GetAdsStatus() { return Device::systemMemoryMB() >= kMinAdMemoryMB; }

}  // namespace sl
