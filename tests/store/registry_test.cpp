/*
 * Keeps registry values in a text file with the syntax of a Windows registry export and checks
 * both directions of that. A test puts a file in the scratch folder of DataFolderTest, opens the
 * key, queries and sets values through the handle, and compares the whole file after
 * RegistryCloseKey, the step that writes it. Valid files must keep foreign content; a file with
 * any garbled line gives no values and moves to a backup name when a new one is written. Further
 * tests cover size limits, UTF-16, a missing folder and a failed write.
 */
#include "platform/data_files.h"
#include "platform/registry.h"
#include "store_test_support.h"

namespace {

// The path below the root: section lines in the file carry HKEY_CURRENT_USER in front of it.
constexpr const char* KEY = "Software\\Karnex\\Velmora";

using RegistryTest = DataFolderTest;

TEST_F(RegistryTest, WritesTheExportSyntaxAndReadsItBack) {
  HKEY key = RegistryCreateKey(KEY);
  RegistrySetDword(key, "Sound", 1);
  // A negative number is stored as its 32-bit two's complement in hex, so -2 becomes fffffffe and
  // must read back as -2.
  RegistrySetDword(key, "Level", -2);
  // The size passed along decides how much is stored, not the first zero: all five bytes, with the
  // space and both zeros, go into the hex list.
  const uint8_t name[5] = {'A', 'B', ' ', 0, 0};
  RegistrySetString(key, "PName", name, 5);
  RegistryCloseKey(key);

  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
            "\"Sound\"=dword:00000001\n"
            "\"Level\"=dword:fffffffe\n"
            "\"PName\"=hex(1):41,42,20,00,00\n");

  // Opened anew, so the values now come from the file and not from the handle that set them.
  key = RegistryCreateKey(KEY);
  int32_t value = 0;
  EXPECT_TRUE(RegistryQueryDword(key, "Level", &value));
  EXPECT_EQ(value, -2);
  // Filled with nines so that the two zeros at the end can only come from the query.
  uint8_t read[5] = {9, 9, 9, 9, 9};
  int32_t size = 5;
  EXPECT_TRUE(RegistryQueryString(key, "PName", read, &size));
  EXPECT_EQ(size, 5);
  EXPECT_EQ(std::vector<uint8_t>(read, read + 5), std::vector<uint8_t>(name, name + 5));
  // A value is returned only as the type it was stored with, and a buffer one byte too small makes
  // the query fail instead of cutting the string short.
  EXPECT_FALSE(RegistryQueryDword(key, "PName", &value));
  size = 4;
  EXPECT_FALSE(RegistryQueryString(key, "PName", read, &size));
  EXPECT_FALSE(RegistryQueryDword(key, "Missing", &value));
  RegistryCloseKey(key);
}

TEST_F(RegistryTest, OpeningAMissingKeyCreatesIt) {
  // Closing a key that was created but never given a value still writes the header and the section
  // line.
  RegistryCloseKey(RegistryCreateKey(KEY));
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n");
}

// A player's edits and other programs' keys survive the game's writes.
TEST_F(RegistryTest, KeepsWhatItDoesNotKnow) {
  // Mixes what the game must pass over (a comment, another program's key, a default value
  // continued over two lines, a hex(7) value) with its own section in lower case and a dword in
  // the short form "2".
  const std::string before =
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; my settings\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
      "\"Path\"=\"C:\\\\Games \\\"x\\\"\"\r\n"
      "@=hex:01,02,\\\r\n"
      "  03,04\r\n"
      "\r\n"
      "[hkey_current_user\\software\\karnex\\velmora]\r\n"
      "\"sound\"=dword:2\r\n"
      "\"Extra\"=hex(7):41,00,00\r\n"
      "\r\n";
  WriteText(File(REGISTRY_FILE_NAME), before);
  HKEY key = RegistryCreateKey(KEY);
  int32_t value = 0;
  ASSERT_TRUE(RegistryQueryDword(key, "Sound", &value));
  EXPECT_EQ(value, 2);
  RegistrySetDword(key, "Sound", 1);
  RegistrySetDword(key, "Level", 3);
  RegistryCloseKey(key);
  // Line ends become LF and the rest stays in place. Setting Sound finds "sound" regardless of
  // case and rewrites that line with the caller's spelling and eight digits; Level is new and goes
  // after the section's last value, before the blank line.
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "; my settings\n"
            "[HKEY_CURRENT_USER\\Software\\Other]\n"
            "\"Path\"=\"C:\\\\Games \\\"x\\\"\"\n"
            "@=hex:01,02,\\\n"
            "  03,04\n"
            "\n"
            "[hkey_current_user\\software\\karnex\\velmora]\n"
            "\"Sound\"=dword:00000001\n"
            "\"Extra\"=hex(7):41,00,00\n"
            "\"Level\"=dword:00000003\n"
            "\n");
}

