#pragma once

// Copies g_backBuffer to the display, following its pitches; nothing unless it is 16 bits per pixel.
void PresentFrame();
