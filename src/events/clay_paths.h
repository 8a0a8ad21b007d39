// The skeet clays' flight paths: each clay's curve is flattened once per round into a polyline of
// about one point per 10 pixels of horizontal travel, along which the clay then steps.
#pragma once
#include <cstdint>

constexpr int32_t CLAY_COUNT = 30;
constexpr int32_t CLAY_MAX_POINTS = 100;

// Every curve's control points stand at these x; a path begins 16 pixels left of the screen.
constexpr double CLAY_CONTROL_X[4] = {-16.0, 80.0, 160.0, 240.0};
constexpr int32_t CLAY_BAND_START_X = -16;
constexpr int32_t CLAY_BAND_WIDTH = 10;
// A piece of the curve whose ends are this close (squared distance) is not split further.
constexpr double CLAY_FLAT_ENOUGH = 50.0;

constexpr int32_t CLAY_LEFT_TO_RIGHT = 0;
constexpr int32_t CLAY_RIGHT_TO_LEFT = 1;

constexpr int32_t CLAY_WAITING = 0;
constexpr int32_t CLAY_FLYING = 1;
constexpr int32_t CLAY_FINISHED = 2;
constexpr int32_t CLAY_BURSTING = 3;

struct ClayRecord {
  int32_t ticks;
  int32_t direction;
  int32_t forwardIndex;
  int32_t pointCount;  // a right-to-left clay counts it down; the burst frame while bursting
  int32_t state;
  int32_t x[CLAY_MAX_POINTS];
  int32_t y[CLAY_MAX_POINTS];
  int32_t burstX, burstY;
  int32_t clayType;  // 0 ordinary, 5 worth 500, 10 worth 1000
};

struct ClayPathRow {
  int32_t direction;
  int32_t y0, y1, y2, y3;
};

struct BezierPoint {
  double x, y;
};

// Row i is the path of the i-th clay launched in a round.
constexpr ClayPathRow CLAY_PATH_TABLE_1[CLAY_COUNT] = {
    {0, 200, 100, 60, 130}, {1, 190, 90, 90, 200},  {1, 110, 80, 130, 200}, {0, 200, 70, 100, 140},
    {0, 200, 130, 160, 170}, {1, 141, 90, 160, 200}, {0, 200, 60, 80, 190},  {1, 100, 70, 90, 200},
    {0, 200, 100, 120, 150}, {1, 131, 50, 60, 200},  {1, 180, 130, 110, 200}, {0, 200, 70, 70, 90},
    {0, 200, 60, 90, 140},  {1, 180, 90, 110, 200},  {1, 90, 80, 120, 200},  {0, 200, 60, 100, 150},
    {0, 200, 100, 90, 100}, {1, 170, 80, 80, 200},   {0, 200, 70, 80, 160},  {0, 200, 90, 70, 120},
    {1, 80, 60, 60, 200},   {1, 150, 90, 70, 200},   {0, 200, 100, 110, 140}, {0, 200, 130, 140, 200},
    {1, 80, 70, 60, 200},   {0, 200, 90, 130, 180},  {1, 100, 90, 80, 200},  {0, 200, 100, 90, 170},
    {1, 120, 60, 80, 200},  {0, 200, 90, 70, 90},
};

// The harder paths, flown for the rest of the visit after a round without a miss.
constexpr ClayPathRow CLAY_PATH_TABLE_2[CLAY_COUNT] = {
    {1, 90, 60, 90, 200},   {1, 190, 90, 90, 200},  {0, 200, 60, 90, 140},  {0, 200, 90, 110, 200},
    {1, 130, 120, 160, 200}, {0, 200, 90, 160, 200}, {0, 200, 60, 80, 190},  {1, 100, 70, 90, 200},
    {1, 180, 100, 120, 200}, {0, 200, 50, 60, 200},  {1, 180, 130, 110, 200}, {1, 90, 70, 70, 200},
    {0, 200, 80, 130, 200}, {0, 200, 70, 100, 140},  {1, 90, 80, 120, 200},  {1, 110, 60, 100, 200},
    {0, 200, 100, 90, 100}, {1, 170, 80, 80, 200},   {1, 80, 70, 80, 200},   {0, 200, 90, 70, 120},
    {0, 200, 60, 60, 200},  {1, 150, 90, 70, 200},   {1, 110, 100, 110, 200}, {0, 200, 130, 140, 200},
    {1, 80, 70, 60, 200},   {1, 120, 90, 130, 200},  {0, 200, 90, 80, 200},  {1, 160, 100, 90, 200},
    {0, 200, 60, 80, 200},  {1, 100, 90, 70, 200},
};

extern ClayRecord g_clays[CLAY_COUNT];
// The raw points of each clay's curve before thinning.
extern ClayRecord g_clayScratch[CLAY_COUNT];

// Rebuilds all 30 clays from CLAY_PATH_TABLE_2 when useTable2 is set, else from CLAY_PATH_TABLE_1.
void BuildClayPaths(int32_t useTable2);
// Appends the start of every flat enough piece of the curve to the clay's scratch points.
void SubdivideBezier(int32_t clay, BezierPoint p0, BezierPoint p1, BezierPoint p2, BezierPoint p3);
// Keeps the first scratch point inside each successive 10-pixel band of x.
void ResampleClayPath(int32_t clay);
