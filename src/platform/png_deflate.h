// Inside the PNG writer: the zlib stream of the image data is the one part that differs between
// builds (zlib's deflate on the desktop, stored blocks where there is no zlib).
#pragma once
#include <cstdint>
#include <vector>

// The zlib stream (RFC 1950) of raw; false when it cannot be made.
bool DeflateForPng(const std::vector<uint8_t>& raw, std::vector<uint8_t>* packed);

void PutBigEndian32(std::vector<uint8_t>* out, uint32_t v);
