// Decoding of the game's GIF pictures into RGB565 surfaces.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Decodes GIF resource `id` into dst, which holds dstPixels pixels. A picture whose size does
// not match, or that is damaged, leaves dst unchanged. Returns 1 in every case.
int LoadGifResource(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels);

// The same decoding for a file held in memory. Returns 1 when dst was written, 0 when it was
// left unchanged (size mismatch, damaged or unsupported file).
int DecodeGifBytes(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels);

// For a surface that shows `fill` when its picture is missing or damaged: decodes straight into
// dst, and fills all of dst with `fill` when the picture cannot be decoded. Returns 1 when the
// picture was decoded.
int LoadGifResourceOrFill(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels, uint16_t fill);
int DecodeGifBytesOrFill(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels, uint16_t fill);

// The colour indices and the colour table converted to RGB565, without the final lookup.
// Returns 1 on success; on failure returns 0 and `indices` may hold part of the picture.
// `palette` receives 256 entries; those beyond the file's table are 0.
int DecodeGifIndices(const uint8_t* data, uint32_t size, uint8_t* indices, int32_t pixels,
                     uint16_t* palette);
