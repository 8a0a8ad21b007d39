// The game's platform types share names with Win32's, so files that include <windows.h> reach
// the backend through these functions only.
#pragma once

// Tells the active backend that a data file was replaced or renamed.
void NoteDataFilesChangedToBackend();
