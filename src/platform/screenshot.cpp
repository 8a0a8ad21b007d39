/*
 * Saves one picture as two PNG files, at its own size and enlarged, under a shared name built from
 * a time stamp. The enlarged copy is made in memory before either file is written.
 */
#include "platform/screenshot.h"

#include <cerrno>

#include "platform/file_paths.h"
#include "platform/picture_mapping.h"
#include "platform/png_writer.h"

std::string ScreenshotStamp(std::time_t when) {
  std::tm local = {};
  LocalTimeOf(when, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
  return text;
}

bool WriteScreenshots(const std::string& folder, const std::string& stamp, const uint16_t* picture,
                      std::vector<std::string>* written) {
  written->clear();
  if (folder.empty() || !MakeFolder(folder)) return false;
  const std::string base = folder + (folder.back() == '/' ? "" : "/") + "velmora-" + stamp;
  std::string name = base;
  // A name is taken only when both files are free under it, so the two always carry the same
  // number.
  for (int n = 2; KindOfPath(name + ".png") != PathKind::MISSING || KindOfPath(name + "-3x.png") != PathKind::MISSING; ++n) {
    name = base + "-" + std::to_string(n);
  }
  std::vector<uint16_t> zoomed(static_cast<size_t>(PICTURE_WIDTH * SCREENSHOT_ZOOM) * PICTURE_HEIGHT * SCREENSHOT_ZOOM);
  const int zoomedWidth = PICTURE_WIDTH * SCREENSHOT_ZOOM;
  for (int y = 0; y < PICTURE_HEIGHT * SCREENSHOT_ZOOM; ++y) {
    for (int x = 0; x < zoomedWidth; ++x) {
      // Integer division repeats each pixel in a 3x3 block: x 5, y 4 reads column 1 of row 1.
      zoomed[static_cast<size_t>(y) * zoomedWidth + x] =
          picture[(y / SCREENSHOT_ZOOM) * PICTURE_WIDTH + x / SCREENSHOT_ZOOM];
    }
  }
  if (!WritePngRgb565(name + ".png", picture, PICTURE_WIDTH, PICTURE_HEIGHT)) return false;
  written->push_back(name + ".png");
  // When this second file fails, the first stays on disk and is the one path in written.
  if (!WritePngRgb565(name + "-3x.png", zoomed.data(), zoomedWidth, PICTURE_HEIGHT * SCREENSHOT_ZOOM)) return false;
  written->push_back(name + "-3x.png");
  return true;
}
