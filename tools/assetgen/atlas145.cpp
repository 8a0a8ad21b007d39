// The menu atlas: event icons, names, titles, the menu fonts and every label of the event
// selection and best-5 screens.
#include <algorithm>
#include <cmath>
#include <string>

#include "figure.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

// Suffixes of the icon region names, looked up as EVENT_KEYS[e - 1] for events 1 to 7. The order
// must match the cases of IconScene: archery is entry 1 here and case 2 there, so moving one
// without the other puts a picture in the wrong region.
const char* const EVENT_KEYS[7] = {"sprint", "archery", "long_jump", "skeet", "javelin", "hurdles", "hammer"};

// groundY is counted from the top of the tile and is also the height of the sky; the ground takes
// the remaining 70 - groundY rows. Between them the two gradients cover the whole tile, so a scene
// has to call this before drawing anything else.
void SkyAndGround(Image& im, int x, int y, int groundY, Rgb groundTop, Rgb groundBottom) {
  GradientRect(im, x, y, 70, groundY, {{70, 140, 235}, {140, 200, 255}, {200, 232, 255}}, true);
  GradientRect(im, x, y + groundY, 70, 70 - groundY, {groundTop, groundBottom}, true);
}

// The lane lines fall at top + 6, top + 14 and top + 22. With top = 44, as the hurdles use, the
// last is on row 66; a top above 47 would push it past the 70 rows of the tile.
void Track(Image& im, int x, int y, int top) {
  SkyAndGround(im, x, y, top, {200, 96, 60}, {160, 64, 40});
  // The grass lies over the last ten rows of the sky, so it has to follow SkyAndGround.
  GradientRect(im, x, y + top - 10, 70, 10, {{60, 150, 60}, {40, 120, 40}}, true);
  for (int k = 0; k < 3; ++k) {
    int ly = y + top + 6 + k * 8;
    for (int i = 0; i < 70; ++i) im.Set(x + i, ly, {245, 240, 235});
  }
}

Kit PlayerKit() { return Kit{}; }

