// The drifting grid of logo tiles behind the menu screens.
#pragma once
#include <cstdint>

constexpr int32_t LOGO_TILE_GIF = 144;
constexpr int32_t LOGO_TILE_WIDTH = 168;
constexpr int32_t LOGO_TILE_HEIGHT = 82;
constexpr int32_t LOGO_TILE_COUNT = 15;

struct TilePosition {
  int32_t x, y;
};

extern TilePosition g_tiles[LOGO_TILE_COUNT];
extern uint16_t g_tilePicture[LOGO_TILE_WIDTH * LOGO_TILE_HEIGHT];

// Lays the 3 x 5 grid at its starting place.
void ResetLogoTiles();
// Draws every tile into the back buffer, then moves it up and to the left with wrap-around.
void DrawAndMoveLogoTiles();
