// The two encodings a settings file comes in: UTF-8 (or plain ASCII) as we write it, and the
// UTF-16LE with a byte-order mark that the registry editor exports.
#pragma once
#include <string>
#include <string_view>

// True when bytes start with the UTF-16LE byte-order mark.
bool IsUtf16LeText(std::string_view bytes);
// The text after the mark as UTF-8; unpaired surrogates and a trailing odd byte become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);
// UTF-8 text as UTF-16LE with the mark; malformed UTF-8 bytes become U+FFFD.
std::string Utf8ToUtf16Le(std::string_view text);