// Shapes are painted back to front, so the order of the calls within a case decides what covers
// what. An e outside 1 to 7 matches no case and leaves the image as it was.
void IconScene(Image& im, int x, int y, int e) {
  Kit kit = PlayerKit();
  switch (e) {
    case 1: {  // 100m Sprint: a sprinter in full stride
      Track(im, x, y, 40);
      Pose p{18, 0, 65, -15, -30, -55, -55, 25, 45, 130};
      DrawAthlete(im, x + 33, y + 36, 44, p, kit, true);
      // Speed lines of 8, 6 and 4 pixels starting at columns 6, 8 and 10. Each start moves right
      // by as much as the line shortens, so all three end at column 13, behind the runner.
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 8 - 2 * k; ++i) im.Set(x + 6 + i + 2 * k, y + 22 + 5 * k, pal::WHITE);
      break;
    }
    case 2: {  // Archery: the target face with arrows in it
      SkyAndGround(im, x, y, 50, {80, 170, 70}, {40, 120, 40});
      const Rgb rings[5] = {pal::WHITE, {20, 20, 30}, {40, 120, 230}, {235, 40, 40}, {255, 220, 40}};
      FillCircle(im, x + 35, y + 33, 26, pal::INK);
      // Each turn lays a disc of radius 25 - 5k, a lighter one shifted 0.7 up and left, then the
      // next colour at 20.5 - 5k. What stays visible is a light band with a darker rim, heavier at
      // the lower right. The k < 4 test keeps rings[k + 1] inside the five entries.
      for (int k = 0; k < 5; ++k) {
        FillCircle(im, x + 35, y + 33, 25 - 5 * k, rings[k]);
        FillCircle(im, x + 34.3, y + 32.3, 22.5 - 5 * k, Mix(rings[k], pal::WHITE, 0.18));
        if (k < 4) FillCircle(im, x + 35, y + 33, 20.5 - 5 * k, rings[k + 1]);
      }
      FillCircle(im, x + 35, y + 33, 4.5, {255, 240, 120});
      // (tx, ty) is the point stuck in the target and (dx, dy) leads from there to the tail, where
      // the red feather goes. The first arrow runs from (36, 33) to (56, 17) in the tile. The
      // thick ink capsule comes first so that the thin brown one leaves an outline.
      auto arrow = [&](double tx, double ty, double dx, double dy) {
        Capsule(im, tx, ty, tx + dx, ty + dy, 1.6, 1.6, pal::INK);
        Capsule(im, tx, ty, tx + dx, ty + dy, 0.7, 0.7, {140, 80, 30});
        FillPolygon(im, {{tx + dx, ty + dy}, {tx + dx + 5, ty + dy - 1}, {tx + dx + 2, ty + dy + 4}}, pal::RED);
      };
      arrow(x + 36, y + 33, 20, -16);
      arrow(x + 29, y + 40, 18, -8);
      break;
    }
    case 3: {  // Long Jump: in flight over the sand pit
      SkyAndGround(im, x, y, 50, {240, 210, 130}, {200, 160, 90});
      for (int i = 0; i < 70; i += 3) im.Set(x + i + (i / 3 % 2), y + 56 + (i % 5), {255, 235, 170});
      // The sail: legs reaching for the sand, arms thrown forward.
      for (int k = 0; k < 4; ++k) FillRect(im, x + 4 + k * 2, y + 20 + k * 5, 10 - k * 2, 1, pal::WHITE);
      Pose p{28, -10, 105, 88, 95, 80, 140, 120, 125, 105};
      DrawAthlete(im, x + 30, y + 32, 42, p, kit, true);
      for (int k = 0; k < 5; ++k) FillRect(im, x + 50 + k * 3, y + 52 - (k % 2) * 2, 2, 2, {255, 235, 170});
      break;
    }
    case 4: {  // Skeet: a clay bursting in the sights
      GradientRect(im, x, y, 70, 70, {{60, 130, 230}, {130, 196, 255}, {210, 236, 255}}, true);
      GradientRect(im, x, y + 56, 70, 14, {{60, 150, 60}, {30, 110, 40}}, true);
      // The trail climbs one row for every two columns, from (4, 46) to (17, 40), and ends short
      // of the clay.
      for (int i = 0; i < 14; ++i) im.Set(x + 4 + i, y + 46 - i / 2, {250, 250, 250});
      FillEllipse(im, x + 33, y + 30, 10, 5, pal::INK);
      FillEllipse(im, x + 33, y + 30, 9, 4, {230, 110, 30});
      FillEllipse(im, x + 32, y + 29, 6, 2, {255, 170, 80});
      // Offsets from the middle of the clay at (33, 30). Each fragment is a 3 by 3 ink square with
      // a single orange pixel in its centre.
      const std::pair<int, int> bits[6] = {{-14, -8}, {15, -9}, {-12, 7}, {14, 8}, {2, -13}, {-3, 12}};
      for (auto b : bits) {
        FillRect(im, x + 33 + b.first - 1, y + 30 + b.second - 1, 3, 3, pal::INK);
        im.Set(x + 33 + b.first, y + 30 + b.second, {255, 150, 60});
      }
      for (int k = 0; k < 2; ++k) {
        Rgb c = k == 0 ? pal::INK : Rgb{255, 60, 60};
        int o = k == 0 ? 0 : 0;
        // Two degrees at radius 17 is a step of about 0.6 pixels, so the rounded points leave no
        // gaps in the circle. A coarser step or a larger radius could break it into dots.
        for (double a = 0; a < 360; a += 2) {
          double r = 17 - k;
          im.Set(x + 33 + int(std::lround(std::cos(a * 3.14159 / 180) * r)) + o,
                 y + 30 + int(std::lround(std::sin(a * 3.14159 / 180) * r)), c);
        }
      }
      // Four ticks of seven pixels, placed to cross the sight ring: the ring passes rows 13 and 47
      // and columns 16 and 50, and the ticks span rows 9 to 15 and 45 to 51, columns 12 to 18 and
      // 48 to 54.
      for (int i = 0; i < 7; ++i) {
        im.Set(x + 33, y + 9 + i, pal::RED);
        im.Set(x + 33, y + 45 + i, pal::RED);
        im.Set(x + 12 + i, y + 30, pal::RED);
        im.Set(x + 48 + i, y + 30, pal::RED);
      }
      break;
    }
    case 5: {  // Javelin: the throw leaving the hand
      SkyAndGround(im, x, y, 52, {80, 170, 70}, {40, 120, 40});
      Pose p{-12, -5, 35, 10, -30, -60, 200, 175, 60, 100};
      Hands h = DrawAthlete(im, x + 28, y + 38, 44, p, kit, true);
      // The javelin is placed from the near hand that DrawAthlete returns, so it follows a changed
      // pose. Its ends are 16 back and 8 down, and 24 forward and 14 up; 16/40 of the way along,
      // the line has risen 8.8 and so passes 0.8 above the hand.
      double jx0 = h.nx - 16, jy0 = h.ny + 8, jx1 = h.nx + 24, jy1 = h.ny - 14;
      Capsule(im, jx0, jy0, jx1, jy1, 1.7, 1.2, pal::INK);
      Capsule(im, jx0, jy0, jx1, jy1, 0.8, 0.5, {240, 240, 240});
      break;
    }
    case 6: {  // 110m Hurdles: clearing a hurdle
      Track(im, x, y, 44);
      FillRect(im, x + 28, y + 40, 3, 18, pal::INK);
      FillRect(im, x + 29, y + 41, 1, 16, {230, 230, 230});
      FillRect(im, x + 18, y + 38, 26, 6, pal::INK);
      // The 24 columns sit inside the 26 by 6 ink bar and leave a one-pixel outline. i / 4 changes
      // every four columns, which gives red for 0 to 3, white for 4 to 7 and so on.
      for (int i = 0; i < 24; ++i) FillRect(im, x + 19 + i, y + 39, 1, 4, (i / 4) % 2 ? pal::WHITE : pal::RED);
      Pose p{35, -10, 100, 95, -70, -150, -30, 40, 80, 60};
      DrawAthlete(im, x + 30, y + 30, 42, p, kit, true);
      break;
    }
    case 7: {  // Hammer: the spin, ball on its wire
      SkyAndGround(im, x, y, 46, {150, 150, 150}, {110, 110, 115});
      FillEllipse(im, x + 35, y + 58, 28, 8, {200, 200, 200});
      FillEllipse(im, x + 35, y + 58, 25, 6, {120, 120, 125});
      // The path of the ball is the upper part of an ellipse, 27 wide of centre and flattened to
      // 0.55 of that in height. Steps of three degrees are about 1.4 pixels apart near the top, so
      // the trail there is broken rather than solid.
      for (double a = -160; a < -10; a += 3) {
        double r = 27;
        im.Set(x + 35 + int(std::cos(a * 3.14159 / 180) * r), y + 33 + int(std::sin(a * 3.14159 / 180) * r * 0.55),
               {255, 255, 255});
      }
      Pose p{-5, 0, 15, -5, -20, -10, 70, 80, 75, 85};
      Hands h = DrawAthlete(im, x + 28, y + 40, 42, p, kit, true);
      // The wire starts at the near hand returned for this pose. The ball is drawn after it and
      // hides its far end.
      Line(im, int(h.nx), int(h.ny), x + 58, y + 22, pal::INK);
      FillCircle(im, x + 59, y + 21, 5.5, pal::INK);
      FillCircle(im, x + 59, y + 21, 4.5, {90, 90, 100});
      FillCircle(im, x + 58, y + 20, 2.5, {200, 200, 210});
      break;
    }
  }
}

