/*
 * Converts text between UTF-8 and UTF-16LE one code point at a time. Each direction decodes a code
 * point, puts U+FFFD in place of input it cannot decode, and passes the result to the other
 * encoding's append helper. Bad input therefore never stops a conversion, and the output is well
 * formed.
 */
#include "platform/text_encoding.h"

#include <cstdint>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

void AppendUtf8(std::string* out, char32_t c) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16Le(std::string* out, char32_t c) {
  auto unit = [out](uint32_t u) {
    out->push_back(static_cast<char>(u & 0xFF));
    out->push_back(static_cast<char>(u >> 8));
  };
  if (c < 0x10000) {
    unit(c);
  } else {
    // Code points above U+FFFF need two units. U+1F600 becomes 0xF600 here, whose top ten bits
    // give 0xD83D and low ten bits 0xDE00.
    c -= 0x10000;
    unit(0xD800 | (c >> 10));
    unit(0xDC00 | (c & 0x3FF));
  }
}

// One code point from UTF-8 at text[*i]; advances *i past it (by one byte when malformed).
char32_t NextUtf8(std::string_view text, size_t* i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(*i);
  // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
  // impossible lead.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || *i + length > text.size()) {
    ++*i;
    return REPLACEMENT;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(*i + k) & 0xC0) != 0x80) {
      // Skipping only the lead byte lets decoding resume at the next one, so E2 41 42 gives U+FFFD
      // and then "AB" intact.
      ++*i;
      return REPLACEMENT;
    }
    c = (c << 6) | (byte(*i + k) & 0x3F);
  }
  // The smallest value that needs each length, indexed by length. Overlong forms fall below it: C0
  // 80 decodes to 0, under 0x80, and is refused.
  static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++*i;
    return REPLACEMENT;
  }
  *i += length;
  return c;
}

}  // namespace

bool IsUtf16LeText(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  if (IsUtf16LeText(bytes)) bytes.remove_prefix(2);
  out.reserve(bytes.size() / 2);
  size_t i = 0;
  const auto unit = [&](size_t k) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[k])) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[k + 1])) << 8;
  };
  while (i + 1 < bytes.size()) {
    uint32_t u = unit(i);
    i += 2;
    // A high surrogate counts only with a low one right after it. Otherwise just its own two bytes
    // are consumed, and the following unit is examined afresh.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size() && unit(i) >= 0xDC00 && unit(i) <= 0xDFFF) {
      AppendUtf8(&out, 0x10000 + ((u - 0xD800) << 10) + (unit(i) - 0xDC00));
      i += 2;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(&out, REPLACEMENT);
    } else {
      AppendUtf8(&out, u);
    }
  }
  if (i < bytes.size()) AppendUtf8(&out, REPLACEMENT);
  return out;
}

std::string Utf8ToUtf16Le(std::string_view text) {
  std::string out = "\xFF\xFE";
  // Two output bytes per input byte is the upper bound: one to three UTF-8 bytes give one unit,
  // four give two.
  out.reserve(2 + 2 * text.size());
  size_t i = 0;
  while (i < text.size()) AppendUtf16Le(&out, NextUtf8(text, &i));
  return out;
}
