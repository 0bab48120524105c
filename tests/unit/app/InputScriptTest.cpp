/*
 * Feeds JSON Lines text to InputScript::parse and checks both outcomes. Valid text becomes a list
 * of events ordered by time, each remembering the line it came from. A faulty line makes the whole
 * parse fail, with an error that gives the file name, the line number and the fault.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace sl {
namespace {

// The quit event is written first but has the latest time, so the expected order holds only if
// parsing sorts by time.
TEST(InputScript, ParsesEveryEventKindInTimeOrder) {
  const std::string text =
      "{\"t\":2,\"quit\":true}\n"
      "\n"
      "{\"t\":0.5,\"key\":\"Space\",\"down\":true}\n"
      "{\"t\":0.5,\"key\":306,\"down\":false}\n"
      "{\"t\":1,\"axis\":\"Vertical\",\"value\":0.5}\n"
      "{\"t\":1,\"pointer\":1,\"phase\":\"move\",\"x\":10,\"y\":20}\n"
      "{\"t\":1.5,\"click\":\"@Canvas/Play\"}\n"
      "{\"t\":1.5,\"click\":\"MenuManager.OnTapPlay\"}\n"
      "{\"t\":1.75,\"pause\":true}\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::parse(text, "in.jsonl", script, error)) << error;
  const auto& e = script.events();
  // Nine lines give eight events, because the blank one is skipped.
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Key);
  // The name "Space" resolves to code 32, while the next event gives its code directly as a
  // number.
  EXPECT_EQ(e[0].code, 32);
  EXPECT_TRUE(e[0].flag);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].code, 306);  // same time: file order kept
  EXPECT_EQ(e[2].kind, ScriptEvent::Kind::Axis);
  EXPECT_FLOAT_EQ(e[2].value, 0.5f);
  EXPECT_EQ(e[3].kind, ScriptEvent::Kind::Pointer);
  EXPECT_EQ(e[3].code, 1);
  EXPECT_FLOAT_EQ(e[3].y, 20.0f);
  EXPECT_EQ(e[4].name, "@Canvas/Play");
  EXPECT_EQ(e[5].name, "MenuManager.OnTapPlay");
  EXPECT_EQ(e[6].kind, ScriptEvent::Kind::Pause);
  EXPECT_EQ(e[7].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, BadLinesNameTheirLineAndFault) {
  struct Case {
    std::string line;
    const char* expected;  // fragment of the message
  };
  // Several numbers are picked to look valid after narrowing. 4294967296 is 2^32 and would become
  // pointer 0 in 32 bits; 4294967328 is 2^32 + 32 and would become the code of Space. 1e39 fits a
  // double but not a float, and 1e400 does not even fit a double.
  const Case cases[] = {
      {"{\"t\":1,\"key\":\"Space\"", "not valid JSON at column 21"},
      // Numbers that would abort the run or turn the ride into NaN are refused here.
      {"{\"t\":1e400,\"quit\":true}", "not valid JSON at column 6: number overflow parsing '1e400'"},
      {"{\"t\":1,\"pointer\":0,\"phase\":\"move\",\"x\":-1e39,\"y\":307}", "pointer position (-1e+39, 307) is beyond"},
      {"{\"t\":1,\"pointer\":0,\"phase\":\"move\",\"x\":1,\"y\":3e6}", "pointer position (1, 3000000.0) is beyond"},
      {"{\"t\":1,\"pointer\":4294967296,\"phase\":\"down\",\"x\":1,\"y\":1}", "\"pointer\" must be an id from 0"},
      {"{\"t\":1,\"key\":4294967328,\"down\":true}", "unknown key code 4294967328"},
      {"{\"t\":1,\"axis\":\"Vertical\",\"value\":1e39}", "axis \"value\" 1e+39 is outside -1 to 1"},
      {"{\"t\":1,\"click\":\"@Canvas\\u0000/Play\"}", "holds a control character"},
      {"{\"t\":1,\"a\":" + std::string(100000, '[') + "}", "nested deeper than 256"},
      {"[1,2]", "expected a JSON object"},
      {"{\"key\":\"Space\",\"down\":true}", "missing \"t\""},
      {"{\"t\":-1,\"quit\":true}", "\"t\" must be a number"},
      {"{\"t\":1}", "no event"},
      {"{\"t\":1,\"quit\":true,\"pause\":true}", "more than one event"},
      {"{\"t\":1,\"key\":\"Spaec\",\"down\":true}", "unknown key name \"Spaec\""},
      {"{\"t\":1,\"key\":999,\"down\":true}", "unknown key code 999"},
      {"{\"t\":1,\"key\":\"Space\"}", "needs \"down\""},
      {"{\"t\":1,\"axis\":\"Vertical\"}", "needs a number \"value\""},
      {"{\"t\":1,\"pointer\":0,\"phase\":\"press\",\"x\":1,\"y\":1}", "unknown pointer phase \"press\""},
      {"{\"t\":1,\"pointer\":0,\"phase\":\"down\",\"x\":1}", "numbers \"x\" and \"y\""},
      {"{\"t\":1,\"click\":\"Play\"}", "neither \"@path\" nor \"Class.Method\""},
      {"{\"t\":1,\"pause\":1}", "\"pause\" must be true or false"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("{\"t\":0,\"quit\":true}\n") + c.line + "\n";
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, "in.jsonl", script, error)) << c.line;
    EXPECT_NE(error.find("in.jsonl:2: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sl
