// How large the window may be and where it goes, from the usable part of the desktop (the
// desktop less panels and docks).
#pragma once

struct DesktopArea {
  int x, y, w, h;
};

// The largest whole scale whose window, with its frame, fits the area; at least 1.
int LargestFittingScale(const DesktopArea& usable);

// The requested scale (0 = the largest that fits), never more than fits; lowered tells whether a
// requested scale had to be reduced.
int ChooseWindowScale(int requested, const DesktopArea& usable, bool* lowered);

// Centred in the area, and never with its top-left corner outside it.
void PlaceWindow(const DesktopArea& usable, int windowW, int windowH, int* x, int* y);
