// The per-user data folder on Windows: %APPDATA%\Karnex\Velmora\ as SDL names it (in UTF-8).
#include <SDL.h>

#include <string>

#include "platform/data_folder.h"

std::string DefaultDataFolder() {
  char* pref = SDL_GetPrefPath("Karnex", "Velmora");
  if (pref == nullptr) return std::string();
  std::string folder = pref;
  SDL_free(pref);
  return folder;
}
