#pragma once
#include <cstdint>

struct EmbeddedResource {
  const char* type;
  int id;
  const unsigned char* data;
  uint32_t size;
};

// Ends with an entry whose type is null.
extern const EmbeddedResource g_embeddedResources[];
