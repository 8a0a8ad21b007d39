// The per-user data folder of the desktop, as SDL names it for this platform.
#include <SDL.h>

#include "platform/data_folder.h"

std::string DefaultDataFolder() {
  char* pref = SDL_GetPrefPath("Karnex", "Velmora");
  if (pref == nullptr) return std::string();
  std::string folder = pref;
  SDL_free(pref);
  return folder;
}
