// Resources by type name ("GIF", "MOD", "WAVE", "ICON") and numeric id.
#pragma once
#include <cstdint>
#include "platform/types.h"

struct ResourceBytes {
  const uint8_t* data;
  uint32_t size;
};

// False when there is no such resource. The bytes stay valid for the whole run.
bool FindResourceBytes(HINSTANCE instance, const char* type, int id, ResourceBytes* out);

// Resource files in this folder (gif/124.gif, mod/159.mod, ...) are used instead of embedded ones.
void SetResourceOverrideFolder(const char* folder);

// Changes whenever the override folder is set, which may replace any resource's bytes: what was
// made from the bytes of an earlier generation must be made again.
uint32_t ResourceGeneration();
