/*
 * Turns note names, chord symbols and drum hits into MOD data at a chosen loudness. Melody, Chords
 * and Hit parse or look up their pitches and place them through Note, which writes into a fixed
 * grid of rows and channels. A cell holds one note and one effect, so a later note replaces an
 * earlier one there. Build copies the grid into patterns for a given gain and leaves the builder
 * unchanged, so MixToPeak can call it repeatedly while it fits the rendered peak to a target.
 */
#include "song_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "render.h"

namespace {

// Gives the pitch class, 0 to 11, and the number of characters read in used. The first character
// must be a capital A to G because it indexes the table directly. Adding 12 keeps flats from going
// negative: Cb is 0 - 1 + 12 = 11.
int PitchClass(const std::string& s, size_t* used) {
  static const int LETTERS[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  int pc = LETTERS[s[0] - 'A'];
  size_t i = 1;
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
    pc += s[i] == '#' ? 1 : -1;
    ++i;
  }
  *used = i;
  return (pc + 12) % 12;
}

}  // namespace

int g_droppedNotes = 0;

int ParsePitch(const std::string& name) {
  size_t used = 0;
  const int pc = PitchClass(name, &used);
  const int octave = std::atoi(name.c_str() + used);
  // Octave numbers change at C; Cb and B# belong to their written octave.
  int midi = 12 * (octave + 1) + pc;
  // Cb4 starts as 60 + 11 = 71 and drops to 59, the same key as B3; B#4 rises from 60 to 72.
  if (name[0] == 'C' && pc == 11) midi -= 12;
  if (name[0] == 'B' && pc == 0) midi += 12;
  return midi;
}

// The part after a slash sets the bass alone: C/E has the tones of C with bass 4. An unknown
// suffix falls through to a major triad. In four-note chords the seventh or ninth stands last,
// which Chords relies on when it picks three voices.
Chord ParseChord(const std::string& symbol) {
  Chord c;
  size_t used = 0;
  const int root = PitchClass(symbol, &used);
  std::string rest = symbol.substr(used);
  int bass = root;
  const size_t slash = rest.find('/');
  if (slash != std::string::npos) {
    size_t u2 = 0;
    bass = PitchClass(rest.substr(slash + 1), &u2);
    rest = rest.substr(0, slash);
  }
  std::vector<int> iv;
  if (rest == "maj7") iv = {0, 4, 7, 11};
  else if (rest == "m7") iv = {0, 3, 7, 10};
  else if (rest == "m") iv = {0, 3, 7};
  else if (rest == "7") iv = {0, 4, 7, 10};
  else if (rest == "sus4") iv = {0, 5, 7};
  else if (rest == "add9") iv = {0, 4, 7, 2};
  else if (rest == "dim") iv = {0, 3, 6};
  else iv = {0, 4, 7};
  for (int i : iv) c.tones.push_back((root + i) % 12);
  c.bass = bass;
  return c;
}

std::vector<MelodyNote> ParseMelody(const std::string& text) {
  std::vector<MelodyNote> notes;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const size_t colon = token.find(':');
    const std::string name = token.substr(0, colon);
    const int rows = colon == std::string::npos ? 4 : std::atoi(token.c_str() + colon + 1);
    notes.push_back({name == "r" ? -1 : ParsePitch(name), rows});
  }
  return notes;
}

SongBuilder::SongBuilder(std::string title, int bars, int speed, int tempo)
    : title_(std::move(title)), bars_(bars), speed_(speed), tempo_(tempo), cells_(bars * ROWS_PER_BAR) {}

// Sample numbers start at 1, since 0 in a cell means no sample.
int SongBuilder::AddInstrument(InstrumentKind kind, double level) {
  instruments_.push_back(MakeInstrument(kind));
  levels_.push_back(level);
  return static_cast<int>(instruments_.size());
}

