/*
 * Keeps fifteen copies of one picture drifting as an endless pattern; ResetLogoTiles must place
 * them before the first draw, and each draw call also moves them one step.
 */
#include "screens/logo_tiles.h"

#include "gfx/blit.h"
#include "gfx/surfaces.h"

TilePosition g_tiles[LOGO_TILE_COUNT];
uint16_t g_tilePicture[LOGO_TILE_WIDTH * LOGO_TILE_HEIGHT];

namespace {
// The tiles wrap around a field of 3 x 5 tiles.
constexpr int32_t FIELD_WIDTH = 3 * LOGO_TILE_WIDTH;
constexpr int32_t FIELD_HEIGHT = 5 * LOGO_TILE_HEIGHT;
constexpr int32_t TILE_COLUMNS[] = {0, 168, 336};
constexpr int32_t TILE_ROWS[] = {-82, 0, 82, 164, 246};
}  // namespace

void ResetLogoTiles() {
  int32_t i = 0;
  for (int32_t x : TILE_COLUMNS) {
    for (int32_t y : TILE_ROWS) g_tiles[i++] = {x, y};
  }
}

void DrawAndMoveLogoTiles() {
  for (TilePosition& tile : g_tiles) {
    BlitKeyed(g_backBuffer, tile.x, tile.y, LOGO_TILE_WIDTH, LOGO_TILE_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT,
              g_tilePicture, 0, 0, LOGO_TILE_WIDTH);
    tile.x -= 2;
    // A tile at x -168 moves to -170, passes the limit and comes back at 334, exactly one field
    // width (504) further right, so the spacing holds.
    if (tile.x < -LOGO_TILE_WIDTH) tile.x += FIELD_WIDTH;
    tile.y -= 1;
    if (tile.y < -LOGO_TILE_HEIGHT) tile.y += FIELD_HEIGHT;
  }
}
