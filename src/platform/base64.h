// Base64 (RFC 4648, with padding) for binary files carried inside text: sessions, submissions.
#pragma once
#include <string>

std::string EncodeBase64(const std::string& bytes);
// Strict: false on any character outside the alphabet, a wrong length or padding, or padding over
// bits that are not zero; *bytes is then left as it was.
bool DecodeBase64(const std::string& text, std::string* bytes);
