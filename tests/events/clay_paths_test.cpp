// The clays' paths: curve flattening, thinning to one point per band, and the built round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "events/clay_paths.h"

namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

Points PointsOf(const ClayRecord& r) {
  Points p;
  for (int32_t i = 0; i < r.pointCount && i < CLAY_MAX_POINTS; ++i) p.emplace_back(r.x[i], r.y[i]);
  return p;
}

void ClearAll() {
  std::memset(g_clays, 0, sizeof g_clays);
  std::memset(g_clayScratch, 0, sizeof g_clayScratch);
}

void SetScratch(int32_t clay, const Points& pts) {
  g_clayScratch[clay].pointCount = static_cast<int32_t>(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    g_clayScratch[clay].x[i] = pts[i].first;
    g_clayScratch[clay].y[i] = pts[i].second;
  }
}

class ClayTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearAll(); }
};

TEST(ClayPathTables, EveryClayLeavesFromHeight200OnItsOwnSide) {
  for (const ClayPathRow* table : {CLAY_PATH_TABLE_1, CLAY_PATH_TABLE_2}) {
    for (int32_t i = 0; i < CLAY_COUNT; ++i) {
      const ClayPathRow& row = table[i];
      ASSERT_TRUE(row.direction == CLAY_LEFT_TO_RIGHT || row.direction == CLAY_RIGHT_TO_LEFT) << i;
      EXPECT_EQ(row.direction == CLAY_LEFT_TO_RIGHT ? row.y0 : row.y3, 200) << "row " << i;
    }
  }
}

using ClayPaths = ClayTest;

TEST_F(ClayPaths, FirstRowsOfTheOrdinaryTable) {
  BuildClayPaths(0);
  const Points row0 = PointsOf(g_clays[0]);
  ASSERT_EQ(row0.size(), 26u);
  EXPECT_EQ(row0[0], std::make_pair(-11, 195));
  EXPECT_EQ(row0[1], std::make_pair(-2, 186));
  EXPECT_EQ(row0[2], std::make_pair(6, 177));
  EXPECT_EQ(row0[24], std::make_pair(228, 120));
  EXPECT_EQ(row0[25], std::make_pair(236, 126));

  EXPECT_EQ(g_clayScratch[3].pointCount, 67);
  const Points row3 = PointsOf(g_clays[3]);
  ASSERT_GE(row3.size(), 3u);
  EXPECT_EQ(row3[0], std::make_pair(-13, 196));
  EXPECT_EQ(row3[1], std::make_pair(-4, 185));
  EXPECT_EQ(row3[2], std::make_pair(6, 172));
}

// What must hold for every path of both tables, whatever the exact numbers.
TEST_F(ClayPaths, EveryPathRunsAcrossTheScreenOnePointPerBand) {
  for (int32_t useTable2 : {0, 1}) {
    const ClayPathRow* table = useTable2 ? CLAY_PATH_TABLE_2 : CLAY_PATH_TABLE_1;
    BuildClayPaths(useTable2);
    for (int32_t i = 0; i < CLAY_COUNT; ++i) {
      SCOPED_TRACE(testing::Message() << "table " << useTable2 + 1 << " row " << i);
      const ClayRecord& raw = g_clayScratch[i];
      const ClayRecord& clay = g_clays[i];
      EXPECT_GE(raw.pointCount, 64);
      EXPECT_LE(raw.pointCount, 73);
      ASSERT_LE(raw.pointCount, CLAY_MAX_POINTS);

      // The curve starts on its first control point; each flat piece's ends are closer than
      // sqrt(50), so after truncation no step exceeds 8 in either direction, and the last piece
      // ends on the last control point, which is never emitted itself.
      EXPECT_EQ(raw.x[0], -16);
      EXPECT_EQ(raw.y[0], table[i].y0);
      for (int32_t j = 1; j < raw.pointCount; ++j) {
        EXPECT_GE(raw.x[j], raw.x[j - 1]) << j;
        EXPECT_LE(raw.x[j] - raw.x[j - 1], 8) << j;
        EXPECT_LE(std::abs(raw.y[j] - raw.y[j - 1]), 8) << j;
      }
      const int32_t last = raw.pointCount - 1;
      EXPECT_LT(raw.x[last], 240);
      EXPECT_LE(240 - raw.x[last], 8);
      EXPECT_LE(std::abs(table[i].y3 - raw.y[last]), 8);

      // Kept point k is the first raw point strictly inside band k.
      ASSERT_EQ(clay.pointCount, 26);
      int32_t j = 0;
      for (int32_t k = 0; k < clay.pointCount; ++k) {
        const int32_t lo = CLAY_BAND_START_X + CLAY_BAND_WIDTH * k;
        EXPECT_GT(clay.x[k], lo) << k;
        EXPECT_LT(clay.x[k], lo + CLAY_BAND_WIDTH) << k;
        while (j < raw.pointCount && !(raw.x[j] > lo && raw.x[j] < lo + CLAY_BAND_WIDTH)) ++j;
        ASSERT_LT(j, raw.pointCount) << k;
        EXPECT_EQ(clay.x[k], raw.x[j]) << k;
        EXPECT_EQ(clay.y[k], raw.y[j]) << k;
      }
      EXPECT_EQ(clay.x[25], 236);

      EXPECT_EQ(clay.direction, table[i].direction);
      EXPECT_EQ(clay.ticks, 0);
      EXPECT_EQ(clay.forwardIndex, 0);
      EXPECT_EQ(clay.state, CLAY_WAITING);
      EXPECT_EQ(clay.clayType, 0);
    }
  }
}