// The scene gets a scratch tile of its own, so cutting the corners and painting the rim over it
// cannot touch neighbouring icons in the atlas.
void EventIcon(Image& im, int x, int y, int e) {
  Image tile(70, 70);
  IconScene(tile, 0, 0, e);
  // Round the tile and frame it with a bevelled gold rim.
  for (int j = 0; j < 70; ++j)
    for (int i = 0; i < 70; ++i) {
      if (!InRoundRect(i, j, 0, 0, 70, 70, 9)) {
        tile.Clear(i, j);
        continue;
      }
      // Nested shapes tested from the outside in: a pixel that fails one test belongs to the band
      // between that shape and the one before. This gives one pixel of ink, two of gold and one of
      // ink, and what passes every test keeps the scene. i + j < 70 is the upper left half, which
      // gets the lighter gold.
      if (!InRoundRect(i, j, 1, 1, 68, 68, 8)) tile.Set(i, j, pal::INK);
      else if (!InRoundRect(i, j, 3, 3, 64, 64, 6))
        tile.Set(i, j, (i + j < 70) ? pal::GOLD_LIGHT : pal::GOLD_DARK);
      else if (!InRoundRect(i, j, 4, 4, 62, 62, 5))
        tile.Set(i, j, pal::INK);
    }
  Blit(im, tile, x, y);
}