TEST_F(RegistryTest, ReadsEditedValueForms) {
  // Forms that a person or another tool may write: a UTF-8 byte-order mark, the older REGEDIT4
  // header, spaces around the equals sign, a repeated name, a deletion with "=-", escaped quotes
  // and backslashes in a name, and a byte list over three lines.
  WriteText(File(REGISTRY_FILE_NAME),
            "\xEF\xBB\xBFREGEDIT4\n"
            "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
            "\"PName\"=\"XY.\"\n"
            "\"Level\" = dword:00000003\n"
            "\"Level\"=dword:00000001\n"
            "\"Gone\"=dword:00000001\n"
            "\"Gone\"=-\n"
            "\"Quo\\\"ted\\\\\"=dword:00000007\n"
            "\"Long\"=hex(1):41,\\\n"
            "   42,\\\n"
            "   00\n");
  HKEY key = RegistryCreateKey(KEY);
  uint8_t name[5] = {};
  int32_t size = 5;
  ASSERT_TRUE(RegistryQueryString(key, "PName", name, &size));
  // A quoted string gets a closing zero when read: three characters and the zero make 4, which
  // fits into the buffer of 5.
  EXPECT_EQ(size, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name)), "XY.");
  int32_t value = 0;
  ASSERT_TRUE(RegistryQueryDword(key, "LEVEL", &value));
  EXPECT_EQ(value, 1);  // the later line wins
  EXPECT_FALSE(RegistryQueryDword(key, "Gone", &value));
  ASSERT_TRUE(RegistryQueryDword(key, "quo\"TED\\", &value));
  EXPECT_EQ(value, 7);
  // The query before left 4 here; size is both the room offered and the length returned, so it is
  // set again for each call.
  size = 5;
  ASSERT_TRUE(RegistryQueryString(key, "Long", name, &size));
  EXPECT_EQ(size, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name)), "AB");
  RegistryCloseKey(key);
}

// A value of another key is not the game's; of the game's own lines the last one counts, and
// setting it changes that line alone.
TEST_F(RegistryTest, OnlyTheGamesSectionsCountAndTheirLastLineWins) {
  // The game's key appears twice with a foreign section between them. Level is in all three, Sound
  // only in the foreign one, so finding Sound would mean that sections were mixed up.
  const std::string before =
      "Windows Registry Editor Version 5.00\n"
      "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
      "\"Level\"=dword:00000001\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\n"
      "\"Level\"=dword:00000002\n"
      "\"Sound\"=dword:00000002\n"
      "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
      "\"Level\"=dword:00000003\n";
  WriteText(File(REGISTRY_FILE_NAME), before);
  HKEY key = RegistryCreateKey(KEY);
  int32_t value = 0;
  ASSERT_TRUE(RegistryQueryDword(key, "Level", &value));
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(RegistryQueryDword(key, "Sound", &value));
  RegistrySetDword(key, "Level", 5);
  RegistryCloseKey(key);
  std::string after = before;
  // rfind picks the 3 in the second section of the game. The first section's 1 and the foreign 2
  // must still be there, so the write neither merges nor tidies sections.
  after.replace(after.rfind("00000003"), 8, "00000005");
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)), after);
}

// A trailing backslash continues a value even onto an empty line, the last of the file's lines
// too: that line belongs to the value, is written back with it, and the value reads the same.
TEST_F(RegistryTest, AValueContinuedOntoAnEmptyLineKeepsIt) {
  // PName continues onto an empty line in the middle and Note onto the last line of the file. If
  // the parser dropped such a line, the backslash would join the next line to the value, or dangle
  // at the end.
  const std::string lf =
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
      "\"PName\"=hex(1):41,42,00\\\n"
      "\n"
      "\"Level\"=dword:00000001\n"
      "\"Note\"=\"x\"\\\n"
      "\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& before : {lf, crlf}) {
    WriteText(File(REGISTRY_FILE_NAME), before);
    HKEY key = RegistryCreateKey(KEY);
    uint8_t name[5] = {};
    int32_t size = 5;
    ASSERT_TRUE(RegistryQueryString(key, "PName", name, &size)) << (&before == &crlf ? "CR LF" : "LF");
    // Compared with an explicit length because the closing zero is part of the value: 41,42,00
    // gives 3 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name), size), std::string("AB\0", 3));
    size = 5;
    ASSERT_TRUE(RegistryQueryString(key, "Note", name, &size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name), size), std::string("x\0", 2));
    RegistrySetDword(key, "Level", 2);
    RegistryCloseKey(key);
    // Built from the LF text for both rounds, since a CR LF file in single bytes is written back
    // with LF ends.
    std::string after = lf;
    after.replace(after.find("00000001"), 8, "00000002");
    EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)), after);
  }
}