TEST_F(ClayPaths, ARebuildStartsEveryClayAfresh) {
  BuildClayPaths(0);
  const Points first = PointsOf(g_clays[5]);
  const int32_t rawFirst = g_clayScratch[5].pointCount;
  for (ClayRecord& c : g_clays) {
    c.ticks = 2;
    c.forwardIndex = 7;
    c.pointCount = 3;  // a burst frame
    c.state = CLAY_BURSTING;
    c.clayType = 10;
  }
  BuildClayPaths(1);
  BuildClayPaths(0);
  EXPECT_EQ(g_clayScratch[5].pointCount, rawFirst);
  EXPECT_EQ(PointsOf(g_clays[5]), first);
  for (const ClayRecord& c : g_clays) {
    EXPECT_EQ(c.ticks, 0);
    EXPECT_EQ(c.forwardIndex, 0);
    EXPECT_EQ(c.state, CLAY_WAITING);
    EXPECT_EQ(c.clayType, 0);
  }
}

TEST_F(ClayPaths, TheBonusTableGivesOtherPaths) {
  BuildClayPaths(0);
  const Points ordinary = PointsOf(g_clays[0]);
  BuildClayPaths(1);
  EXPECT_NE(PointsOf(g_clays[0]), ordinary);
  EXPECT_EQ(g_clays[0].direction, CLAY_RIGHT_TO_LEFT);
  EXPECT_NEAR(g_clays[0].y[25], 200, 8);  // a right-to-left clay sets off near (240, 200)
}

// Expected points worked out by hand from the midpoint rule.
struct SubdivisionCase {
  const char* name;
  BezierPoint p0, p1, p2, p3;
  Points expected;
};

Points EverySixth(int32_t count) {
  Points p;
  for (int32_t i = 0; i < count; ++i) p.emplace_back(6 * i, 0);
  return p;
}

using ClaySubdivision = ClayTest;

TEST_F(ClaySubdivision, HandWorkedCurves) {
  const SubdivisionCase cases[] = {
      // Evenly spaced control points stay evenly spaced when halved: pieces of 96, 48, 24 and 12
      // are split (12 * 12 = 144 >= 50), pieces of 6 are not (36), so 16 starts 6 apart.
      {"straight line of 96", {0, 0}, {32, 0}, {64, 0}, {96, 0}, EverySixth(16)},
      // Ends exactly sqrt(50) apart are split once: halves (0,0)-(3.5,0.5) and (3.5,0.5)-(7,1).
      {"chord of exactly 50", {0, 0}, {0, 0}, {7, 1}, {7, 1}, {{0, 0}, {3, 0}}},
      {"chord just under 50", {0, 0}, {0, 0}, {7, 0.99}, {7, 0.99}, {{0, 0}}},
      {"toward zero, not down", {-2.5, -3.5}, {-2.5, -3.5}, {-2.5, -3.5}, {-2.5, -3.5}, {{-2, -3}}},
  };
  for (const SubdivisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll();
    SubdivideBezier(7, c.p0, c.p1, c.p2, c.p3);
    EXPECT_EQ(PointsOf(g_clayScratch[7]), c.expected);
  }
}

TEST_F(ClaySubdivision, AppendsAfterThePointsAlreadyThere) {
  SubdivideBezier(2, {0, 0}, {0, 0}, {7, 1}, {7, 1});
  SubdivideBezier(2, {-2.5, -3.5}, {-2.5, -3.5}, {-2.5, -3.5}, {-2.5, -3.5});
  EXPECT_EQ(PointsOf(g_clayScratch[2]), (Points{{0, 0}, {3, 0}, {-2, -3}}));
  EXPECT_EQ(g_clays[2].pointCount, 0);
}

struct ResampleCase {
  const char* name;
  Points raw;
  Points expected;
};

using ClayResample = ClayTest;

