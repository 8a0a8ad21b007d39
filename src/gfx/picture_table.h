// Every GIF picture the game ships: its id, its size and how it is coded. The art tools write
// the pictures from this table and the screens size their arrays by it.
#pragma once
#include <cstdint>

struct PictureInfo {
  int id;
  int width;
  int height;
  int colours;      // entries in the global colour table
  int minCodeSize;  // LZW minimum code size: 8 for 256 colours, 7 for 128
};

constexpr PictureInfo PICTURE_TABLE[] = {
    {124, 280, 184, 256, 8},  // text atlas
    {126, 240, 320, 256, 8},  // archery field
    {127, 150, 58, 256, 8},   // archery sprites
    {129, 240, 320, 256, 8},  // blue textured background
    {130, 616, 206, 256, 8},  // runner frames
    {131, 230, 284, 256, 8},  // results table
    {132, 240, 320, 256, 8},  // hammer circle and cage
    {133, 240, 320, 256, 8},  // stadium with the throwing sector
    {135, 496, 560, 256, 8},  // hammer thrower sprites
    {136, 240, 320, 256, 8},  // javelin runway
    {137, 240, 320, 256, 8},  // long jump stadium
    {138, 240, 320, 256, 8},  // title menu
    {139, 240, 320, 256, 8},  // options screen
    {140, 300, 156, 256, 8},  // options captions
    {141, 116, 107, 256, 8},  // small HUD parts
    {142, 240, 320, 256, 8},  // running track
    {143, 616, 800, 256, 8},  // large athlete sheet
    {144, 168, 82, 128, 7},   // small blue panel
    {145, 496, 360, 256, 8},  // menu atlas
    {146, 240, 320, 256, 8},  // skeet field
    {147, 612, 249, 256, 8},  // skeet shooter sprites
    {148, 240, 320, 256, 8},  // start game screen
    {149, 178, 143, 256, 8},  // letter tiles and mode captions
    {150, 240, 320, 256, 8},  // about picture
    {154, 164, 166, 256, 8},  // yes/no dialogs
    {157, 240, 320, 256, 8},  // instructions, 100m Sprint
    {177, 240, 105, 256, 8},  // credits strip
    {178, 240, 320, 256, 8},  // splash
    {198, 240, 320, 256, 8},  // instructions, 110m Hurdles
    {199, 240, 320, 128, 7},  // instructions, Long Jump
    {200, 240, 320, 256, 8},  // instructions, Archery
    {201, 240, 320, 128, 7},  // instructions, Javelin Throw
    {202, 240, 320, 256, 8},  // instructions, Skeet Shooting
    {206, 240, 320, 128, 7},  // instructions, Hammer Throw
    {209, 240, 320, 256, 8},  // congratulations
};

constexpr int PICTURE_COUNT = static_cast<int>(sizeof(PICTURE_TABLE) / sizeof(PICTURE_TABLE[0]));

// The table entry for a picture id, or null for an id the game does not ship.
constexpr const PictureInfo* FindPicture(int id) {
  for (const PictureInfo& p : PICTURE_TABLE) {
    if (p.id == id) return &p;
  }
  return nullptr;
}
