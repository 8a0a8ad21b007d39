// The options screen (139) and its sheet (140): Sound and Level with their drop-down lists,
// the button setup prompts, Apply and Cancel.
#include <string>

#include "pictures.h"
#include "style.h"

namespace assetgen {

namespace {

// ValueBox and OpenList both shade with this pair, so the closed field and the opened list match.
constexpr Rgb FIELD_TOP{250, 252, 255};
constexpr Rgb FIELD_BOTTOM{200, 214, 240};

// The dark inset panel behind a group of settings; what lies on it must be painted afterwards.
void Section(Image& im, int x, int y, int w, int h) {
  Panel(im, x, y, w, h, 8, pal::INK, {34, 56, 150}, {14, 24, 88}, {110, 150, 240}, {8, 14, 56});
}

// Handed out by value, so a caller can alter its copy, as Prompt does with the fill.
TextStyle Gold() {
  TextStyle st;
  st.fill = FILL_GOLD;
  st.shadow = true;
  return st;
}

TextStyle White() {
  TextStyle st;
  st.fill = FILL_WHITE;
  st.shadow = true;
  return st;
}

// Dark lettering without outline or a set shadow, for the light fields.
TextStyle Ink() {
  TextStyle st;
  st.fill = {{30, 44, 120}, {12, 20, 70}};
  st.outlineWidth = 0;
  return st;
}

// A closed drop-down: a light field with the value and the button that opens the list.
// The widest value ("Normal") keeps a few pixels of field on either side.
constexpr int VALUE_TEXT_W = 36;

// The text size comes from the caller, who works it out over all the values, so that a box does
// not change its lettering when another value is laid over it. The box is always 61x21, with 43
// columns for the text.
void ValueBox(Image& im, int x, int y, const std::string& text, double size) {
  FillRoundRect(im, x, y, 61, 21, 3, pal::INK);
  GradientRect(im, x + 1, y + 1, 45, 19, {FIELD_TOP, FIELD_BOTTOM}, false);
  // The button begins on the last column of the field's shading, x + 45, and so has to be painted
  // after it.
  Panel(im, x + 45, y, 16, 21, 3, pal::INK, {90, 140, 240}, {30, 60, 170}, {170, 200, 255}, {12, 24, 90});
  FillPolygon(im, {{x + 49.0, y + 8.0}, {x + 57.0, y + 8.0}, {x + 53.0, y + 14.0}}, pal::WHITE);
  CaptionSized(im, x + 2, y + 2, 43, 17, text, Face::CONDENSED_BOLD, Ink(), size);
}

// An open list: items stacked in a light box with thin rules between them.
void OpenList(Image& im, int x, int y, int w, int h, const std::vector<std::string>& items, const std::vector<int>& tops,
              double size) {
  // tops holds the first row of each item relative to y and needs an entry for every item. The box
  // is filled with ink first, and the shading inset by one pixel leaves that ink as its border.
  FillRect(im, x, y, w, h, pal::INK);
  GradientRect(im, x + 1, y + 1, w - 2, h - 2, {FIELD_TOP, FIELD_BOTTOM}, true);
  for (size_t i = 0; i < items.size(); ++i) {
    int top = tops[i];
    // The rule takes the row just above an item; the first item has the border there instead.
    if (i > 0) FillRect(im, x + 3, y + top - 1, w - 6, 1, {150, 170, 210});
    CaptionSized(im, x + 2, y + top, w - 4, 21, items[i], Face::CONDENSED_BOLD, Ink(), size);
  }
  // These two strips replace the ink border at the right and the bottom, so they come last.
  FillRect(im, x + w - 1, y + 1, 1, h - 1, pal::SHADOW);
  FillRect(im, x + 1, y + h - 1, w - 1, 1, pal::SHADOW);
}

void SmallButton(Image& im, int x, int y, int w, int h, const char* text) {
  Panel(im, x, y, w, h, 4, pal::INK, {250, 120, 90}, {170, 30, 30}, {255, 190, 170}, {90, 10, 16});
  TextStyle st = White();
  st.shadow = false;
  Caption(im, x + 2, y + 1, w - 4, h - 2, text, Face::CONDENSED_BOLD, st);
}

// The key the player is asked for, as a round button face.
void KeyBadge(Image& im, double cx, double cy, char c, Rgb top, Rgb bottom) {
  // Each disc covers part of the one before: radius 10 on 11 leaves a one-pixel ring, and the
  // lighter disc, moved up and left, leaves a darker crescent at the lower right.
  FillCircle(im, cx, cy, 11, pal::INK);
  FillCircle(im, cx, cy, 10, bottom);
  FillCircle(im, cx - 1, cy - 1, 8, top);
  FillCircle(im, cx - 3, cy - 4, 3, Mix(top, pal::WHITE, 0.5));
  TextStyle st = White();
  // The glyph is fitted into 10x12 and then centred by the size it really got, since letters
  // differ in width.
  Mask g = FitGlyph(Face::SANS_BOLD, c, 10, 12, true);
  DrawStyledMask(im, g, int(cx) - g.w / 2, int(cy) - g.h / 2, st);
}

// key 0 stands for a message without a key: badge, hint and Cancel button are left out and cancel
// is not read. Otherwise cancel is in sheet coordinates, not relative to y, so its region must lie
// within this prompt's 52 rows.
void Prompt(Image& im, int y, const char* title, char key, const Region& cancel) {
  Panel(im, 0, y, 164, 52, 8, pal::INK, {44, 72, 182}, {14, 26, 100}, pal::GOLD_LIGHT, pal::GOLD_DARK);
  TextStyle t = Gold();
  t.fill = {{255, 255, 220}, {255, 220, 80}, {240, 150, 20}};
  Caption(im, 8, y + 3, 148, 19, title, Face::SANS_BOLD, t);
  if (key != 0) {
    // 'A' gets the red badge and any other key the blue one, the same colours as on the options
    // screen.
    KeyBadge(im, 22, y + 36, key, key == 'A' ? Rgb{255, 110, 100} : Rgb{110, 170, 255},
             key == 'A' ? Rgb{200, 30, 30} : Rgb{30, 70, 200});
    TextStyle s = White();
    s.shadow = false;
    Caption(im, 36, cancel.y + 1, 44, 13, "press a key", Face::CONDENSED_BOLD, s, Align::LEFT);
    SmallButton(im, cancel.x, cancel.y, cancel.w, cancel.h, "Cancel");
  }
}

}  // namespace

// Painted from back to front: background, section panels, then the controls at their manifest
// regions. The values and the button area shown here are what the pieces of the sheet are later
// laid over.
Image DrawOptionsScreen(const Manifest& m) {
  const int id = 139;
  Image im(240, 320);
  GradientRect(im, 0, 0, 240, 320, {{24, 44, 130}, {14, 26, 96}, {8, 14, 60}}, true);
  // A faint lane pattern behind the panels.
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x)
      if ((x + y) % 24 < 2) im.Set(x, y, Mix(im.At(x, y), {60, 90, 190}, 0.35));
  Panel(im, 24, 6, 192, 44, 8, pal::INK, {48, 84, 200}, {16, 30, 110}, pal::GOLD_LIGHT, pal::GOLD_DARK);
  {
    TextStyle st;
    st.fill = {{255, 255, 220}, {255, 220, 80}, {240, 150, 20}};
    st.outlineWidth = 2;
    st.shadow = true;
    Caption(im, 30, 9, 180, 38, "OPTIONS", Face::SANS_BOLD, st);
  }
  // Sound and Level.
  Section(im, 14, 60, 212, 116);
  Caption(im, 24, 72, 150, 18, "Game Settings", Face::CONDENSED_BOLD, Gold(), Align::LEFT);
  FillRect(im, 22, 96, 196, 1, {8, 14, 56});
  FillRect(im, 22, 97, 196, 1, {70, 100, 200});
  TextStyle probe;
  // One size that suits all the values, with "Normal" as the widest. DrawOptionsSheet makes the
  // same call, and the two must stay alike or a value would change size when its piece is laid
  // over this screen.
  double vsize = CommonSize(Face::CONDENSED_BOLD, {"Normal", "Easy", "Hard", "Off"}, VALUE_TEXT_W, 15, probe);
  for (auto row : {std::pair<const char*, const char*>{"sound", "Sound"}, {"level", "Level"}}) {
    const Region& r = m.Get(id, row.first);
    DrawButtonPlate(im, r.x, r.y, r.w, r.h);
    Caption(im, r.x + 8, r.y + 3, 80, r.h - 6, row.second, Face::SANS_BOLD, White(), Align::LEFT);
    // The box stands at x 168, where the Options mock-up also lays the value pieces; the two rows
    // differ by one in their offset from the region's top.
    ValueBox(im, 168, r.y + (std::string(row.first) == "sound" ? 1 : 2), std::string(row.first) == "sound" ? "On" : "Normal", vsize);
  }
  // Button control.
  Section(im, 14, 180, 212, 90);
  Caption(im, 24, 185, 150, 18, "Button Control", Face::CONDENSED_BOLD, Gold(), Align::LEFT);
  {
    // Drawn where the prompts are laid over it, five rows below its tap area's top.
    Region b = m.Get(id, "button_setup");
    // b is a copy, so the shift does not touch the manifest.
    b.y += 5;
    Panel(im, b.x, b.y, b.w, b.h, 8, pal::INK, {72, 116, 226}, {22, 42, 136}, {160, 196, 255}, {10, 20, 72});
    KeyBadge(im, b.x + 22, b.y + 26, 'A', {255, 110, 100}, {200, 30, 30});
    KeyBadge(im, b.x + 46, b.y + 26, 'B', {110, 170, 255}, {30, 70, 200});
    Caption(im, b.x + 62, b.y + 8, 96, 20, "Button Setup", Face::SANS_BOLD, White());
    TextStyle s = White();
    s.shadow = false;
    s.fill = {pal::LBLUE_LIGHT};
    Caption(im, b.x + 62, b.y + 29, 96, 14, "tap to assign keys", Face::CONDENSED_BOLD, s);
  }
  // Apply (with the arrow drawn at its left) and Cancel.
  for (auto btn : {std::pair<const char*, const char*>{"apply", "Apply"}, {"cancel", "Cancel"}}) {
    const Region& r = m.Get(id, btn.first);
    Panel(im, r.x, r.y, r.w, r.h, 8, pal::INK, {60, 100, 214}, {20, 38, 128}, pal::GOLD_LIGHT, pal::GOLD_DARK);
    bool apply = std::string(btn.first) == "apply";
    TextStyle st = Gold();
    // Measured over both words with the 52 columns that Apply has, so the two buttons get equal
    // lettering.
    double size = CommonSize(Face::SANS_BOLD, {"Apply", "Cancel"}, 52, 18, st);
    // Apply starts 26 columns in to leave room for the arrow; Cancel uses its plate less 4 columns
    // on either side.
    CaptionSized(im, apply ? r.x + 26 : r.x + 4, r.y + 8, apply ? 52 : r.w - 8, 21, btn.second, Face::SANS_BOLD, st,
                 size);
  }
  return im;
}

