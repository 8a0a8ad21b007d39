// The screenshot key: the picture as it is shown, once at its own 240x320 and once three times
// larger with sharp pixels, named by the local time.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

constexpr int SCREENSHOT_ZOOM = 3;

// "YYYYMMDD-HHMMSS" of this moment in local time.
std::string ScreenshotStamp(std::time_t when);

// Writes folder/velmora-<stamp>.png and folder/velmora-<stamp>-3x.png (creating folder), never
// over an earlier shot of the same second (a "-2", "-3" ... is added). Fills written with the
// paths; false when either file could not be written.
bool WriteScreenshots(const std::string& folder, const std::string& stamp, const uint16_t* picture,
                      std::vector<std::string>* written);
