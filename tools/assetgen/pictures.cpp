/*
 * Holds the table that ties a picture's id to a short description and to the function that draws
 * it. Code that walks the table can produce the pictures one after another without knowing their
 * drawing functions by name. The rows are not sorted by id, so finding one id means scanning.
 */
#include "pictures.h"

namespace assetgen {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<PictureDef>& Pictures() {
  // Rows store the functions without calling them. A new one must take the manifest and return an
  // Image, which is why DrawIcon, taking a size, cannot be listed.
  static const std::vector<PictureDef> defs = {
      {124, "text atlas", DrawTextAtlas},
      {145, "menu atlas", DrawMenuAtlas},
      {148, "start game screen", DrawStartScreen},
      {138, "title menu", DrawTitle},
      {178, "splash", DrawSplash},
      {144, "logo tile", DrawLogoTile},
      {149, "start game sheet", DrawStartSheet},
      {154, "yes/no dialogs", DrawDialogs},
      {141, "power meter", DrawPowerMeterSheet},
      {142, "running track", DrawRaceBackground},
      {143, "athlete sheet", DrawEventSheet143},
      {130, "computer runner", DrawCpuSheet},
      {157, "sprint instructions", DrawSprintInstructions},
      {150, "about picture", DrawAboutPicture},
      {177, "credits strip", DrawCreditsStrip},
      {209, "congratulations", DrawCongratulations},
      {129, "best 5 background", DrawBestBackground},
      {139, "options screen", DrawOptionsScreen},
      {140, "options sheet", DrawOptionsSheet},
      {131, "results sheet", DrawResultsSheet},
      {126, "archery field", DrawArcheryField},
      {127, "archery sheet", DrawArcherySheet},
      {200, "archery instructions", DrawArcheryInstructions},
      {198, "hurdles instructions", DrawHurdlesInstructions},
      {137, "long jump stadium", DrawLongJumpBackground},
      {199, "long jump instructions", DrawLongJumpInstructions},
      {136, "javelin runway", DrawJavelinBackground},
      {201, "javelin instructions", DrawJavelinInstructions},
      {146, "skeet field", DrawSkeetBackground},
      {147, "skeet sheet", DrawSkeetSheet},
      {202, "skeet instructions", DrawSkeetInstructions},
      {132, "hammer circle", DrawHammerCircle},
      {133, "hammer field", DrawHammerField},
      {135, "hammer sheet", DrawHammerSheet},
      {206, "hammer instructions", DrawHammerInstructions},
  };
  return defs;
}

}  // namespace assetgen
