// The region manifest: every named rectangle the game reads from a generated picture.
#pragma once
#include <string>
#include <vector>

namespace assetgen {

struct Region {
  int id = 0, x = 0, y = 0, w = 0, h = 0;
  std::string name, kind;
};

class Manifest {
 public:
  bool Load(const std::string& path);
  // The rectangle by picture and name; a missing name is a fault in the generator, so it aborts.
  const Region& Get(int id, const std::string& name) const;
  std::vector<Region> Of(int id) const;
  const std::vector<Region>& All() const { return regions_; }

 private:
  std::vector<Region> regions_;
};

}  // namespace assetgen