void SongBuilder::Note(int channel, int row, int sample, int midi, int rows, double velocity, int effect,
                       int parameter) {
  if (row < 0 || row >= Rows() || channel < 0 || channel >= MOD_CHANNELS) return;
  if (sample < 1 || sample > static_cast<int>(instruments_.size())) return;
  const int semitone = SemitoneFor(instruments_[sample - 1], midi);
  if (semitone < 0) {
    std::fprintf(stderr, "%s: note %d out of range for %s at row %d\n", title_.c_str(), midi,
                 instruments_[sample - 1].sample.name.c_str(), row);
    ++g_droppedNotes;
    return;
  }
  Cell& c = cells_[row][channel];
  c.cell = ModCell{sample, semitone, effect, parameter};
  // Build turns velocity into a set-volume effect, so it is kept only where the caller left the
  // effect free; 1.0 needs no effect at all.
  c.velocity = (effect == 0 && parameter == 0 && velocity != 1.0) ? velocity : -1;
  if (rows > 0 && row + rows < Rows()) {
    Cell& end = cells_[row + rows][channel];
    // The note is ended by volume 0, but only on a cell that is still empty. A note already there
    // ends it anyway, and one placed later overwrites the cut.
    if (end.cell.semitone < 0 && end.cell.sample == 0 && end.cell.effect == 0 && end.cell.parameter == 0) {
      end.cell.effect = 0xC;
      end.cell.parameter = 0;
      end.velocity = -1;
    }
  }
}

void SongBuilder::Hit(int channel, int row, int sample, double velocity) {
  if (sample < 1 || sample > static_cast<int>(instruments_.size())) return;
  Note(channel, row, sample, instruments_[sample - 1].refMidi, 0, velocity);
}

void SongBuilder::Melody(int channel, int bar, int sample, const std::string& text, double velocity,
                         double legato) {
  int row = bar * ROWS_PER_BAR;
  for (const MelodyNote& n : ParseMelody(text)) {
    if (n.midi >= 0) {
      const int hold = std::max(1, static_cast<int>(std::lround(n.rows * legato)));
      Note(channel, row, sample, n.midi, hold, velocity);
    } else if (row < Rows()) {
      Cell& c = cells_[row][channel];
      if (c.cell.semitone < 0 && c.cell.effect == 0) c.cell.effect = 0xC;
    }
    row += n.rows;
  }
}

void SongBuilder::Chords(const std::vector<std::string>& bars, int firstBar, const int channels[3], int sample,
                         int low, int high, const std::vector<int>& rhythm, int hold, double velocity) {
  for (size_t b = 0; b < bars.size(); ++b) {
    if (bars[b].empty()) continue;
    const Chord chord = ParseChord(bars[b]);
    // Candidate pitch-class sets: a triad as it is; a four-note chord without its fifth or root.
    std::vector<std::vector<int>> sets;
    if (chord.tones.size() <= 3) {
      sets.push_back(chord.tones);
    } else {
      sets.push_back({chord.tones[0], chord.tones[1], chord.tones[3]});
      sets.push_back({chord.tones[1], chord.tones[2], chord.tones[3]});
    }
    std::vector<int> best;
    double bestScore = 1e9;
    for (const auto& set : sets) {
      std::vector<std::vector<int>> options(3);
      for (int v = 0; v < 3; ++v) {
        for (int m = low; m <= high; ++m) {
          if (m % 12 == set[v]) options[v].push_back(m);
        }
      }
      for (int a : options[0]) {
        for (int bb : options[1]) {
          for (int c : options[2]) {
            std::vector<int> v = {a, bb, c};
            std::sort(v.begin(), v.end());
            if (v[2] - v[0] > 12 || v[0] == v[1] || v[1] == v[2]) continue;
            double score = 0;
            // Adds up the semitones the three voices move: from 60 64 67 to 60 65 69 that is 0 + 1
            // + 2 = 3. lastVoicing_ outlives the call, so the order of Chords calls affects the
            // voicings.
            if (lastVoicing_.size() == 3) {
              for (int i = 0; i < 3; ++i) score += std::abs(v[i] - lastVoicing_[i]);
            } else {
              score = std::abs((v[0] + v[2]) / 2.0 - (low + high) / 2.0);
            }
            // Keep away from the edges so the line does not drift.
            score += 0.15 * std::abs((v[0] + v[2]) / 2.0 - (low + high) / 2.0);
            if (score < bestScore) {
              bestScore = score;
              best = v;
            }
          }
        }
      }
    }
    if (best.empty()) continue;
    lastVoicing_ = best;
    const int barRow = (firstBar + static_cast<int>(b)) * ROWS_PER_BAR;
    for (size_t r = 0; r < rhythm.size(); ++r) {
      const int until = r + 1 < rhythm.size() ? rhythm[r + 1] : ROWS_PER_BAR;
      // A chord lasts no longer than the gap to the next one: hold 5 with rhythm 0, 6, 10 gives
      // lengths 5, 4 and 5.
      const int length = hold > 0 ? std::min(hold, until - rhythm[r]) : 0;
      for (int v = 0; v < 3; ++v) Note(channels[v], barRow + rhythm[r], sample, best[v], length, velocity);
    }
  }
}

