// Choosing the folder for settings and records (DataFolder() in system.h reads the choice).
#pragma once
#include <string>

// The requested folder, or the per-user data folder when empty; created if missing. A folder
// that can be read but not written is used for reading. When it cannot be read, prints one
// warning line and leaves DataFolder() empty.
bool ChooseDataFolder(const std::string& requested);
void SetDataFolderForTests(const std::string& folder);

// The backend's own default folder (with or without the trailing '/'); empty when it has none.
std::string DefaultDataFolder();
