/*
 * Loads the window's icon from the embedded bitmap resources, trying the large one first, and
 * hands it to SDL.
 */
#include "platform/sdl/window_icon.h"

#include "platform/resources.h"
#include "platform/window.h"

namespace {

SDL_Surface* LoadIconBitmap(int id) {
  ResourceBytes bytes;
  if (!FindResourceBytes(PlatformModuleHandle(), "ICON", id, &bytes)) return nullptr;
  // The final 1 makes SDL close the memory stream, also when loading fails.
  return SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size)), 1);
}

}  // namespace

SDL_Surface* LoadWindowIcon() {
  SDL_Surface* icon = LoadIconBitmap(WINDOW_ICON_ID);
  return icon != nullptr ? icon : LoadIconBitmap(SMALL_ICON_ID);
}

void SetWindowIconFromResources(SDL_Window* window) {
  if (window == nullptr) return;
  SDL_Surface* icon = LoadWindowIcon();
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface can go now.
  SDL_FreeSurface(icon);
}
