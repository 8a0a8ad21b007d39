/*
 * Reduces an image to a fixed-size palette plus one index per pixel, with entry 0 kept for
 * transparency. Quantize counts the opaque colours, keeps them exactly if they fit, and otherwise
 * lets MedianCut choose averages. Each opaque pixel then takes its nearest entry. Colours that
 * would become the transparent key are shifted both before counting and after averaging.
 */
#include "quantize.h"

#include <algorithm>
#include <map>

namespace assetgen {

// RGB565 keeps the top five bits of red and blue and the top six of green, so 248 to 255 becomes
// 31 and green 0 to 3 becomes 0.
bool LandsOnKey(Rgb c) { return c.r >= 248 && c.g < 4 && c.b >= 248; }

Rgb AwayFromKey(Rgb c) {
  if (LandsOnKey(c)) c.g = 4;
  return c;
}

namespace {

uint32_t Pack(Rgb c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }
Rgb Unpack(uint32_t v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

struct Box {
  std::vector<std::pair<uint32_t, uint32_t>> colours;  // colour, count
};

// k is 0 for red, 1 for green, 2 for blue.
int Channel(uint32_t c, int k) { return int((c >> (16 - 8 * k)) & 255); }

// Median cut weighted by pixel count; boxes split along their widest channel.
std::vector<Rgb> MedianCut(const std::map<uint32_t, uint32_t>& hist, int n) {
  std::vector<Box> boxes(1);
  for (auto& kv : hist) boxes[0].colours.push_back(kv);
  while (int(boxes.size()) < n) {
    int best = -1, bestRange = 0, bestChan = 0;
    for (int b = 0; b < int(boxes.size()); ++b) {
      if (boxes[b].colours.size() < 2) continue;
      for (int k = 0; k < 3; ++k) {
        int lo = 255, hi = 0;
        for (auto& c : boxes[b].colours) {
          lo = std::min(lo, Channel(c.first, k));
          hi = std::max(hi, Channel(c.first, k));
        }
        // Weight green as the eye does.
        int range = (hi - lo) * (k == 1 ? 3 : 2);
        if (range > bestRange) { bestRange = range; best = b; bestChan = k; }
      }
    }
    // Only single-colour boxes are left, so the result may have fewer than n colours.
    if (best < 0) break;
    auto& cs = boxes[best].colours;
    // Ties fall back to the packed colour, which makes the order, and so the palette, repeatable.
    std::sort(cs.begin(), cs.end(), [&](auto& a, auto& b) {
      int ca = Channel(a.first, bestChan), cb = Channel(b.first, bestChan);
      return ca != cb ? ca < cb : a.first < b.first;
    });
    uint64_t total = 0;
    for (auto& c : cs) total += c.second;
    uint64_t acc = 0;
    size_t cut = 1;
    // Stopping before the last colour leaves both halves non-empty. Counts 5,1,1,1 cut after the
    // first colour, 1,1,1,5 after the third.
    for (size_t i = 0; i + 1 < cs.size(); ++i) {
      acc += cs[i].second;
      cut = i + 1;
      if (acc * 2 >= total) break;
    }
    Box other;
    other.colours.assign(cs.begin() + long(cut), cs.end());
    cs.resize(cut);
    // Must come last: growing boxes can move its elements and leave cs dangling.
    boxes.push_back(other);
  }
  std::vector<Rgb> out;
  for (auto& b : boxes) {
    uint64_t r = 0, g = 0, bl = 0, t = 0;
    for (auto& c : b.colours) {
      Rgb v = Unpack(c.first);
      r += uint64_t(v.r) * c.second;
      g += uint64_t(v.g) * c.second;
      bl += uint64_t(v.b) * c.second;
      t += c.second;
    }
    // Adding t / 2 rounds to nearest. An average can hit the key although its sources don't:
    // (247,0,255) and (250,0,247) give (249,0,251).
    if (t) out.push_back(AwayFromKey({uint8_t((r + t / 2) / t), uint8_t((g + t / 2) / t), uint8_t((bl + t / 2) / t)}));
  }
  return out;
}

}  // namespace

Indexed Quantize(const Image& im, int tableSize) {
  Indexed out;
  out.w = im.w;
  out.h = im.h;
  // Transparent pixels keep this 0, as the mapping loop skips them.
  out.index.assign(size_t(im.w) * im.h, 0);
  std::map<uint32_t, uint32_t> hist;
  for (size_t i = 0; i < im.px.size(); ++i)
    if (im.opaque[i]) ++hist[Pack(AwayFromKey(im.px[i]))];
  std::vector<Rgb> colours;
  if (int(hist.size()) <= tableSize - 1) {
    for (auto& kv : hist) colours.push_back(Unpack(kv.first));
  } else {
    colours = MedianCut(hist, tableSize - 1);
    // Separate boxes can average to the same colour, and unique removes only neighbouring
    // duplicates.
    std::sort(colours.begin(), colours.end(), [](Rgb a, Rgb b) { return Pack(a) < Pack(b); });
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  }
  out.palette.assign(size_t(tableSize), Rgb{0, 0, 0});
  out.palette[0] = MAGENTA;
  for (size_t i = 0; i < colours.size(); ++i) out.palette[i + 1] = colours[i];
  std::map<uint32_t, uint8_t> lookup;
  for (size_t i = 0; i < im.px.size(); ++i) {
    if (!im.opaque[i]) continue;
    // Needs the same shift as the histogram, or an exactly kept colour would miss its entry.
    uint32_t key = Pack(AwayFromKey(im.px[i]));
    auto it = lookup.find(key);
    if (it == lookup.end()) {
      Rgb c = Unpack(key);
      int best = 1;
      long bestD = -1;
      for (size_t k = 0; k < colours.size(); ++k) {
        Rgb p = colours[k];
        long dr = c.r - p.r, dg = c.g - p.g, db = c.b - p.b;
        // Green differences weigh most: 10 steps of green cost 400, of blue 300, of red 200.
        long d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (bestD < 0 || d < bestD) { bestD = d; best = int(k) + 1; }
      }
      it = lookup.emplace(key, uint8_t(best)).first;
    }
    out.index[i] = it->second;
  }
  return out;
}

}  // namespace assetgen
