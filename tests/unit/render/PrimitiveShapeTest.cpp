// Mesh declarations as scene data writes them: defaults, every key, and the messages a designer
// sees for a mistake.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/render/PrimitiveShape.h"

namespace sl {
namespace {

// Each text is parsed into a shape and must come back from key() character for character. That
// makes the spelling below part of the test: keys in alphabetical order, no spaces, a whole float
// written as 2.0 but a count as 24.
TEST(PrimitiveShape, ReadsEveryKeyAndRoundTrips) {
  const char* declarations[] = {
      R"({"size":[2.0,0.5,4.0],"type":"box"})",
      R"({"size":[1.0,2.0,3.0],"type":"ramp"})",
      R"({"size":[10.0,6.0],"type":"plane"})",
      R"({"radius":0.3,"rings":10,"segments":24,"type":"sphere"})",
      R"({"height":0.1,"radius":0.3,"segments":24,"type":"cylinder"})",
      R"({"height":2.0,"radius":1.0,"segments":8,"type":"cone"})",
      R"({"height":2.0,"radius":0.5,"rings":6,"segments":12,"type":"capsule"})",
      R"({"radius":0.5,"rings":8,"segments":20,"tube":0.125,"type":"torus"})",
      R"({"points":[0.0,0.15,0.0,6.0,0.5,0.0,0.15,10.0,5.5,0.5],"slope":1.5,"type":"road"})",
      R"({"cells":[2,1],"heights":[0.0,0.5,0.0,-1.0,0.0,0.25],"mask":"10","size":[8.0,4.0],"type":"terrain"})",
      R"({"amplitude":0.04,"size":[12.0,30.0],"type":"water","wavelength":3.0})",
  };
  for (const char* text : declarations) {
    std::string error;
    const auto shape = PrimitiveShape::fromJson(nlohmann::json::parse(text), error);
    // ASSERT rather than EXPECT, because the next line dereferences the shape; the first
    // declaration that fails to load ends the test.
    ASSERT_TRUE(shape) << text << ": " << error;
    EXPECT_EQ(shape->key(), text);
  }
}

// An otherwise empty capsule must load, so its defaults have to satisfy the capsule's own rule:
// height 2.0 is at least twice radius 0.5.
TEST(PrimitiveShape, FillsDefaultsForMissingKeys) {
  std::string error;
  const auto capsule = PrimitiveShape::fromJson(nlohmann::json{{"type", "capsule"}}, error);
  ASSERT_TRUE(capsule);
  EXPECT_EQ(capsule->radius, 0.5f);
  EXPECT_EQ(capsule->height, 2.0f);
  // A plane also takes three numbers like a box. The 8 must land in size[2], the z extent, and the
  // middle number must not be mistaken for it.
  const auto plane = PrimitiveShape::fromJson(nlohmann::json::parse(R"({"type":"plane","size":[4,1,8]})"), error);
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->size[0], 4.0f);
  EXPECT_EQ(plane->size[2], 8.0f);
}

// Each case breaks one rule and lists a fragment of the expected message, so wording around the
// fragment may change freely. Some numbers follow from the declaration: 2 x 1 cells have 3 x 2
// corners, hence 6 heights; the terrain without "cells" accepts 4 heights and wants a 1-character
// mask, which is a single cell. The capsule of radius 1 and height 1 fails because its two caps
// alone need a height of 2.
TEST(PrimitiveShape, RejectsMistakesWithAMessageNamingTheKey) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"("box")", "a mesh must be an object"},
      {R"({"size":[1,1,1]})", "needs a \"type\""},
      {R"({"type":"cube"})", "unknown mesh type \"cube\""},
      {R"({"type":"box","radius":1})", "a box mesh has no \"radius\""},
      {R"({"type":"box","size":[1,1]})", "size must be [x, y, z] positive numbers, got [1,1]"},
      {R"({"type":"box","size":[1,0,1]})", "size must be"},
      {R"({"type":"plane","size":[1]})", "size must be [x, z] or [x, y, z]"},
      {R"({"type":"sphere","radius":-1})", "radius must be a positive number, got -1"},
      {R"({"type":"cylinder","height":"tall"})", "height must be a positive number, got \"tall\""},
      {R"({"type":"cylinder","segments":2})", "segments must be a whole number from 3 to 256, got 2"},
      {R"({"type":"sphere","rings":1.5})", "rings must be a whole number"},
      {R"({"type":"capsule","radius":1,"height":1})", "height (1) must be at least twice its radius (1)"},
      {R"({"type":"torus","radius":0.2,"tube":0.3})", "tube (0.3) must be thinner than its radius (0.2)"},
      {R"({"type":"road","points":[0,0,0,6,0]})", "points must hold x, y, z, width, drop for two points"},
      {R"({"type":"road","points":[0,0,0,6,0,0,0,9,0,0]})", "point 1 has width 0 and drop 0"},
      {R"({"type":"road","points":[0,0,0,6,0,0,0,9,6,"x"]})", "points must be a list of numbers"},
      {R"({"type":"road","points":[0,0,0,6,0,0,0,9,6,0],"slope":-1})", "slope must be a number of 0 or more"},
      {R"({"type":"terrain","cells":[2,1],"heights":[0,0,0]})", "heights must hold 6 numbers for 2 x 1 cells, got 3"},
      {R"({"type":"terrain","cells":[0,1],"heights":[0]})", "cells must be two whole numbers"},
      {R"({"type":"terrain","heights":[0,0,0,0],"mask":"2"})", "mask must be \"\" or 1 characters"},
      {R"({"type":"water","wavelength":0})", "wavelength must be a positive number"},
  };
  for (const auto& c : cases) {
    std::string error;
    // EXPECT lets the loop go on, so one run reports every case that is wrongly accepted or badly
    // worded.
    EXPECT_FALSE(PrimitiveShape::fromJson(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
  }
}

}  // namespace
}  // namespace sl
