#pragma once
// The bodies of the fuzz targets, as plain functions: libFuzzer drives them in the fuzz build
// (fuzz/targets/), and the normal test run replays every kept case in fuzz/corpus/ through them
// (tests/unit/fuzz/). Each must return normally for every input; a crash, hang, sanitizer report
// or uncaught exception is the fault being hunted.
#include <cstddef>
#include <cstdint>

namespace sl::fuzz {

void inputScript(const std::uint8_t* data, std::size_t size);    // InputScript::parse
void jsonDocuments(const std::uint8_t* data, std::size_t size);  // scene, prefab, animation, build list readers
void commandLine(const std::uint8_t* data, std::size_t size);    // parseCommandLine (NUL-separated arguments)
void adsConfig(const std::uint8_t* data, std::size_t size);      // parseAdsConfig, then a match per rule

}  // namespace sl::fuzz