// The text is a std::string because some cases contain zero bytes.
struct GarbledCase {
  const char* what;
  std::string text;
};

// GoogleTest finds this by argument type when it prints a parameter. Giving the label and the size
// keeps binary content out of the test output.
void PrintTo(const GarbledCase& c, std::ostream* os) { *os << c.what << " (" << c.text.size() << " bytes)"; }

// Exactly what a newly written file starts with, so tests can append value lines to it and compare
// whole files.
const std::string HEAD = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n";

class RegistryGarbledTest : public DataFolderTest, public ::testing::WithParamInterface<GarbledCase> {};

// Such a file holds no keys; it is kept aside when the game writes a new one.
TEST_P(RegistryGarbledTest, ActsAsAMissingKeyAndIsKeptAside) {
  const std::string text = GetParam().text;
  WriteText(File(REGISTRY_FILE_NAME), text);
  HKEY key = RegistryCreateKey(KEY);
  int32_t value = 0;
  // One bad line spoils the entire file: several cases hold a well-formed Sound line, and even
  // that must not be returned.
  EXPECT_FALSE(RegistryQueryDword(key, "Sound", &value));
  RegistrySetDword(key, "Sound", 1);
  RegistryCloseKey(key);
  EXPECT_EQ(ReadText(File(REGISTRY_BACKUP_NAME)), text);
  // Nothing of the garbled file's own section lingers in the new one.
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)), HEAD + "\"Sound\"=dword:00000001\n");
  // The replacement has to be readable itself, or the next start would set it aside as well.
  key = RegistryCreateKey(KEY);
  EXPECT_TRUE(RegistryQueryDword(key, "Sound", &value));
  RegistryCloseKey(key);
}

// Texts with zero bytes are given a length, since they would otherwise end at the first zero. "bad
// dword" has ten digits where a dword has at most eight. The case further down has a good Level
// before its bad Sound, so valid lines read earlier must be dropped too. The UTF-16 case is
// decodable but holds only "Win", which is no header.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryGarbledTest,
    ::testing::Values(GarbledCase{"empty", ""}, GarbledCase{"no header", "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n\"Sound\"=dword:00000001\n"},
                      GarbledCase{"binary", std::string("\x00\x01\xff\xfe garbage", 13)},
                      GarbledCase{"bad dword", HEAD + "\"Sound\"=dword:0000000100\n"},
                      GarbledCase{"bad value in a section further down",
                                  "Windows Registry Editor Version 5.00\n\n; one\n; two\n\n[HKEY_CURRENT_USER\\Other]\n\n"
                                  "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n\"Level\"=dword:00000001\n\"Sound\"=dword:x\n"},
                      GarbledCase{"bad hex digit", HEAD + "\"Sound\"=dword:0000000g\n"},
                      GarbledCase{"unterminated name", HEAD + "\"Sound=dword:00000001\n"},
                      GarbledCase{"unknown type", HEAD + "\"Sound\"=qword:00000001\n"},
                      GarbledCase{"bad byte list", HEAD + "\"PName\"=hex(1):41,,41\n"},
                      GarbledCase{"value before any key", "REGEDIT4\n\"Sound\"=dword:00000001\n"},
                      GarbledCase{"open section", HEAD + "[HKEY_CURRENT_USER\\Software\n"},
                      GarbledCase{"stray text", HEAD + "Sound=1\n"},
                      GarbledCase{"bad escape", HEAD + "\"PName\"=\"A\\qB\"\n"},
                      GarbledCase{"utf-16 export", std::string("\xff\xfeW\0i\0n\0", 8)}),
    [](const ::testing::TestParamInfo<GarbledCase>& info) {
      // Test names may not contain spaces or hyphens, so "utf-16 export" becomes utf_16_export.
      // The labels must stay unique after this replacement.
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += (*p == ' ' || *p == '-') ? '_' : *p;
      return name;
    });

TEST_F(RegistryTest, ALargeValidFileIsReadAndAHugeOneIsNot) {
  std::string text = HEAD + "\"Sound\"=dword:00000002\n";
  // One comment line of 2 << 20 semicolons, 2,097,152 bytes, so long lines are covered along with
  // large files.
  text += std::string(2 << 20, ';') + "\n";
  WriteText(File(REGISTRY_FILE_NAME), text);
  HKEY key = RegistryCreateKey(KEY);
  int32_t value = 0;
  EXPECT_TRUE(RegistryQueryDword(key, "Sound", &value)) << "a valid file of 2 MiB";
  EXPECT_EQ(value, 2);
  RegistryCloseKey(key);

  // Only a further comment line is added, so the text is still valid and its size alone must make
  // the query fail.
  text += std::string(64 << 20, ';');
  WriteText(File(REGISTRY_FILE_NAME), text);
  key = RegistryCreateKey(KEY);
  EXPECT_FALSE(RegistryQueryDword(key, "Sound", &value)) << "a file over 64 MiB is not read";
  RegistryCloseKey(key);
}