// The glyph is fitted to the cell less one pixel on each side, centred across and set on the
// bottom. In a cell 20 high a 12 high glyph starts at row 1 + 18 - 12 = 7, so glyphs of different
// heights share one foot line.
void FontGlyph(Image& im, const Region& r, char c, const std::vector<Rgb>& fill) {
  Mask g = FitGlyph(Face::CONDENSED_BOLD, c, r.w - 2, r.h - 2, true);
  TextStyle st;
  st.fill = fill;
  int gx = r.x + 1 + (r.w - 2 - g.w) / 2;
  DrawStyledMask(im, g, gx, r.y + 1 + (r.h - 2 - g.h), st);
}

// Marks that are not whole-cell glyphs: drawn at a fixed place inside their cell.
void MarkGlyph(Image& im, const Region& r, const std::string& text, int top, int height, const std::vector<Rgb>& fill) {
  // Only the width comes from the cell here; the caller gives height and top, which lets a dot sit
  // low and a quote mark hang high in cells of the same size.
  Mask g = FitText(Face::CONDENSED_BOLD, text, r.w - 2, height, 1.0, 0, 0);
  TextStyle st;
  st.fill = fill;
  DrawStyledMask(im, g, r.x + 1 + (r.w - 2 - g.w) / 2, r.y + top, st);
}

}  // namespace

