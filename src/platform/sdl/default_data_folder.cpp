// The per-user data folder of the desktop, as SDL names it for this platform.
#include <SDL.h>

#include <cstdlib>

#include "platform/data_folder.h"

std::string DefaultDataFolder() {
  // An empty XDG_DATA_HOME means unset; taken as it stands it would put the folder at the root.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg == 0) unsetenv("XDG_DATA_HOME");
  char* pref = SDL_GetPrefPath("Karnex", "Velmora");
  if (pref == nullptr) return std::string();
  std::string folder = pref;
  SDL_free(pref);
  return folder;
}