// Works for ASCII only, where the high byte of each unit is zero: "A" becomes 41 00 after the mark
// FF FE.
std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// The registry editor exports UTF-16LE with a byte-order mark and CRLF line ends.
TEST_F(RegistryTest, AUtf16FileIsReadAndWrittenBackInItsEncoding) {
  const std::string exported = "Windows Registry Editor Version 5.00\r\n\r\n; exported\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\r\n\"Sound\"=dword:00000002\r\n"
                               "\"PName\"=hex(1):42,4f,42,00,00\r\n\r\n";
  WriteText(File(REGISTRY_FILE_NAME), Utf16Le(exported));
  HKEY key = RegistryCreateKey(KEY);
  int32_t value = 0;
  EXPECT_TRUE(RegistryQueryDword(key, "Sound", &value));
  EXPECT_EQ(value, 2);
  uint8_t name[5] = {};
  int32_t size = 5;
  EXPECT_TRUE(RegistryQueryString(key, "PName", name, &size));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name), 3), "BOB");
  RegistrySetDword(key, "Sound", 1);
  RegistryCloseKey(key);

  std::string expected = exported;
  // Both texts have 14 characters, so nothing but the one digit differs from the export.
  expected.replace(expected.find("dword:00000002"), 14, "dword:00000001");
  // The CR LF ends are kept here, unlike in the single-byte files above, because the whole file
  // goes back in the form it was exported in.
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)), Utf16Le(expected));
  // A file in this encoding counts as readable, so it is rewritten in place and not set aside.
  EXPECT_FALSE(std::filesystem::exists(File(REGISTRY_BACKUP_NAME)));
}

// Every unreadable file is kept, each under a name of its own.
TEST_F(RegistryTest, BackupsOfUnreadableFilesAreNeverOverwritten) {
  const std::string garbled[3] = {"first garbage\n", "second garbage\n", "third garbage\n"};
  // Each round puts new garbage over the good file the round before wrote, so every close has to
  // find a free backup name: first the plain one, then .2, then .3.
  for (const std::string& text : garbled) {
    WriteText(File(REGISTRY_FILE_NAME), text);
    HKEY key = RegistryCreateKey(KEY);
    RegistrySetDword(key, "Sound", 1);
    RegistryCloseKey(key);
  }
  EXPECT_EQ(ReadText(File(REGISTRY_BACKUP_NAME)), garbled[0]);
  EXPECT_EQ(ReadText(File(std::string(REGISTRY_BACKUP_NAME) + ".2")), garbled[1]);
  EXPECT_EQ(ReadText(File(std::string(REGISTRY_BACKUP_NAME) + ".3")), garbled[2]);
  // The file from the last round is in place and valid, so the backups did not take its name.
  HKEY key = RegistryCreateKey(KEY);
  int32_t value = 0;
  EXPECT_TRUE(RegistryQueryDword(key, "Sound", &value));
  RegistryCloseKey(key);
}

TEST_F(RegistryTest, WithoutAFolderValuesLiveOnlyInTheOpenKey) {
  SetDataFolderForTests("");
  HKEY key = RegistryCreateKey(KEY);
  RegistrySetDword(key, "Sound", 2);
  int32_t value = 0;
  // The open handle holds the value by itself; with nowhere to write, closing it drops the value,
  // and the next open starts empty.
  EXPECT_TRUE(RegistryQueryDword(key, "Sound", &value));
  RegistryCloseKey(key);
  key = RegistryCreateKey(KEY);
  EXPECT_FALSE(RegistryQueryDword(key, "Sound", &value));
  RegistryCloseKey(key);
}

TEST_F(RegistryTest, FailedWriteKeepsTheOldFile) {
  const std::string before = HEAD + "\"Sound\"=dword:00000002\n";
  WriteText(File(REGISTRY_FILE_NAME), before);
  HKEY key = RegistryCreateKey(KEY);
  RegistrySetDword(key, "Sound", 1);
  // Set after the change and before the close, because the close does the writing. Twenty bytes is
  // less than the header line, so a write straight over the old file would leave it cut off.
  SetDataWriteFaultForTests(DataWriteFault::FAIL, 20);
  RegistryCloseKey(key);
  EXPECT_EQ(ReadText(File(REGISTRY_FILE_NAME)), before);
}

}  // namespace
