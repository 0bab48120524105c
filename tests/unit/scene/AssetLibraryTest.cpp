// The parsed-document cache: small prefabs stay parsed, a large file or a scene is read again
// after dropLarge (a level's course is not held for the whole ride, the first scene not for the
// whole session).
#include <gtest/gtest.h>

#include <string>

#include "TempAssets.h"
#include "platform/engine/scene/AssetLibrary.h"

namespace sl::test {
namespace {

std::string prefabOfBytes(const std::string& tag, std::size_t bytes) {
  std::string text = R"({"tag":")" + tag + R"(","pad":")";
  text += std::string(bytes > text.size() + 2 ? bytes - text.size() - 2 : 0, 'x');
  return text + "\"}";
}

TEST(AssetLibraryTest, DropLargeForgetsScenesAndFilesOverTheKeepSize) {
  TempAssets files;
  files.write("prefabs/Coin.json", prefabOfBytes("old", 1000));
  files.write("prefabs/Course.json", prefabOfBytes("old", AssetLibrary::kKeepBytes + 1));
  files.write("scenes/Splash.json", prefabOfBytes("old", 1000));
  AssetLibrary assets(files.dir());
  ASSERT_EQ(assets.prefab("Coin")["tag"], "old");
  ASSERT_EQ(assets.prefab("Course")["tag"], "old");
  ASSERT_EQ(assets.scene("Splash")["tag"], "old");

  files.write("prefabs/Coin.json", prefabOfBytes("new", 1000));
  files.write("prefabs/Course.json", prefabOfBytes("new", AssetLibrary::kKeepBytes + 1));
  files.write("scenes/Splash.json", prefabOfBytes("new", 1000));
  assets.dropLarge();
  EXPECT_EQ(assets.prefab("Coin")["tag"], "old");    // still the parsed copy
  EXPECT_EQ(assets.prefab("Course")["tag"], "new");  // read again
  EXPECT_EQ(assets.scene("Splash")["tag"], "new");   // small, but a scene: read again
  EXPECT_TRUE(assets.hasPrefab("Course"));
}

}  // namespace
}  // namespace sl::test
