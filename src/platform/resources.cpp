#include "platform/resources.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/embedded_resources.h"
#include "platform/file_paths.h"

namespace {

std::string g_overrideFolder;
// Files read from the override folder stay loaded so their bytes remain valid.
std::map<std::pair<std::string, int>, std::vector<uint8_t>> g_overrideCache;
uint32_t g_resourceGeneration = 0;

struct TypeFolder {
  const char* type;
  const char* folder;
  const char* extension;
};
constexpr TypeFolder TYPE_FOLDERS[] = {
    {"GIF", "gif", "gif"}, {"MOD", "mod", "mod"}, {"WAVE", "wave", "wav"}, {"ICON", "icon", "bmp"}};

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out) {
  std::FILE* f = OpenFileUtf8(path, "rb");
  if (f == nullptr) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  if (!ok || bytes.empty()) return false;
  *out = std::move(bytes);
  return true;
}

bool FindOverride(const char* type, int id, ResourceBytes* out) {
  if (g_overrideFolder.empty()) return false;
  const auto key = std::make_pair(std::string(type), id);
  auto it = g_overrideCache.find(key);
  if (it == g_overrideCache.end()) {
    for (const TypeFolder& tf : TYPE_FOLDERS) {
      if (std::strcmp(tf.type, type) != 0) continue;
      std::vector<uint8_t> bytes;
      const std::string path =
          g_overrideFolder + "/" + tf.folder + "/" + std::to_string(id) + "." + tf.extension;
      if (ReadWholeFile(path, &bytes)) it = g_overrideCache.emplace(key, std::move(bytes)).first;
    }
  }
  if (it == g_overrideCache.end()) return false;
  out->data = it->second.data();
  out->size = static_cast<uint32_t>(it->second.size());
  return true;
}

}  // namespace

bool FindResourceBytes(HINSTANCE, const char* type, int id, ResourceBytes* out) {
  if (type == nullptr || out == nullptr) return false;
  if (FindOverride(type, id, out)) return true;
  for (const EmbeddedResource* r = g_embeddedResources; r->type != nullptr; ++r) {
    if (r->id == id && std::strcmp(r->type, type) == 0) {
      out->data = r->data;
      out->size = r->size;
      return true;
    }
  }
  return false;
}

void SetResourceOverrideFolder(const char* folder) {
  g_overrideFolder = folder != nullptr ? folder : "";
  g_overrideCache.clear();
  ++g_resourceGeneration;
}

uint32_t ResourceGeneration() { return g_resourceGeneration; }
