/*
 * Parses the region table into a list in file order, which lookups by picture and name then scan
 * from the front.
 */
#include "manifest.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {

bool Manifest::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Region r;
    // A row that does not yield all seven fields is dropped without a message; text after the kind
    // is ignored.
    if (s >> r.id >> r.x >> r.y >> r.w >> r.h >> r.name >> r.kind) regions_.push_back(r);
  }
  return !regions_.empty();
}

// The reference points into regions_, so a later Load can invalidate it.
const Region& Manifest::Get(int id, const std::string& name) const {
  for (const Region& r : regions_)
    if (r.id == id && r.name == name) return r;
  std::fprintf(stderr, "assetgen: region %d/%s is not in the manifest\n", id, name.c_str());
  std::abort();
}

std::vector<Region> Manifest::Of(int id) const {
  std::vector<Region> out;
  for (const Region& r : regions_)
    if (r.id == id) out.push_back(r);
  return out;
}

}  // namespace assetgen
