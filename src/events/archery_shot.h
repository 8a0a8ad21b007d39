// One pass of the archery target: the target's run down the edge, the arrow's flight and its
// score, and the displays that follow the shots (points, hit marks, quiver, gauge, wind).
#pragma once
#include <cstdint>

constexpr int32_t FLASH_COLOUR_COUNT = 6;
extern const uint16_t FLASH_COLOURS[FLASH_COLOUR_COUNT];

// The points of a hit at face pixel (x, y), with its sound and the EXCELLENT! caption.
int32_t ScoreHit(int32_t faceX, int32_t faceY);
void RunTargetPass();
void RunArrow();
void RunPointsDisplay();
void UpdateAim();
void DrawHitMarks();
void DrawArrowStrip();
void DrawExcellent();
void DrawAngleGauge();
void DrawWind();
void DrawArcher();
