// libFuzzer target: see fuzz/entries/FuzzEntries.h.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  sl::fuzz::adsConfig(data, size);
  return 0;
}