// Positions come from the manifest under id 145, but some sizes are written out here, such as the
// 70 pixel icons and the 128 by 23 name box. Resizing such a region in the manifest alone does not
// resize its art.
Image DrawMenuAtlas(const Manifest& m) {
  Image im(496, 360);
  const int id = 145;
  for (int e = 1; e <= 7; ++e) {
    const Region& lit = m.Get(id, std::string("icon_lit_") + EVENT_KEYS[e - 1]);
    EventIcon(im, lit.x, lit.y, e);
    const Region& grey = m.Get(id, std::string("icon_grey_") + EVENT_KEYS[e - 1]);
    EventIcon(im, grey.x, grey.y, e);
    // The grey icon is the same picture drawn in full colour and then altered in place, so this
    // call has to follow EventIcon on that region.
    Greyed(im, grey.x, grey.y, grey.w, grey.h);
  }
  const std::pair<const char*, const char*> names[8] = {
      {"name_sprint", "100m Sprint"},     {"name_archery", "Archery"},     {"name_long_jump", "Long Jump"},
      {"name_skeet", "Skeet Shooting"},   {"name_javelin", "Javelin Throw"}, {"name_hurdles", "110m Hurdles"},
      {"name_hammer", "Hammer Throw"},    {"name_total", "Total Score"}};
  {
    TextStyle st;
    st.fill = FILL_WHITE;
    st.shadow = true;
    std::vector<std::string> texts;
    for (auto& n : names) texts.push_back(n.second);
    // The size is worked out from all eight names together and then used for each, so short names
    // such as Archery are not set larger than the long ones.
    double size = CommonSize(Face::SANS_BOLD, texts, 128, 23, st);
    for (auto& n : names) {
      const Region& r = m.Get(id, n.first);
      CaptionSized(im, r.x, r.y, r.w, r.h, n.second, Face::SANS_BOLD, st, size);
    }
  }
  for (auto t : {std::pair<const char*, const char*>{"title_select_event", "Select Event"},
                 std::pair<const char*, const char*>{"title_next_event", "Next Event"},
                 std::pair<const char*, const char*>{"title_best5", "Best 5 Records"}}) {
    const Region& r = m.Get(id, t.first);
    TextStyle st;
    st.fill = {{255, 255, 220}, {255, 220, 80}, {240, 150, 20}};
    st.outlineWidth = 2;
    st.shadow = true;
    double size = CommonSize(Face::SANS_BOLD, {"Select Event", "Next Event"}, 191, 27, st);
    // The first two titles share a size measured on both, while this one is measured alone against
    // its own region. The key is wrapped in std::string because comparing the bare pointers would
    // not compare the text.
    if (std::string(t.first) == "title_best5") size = CommonSize(Face::SANS_BOLD, {t.second}, r.w, r.h, st);
    CaptionSized(im, r.x, r.y, r.w, r.h, t.second, Face::SANS_BOLD, st, size);
  }
  // The prefix is a std::string because adding a char to a bare literal would move the pointer
  // instead of appending the letter.
  for (int i = 0; i < 26; ++i) FontGlyph(im, m.Get(id, std::string("white_") + char('A' + i)), char('A' + i), FILL_WHITE);
  for (int d = 0; d < 10; ++d) {
    FontGlyph(im, m.Get(id, "white_" + std::to_string(d)), char('0' + d), FILL_WHITE);
    FontGlyph(im, m.Get(id, "yellow_" + std::to_string(d)), char('0' + d), FILL_YELLOW);
  }
  // The last two numbers are the top row and the height. The boxes of the dot, the m and pts all
  // end at row 16 (12 + 4, 6 + 10, 4 + 12), while the quote marks hang from row 1.
  MarkGlyph(im, m.Get(id, "white_dot"), ".", 12, 4, FILL_WHITE);
  MarkGlyph(im, m.Get(id, "yellow_apostrophe"), "'", 1, 7, FILL_YELLOW);
  MarkGlyph(im, m.Get(id, "yellow_dquote"), "\"", 1, 7, FILL_YELLOW);
  MarkGlyph(im, m.Get(id, "yellow_m"), "m", 6, 10, FILL_YELLOW);
  MarkGlyph(im, m.Get(id, "yellow_pts"), "pts", 4, 12, FILL_YELLOW);

  // No size is shared between these labels: Caption is handed only the region and the text. Words
  // that must match in height need CommonSize and CaptionSized instead.
  auto label = [&](const char* name, const char* text, const std::vector<Rgb>& fill, Face face) {
    const Region& r = m.Get(id, name);
    TextStyle st;
    st.fill = fill;
    st.shadow = true;
    Caption(im, r.x, r.y, r.w, r.h, text, face, st);
  };
  label("label_qualify", "Qualify", FILL_LBLUE, Face::SANS_BOLD);
  label("label_world_record", "World Record", FILL_LBLUE, Face::CONDENSED_BOLD);
  // The first pair names its type because the type of the list is deduced from it; the second can
  // then be plain braces.
  for (auto pn : {std::pair<const char*, const char*>{"label_prev", "PREV"}, {"label_next", "NEXT"}}) {
    const Region& r = m.Get(id, pn.first);
    // Four letters at a pitch of 6, less the gap after the last, make 23 pixels. A word of another
    // length would no longer be centred.
    int x = r.x + (r.w - 23) / 2;
    for (const char* p = pn.second; *p; ++p, x += 6) CellGlyph(im, x, r.y + 1, SmallGlyph(*p), 7, 1, 1, FILL_WHITE, pal::INK);
  }
  const Region& play = m.Get(id, "label_play");
  Panel(im, play.x, play.y, play.w, play.h, 5, pal::INK, {110, 220, 90}, {20, 130, 40}, {200, 255, 170}, {10, 80, 20});
  {
    TextStyle st;
    st.fill = FILL_WHITE;
    Caption(im, play.x + 2, play.y + 1, play.w - 4, play.h - 2, "PLAY", Face::SANS_BOLD, st);
  }
  const Region& ptr = m.Get(id, "pointer");
  // The tip points left, at row 6 of the region. Ink, gold and the light upper half are painted in
  // that order, each over the one before.
  FillPolygon(im, {{ptr.x + 0.0, ptr.y + 6.0}, {ptr.x + 9.0, ptr.y + 0.0}, {ptr.x + 9.0, ptr.y + 12.0}}, pal::INK);
  FillPolygon(im, {{ptr.x + 2.0, ptr.y + 6.0}, {ptr.x + 8.0, ptr.y + 2.0}, {ptr.x + 8.0, ptr.y + 10.0}}, pal::GOLD);
  FillPolygon(im, {{ptr.x + 2.0, ptr.y + 6.0}, {ptr.x + 8.0, ptr.y + 2.0}, {ptr.x + 8.0, ptr.y + 6.0}}, pal::GOLD_LIGHT);

  const Region& fr = m.Get(id, "selection_frame");
  // Only a ring four pixels thick is written. Pixels outside the rounded corners and inside the
  // inner shape are skipped, which leaves the middle open.
  for (int j = 0; j < fr.h; ++j)
    for (int i = 0; i < fr.w; ++i) {
      if (!InRoundRect(i, j, 0, 0, fr.w, fr.h, 11)) continue;
      if (InRoundRect(i, j, 4, 4, fr.w - 8, fr.h - 8, 8)) continue;
      // Outline, a bright rim lit from the upper left, the gold band, a dark inner edge.
      Rgb c;
      if (!InRoundRect(i, j, 1, 1, fr.w - 2, fr.h - 2, 10)) c = pal::INK;
      else if (!InRoundRect(i, j, 2, 2, fr.w - 4, fr.h - 4, 9)) c = (i + j < fr.w) ? pal::WHITE : pal::GOLD_LIGHT;
      else if (!InRoundRect(i, j, 3, 3, fr.w - 6, fr.h - 6, 9)) c = pal::GOLD;
      else c = pal::GOLD_DARK;
      im.Set(fr.x + i, fr.y + j, c);
    }

  for (int f = 0; f < 4; ++f) {
    const Region& l = m.Get(id, "arrow_left_" + std::to_string(f));
    DrawArrowFrame(im, l.x, l.y, false, f);
    const Region& r = m.Get(id, "arrow_right_" + std::to_string(f));
    DrawArrowFrame(im, r.x, r.y, true, f);
  }

  const Region& rule = m.Get(id, "rule");
  // One colour for each of the five rows, whatever height the region has. Rows 0 and 4 are ink
  // already, so inking the first and last column of rows 1 to 3 closes the outline.
  const Rgb ruleRows[5] = {pal::INK, pal::GOLD_LIGHT, pal::GOLD, pal::GOLD_DARK, pal::INK};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < rule.w; ++i) {
      bool end = i == 0 || i == rule.w - 1;
      im.Set(rule.x + i, rule.y + j, end && j > 0 && j < 4 ? pal::INK : ruleRows[j]);
    }
  for (int d = 0; d < 10; ++d) {
    const Region& r = m.Get(id, "best_digit_" + std::to_string(d));
    Mask g = FitGlyph(Face::SANS_BOLD, char('0' + d), 9, 19, false);
    TextStyle st;
    st.fill = FILL_WHITE;
    // Each digit is centred in a box 9 wide with a one-pixel margin: one 6 wide starts at column 1
    // + 3 / 2 = 2. Unlike FontGlyph, this hangs the glyph from the top of the cell.
    DrawStyledMask(im, g, r.x + 1 + (9 - g.w) / 2, r.y + 1, st);
  }
  {
    // The date dots stand between digits 12 pixels apart: keep the dot right of its cell's
    // middle so it clears the digit before it.
    const Region& r = m.Get(id, "best_dot");
    static const char* const DOT[3] = {"###", "###", "###"};
    CellGlyph(im, r.x, r.y, DOT, 3, 3, 16, FILL_WHITE, pal::INK);
  }
  MarkGlyph(im, m.Get(id, "best_apostrophe"), "'", 1, 8, FILL_WHITE);
  MarkGlyph(im, m.Get(id, "best_dquote"), "\"", 1, 8, FILL_WHITE);
  MarkGlyph(im, m.Get(id, "best_m"), "m", 8, 11, FILL_WHITE);

  const std::pair<const char*, const char*> headers[3] = {
      {"header_scores", "SCORES"}, {"header_time", "TIME"}, {"header_distance", "DISTANCE"}};
  // Each region holds a full heading row: RANK from column 0, the middle word from 44 and DATE
  // from 126 to 176. Only the middle word differs, so changing from one heading to another leaves
  // the outer two in place if the regions are equally high.
  for (auto& h : headers) {
    const Region& r = m.Get(id, h.first);
    TextStyle st;
    st.fill = FILL_LBLUE;
    // One size for every word of every header.
    double size = std::min(CommonSize(Face::CONDENSED_BOLD, {"RANK", "DATE"}, 40, r.h, st),
                           CommonSize(Face::CONDENSED_BOLD, {"SCORES", "TIME", "DISTANCE"}, 72, r.h, st));
    CaptionSized(im, r.x, r.y, 40, r.h, "RANK", Face::CONDENSED_BOLD, st, size, Align::LEFT);
    CaptionSized(im, r.x + 44, r.y, 72, r.h, h.second, Face::CONDENSED_BOLD, st, size, Align::CENTER);
    CaptionSized(im, r.x + 126, r.y, 50, r.h, "DATE", Face::CONDENSED_BOLD, st, size, Align::LEFT);
  }
  auto button = [&](const char* name, const char* text) {
    const Region& r = m.Get(id, name);
    DrawButtonPlate(im, r.x, r.y, r.w, r.h);
    TextStyle st;
    st.fill = FILL_GOLD;
    // The text box is inset by three pixels at the sides, two above and one below, which keeps the
    // letters off the bevel of the plate.
    Caption(im, r.x + 3, r.y + 2, r.w - 6, r.h - 3, text, Face::SANS_BOLD, st);
  };
  button("button_main", "Main");
  button("button_clear_records", "Clear Records");

  const Region& cp = m.Get(id, "confirm_panel");
  // The panel is filled before its question and the two answers, since it would cover whatever was
  // drawn there earlier.
  Panel(im, cp.x, cp.y, cp.w, cp.h, 6, pal::INK, {40, 66, 170}, {14, 26, 96}, pal::GOLD, pal::GOLD_DARK);
  {
    TextStyle st;
    st.fill = FILL_WHITE;
    st.shadow = true;
    Caption(im, cp.x + 6, cp.y + 4, cp.w - 12, 20, "Are you sure?", Face::SANS_BOLD, st);
  }
  for (auto yn : {std::pair<const char*, const char*>{"confirm_yes", "Yes"}, {"confirm_no", "No"}}) {
    const Region& r = m.Get(id, yn.first);
    DrawButtonPlate(im, r.x, r.y, r.w, r.h);
    TextStyle st;
    st.fill = FILL_GOLD;
    Caption(im, r.x + 2, r.y + 1, r.w - 4, r.h - 2, yn.second, Face::SANS_BOLD, st);
  }
  return im;
}

}  // namespace assetgen
