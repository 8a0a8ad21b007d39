// Writing music note by note on a timeline of rows, then cutting it into 64-row patterns.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "formats.h"
#include "instruments.h"

constexpr int ROWS_PER_BAR = 16;

// Notes the composition asked for that fall outside an instrument's three octaves.
extern int g_droppedNotes;

struct Chord {
  int bass = 0;             // MIDI pitch class of the bass note
  std::vector<int> tones;   // pitch classes, root first
};

// "C", "Am", "G7", "Fmaj7", "Em7", "Dsus4", "C/E"...
Chord ParseChord(const std::string& symbol);
int ParsePitch(const std::string& name);  // "C5", "F#4", "Bb3" -> MIDI

struct MelodyNote {
  int midi;  // -1 = rest
  int rows;
};
// "C5:4 D5:2 r:2 ..." with lengths in rows.
std::vector<MelodyNote> ParseMelody(const std::string& text);

class SongBuilder {
 public:
  SongBuilder(std::string title, int bars, int speed, int tempo);
  // Returns the sample number; level scales the instrument's volume in the mix (0..1).
  int AddInstrument(InstrumentKind kind, double level);
  // A note for rows rows (0 = let it ring); velocity 0..1 of the instrument's level.
  void Note(int channel, int row, int sample, int midi, int rows = 0, double velocity = 1.0,
            int effect = 0, int parameter = 0);
  // The drum or one-pitch instrument at its own pitch.
  void Hit(int channel, int row, int sample, double velocity = 1.0);
  void Melody(int channel, int bar, int sample, const std::string& text, double velocity = 1.0,
              double legato = 0.95);
  // Each bar's chord voiced in [low, high] on three channels, moving as little as possible.
  void Chords(const std::vector<std::string>& bars, int firstBar, const int channels[3], int sample,
              int low, int high, const std::vector<int>& rhythm, int hold, double velocity);
  int Bars() const { return bars_; }
  int Rows() const { return static_cast<int>(cells_.size()); }
  int Speed() const { return speed_; }
  int Tempo() const { return tempo_; }
  // Output samples of one pass through the song at the game's rate.
  int64_t SongSamples(int outputRate) const;
  // The module with every volume multiplied by gain.
  ModModule Build(double gain) const;

 private:
  struct Cell {
    ModCell cell;
    double velocity = -1;  // -1: the sample's own volume
  };
  std::string title_;
  int bars_, speed_, tempo_;
  std::vector<Instrument> instruments_;
  std::vector<double> levels_;
  std::vector<std::array<Cell, MOD_CHANNELS>> cells_;
  std::vector<int> lastVoicing_;
};

// Builds the song, renders one pass through the game's mixer at master 60 and scales all
// volumes so that the mix peaks at targetPeak (of 128); returns the module's bytes.
std::vector<uint8_t> MixToPeak(const SongBuilder& song, int targetPeak);
