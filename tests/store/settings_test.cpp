/*
 * Checks how the settings globals are loaded from and saved to the registry file, and how a key
 * code maps to a button index. LoadSettings uses Sound as its gate: if it cannot be read, all
 * settings get defaults and the file is rewritten; if it can, each bad value falls back alone. The
 * fixture scrambles the globals beforehand, so a match proves that LoadSettings set them.
 */
#include "platform/data_files.h"
#include "platform/gapi.h"
#include "platform/registry.h"
#include "store/settings.h"
#include "shell/window_setup.h"
#include "store_test_support.h"

namespace {

// Compared as a whole, so the order of the lines and the eight-digit form are part of the check.
const std::string DEFAULT_FILE =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
    "\"Sound\"=dword:00000001\n"
    "\"GameMode\"=dword:00000002\n"
    "\"Instruction\"=dword:00000001\n"
    "\"Level\"=dword:00000002\n"
    "\"Button A\"=dword:00000005\n"
    "\"Button B\"=dword:00000006\n"
    "\"NIndex\"=dword:00000003\n"
    "\"PName\"=hex(1):41,41,41,00,00\n";

const std::string HEAD = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n";

class SettingsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    Scramble();
  }
  // Values nothing would load, so that a test sees what LoadSettings set.
  void Scramble() {
    g_soundMode = g_gameMode = g_instructionMode = g_level = g_buttonA = g_buttonB = g_nameLength = 77;
    for (uint8_t& c : g_playerName) c = '#';
  }
  // The order has to match DEFAULTS, storedValues and the first seven entries of names, which are
  // compared or indexed by position.
  std::vector<int32_t> Settings() const {
    return {g_soundMode, g_gameMode, g_instructionMode, g_level, g_buttonA, g_buttonB, g_nameLength};
  }
  std::vector<uint8_t> Name() const { return std::vector<uint8_t>(g_playerName, g_playerName + 5); }
};

const std::vector<int32_t> DEFAULTS = {1, 2, 1, 2, 5, 6, 3};
const std::vector<uint8_t> DEFAULT_NAME = {'A', 'A', 'A', 0, 0};

TEST_F(SettingsTest, FirstStartWritesTheDefaults) {
  LoadSettings();
  EXPECT_EQ(Settings(), DEFAULTS);
  EXPECT_EQ(Name(), DEFAULT_NAME);
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)), DEFAULT_FILE);
}

TEST_F(SettingsTest, MissingSoundIsAFirstStartEvenWithOtherValues) {
  // Level 3 and the name BBB are well formed, but without Sound they are dropped, and the file
  // ends up with level 2.
  WriteText(File(REGISTRY_FILE_NAME), HEAD + "\"Level\"=dword:00000003\n\"PName\"=hex(1):42,42,42,00,00\n");
  LoadSettings();
  EXPECT_EQ(Settings(), DEFAULTS);
  EXPECT_EQ(Name(), DEFAULT_NAME);
  HKEY key = RegistryCreateKey(SETTINGS_KEY);
  int32_t level = 0;
  EXPECT_TRUE(RegistryQueryDword(key, "Level", &level));
  EXPECT_EQ(level, 2);
  RegistryCloseKey(key);
}

TEST_F(SettingsTest, SavedValuesLoadBackAndLoadingWritesNothing) {
  LoadSettings();
  g_soundMode = 2;
  g_gameMode = 1;
  g_instructionMode = 2;
  g_level = 3;
  g_buttonA = 1;
  g_buttonB = 1;
  g_nameLength = 2;
  const uint8_t name[5] = {'A', 'B', ' ', 0, 0};
  for (int i = 0; i < 5; ++i) g_playerName[i] = name[i];
  SaveSettings();
  const std::string saved = ReadText(File(REGISTRY_FILE_NAME));
  EXPECT_NE(saved.find("\"PName\"=hex(1):41,42,20,00,00\n"), std::string::npos);

  // From here the values can only come from the file. Both buttons hold 1, so equal assignments
  // survive, and so does the trailing space of the name.
  Scramble();
  LoadSettings();
  EXPECT_EQ(Settings(), (std::vector<int32_t>{2, 1, 2, 3, 1, 1, 2}));
  EXPECT_EQ(Name(), std::vector<uint8_t>(name, name + 5));
  EXPECT_EQ(g_playerName[2], ' ');
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)), saved);
}

