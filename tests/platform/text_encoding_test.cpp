/*
 * Pins the conversions between little-endian UTF-16 and UTF-8 to exact bytes, for valid and for
 * broken input. One table drives each direction, and the last test sends text through both. Broken
 * input becomes U+FFFD and the text around it is kept.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;  // the bytes hold zeros

const std::string MARK = "\xFF\xFE";
const std::string FFFD = "\xEF\xBF\xBD";

struct Utf16Case {
  const char* what;
  std::string utf16;
  std::string utf8;
};

// The surrogate pair reads as D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in
// UTF-8. In the last case five bytes after the mark grow to nine, as even the odd byte costs
// three.
TEST(TextEncoding, Utf16LeBecomesUtf8) {
  const Utf16Case cases[] = {
      {"ascii after the mark", MARK + "A\0b\0"s, "Ab"},
      {"no mark", "A\0"s, "A"},
      {"two-byte character", MARK + "\xE9\0"s, "\xC3\xA9"},
      {"three-byte character", MARK + "\xAC\x20", "\xE2\x82\xAC"},
      {"surrogate pair", MARK + "\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
      {"high surrogate at the end", MARK + "\x3D\xD8", FFFD},
      {"high surrogate before a letter", MARK + "\x3D\xD8" + "A\0"s, FFFD + "A"},
      {"lone low surrogate", MARK + "\x00\xDE"s, FFFD},
      {"odd byte at the end", MARK + "A\0B"s, "A" + FFFD},
      {"only the mark", MARK, ""},
      {"largest growth", MARK + "\xFF\xFF\xFF\xFF\x01", "\xEF\xBF\xBF\xEF\xBF\xBF" + FFFD},
  };
  for (const Utf16Case& c : cases) EXPECT_EQ(Utf16LeToUtf8(c.utf16), c.utf8) << c.what;
}

TEST(TextEncoding, Utf8BecomesUtf16LeWithTheMark) {
  const std::string R = "\xFD\xFF";  // U+FFFD
  // Each rejected byte gives its own U+FFFD, so ED A0 80 yields three. "\x80" and "A" are separate
  // literals because A is a hex digit and would join the escape.
  const Utf16Case cases[] = {
      {"empty", MARK, ""},
      {"ascii", MARK + "A\0b\0"s, "Ab"},
      {"two-byte character", MARK + "\xE9\0"s, "\xC3\xA9"},
      {"four-byte character", MARK + "\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
      {"overlong form, byte by byte", MARK + R + R, "\xC0\x80"},
      {"encoded surrogate, byte by byte", MARK + R + R + R, "\xED\xA0\x80"},
      {"cut short", MARK + R + R, "\xE2\x82"},
      {"beyond U+10FFFF", MARK + R + R + R + R, "\xF4\x90\x80\x80"},
      {"stray continuation byte", MARK + R + "A\0"s, "\x80" "A"},
  };
  for (const Utf16Case& c : cases) EXPECT_EQ(Utf8ToUtf16Le(c.utf8), c.utf16) << c.what;
}

TEST(TextEncoding, ValidTextSurvivesTheRoundTrip) {
  const std::string text = "Velmora \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 \"x\"\r\n";
  EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le(text)), text);
}

}  // namespace
