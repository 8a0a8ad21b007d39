#include "events/clay_paths.h"

ClayRecord g_clays[CLAY_COUNT];
ClayRecord g_clayScratch[CLAY_COUNT];

namespace {

// Far deeper than any on-screen curve needs; it only stops a curve with runaway control points
// from splitting forever.
constexpr int32_t MAX_SPLIT_DEPTH = 40;

bool IsClay(int32_t clay) { return clay >= 0 && clay < CLAY_COUNT; }

// Toward zero; a value no pixel can hold gives 0 instead of an undefined conversion.
int32_t TruncateToPixel(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;
  return static_cast<int32_t>(v);
}

BezierPoint Midpoint(BezierPoint a, BezierPoint b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

double SquaredDistance(BezierPoint a, BezierPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return dx * dx + dy * dy;
}

void ClearClay(ClayRecord& r) {
  r.ticks = 0;
  r.direction = 0;
  r.forwardIndex = 0;
  r.pointCount = 0;
  r.state = CLAY_WAITING;
  r.clayType = 0;
}

// The right half of each split is walked by the loop, the left half by the recursion.
void SplitCurve(ClayRecord& out, BezierPoint p0, BezierPoint p1, BezierPoint p2, BezierPoint p3,
                int32_t depth) {
  if (out.pointCount < 0 || out.pointCount >= CLAY_MAX_POINTS) return;
  while (depth < MAX_SPLIT_DEPTH && SquaredDistance(p0, p3) >= CLAY_FLAT_ENOUGH) {
    const BezierPoint a = Midpoint(p0, p1);
    const BezierPoint b = Midpoint(p1, p2);
    const BezierPoint c = Midpoint(p2, p3);
    const BezierPoint d = Midpoint(a, b);
    const BezierPoint e = Midpoint(b, c);
    const BezierPoint m = Midpoint(d, e);
    ++depth;
    SplitCurve(out, p0, a, d, m, depth);
    // Once the record is full nothing later on the curve can be kept.
    if (out.pointCount >= CLAY_MAX_POINTS) return;
    p0 = m;
    p1 = e;
    p2 = c;
  }
  out.x[out.pointCount] = TruncateToPixel(p0.x);
  out.y[out.pointCount] = TruncateToPixel(p0.y);
  ++out.pointCount;
}

}  // namespace

void SubdivideBezier(int32_t clay, BezierPoint p0, BezierPoint p1, BezierPoint p2, BezierPoint p3) {
  if (!IsClay(clay)) return;
  SplitCurve(g_clayScratch[clay], p0, p1, p2, p3, 0);
}

void ResampleClayPath(int32_t clay) {
  if (!IsClay(clay)) return;
  const ClayRecord& raw = g_clayScratch[clay];
  ClayRecord& kept = g_clays[clay];
  int32_t n = raw.pointCount;
  if (n < 0) n = 0;
  if (n > CLAY_MAX_POINTS) n = CLAY_MAX_POINTS;
  if (kept.pointCount < 0) kept.pointCount = 0;
  int32_t lo = CLAY_BAND_START_X;
  bool looking = true;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t x = raw.x[j];
    if (looking && lo < x && x < lo + CLAY_BAND_WIDTH) {
      if (kept.pointCount < CLAY_MAX_POINTS) {
        kept.x[kept.pointCount] = x;
        kept.y[kept.pointCount] = raw.y[j];
        ++kept.pointCount;
      }
      looking = false;
      continue;
    }
    // A band is given up only when the next point has already left it.
    if (j + 1 < n && raw.x[j + 1] >= lo + CLAY_BAND_WIDTH) {
      lo += CLAY_BAND_WIDTH;
      looking = true;
    }
  }
}

void BuildClayPaths(int32_t useTable2) {
  for (int32_t i = 0; i < CLAY_COUNT; ++i) {
    ClearClay(g_clayScratch[i]);
    ClearClay(g_clays[i]);
  }
  const ClayPathRow* table = useTable2 ? CLAY_PATH_TABLE_2 : CLAY_PATH_TABLE_1;
  for (int32_t i = 0; i < CLAY_COUNT; ++i) {
    const ClayPathRow& row = table[i];
    SubdivideBezier(i, {CLAY_CONTROL_X[0], static_cast<double>(row.y0)},
                    {CLAY_CONTROL_X[1], static_cast<double>(row.y1)},
                    {CLAY_CONTROL_X[2], static_cast<double>(row.y2)},
                    {CLAY_CONTROL_X[3], static_cast<double>(row.y3)});
    ResampleClayPath(i);
    g_clays[i].direction = row.direction;
  }
}
