/*
 * Looks a resource up by type name and id, first in the override folder and then in the table
 * built into the program. The first lookup of an override reads its file and caches the outcome, a
 * missing or rejected file included, so the disk is not asked again until the folder is set anew.
 * The bytes handed out are not copies: they point into that cache or into the built-in table.
 * Setting the folder empties the cache and raises the generation, which tells callers to fetch
 * their bytes again.
 */
#include "platform/resources.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/embedded_resources.h"
#include "platform/file_system.h"

namespace {

struct OverrideFile {
  std::string path;
  std::vector<uint8_t> bytes;
  bool usable = false;  // false: missing, unreadable or rejected, so the built-in one is used
};

std::string g_overrideFolder;
// Files read from the override folder stay loaded so their bytes remain valid.
std::map<std::pair<std::string, int>, OverrideFile> g_overrideCache;
uint32_t g_resourceGeneration = 0;

struct TypeFolder {
  const char* type;
  const char* folder;
  const char* extension;
  size_t maxBytes;  // far beyond any file the game could use: a larger one is refused unread
};
// The limits are in bytes: 16u << 20 is 16 MiB. A type without a row here has no overrides and
// comes from the built-in table.
constexpr TypeFolder TYPE_FOLDERS[] = {
    {"GIF", "gif", "gif", 16u << 20},
    {"MOD", "mod", "mod", 16u << 20},
    {"WAVE", "wave", "wav", 64u << 20},
    {"ICON", "icon", "bmp", 4u << 20},
};

void Reject(OverrideFile* file, const std::string& reason) {
  std::fprintf(stderr, "velmora: warning: %s: %s; the built-in one is used instead\n", file->path.c_str(),
               reason.c_str());
  // The bytes stay: something made from them a moment ago may still point into them.
  file->usable = false;
}

OverrideFile ReadOverride(const TypeFolder& tf, int id) {
  OverrideFile file;
  // With the folder "mods", GIF 124 is looked for at mods/gif/124.gif.
  file.path = g_overrideFolder + "/" + tf.folder + "/" + std::to_string(id) + "." + tf.extension;
  FileReadOutcome outcome = ReadRegularFile(file.path, tf.maxBytes, false, &file.bytes);
  switch (outcome.result) {
    case FileReadResult::READ:
      if (file.bytes.empty()) {
        Reject(&file, "the file is empty");
      } else {
        file.usable = true;
      }
      break;
    case FileReadResult::MISSING:
      break;  // the folder need not replace every resource
    case FileReadResult::UNREADABLE:
      Reject(&file, "cannot be read (" + outcome.reason + ")");
      break;
    case FileReadResult::TOO_LARGE:
      Reject(&file, "too large (" + outcome.reason + ")");
      break;
  }
  return file;
}

OverrideFile* FindOverrideFile(const char* type, int id) {
  if (g_overrideFolder.empty()) return nullptr;
  const auto key = std::make_pair(std::string(type), id);
  auto it = g_overrideCache.find(key);
  // An entry is added even when the file is missing, so the next lookup finds it here without
  // touching the disk. A type with no row adds nothing and gives null.
  if (it == g_overrideCache.end()) {
    for (const TypeFolder& tf : TYPE_FOLDERS) {
      if (std::strcmp(tf.type, type) == 0) it = g_overrideCache.emplace(key, ReadOverride(tf, id)).first;
    }
  }
  return it == g_overrideCache.end() ? nullptr : &it->second;
}

}  // namespace

bool FindBuiltInResourceBytes(const char* type, int id, ResourceBytes* out) {
  if (type == nullptr || out == nullptr) return false;
  // The table ends at the entry whose type is null; that entry's other fields are not read.
  for (const EmbeddedResource* r = g_embeddedResources; r->type != nullptr; ++r) {
    if (r->id == id && std::strcmp(r->type, type) == 0) {
      *out = ResourceBytes{r->data, r->size, nullptr};
      return true;
    }
  }
  return false;
}

bool FindResourceBytes(HINSTANCE, const char* type, int id, ResourceBytes* out) {
  if (type == nullptr || out == nullptr) return false;
  OverrideFile* file = FindOverrideFile(type, id);
  // The pointers handed out stay good while more overrides are loaded, because a std::map does not
  // move its elements.
  if (file != nullptr && file->usable) {
    *out = ResourceBytes{file->bytes.data(), static_cast<uint32_t>(file->bytes.size()), file->path.c_str()};
    return true;
  }
  return FindBuiltInResourceBytes(type, id, out);
}

void RejectResourceOverride(const char* type, int id, const char* reason) {
  if (type == nullptr) return;
  OverrideFile* file = FindOverrideFile(type, id);
  // A file that is already rejected returns here, which keeps the warning to one.
  if (file == nullptr || !file->usable) return;
  Reject(file, reason != nullptr ? reason : "cannot be used");
}

void SetResourceOverrideFolder(const char* folder) {
  g_overrideFolder = folder != nullptr ? folder : "";
  // This frees the bytes and paths given out for overrides so far, hence the new generation just
  // below.
  g_overrideCache.clear();
  ++g_resourceGeneration;
}

uint32_t ResourceGeneration() { return g_resourceGeneration; }
