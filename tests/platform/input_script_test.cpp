/*
 * Checks the input script's text form from both sides: what the parser accepts, what it refuses
 * and with which message, and the times the recorder gives to events. Accepted events are also
 * formatted and parsed again, so writer and reader must agree on one syntax.
 */
#include "platform/input_script.h"

#include <gtest/gtest.h>

#include "platform/gapi.h"
#include "platform/input_recorder.h"

namespace {

TEST(InputScript, ReadsEveryEventKindWithCommentsAndBlankLines) {
  const std::string text =
      "# a session\n"
      "\n"
      "0 down a\n"
      "10   up   start   # trailing comment\n"
      "10 press 120 160\n"
      "41 release -3 400\n"
      "82 tap 5 6\n"
      "90 close\n";
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, &events, &error)) << error;
  // Eight lines give six events: the comment line and the blank one yield none, and two events may
  // share 10 ms.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].kind, ScriptEventKind::KEY_DOWN);
  EXPECT_EQ(events[0].keyCode, KEYCODE_A);
  EXPECT_EQ(events[1].kind, ScriptEventKind::KEY_UP);
  EXPECT_EQ(events[1].keyCode, KEYCODE_START);
  EXPECT_EQ(events[2].kind, ScriptEventKind::PRESS);
  EXPECT_EQ(events[2].x, 120);
  EXPECT_EQ(events[2].y, 160);
  // Coordinates may be negative, unlike times: "-1 down a" is refused below.
  EXPECT_EQ(events[3].x, -3);
  EXPECT_EQ(events[4].kind, ScriptEventKind::TAP);
  EXPECT_EQ(events[5].kind, ScriptEventKind::CLOSE);
  EXPECT_EQ(events[5].ms, 90u);
  // Formatting gives lines that read back as the same events.
  std::string again;
  for (const ScriptEvent& e : events) again += FormatScriptEvent(e) + "\n";
  std::vector<ScriptEvent> reread;
  ASSERT_TRUE(ParseInputScript(again, &reread, &error)) << error;
  ASSERT_EQ(reread.size(), events.size());
  // Events are compared through their formatted text, which covers what a script line can carry.
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(FormatScriptEvent(reread[i]), FormatScriptEvent(events[i]));
}

struct BadLine {
  const char* text;
  const char* mentions;
};

TEST(InputScript, NamesTheLineOfEveryMistake) {
  const BadLine cases[] = {
      {"0 down a\nx down a\n", "line 2"},
      {"5 down a\n4 up a\n", "backwards"},
      {"0 down q\n", "unknown key"},
      {"0 down\n", "line 1"},
      {"0 tap 5\n", "X and Y"},
      {"0 tap 5 y\n", "line 1"},
      {"0 tap 5 6 7\n", "line 1"},
      {"0 jump\n", "unknown event"},
      {"0 close now\n", "line 1"},
      {"-1 down a\n", "line 1"},
      {"99999999999 down a\n", "line 1"},
      {"12\n", "missing event"},
  };
  for (const BadLine& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, &events, &error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " gave: " << error;
  }
}

// A zero byte ends the C string strtoll reads, so it once hid whatever followed it in the word.
TEST(InputScript, RefusesANumberWithAZeroByteInIt) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after the zero. The first literal is split because "\07" would be
  // read as a single octal escape.
  const std::string cases[] = {"5\0" "7 down a\n"s, "0 tap 12\0" "x 6\n"s, "0 press 1 2\0\n"s};
  for (const std::string& text : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(text, &events, &error)) << FormatScriptEvent(events.empty() ? ScriptEvent{} : events[0]);
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

TEST(InputRecorder, WritesEventsInTickTimeWithTheGapBelowOneTick) {
  struct Case {
    int64_t ticks;
    uint32_t sinceTick;
    uint32_t expected;
  };
  // A tick spans 41 ms. After tick 3 the time is 3 * 41 = 123 plus the wait held to 1..40, so 0
  // gives 124, 17 gives 140 and 5000 gives 163. Before the first tick a wait of 0 stays 0, and 900
  // is cut to 40.
  const Case cases[] = {{0, 0, 0}, {0, 25, 25}, {0, 900, 40}, {3, 0, 124}, {3, 17, 140}, {3, 40, 163}, {3, 41, 163},
                        {3, 5000, 163}};
  for (const Case& c : cases) EXPECT_EQ(InputRecorder::VirtualTime(c.ticks, c.sinceTick), c.expected);
}

}  // namespace
