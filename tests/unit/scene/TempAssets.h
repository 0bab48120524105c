#pragma once
// A throw-away assets folder for tests that need their own scene and prefab files.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace sl::test {

class TempAssets {
 public:
  TempAssets() {
    static int counter = 0;
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("scene_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "prefabs");
  }
  ~TempAssets() { std::filesystem::remove_all(dir_); }

  // Writes `text` to <dir>/<relative>, e.g. "scenes/Bad.json".
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(dir_ / relative) << text;
  }
  std::string dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace sl::test