TEST_F(SettingsTest, GarbledFileIsAFirstStart) {
  // The Sound line is well formed, but the broken Level line makes the whole file unreadable,
  // whereas an out-of-range Level costs only itself.
  WriteText(File(REGISTRY_FILE_NAME), HEAD + "\"Sound\"=dword:00000002\n\"Level\"=dword:03 oops\n");
  LoadSettings();
  EXPECT_EQ(Settings(), DEFAULTS);
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)), DEFAULT_FILE);
}

struct StoredCase {
  const char* value;
  const char* line;  // replaces the value's line of the default file; "" removes it
};

// "Level as dword:00000004", "Level removed": the stored line without its name.
void PrintTo(const StoredCase& c, std::ostream* os) {
  const std::string line = c.line;
  const size_t equals = line.find('=');
  if (line.empty()) *os << c.value << " removed";
  else *os << c.value << " as " << (equals == std::string::npos ? line : line.substr(equals + 1));
}

class SettingsOutOfRangeTest : public SettingsTest, public ::testing::WithParamInterface<StoredCase> {};

// With "Sound" readable, a value that is missing, of the wrong type or out of range gives that
// setting's default and leaves the others as stored.
TEST_P(SettingsOutOfRangeTest, GivesThatSettingsDefault) {
  const std::string stored =
      HEAD +
      "\"Sound\"=dword:00000002\n\"GameMode\"=dword:00000001\n\"Instruction\"=dword:00000002\n"
      "\"Level\"=dword:00000003\n\"Button A\"=dword:00000001\n\"Button B\"=dword:00000002\n"
      "\"NIndex\"=dword:00000001\n\"PName\"=hex(1):5a,39,2e,00,00\n";
  // Each stored value differs from its default, such as level 3 against 2, so the result shows
  // which of the two was used.
  const std::vector<int32_t> storedValues = {2, 1, 2, 3, 1, 2, 1};
  const std::vector<uint8_t> storedName = {'Z', '9', '.', 0, 0};
  const char* names[] = {"Sound", "GameMode", "Instruction", "Level", "Button A", "Button B", "NIndex", "PName"};

  std::string text = stored;
  // The quotes and equals sign tie the match to the value's name. The line is cut out with its
  // newline, so an empty replacement leaves no blank line behind.
  std::string prefix = std::string("\"") + GetParam().value + "\"=";
  size_t at = text.find(prefix);
  ASSERT_NE(at, std::string::npos);
  size_t end = text.find('\n', at) + 1;
  text.replace(at, end - at, *GetParam().line ? std::string(GetParam().line) + "\n" : "");
  WriteText(File(REGISTRY_FILE_NAME), text);

  LoadSettings();
  std::vector<int32_t> expected = storedValues;
  std::vector<uint8_t> expectedName = storedName;
  for (size_t i = 0; i < 8; ++i) {
    if (std::string(names[i]) != GetParam().value) continue;
    // Positions 0 to 6 are the numbers and 7 is the name. Sound at 0 or 3 is readable but out of
    // range, so it becomes 1 while the others stay as stored.
    if (i < 7) {
      expected[i] = DEFAULTS[i];
    } else {
      expectedName = DEFAULT_NAME;
    }
  }
  EXPECT_EQ(Settings(), expected);
  EXPECT_EQ(Name(), expectedName);
}

