// Base64 (RFC 4648, with padding) for binary files carried inside text: sessions, submissions.
#pragma once
#include <string>

std::string EncodeBase64(const std::string& bytes);
// False on any character outside the alphabet or a wrong length or padding.
bool DecodeBase64(const std::string& text, std::string* bytes);