TEST_F(ClayResample, HandWorkedBands) {
  const ResampleCase cases[] = {
      {"nothing to thin", {}, {}},
      // -16 is the first band's lower bound; -6 becomes the second band's lower bound.
      {"a point on a band's lower bound is not kept",
       {{-16, 0}, {-13, 1}, {-8, 2}, {-6, 3}, {-3, 4}},
       {{-13, 1}, {-3, 4}}},
      {"a point on a band's upper bound belongs to the next band", {{-6, 0}, {-4, 1}}, {{-4, 1}}},
      // After a keep the band moves on only from the next point, and only by one band per point,
      // so sparse points can fall behind the bands and be dropped.
      {"the band moves on one point late after a keep",
       {{-11, 0}, {0, 1}, {5, 2}, {15, 3}},
       {{-11, 0}}},
      // -6 reaching the first band's end moves the band on at once, so 5 opens the band from 4.
      {"a next point on the band's end moves the band on",
       {{-13, 0}, {-8, 1}, {-6, 2}, {5, 3}, {7, 4}},
       {{-13, 0}, {5, 3}}},
      {"one point per band in stored order",
       {{-15, 0}, {-10, 1}, {-7, 2}, {-5, 3}, {3, 4}, {4, 5}, {6, 6}},
       {{-15, 0}, {-5, 3}, {6, 6}}},
  };
  for (const ResampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll();
    SetScratch(4, c.raw);
    ResampleClayPath(4);
    EXPECT_EQ(PointsOf(g_clays[4]), c.expected);
  }
}

// The record's 100 points are the limit of both the raw and the thinned points, whatever the input.
using ClaySafety = ClayTest;

TEST_F(ClaySafety, ClayNumbersOutsideTheRoundChangeNothing) {
  BuildClayPaths(0);
  ClayRecord clays[CLAY_COUNT];
  ClayRecord scratch[CLAY_COUNT];
  std::memcpy(clays, g_clays, sizeof clays);
  std::memcpy(scratch, g_clayScratch, sizeof scratch);
  for (int32_t clay : {-1, CLAY_COUNT, std::numeric_limits<int32_t>::min()}) {
    SubdivideBezier(clay, {-16, 200}, {80, 100}, {160, 60}, {240, 130});
    ResampleClayPath(clay);
  }
  EXPECT_EQ(std::memcmp(clays, g_clays, sizeof clays), 0);
  EXPECT_EQ(std::memcmp(scratch, g_clayScratch, sizeof scratch), 0);
}

TEST_F(ClaySafety, ALongCurveKeepsItsFirstHundredPoints) {
  // 3,000,000 pixels in 2^19 pieces of about 5.7: far more points than a record holds.
  SubdivideBezier(CLAY_COUNT - 1, {0, 0}, {1e6, 0}, {2e6, 0}, {3e6, 0});
  const ClayRecord& raw = g_clayScratch[CLAY_COUNT - 1];
  ASSERT_EQ(raw.pointCount, CLAY_MAX_POINTS);
  EXPECT_EQ(raw.x[0], 0);
  for (int32_t j = 1; j < CLAY_MAX_POINTS; ++j) {
    EXPECT_GT(raw.x[j], raw.x[j - 1]) << j;
    EXPECT_LE(raw.x[j] - raw.x[j - 1], 7) << j;
  }
  // A full record takes no more.
  SubdivideBezier(CLAY_COUNT - 1, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  EXPECT_EQ(raw.pointCount, CLAY_MAX_POINTS);
}

TEST_F(ClaySafety, RunawayControlPointsStillFinish) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const BezierPoint ends[] = {{inf, 0}, {-inf, inf}, {nan, nan}, {1e300, -1e300}};
  for (const BezierPoint& end : ends) {
    ClearAll();
    SubdivideBezier(0, {0, 0}, {1, 1}, {2, 2}, end);
    EXPECT_GE(g_clayScratch[0].pointCount, 1);
    EXPECT_LE(g_clayScratch[0].pointCount, CLAY_MAX_POINTS);
    ResampleClayPath(0);
    EXPECT_LE(g_clays[0].pointCount, CLAY_MAX_POINTS);
  }
}

TEST_F(ClaySafety, ThinningNeverOverfillsTheRecord) {
  BuildClayPaths(0);
  // Thinning again without a rebuild appends; the fourth time would pass 100 points.
  for (int32_t i = 0; i < 4; ++i) ResampleClayPath(CLAY_COUNT - 1);
  EXPECT_EQ(g_clays[CLAY_COUNT - 1].pointCount, CLAY_MAX_POINTS);

  // A scratch count beyond the arrays is read only as far as the arrays go.
  for (int32_t count : {1000, -5}) {
    ClearAll();
    g_clayScratch[CLAY_COUNT - 1].pointCount = count;
    ResampleClayPath(CLAY_COUNT - 1);
    EXPECT_GE(g_clays[CLAY_COUNT - 1].pointCount, 0);
    EXPECT_LE(g_clays[CLAY_COUNT - 1].pointCount, CLAY_MAX_POINTS);
  }
}

}  // namespace
