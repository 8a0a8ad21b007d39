#include "platform/text_encoding.h"

#include <cstdint>

// Both directions write through a pointer into a string sized for the longest result, then cut
// it to length: a settings file is converted at every load and save, and a character at a time
// through push_back costs a check and now and then a regrowth each.
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

char* PutUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

char* PutUtf16Unit(char* out, uint32_t u) {
  *out++ = static_cast<char>(u & 0xFF);
  *out++ = static_cast<char>(u >> 8);
  return out;
}

char* PutUtf16Le(char* out, char32_t c) {
  if (c < 0x10000) return PutUtf16Unit(out, c);
  c -= 0x10000;
  out = PutUtf16Unit(out, 0xD800 | (c >> 10));
  return PutUtf16Unit(out, 0xDC00 | (c & 0x3FF));
}

// One code point from the UTF-8 at *p (before end); advances *p past it (by one byte when
// malformed).
char32_t NextUtf8(const uint8_t** p, const uint8_t* end) {
  const uint8_t* at = *p;
  const uint8_t lead = *at;
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || static_cast<size_t>(end - at) < length) {
    ++*p;
    return REPLACEMENT;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((at[k] & 0xC0) != 0x80) {
      ++*p;
      return REPLACEMENT;
    }
    c = (c << 6) | (at[k] & 0x3F);
  }
  static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++*p;
    return REPLACEMENT;
  }
  *p = at + length;
  return c;
}

}  // namespace

bool IsUtf16LeText(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
  if (IsUtf16LeText(bytes)) bytes.remove_prefix(2);
  // A unit gives at most three bytes, a pair of them four, a trailing odd byte three.
  std::string out(bytes.size() / 2 * 3 + 3, '\0');
  char* w = out.data();
  const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint8_t* const end = p + bytes.size();
  const auto unit = [](const uint8_t* at) { return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8; };
  while (end - p >= 2) {
    const uint32_t u = unit(p);
    p += 2;
    if (u >= 0xD800 && u <= 0xDBFF && end - p >= 2 && unit(p) >= 0xDC00 && unit(p) <= 0xDFFF) {
      w = PutUtf8(w, 0x10000 + ((u - 0xD800) << 10) + (unit(p) - 0xDC00));
      p += 2;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      w = PutUtf8(w, REPLACEMENT);
    } else {
      w = PutUtf8(w, u);
    }
  }
  if (p != end) w = PutUtf8(w, REPLACEMENT);
  out.resize(static_cast<size_t>(w - out.data()));
  return out;
}

std::string Utf8ToUtf16Le(std::string_view text) {
  // Each byte gives at most one unit; four bytes at most two.
  std::string out(2 + 2 * text.size(), '\0');
  char* w = PutUtf16Unit(out.data(), 0xFEFF);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* const end = p + text.size();
  while (p != end) w = PutUtf16Le(w, NextUtf8(&p, end));
  out.resize(static_cast<size_t>(w - out.data()));
  return out;
}
