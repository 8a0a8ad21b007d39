/*
 * Composes five songs and returns each as finished module bytes with the length of one pass. Each
 * song function makes a SongBuilder, adds its instruments, lays down melody, chords, bass and
 * drums, and hands the builder to Finish, which fits the loudness. Positions are bars of 16 rows
 * counted from 0. A channel plays one note at a time and a later call replaces a note in the same
 * cell, so the order of calls matters where parts share a channel.
 */
#include "songs.h"

#include <cmath>

#include "song_builder.h"

namespace {

// Channel roles shared by all five songs.
constexpr int CH_DRUMS = 0;
// CalmLoop and ReflectiveTheme have no cymbals and lend this channel to every other note of their
// arpeggio.
constexpr int CH_CYMBALS = 1;
constexpr int CH_BASS = 2;
constexpr int CH_CHORD[3] = {3, 4, 5};
constexpr int CH_LEAD = 6;
constexpr int CH_COLOUR = 7;

// One bar of a drum line: 'X' accent, 'x' normal, 'o' soft, '.' nothing.
void DrumBar(SongBuilder& s, int ch, int bar, int sample, const char* pattern) {
  // A pattern shorter than 16 characters leaves the rest of the bar alone, and a dot keeps
  // whatever is already in the cell. Characters other than X, x and the dot play at 0.5.
  for (int i = 0; i < ROWS_PER_BAR && pattern[i]; ++i) {
    const char c = pattern[i];
    if (c == '.') continue;
    const double v = c == 'X' ? 1.0 : c == 'x' ? 0.8 : 0.5;
    s.Hit(ch, bar * ROWS_PER_BAR + i, sample, v);
  }
}

void DrumBars(SongBuilder& s, int ch, int firstBar, int lastBar, int sample, const char* pattern) {
  for (int b = firstBar; b <= lastBar; ++b) DrumBar(s, ch, b, sample, pattern);
}

// Two drums sharing one channel: kick 'k'/'K', snare 's'/'S', soft snare 'g'.
void KitBar(SongBuilder& s, int bar, int kick, int snare, const char* pattern) {
  for (int i = 0; i < ROWS_PER_BAR && pattern[i]; ++i) {
    const int row = bar * ROWS_PER_BAR + i;
    // One character decides the row, so kick and snare can't fall together; an unlisted character
    // leaves the cell as it is.
    switch (pattern[i]) {
      case 'K': s.Hit(CH_DRUMS, row, kick, 1.0); break;
      case 'k': s.Hit(CH_DRUMS, row, kick, 0.75); break;
      case 'S': s.Hit(CH_DRUMS, row, snare, 1.0); break;
      case 's': s.Hit(CH_DRUMS, row, snare, 0.8); break;
      case 'g': s.Hit(CH_DRUMS, row, snare, 0.45); break;
      default: break;
    }
  }
}

void KitBars(SongBuilder& s, int firstBar, int lastBar, int kick, int snare, const char* pattern) {
  for (int b = firstBar; b <= lastBar; ++b) KitBar(s, b, kick, snare, pattern);
}

// One note of a figure that BassLine repeats in each bar that has a chord. Where a step's length
// runs right up to the next step, the next note takes over the cell that held the cut.
struct BassStep {
  int row;
  int interval;  // above the chord's bass note; 100 = the chord's fifth above the root
  int rows;      // length, 0 = ring
  double velocity;
};

void BassLine(SongBuilder& s, const std::vector<std::string>& chords, int firstBar, int sample, int low,
              const std::vector<BassStep>& steps) {
  for (size_t b = 0; b < chords.size(); ++b) {
    if (chords[b].empty()) continue;
    const Chord c = ParseChord(chords[b]);
    // Lifts the bass into the octave from low to low + 11. With low 36, G/B has bass class 11 and
    // gives 47. The extra 12 keeps the remainder positive when the bass class lies below that of
    // low.
    int bass = low + ((c.bass - low % 12) + 12) % 12;
    for (const BassStep& st : steps) {
      int midi = bass + st.interval;
      // 100 is a marker, not a distance. It finds the root's fifth at or above the bass: for G/B,
      // (7 + 7 - 11 + 12) % 12 = 3, so 47 becomes 50, a D. For F/C the result is 0 and the bass
      // note repeats.
      if (st.interval == 100) midi = bass + ((c.tones[0] + 7 - c.bass + 12) % 12);
      s.Note(CH_BASS, (firstBar + static_cast<int>(b)) * ROWS_PER_BAR + st.row, sample, midi, st.rows, st.velocity);
    }
  }
}

// Broken chord on one or two channels in turn: chord tones from low upward, one every step rows.
void Arpeggio(SongBuilder& s, const std::vector<std::string>& chords, int firstBar, const std::vector<int>& channels,
              int sample, int low, const std::vector<int>& order, int step, double velocity) {
  int turn = 0;
  for (size_t b = 0; b < chords.size(); ++b) {
    if (chords[b].empty()) continue;
    const Chord c = ParseChord(chords[b]);
    // Climbs from low through the chord's tones until there are eight. C from 72 gives 72, 76, 79,
    // 84, 88, 91, 96, 100. The first entry is whichever chord tone comes first, not always the
    // root.
    std::vector<int> ladder;
    for (int m = low; ladder.size() < 8; ++m) {
      for (int t : c.tones) {
        if (m % 12 == t) ladder.push_back(m);
      }
    }
    // i restarts with each bar, so the order begins anew on each chord, while turn runs on across
    // bars and keeps the channels alternating.
    int i = 0;
    for (int row = 0; row < ROWS_PER_BAR; row += step, ++i) {
      const int midi = ladder[order[i % order.size()] % ladder.size()];
      // Length 0 lets the note ring until the next one on its channel; with two channels and a
      // step of 2 that is 4 rows.
      s.Note(channels[turn % channels.size()], (firstBar + static_cast<int>(b)) * ROWS_PER_BAR + row, sample, midi,
             0, velocity);
      ++turn;
    }
  }
}

// Call this after the last part is written, since the volumes are fitted to the whole mix.
// loopSamples is counted at 22050 samples a second.
ComposedModule Finish(int id, const char* name, SongBuilder& s) {
  ComposedModule m;
  m.id = id;
  m.name = name;
  m.bytes = MixToPeak(s, MUSIC_TARGET_PEAK);
  m.loopSamples = s.SongSamples(22050);
  return m;
}

// 159, title: a rousing anthem in C with brass, strings, timpani and a march-rock beat.
ComposedModule TitleAnthem() {
  // Speed 6 at tempo 125 makes 441 samples a tick, so 20 bars are 320 * 6 * 441 = 846720 samples,
  // or 38.4 seconds.
  SongBuilder s("Velmora Anthem", 20, 6, 125);
  // The levels set the balance between instruments; MixToPeak then scales them all by one gain, so
  // raising one can make the others quieter.
  const int kick = s.AddInstrument(INST_KICK, 0.95);
  const int snare = s.AddInstrument(INST_SNARE, 0.62);
  const int hat = s.AddInstrument(INST_HAT, 0.30);
  const int crash = s.AddInstrument(INST_CRASH, 0.42);
  const int bass = s.AddInstrument(INST_BASS_SYNTH, 0.72);
  const int brass = s.AddInstrument(INST_BRASS, 0.42);
  const int strings = s.AddInstrument(INST_STRINGS, 0.40);
  const int trumpet = s.AddInstrument(INST_TRUMPET, 0.80);
  const int timpani = s.AddInstrument(INST_TIMPANI, 0.80);
  const int bell = s.AddInstrument(INST_BELL, 0.36);
  const int tom = s.AddInstrument(INST_TOM, 0.75);

  // The slash chords keep the bass on 36 in all four bars while the harmony moves above it.
  const std::vector<std::string> intro = {"C", "F/C", "G/C", "C"};
  const std::vector<std::string> verse = {"C", "G/B", "Am", "F", "C", "F", "G", "G"};
  const std::vector<std::string> chorus = {"F", "G", "Em", "Am", "Dm", "G", "C", "G"};

  // Intro: fanfare over held chords, timpani and a snare roll into the tune.
  s.Melody(CH_LEAD, 0, trumpet,
           "G4:3 G4:1 C5:4 E5:4 G5:4 A5:8 F5:8 G5:4 D5:4 B4:4 D5:4 C5:12 r:4", 1.0, 0.9);
  s.Chords(intro, 0, CH_CHORD, brass, 55, 72, {0, 10}, 0, 0.9);
  for (int b = 0; b < 3; ++b) {
    s.Hit(CH_COLOUR, b * 16, timpani, 1.0);
    s.Hit(CH_COLOUR, b * 16 + 10, timpani, 0.7);
  }
  // The loop above stops at bar 2 to leave bar 3 free for this roll, which grows from 0.45 to
  // 0.94.
  for (int i = 0; i < 8; ++i) s.Note(CH_COLOUR, 48 + i * 2, timpani, 43, 0, 0.45 + 0.07 * i);
  s.Hit(CH_CYMBALS, 0, crash, 1.0);
  KitBars(s, 0, 2, kick, snare, "K.........K.....");
  for (int i = 0; i < 16; ++i) s.Hit(CH_DRUMS, 48 + i, snare, 0.3 + 0.045 * i);
  BassLine(s, intro, 0, bass, 36, {{0, 0, 0, 1.0}, {10, 0, 0, 0.8}});

  // Verse and chorus, twice the same drive.
  s.Melody(CH_LEAD, 4, trumpet,
           "G4:4 C5:4 E5:6 D5:2 D5:4 B4:4 G4:8 A4:4 C5:4 E5:4 A5:4 G5:6 F5:2 A5:4 C5:4 "
           "E5:4 G5:8 E5:4 F5:4 A5:4 G5:4 F5:4 B4:4 D5:4 G5:4 F5:4 D5:12 G4:2 B4:2");
  s.Melody(CH_LEAD, 12, trumpet,
           "C5:4 F5:4 A5:6 G5:2 G5:6 F5:2 D5:8 E5:4 G5:4 B5:6 A5:2 A5:12 E5:4 "
           "F5:4 E5:4 D5:4 F5:4 G5:4 F5:4 E5:4 D5:4 E5:8 C5:8 D5:8 B4:4 G4:4");
  s.Chords(verse, 4, CH_CHORD, strings, 52, 69, {0}, 0, 0.85);
  // Voice leading carries on from the last verse chord, so this call belongs after the verse's.
  s.Chords(chorus, 12, CH_CHORD, brass, 53, 70, {0, 6, 10}, 5, 0.85);
  KitBars(s, 4, 10, kick, snare, "K...s...K.K.s...");
  KitBar(s, 11, kick, snare, "K...s...K.s.s.ss");
  KitBars(s, 12, 18, kick, snare, "K...S...K.K.S..k");
  KitBar(s, 19, kick, snare, "K.s.S.s.SsSsSSSS");
  DrumBars(s, CH_CYMBALS, 4, 19, hat, "x.o.x.o.x.o.x.o.");
  // Must follow the hats: the crash takes over the hat's cell on the first row of bars 4 and 12.
  for (int b : {4, 12}) s.Hit(CH_CYMBALS, b * 16, crash, 1.0);
  BassLine(s, verse, 4, bass, 36, {{0, 0, 2, 1.0}, {4, 0, 2, 0.8}, {6, 12, 2, 0.8}, {8, 0, 2, 0.9}, {12, 100, 2, 0.8}, {14, 12, 2, 0.7}});
  BassLine(s, chorus, 12, bass, 36, {{0, 0, 2, 1.0}, {2, 0, 2, 0.7}, {4, 12, 2, 0.8}, {6, 0, 2, 0.7}, {8, 0, 2, 0.9}, {10, 100, 2, 0.7}, {12, 12, 2, 0.8}, {14, 100, 2, 0.7}});
  Arpeggio(s, verse, 4, {CH_COLOUR}, bell, 72, {0, 1, 2, 3, 4, 3, 2, 1}, 2, 0.55);
  for (int b = 12; b < 20; ++b) s.Hit(CH_COLOUR, b * 16, timpani, b % 2 ? 0.6 : 0.85);
  // Toms tumble down into the return of the intro.
  const int toms[8] = {62, 62, 59, 59, 55, 55, 50, 50};
  // Rows 312 to 319, the last eight of the song, growing from 0.6 to 0.95.
  for (int i = 0; i < 8; ++i) s.Note(CH_COLOUR, 19 * 16 + 8 + i, tom, toms[i], 0, 0.6 + 0.05 * i);
  return Finish(159, "title anthem", s);
}

// 160, menus: a light, bouncy loop in F with marimba, plucked bass and off-beat piano.
ComposedModule MenuLoop() {
  SongBuilder s("Velmora Menu", 16, 6, 138);
  const int kick = s.AddInstrument(INST_KICK, 0.85);
  const int clap = s.AddInstrument(INST_CLAP, 0.50);
  const int hat = s.AddInstrument(INST_HAT, 0.30);
  const int openHat = s.AddInstrument(INST_OPEN_HAT, 0.25);
  const int bass = s.AddInstrument(INST_BASS_PLUCK, 0.85);
  const int piano = s.AddInstrument(INST_PIANO, 0.40);
  const int marimba = s.AddInstrument(INST_MARIMBA, 0.90);
  const int bell = s.AddInstrument(INST_BELL, 0.32);

  const std::vector<std::string> chords = {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C",
                                           "Gm", "C", "Am", "Dm", "Bb", "C", "F", "C7"};
  s.Melody(CH_LEAD, 0, marimba,
           "A4:2 C5:2 F5:3 E5:1 F5:2 A5:4 r:2 G5:2 F5:2 D5:4 r:2 A4:2 D5:2 F5:2 "
           "F5:2 D5:2 Bb4:2 D5:2 F5:3 G5:1 A5:2 Bb5:2 A5:4 G5:2 E5:2 C5:4 r:4 "
           "A4:2 C5:2 F5:3 E5:1 F5:2 A5:4 C5:2 D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 D5:2 "
           "D5:4 Bb4:2 D5:2 G5:3 F5:1 E5:2 D5:2 E5:4 G5:4 C5:4 r:4 "
           "Bb4:2 D5:2 G5:4 A5:2 Bb5:2 A5:2 G5:2 A5:3 G5:1 E5:4 C5:4 E5:2 G5:2 "
           "A5:2 G5:2 E5:2 C5:2 E5:4 A4:4 F5:2 E5:2 D5:4 A5:6 r:2 "
           "Bb5:4 A5:2 G5:2 F5:2 D5:2 F5:2 G5:2 A5:4 G5:4 E5:4 C5:4 "
           "F5:2 A5:2 G5:2 F5:2 C5:4 A4:4 G4:2 A4:2 Bb4:2 C5:2 E5:4 r:4",
           1.0, 0.9);
  // The chords fall between the beats, on rows 2, 6, 10 and 14, and are cut after 2 rows so the
  // beats stay clear.
  s.Chords(chords, 0, CH_CHORD, piano, 57, 72, {2, 6, 10, 14}, 2, 0.9);
  BassLine(s, chords, 0, bass, 36, {{0, 0, 3, 1.0}, {3, 12, 2, 0.7}, {6, 0, 2, 0.8}, {8, 100, 3, 0.9}, {11, 12, 2, 0.7}, {14, 100, 2, 0.8}});
  KitBars(s, 0, 14, kick, clap, "K...s..kK.k.s...");
  KitBar(s, 15, kick, clap, "K...s..kK.s.s.ss");
  DrumBars(s, CH_CYMBALS, 0, 15, hat, "x.o.x.ooxoo.x.oo");
  // Comes after DrumBars to replace the closed hat on row 14 of every fourth bar; the closed hat
  // on row 15 then cuts it short.
  for (int b = 3; b < 16; b += 4) s.Hit(CH_CYMBALS, b * 16 + 14, openHat, 0.8);
  // Bell answers in the second half.
  for (int b = 8; b < 16; ++b) {
    const Chord c = ParseChord(chords[b]);
    // Places the chord's second tone in the octave from 84: for Gm that is 84 + 10 = 94.
    const int top = 84 + ((c.tones[1] - 84 % 12) + 12) % 12;
    s.Note(CH_COLOUR, b * 16 + 6, bell, top, 0, 0.8);
    // The chord's third tone, counted up from an octave below the first bell: for Gm, 94 - 12 + 4
    // = 86, a D.
    s.Note(CH_COLOUR, b * 16 + 14, bell, top - 12 + ((c.tones[2] - c.tones[1] + 12) % 12), 0, 0.6);
  }
  return Finish(160, "menu loop", s);
}

// 167, options and best 5: a calm loop in G with pad, nylon guitar and flute.
ComposedModule CalmLoop() {
  SongBuilder s("Velmora Calm", 16, 6, 100);
  const int kick = s.AddInstrument(INST_KICK, 0.55);
  const int snare = s.AddInstrument(INST_SNARE, 0.25);
  const int bass = s.AddInstrument(INST_BASS_PLUCK, 0.75);
  const int pad = s.AddInstrument(INST_PAD, 0.34);
  const int guitar = s.AddInstrument(INST_GUITAR, 0.55);
  const int flute = s.AddInstrument(INST_FLUTE, 0.62);

  const std::vector<std::string> chords = {"Gmaj7", "Em7", "Cmaj7", "D", "Gmaj7", "Em7", "Cmaj7", "D",
                                           "Am7", "D", "Bm7", "Em7", "Cmaj7", "Am7", "Dsus4", "D7"};
  s.Melody(CH_LEAD, 0, flute,
           "B4:6 D5:2 F#5:8 G5:6 F#5:2 E5:4 D5:4 E5:6 D5:2 C5:4 B4:4 A4:12 r:4 "
           "B4:4 D5:4 G5:6 F#5:2 E5:8 B4:8 C5:4 E5:4 G5:4 E5:4 F#5:12 r:4 "
           "E5:6 C5:2 A4:8 F#5:6 E5:2 D5:8 D5:4 F#5:4 A5:8 G5:6 F#5:2 E5:8 "
           "E5:4 G5:4 B5:6 A5:2 G5:4 E5:4 C5:8 D5:4 G5:4 A5:4 G5:4 F#5:8 D5:4 r:4",
           1.0, 0.97);
  s.Chords(chords, 0, CH_CHORD, pad, 55, 71, {0}, 0, 1.0);
  // No cymbals here: the guitar alternates between two channels so each string rings on.
  Arpeggio(s, chords, 0, {CH_COLOUR, CH_CYMBALS}, guitar, 55, {0, 2, 3, 4, 1, 4, 3, 2}, 2, 0.8);
  BassLine(s, chords, 0, bass, 36, {{0, 0, 0, 1.0}, {10, 100, 0, 0.7}});
  // The first four bars stay without drums, so the beat enters with the second round of the
  // chords.
  KitBars(s, 4, 15, kick, snare, "k.......g.......");
  return Finish(167, "calm loop", s);
}

// 207, results: reflective, in A minor, piano over strings.
ComposedModule ReflectiveTheme() {
  SongBuilder s("Velmora Results", 16, 6, 90);
  const int kick = s.AddInstrument(INST_KICK, 0.50);
  const int bass = s.AddInstrument(INST_BASS_SYNTH, 0.55);
  const int strings = s.AddInstrument(INST_STRINGS, 0.36);
  const int piano = s.AddInstrument(INST_PIANO, 0.85);
  // Called harp here, but it is the INST_GUITAR instrument.
  const int harp = s.AddInstrument(INST_GUITAR, 0.45);

  const std::vector<std::string> chords = {"Am", "Fmaj7", "C", "G", "Am", "F", "Dm", "E",
                                           "F", "G", "Em", "Am", "Dm", "G7", "C", "E7"};
  s.Melody(CH_LEAD, 0, piano,
           "C5:4 E5:4 A5:6 G5:2 F5:8 E5:4 C5:4 E5:4 G5:4 C5:6 D5:2 D5:8 B4:8 "
           "C5:4 E5:4 A5:6 B5:2 A5:8 G5:4 F5:4 F5:4 E5:4 D5:4 F5:4 E5:12 G#4:4 "
           "A4:4 C5:4 F5:6 E5:2 D5:4 B4:4 G5:8 E5:6 D5:2 B4:8 C5:4 E5:4 A5:8 "
           "A5:6 G5:2 F5:8 G5:4 F5:4 D5:8 E5:6 D5:2 C5:4 G4:4 B4:8 G#4:8",
           1.0, 1.0);
  s.Chords(chords, 0, CH_CHORD, strings, 52, 69, {0}, 0, 0.9);
  Arpeggio(s, chords, 0, {CH_COLOUR, CH_CYMBALS}, harp, 52, {0, 1, 2, 3, 4, 3, 2, 1}, 2, 0.7);
  BassLine(s, chords, 0, bass, 36, {{0, 0, 0, 1.0}, {12, 100, 0, 0.6}});
  // The pattern uses just k, so the kick also fills the snare argument, which is not played.
  KitBars(s, 8, 15, kick, kick, "k.......k.......");
  return Finish(207, "reflective theme", s);
}

// 208, congratulations: a triumphant fanfare in G with trumpet, brass, timpani and a march.
ComposedModule VictoryFanfare() {
  SongBuilder s("Velmora Victory", 16, 6, 120);
  const int kick = s.AddInstrument(INST_KICK, 0.85);
  const int snare = s.AddInstrument(INST_SNARE, 0.60);
  const int crash = s.AddInstrument(INST_CRASH, 0.40);
  const int hat = s.AddInstrument(INST_HAT, 0.26);
  const int bass = s.AddInstrument(INST_BASS_SYNTH, 0.70);
  const int brass = s.AddInstrument(INST_BRASS, 0.44);
  const int trumpet = s.AddInstrument(INST_TRUMPET, 0.85);
  const int timpani = s.AddInstrument(INST_TIMPANI, 0.85);
  const int bell = s.AddInstrument(INST_BELL, 0.34);

  const std::vector<std::string> chords = {"G", "G", "Am7", "D", "G", "Em", "Am7", "D",
                                           "G", "B7", "Em", "C", "G/D", "D", "G", "G"};
  s.Melody(CH_LEAD, 0, trumpet,
           "D5:3 D5:1 G5:4 B5:4 G5:4 D5:3 D5:1 G5:4 B5:8 A5:4 G5:4 E5:4 G5:4 F#5:8 A5:8 "
           "G5:6 F#5:2 G5:4 B5:4 B5:6 A5:2 G5:4 E5:4 A5:4 G5:4 E5:4 C5:4 D5:8 F#5:4 A5:4 "
           "B5:8 A5:4 G5:4 F#5:6 D#5:2 F#5:4 A5:4 G5:6 F#5:2 E5:8 G5:4 E5:4 C5:4 E5:4 "
           "D5:4 G5:4 B5:8 A5:6 B5:2 A5:4 F#5:4 G5:12 r:4 D5:2 G5:2 B5:2 D5:2 G5:4 r:4",
           1.0, 0.92);
  // Hold 3 shrinks to 1 for the chord on row 3, because the next one strikes on row 4.
  s.Chords(chords, 0, CH_CHORD, brass, 55, 71, {0, 3, 4, 8, 12}, 3, 0.85);
  BassLine(s, chords, 0, bass, 36, {{0, 0, 3, 1.0}, {4, 100, 3, 0.8}, {8, 0, 3, 0.9}, {12, 100, 3, 0.8}});
  for (int b = 0; b < 4; ++b) {
    s.Note(CH_COLOUR, b * 16, timpani, b == 3 ? 38 : 43, 0, 1.0);
    s.Note(CH_COLOUR, b * 16 + 8, timpani, 38, 0, 0.7);
  }
  KitBars(s, 0, 3, kick, snare, "K..s.ss.K..s.ss.");
  KitBars(s, 4, 13, kick, snare, "K...S..sK.s.S.ss");
  KitBar(s, 14, kick, snare, "K.ssS.ssSsSsSSSS");
  KitBar(s, 15, kick, snare, "K...S...K.s.S.ss");
  DrumBars(s, CH_CYMBALS, 4, 15, hat, "x.o.x.o.x.o.x.oo");
  // Written after the hats so that the crash wins the first row of bars 4, 8, 12 and 15; bar 0 has
  // no hats.
  for (int b : {0, 4, 8, 12, 15}) s.Hit(CH_CYMBALS, b * 16, crash, 1.0);
  // A roll through bar 14, from 0.4 to 0.96, that leads into the full hit on bar 15.
  for (int i = 0; i < 8; ++i) s.Note(CH_COLOUR, 14 * 16 + i * 2, timpani, 43, 0, 0.4 + 0.08 * i);
  s.Note(CH_COLOUR, 15 * 16, timpani, 43, 0, 1.0);
  // These eight chords repeat entries 4 to 11 of chords and must change with them. The timpani
  // uses this channel in bars 0 to 3 and 14 to 15, which leaves these bars free.
  Arpeggio(s, {"G", "Em", "Am7", "D", "G", "B7", "Em", "C"}, 4, {CH_COLOUR}, bell, 72, {0, 2, 1, 3, 2, 4, 3, 5}, 2, 0.5);
  return Finish(208, "victory fanfare", s);
}

}  // namespace

// MixToPeak renders each song up to 4 + 20 = 24 times, two passes at a time, so this is far more
// work than writing the notes. g_droppedNotes adds up over all five songs.
std::vector<ComposedModule> ComposeAllModules() {
  return {TitleAnthem(), MenuLoop(), CalmLoop(), ReflectiveTheme(), VictoryFanfare()};
}
