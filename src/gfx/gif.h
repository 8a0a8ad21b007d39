// Decoding of the game's GIF pictures into RGB565 surfaces.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/types.h"

// Decodes GIF resource `id` into dst, which holds dstPixels pixels. A picture whose size does
// not match, or that is damaged, leaves dst unchanged. Returns 1 in every case. A picture from
// the override folder that cannot be used is named on stderr and the built-in one is used.
int LoadGifResource(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels);

// The same decoding for a file held in memory. Returns 1 when dst was written, 0 when it was
// left unchanged (size mismatch, damaged or unsupported file).
int DecodeGifBytes(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels);

// For a surface that shows `fill` when its picture is missing or damaged: decodes straight into
// dst, and fills all of dst with `fill` when the picture cannot be decoded. Returns 1 when the
// picture was decoded.
int LoadGifResourceOrFill(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels, uint16_t fill);
int DecodeGifBytesOrFill(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels, uint16_t fill);

// Decodes a GIF picture as the standard tools write it (GIF87a or GIF89a, extension blocks, a
// local colour table, interlacing, an image smaller than the screen), as giflib reads it: the
// first image in its own colour table over the screen's background colour; a transparent index
// shows its colour. For the override folder, whose pictures come from people making art.
// Returns 1 when dst was written; 0 leaves it unchanged and puts the reason into `reason`.
int DecodeAnyGifBytes(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels, char* reason,
                      size_t reasonSize);

// The colour indices and the colour table converted to RGB565, without the final lookup.
// Returns 1 on success; on failure returns 0 and `indices` may hold part of the picture.
// `palette` receives 256 entries; those beyond the file's table are 0.
int DecodeGifIndices(const uint8_t* data, uint32_t size, uint8_t* indices, int32_t pixels,
                     uint16_t* palette);
