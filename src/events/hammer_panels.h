// The result panels of the hammer: the new world record, the distance bubble and the fouls.
#pragma once
#include <cstdint>

// The WORLD RECORD!! panel with the rank, the player's name and the record in big digits.
void DrawHammerRecordPanel();
// The bubble at (x, y) with the distance in metres and centimetres.
void DrawDistanceBubble(int32_t x, int32_t y, int32_t distance);
// The label of the current attempt's row: PASS, FAIL or FOUL.
void DrawAttemptPass();
void DrawAttemptFail();
void DrawAttemptFoul();
// The big FOUL over the field.
void DrawBigFoul();
