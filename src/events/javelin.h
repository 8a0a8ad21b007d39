// The Javelin Throw: run-up on the power meter, wind-up and release angle, the flight over the
// scrolling field and the measuring, three attempts.
#pragma once
#include <cstdint>

#include "platform/types.h"

void JavelinInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void JavelinFrame();