int64_t SongBuilder::SongSamples(int outputRate) const {
  // Both divisions drop the fraction: tempo 138 gives 55 ticks a second and 22050 / 55 = 400
  // samples a tick. The tempo must be at least 3, or the second division is by zero.
  const int ticksPerSecond = (2 * tempo_) / 5;
  const int samplesPerTick = outputRate / ticksPerSecond;
  return static_cast<int64_t>(Rows()) * speed_ * samplesPerTick;
}

ModModule SongBuilder::Build(double gain) const {
  ModModule m;
  m.title = title_;
  std::vector<int> defaults;
  for (size_t i = 0; i < instruments_.size(); ++i) {
    ModSampleData s = instruments_[i].sample;
    // Level 0.8 at gain 0.4 gives lround(20.48) = 20 of 64; the lower bound of 1 keeps a quiet
    // instrument from falling silent.
    s.volume = std::clamp(static_cast<int>(std::lround(64.0 * levels_[i] * gain)), 1, 64);
    defaults.push_back(s.volume);
    m.samples.push_back(s);
  }
  std::vector<std::array<ModCell, MOD_CHANNELS>> rows(cells_.size());
  for (size_t r = 0; r < cells_.size(); ++r) {
    for (int c = 0; c < MOD_CHANNELS; ++c) {
      const Cell& cell = cells_[r][c];
      rows[r][c] = cell.cell;
      if (cell.velocity >= 0 && cell.cell.sample > 0) {
        const int v = static_cast<int>(std::lround(defaults[cell.cell.sample - 1] * cell.velocity));
        rows[r][c].effect = 0xC;
        rows[r][c].parameter = std::clamp(v, 1, 64);
      }
    }
  }
  // Speed and tempo go on the first row, so every pass through the song starts from the same state.
  int commands[2][2] = {{0xF, speed_}, {0xF, tempo_}};
  // Both commands use effect 0xF, where MOD players take values below 32 as speed and larger ones
  // as tempo. They go to the highest channels with a free effect on row 0, so a song needs two
  // such cells there.
  int placed = 0;
  for (int c = MOD_CHANNELS - 1; c >= 0 && placed < 2; --c) {
    ModCell& cell = rows[0][c];
    if (cell.effect == 0 && cell.parameter == 0) {
      cell.effect = commands[placed][0];
      cell.parameter = commands[placed][1];
      ++placed;
    }
  }
  for (size_t r = 0; r < rows.size(); r += MOD_ROWS) {
    ModPattern p;
    // Songs whose bars come in multiples of four fill their 64-row patterns exactly; SongSamples
    // counts the song's own rows and no padding.
    for (int i = 0; i < MOD_ROWS && r + i < rows.size(); ++i) p.rows[i] = rows[r + i];
    m.orders.push_back(static_cast<int>(m.patterns.size()));
    m.patterns.push_back(p);
  }
  return m;
}

std::vector<uint8_t> MixToPeak(const SongBuilder& song, int targetPeak) {
  // Two passes, so the peak where the song wraps into its start is measured too.
  const int64_t n = song.SongSamples(22050) * 2;
  double gain = 0.4;
  std::vector<uint8_t> bytes;
  for (int pass = 0; pass < 4; ++pass) {
    bytes = WriteMod(song.Build(gain));
    const Levels l = MeasureLevels(RenderModule(bytes, n, 60));
    // Silence gives no peak to scale from and would divide by zero below. Otherwise gain 0.4 with
    // a peak of 80 and a target of 100 leads to 0.5.
    if (l.peak == 0) break;
    const double next = gain * targetPeak / l.peak;
    if (std::fabs(next - gain) < 0.01 * gain && l.peak <= targetPeak) break;
    gain = next;
  }
  // Volumes round to whole steps: step down until the peak is at or below the target.
  for (int guard = 0; guard < 20; ++guard) {
    const Levels l = MeasureLevels(RenderModule(bytes, n, 60));
    if (l.peak <= targetPeak) break;
    gain *= 0.97;
    bytes = WriteMod(song.Build(gain));
  }
  return bytes;
}
