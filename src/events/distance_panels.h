// The result panels the distance events share (long jump, javelin, hammer): the new-record panel
// and the bubble with the distance of the attempt.
#pragma once
#include <cstdint>

// WORLD RECORD!! at (55, 220) with the rank, the player's name and the record of that rank in
// metres and centimetres.
void DrawDistanceRecordPanel(int32_t eventNumber);
// The bubble at (x, y) with a distance given in centimetres.
void DrawDistanceBubble(int32_t x, int32_t y, int32_t distance);