// The numbers probe the ends of the ranges, for example 0 and 4 for Level; ffffffff and 80000000
// are negative as signed 32-bit integers. Level as a quoted "3" fails on its type, not its
// content.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOutOfRangeTest,
    ::testing::Values(StoredCase{"Sound", "\"Sound\"=dword:00000000"}, StoredCase{"Sound", "\"Sound\"=dword:00000003"},
                      StoredCase{"GameMode", "\"GameMode\"=dword:00000000"}, StoredCase{"GameMode", "\"GameMode\"=dword:00000003"},
                      StoredCase{"Instruction", "\"Instruction\"=dword:ffffffff"}, StoredCase{"Level", "\"Level\"=dword:00000000"},
                      StoredCase{"Level", "\"Level\"=dword:00000004"}, StoredCase{"Level", "\"Level\"=\"3\""},
                      StoredCase{"Level", ""}, StoredCase{"Button A", "\"Button A\"=dword:00000000"},
                      StoredCase{"Button A", "\"Button A\"=dword:00000007"}, StoredCase{"Button B", "\"Button B\"=dword:80000000"},
                      StoredCase{"NIndex", "\"NIndex\"=dword:ffffffff"}, StoredCase{"NIndex", "\"NIndex\"=dword:00000004"},
                      StoredCase{"PName", "\"PName\"=hex(1):61,41,41,00,00"},  // lower case
                      StoredCase{"PName", "\"PName\"=hex(1):41,41,41,41,00"},  // no terminator
                      StoredCase{"PName", "\"PName\"=hex(1):41,41,41,00,00,00"},  // too long
                      StoredCase{"PName", "\"PName\"=hex(1):41,00"},              // too short
                      StoredCase{"PName", "\"PName\"=hex(1):41,2d,41,00,00"},     // '-'
                      StoredCase{"PName", "\"PName\"=hex:41,41,41,00,00"},        // not a string
                      StoredCase{"PName", ""}),
    [](const ::testing::TestParamInfo<StoredCase>& info) {
      // Several cases share a value name, so the index in front keeps the test names unique.
      std::string name = std::to_string(info.index) + "_";
      for (const char* p = info.param.value; *p; ++p) name += (*p == ' ') ? '_' : *p;
      return name;
    });

TEST_F(SettingsTest, PlainStringNameIsAccepted) {
  // The quoted form gives K, 2, a space and one terminator, four bytes; the fifth byte of the name
  // has to be zero as well.
  WriteText(File(REGISTRY_FILE_NAME), HEAD + "\"Sound\"=dword:00000001\n\"PName\"=\"K2 \"\n");
  LoadSettings();
  EXPECT_EQ(Name(), (std::vector<uint8_t>{'K', '2', ' ', 0, 0}));
}

TEST_F(SettingsTest, WithoutAFolderTheDefaultsStayInMemory) {
  SetDataFolderForTests("");
  LoadSettings();
  EXPECT_EQ(Settings(), DEFAULTS);
  g_level = 3;
  SaveSettings();
  EXPECT_EQ(g_level, 3);
}

TEST(MapKeyToButtonIndexTest, MapsTheSixButtonsInOrder) {
  g_keys = {};
  g_keys.vkUp = KEYCODE_UP;
  g_keys.vkDown = KEYCODE_DOWN;
  g_keys.vkLeft = KEYCODE_LEFT;
  g_keys.vkRight = KEYCODE_RIGHT;
  g_keys.vkA = KEYCODE_A;
  g_keys.vkB = KEYCODE_B;
  g_keys.vkC = KEYCODE_C;
  g_keys.vkStart = KEYCODE_START;
  // B comes before A in the index order, and 0 means that the key is none of the six, as for C and
  // start.
  const struct {
    int32_t key;
    int32_t index;
  } cases[] = {
      {KEYCODE_UP, 1},    {KEYCODE_DOWN, 2}, {KEYCODE_LEFT, 3},         {KEYCODE_RIGHT, 4},
      {KEYCODE_B, 5},     {KEYCODE_A, 6},    {KEYCODE_C, 0},            {KEYCODE_START, 0},
      {0x41, 0},          {0x10000 | KEYCODE_A, 6},  // only the low 16 bits count
  };
  for (const auto& c : cases) EXPECT_EQ(MapKeyToButtonIndex(c.key), c.index) << c.key;

  // Two list entries with the same code: the earlier index wins.
  g_keys.vkB = KEYCODE_UP;
  EXPECT_EQ(MapKeyToButtonIndex(KEYCODE_UP), 1);
  // Negative 16-bit codes compare as the same 16 bits.
  g_keys.vkA = static_cast<int16_t>(0xFFC1);
  // vkA now holds -63 while the argument is 65473. As plain integers they differ, so the
  // comparison has to be made on 16 bits.
  EXPECT_EQ(MapKeyToButtonIndex(0xFFC1), 6);
  // g_keys is a global, so it is cleared for whatever test runs next.
  g_keys = {};
}

}  // namespace
