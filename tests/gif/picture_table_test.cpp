// The picture table agrees with itself: unique ids, coding that matches the colour count.
#include <gtest/gtest.h>

#include <set>

#include "gfx/picture_table.h"
#include "gfx/surfaces.h"

namespace {

TEST(PictureTable, IdsAreUniqueAndCodingMatchesColours) {
  // The count is fixed here, so adding or removing a picture means changing this number as well.
  EXPECT_EQ(PICTURE_COUNT, 35);
  std::set<int> ids;
  for (const PictureInfo& p : PICTURE_TABLE) {
    SCOPED_TRACE(p.id);
    // insert reports false in second when the id is already in the set.
    EXPECT_TRUE(ids.insert(p.id).second) << "duplicate id";
    EXPECT_TRUE(p.colours == 256 || p.colours == 128);
    // A minimum code size of 8 goes with 256 colours and 7 with 128.
    EXPECT_EQ(1 << p.minCodeSize, p.colours);
    EXPECT_GT(p.width, 0);
    EXPECT_LE(p.width, 4096);
    EXPECT_GT(p.height, 0);
    // Comparing addresses shows that the lookup returns the table's own entry, not a copy or
    // another with the same id.
    EXPECT_EQ(FindPicture(p.id), &p);
  }
  for (int id : {144, 199, 201, 206}) EXPECT_EQ(FindPicture(id)->colours, 128) << id;
  EXPECT_EQ(FindPicture(125), nullptr);
}

TEST(PictureTable, SharedSurfacesMatchTheirPictures) {
  // The sizes exist both in the table and as constants, so a change to one must be made to the
  // other.
  EXPECT_EQ(FindPicture(124)->width, TEXT_ATLAS_WIDTH);
  EXPECT_EQ(FindPicture(124)->height, TEXT_ATLAS_HEIGHT);
  EXPECT_EQ(FindPicture(154)->width, DIALOG_SHEET_WIDTH);
  EXPECT_EQ(FindPicture(154)->height, DIALOG_SHEET_HEIGHT);
}

}  // namespace