Image DrawOptionsSheet(const Manifest& m) {
  const int id = 140;
  // Three prompts of 52 rows give the height of 156; the lists, values and arrows go to the right
  // of column 164.
  Image im(300, 156);
  Prompt(im, 0, "Press Button A", 'A', m.Get(id, "prompt_a_cancel"));
  Prompt(im, 52, "Press Button B", 'B', m.Get(id, "prompt_b_cancel"));
  // Key 0 makes Prompt ignore the empty region.
  Prompt(im, 104, "Button Changed", 0, Region{});
  {
    // A tick in a green badge.
    FillCircle(im, 82, 140, 10, pal::INK);
    FillCircle(im, 82, 140, 9, pal::GREEN_DARK);
    FillCircle(im, 81, 139, 7.5, pal::GREEN);
    // The two strokes of the tick share the point (80.5, 144), so they join without a gap.
    Capsule(im, 77, 140, 80.5, 144, 1.6, 1.6, pal::WHITE);
    Capsule(im, 80.5, 144, 87, 135, 1.6, 1.6, pal::WHITE);
  }
  TextStyle probe;
  double size = CommonSize(Face::CONDENSED_BOLD, {"Normal", "Easy", "Hard", "Off"}, VALUE_TEXT_W, 15, probe);
  // Items are 21 rows high: the second fills rows 25 to 45, its lower rule is row 46 and the third
  // starts at 47.
  OpenList(im, 164, 0, 75, 73, {"Easy", "Normal", "Hard"}, {2, 25, 47}, size);
  OpenList(im, 164, 73, 40, 52, {"On", "Off"}, {2, 25}, size);
  const char* values[5] = {"Easy", "Normal", "Hard", "On", "Off"};
  const char* names[5] = {"value_easy", "value_normal", "value_hard", "value_on", "value_off"};
  // values and names run in parallel, so an entry must be added or moved in both.
  for (int i = 0; i < 5; ++i) {
    const Region& r = m.Get(id, names[i]);
    ValueBox(im, r.x, r.y, values[i], size);
  }
  for (int f = 0; f < 4; ++f) {
    const Region& r = m.Get(id, "arrow_" + std::to_string(f));
    DrawArrowFrame(im, r.x, r.y, true, f);
  }
  return im;
}

}  // namespace assetgen
