// The browser's keys: the same buttons as on the desktop, named as the page reports them
// (KeyboardEvent.key; the on-screen pad sends the same names).
#pragma once
#include <cstdint>
#include <string_view>

// The device key a key name stands for, or 0.
int16_t WebKeyButtonCode(std::string_view key);
