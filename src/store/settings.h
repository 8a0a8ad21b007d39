// The eight player settings and the button mapping.
#pragma once
#include <cstdint>

#include "state/settings_values.h"

constexpr const char* SETTINGS_KEY = "Software\\Karnex\\Velmora";

// Reads the stored settings; on the first start writes the defaults. A stored value outside its
// range gives that setting's default.
void LoadSettings();
void SaveSettings();
// 1..6 for the six usable buttons of the key list, 0 for any other key.
int32_t MapKeyToButtonIndex(int32_t keyCode);
