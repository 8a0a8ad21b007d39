// Resources by type name ("GIF", "MOD", "WAVE", "ICON") and numeric id.
#pragma once
#include <cstdint>
#include "platform/types.h"

struct ResourceBytes {
  const uint8_t* data;
  uint32_t size;
  // The file of the override folder these bytes came from; null for a built-in resource.
  const char* overridePath;
};

// False when there is no such resource. The bytes stay valid for the whole run. A file of the
// override folder that cannot be read, or is larger than any resource of its type may be, is
// named on stderr once and the built-in resource is given instead.
bool FindResourceBytes(HINSTANCE instance, const char* type, int id, ResourceBytes* out);

// The built-in resource only, whatever the override folder holds.
bool FindBuiltInResourceBytes(const char* type, int id, ResourceBytes* out);

// For a file of the override folder that the game cannot use: names it on stderr with the
// reason, once, and gives the built-in resource from then on.
void RejectResourceOverride(const char* type, int id, const char* reason);

// Resource files in this folder (gif/124.gif, mod/159.mod, ...) are used instead of embedded ones.
void SetResourceOverrideFolder(const char* folder);

// Changes whenever the override folder is set, which may replace any resource's bytes: what was
// made from the bytes of an earlier generation must be made again.
uint32_t ResourceGeneration();
