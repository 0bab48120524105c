// Every case the fuzzers found (and the seeds they grew from) runs through its target's body in
// the normal test run, so a fixed fault stays fixed without a fuzzing pass.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "FuzzEntries.h"

namespace sl {
namespace {

using Entry = void (*)(const std::uint8_t*, std::size_t);

struct Target {
  const char* folder;  // under fuzz/corpus/
  Entry entry;
};

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryKeptCaseRunsThrough) {
  const std::filesystem::path folder = std::filesystem::path(SL_SOURCE_DIR) / "fuzz/corpus" / GetParam().folder;
  int cases = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(file.path().string());
    GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++cases;
  }
  EXPECT_GT(cases, 0) << folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values(Target{"input_script", fuzz::inputScript},
                                           Target{"json_documents", fuzz::jsonDocuments},
                                           Target{"command_line", fuzz::commandLine},
                                           Target{"ads_config", fuzz::adsConfig}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace sl
