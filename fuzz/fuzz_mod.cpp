// MOD modules: LoadModule into an engine without music, then the sequencer and mixer for a couple
// of seconds of rows and effects, in blocks of changing size.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "sound/mod_loader.h"
#include "sound/sound_engine.h"

namespace {

// Low rates give many ticks and rows for few mixed samples (the sequencer is what needs cover);
// the game's own 22050 Hz keeps its place.
constexpr int32_t RATES[] = {1378, 2756, 11025, 22050};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The rate changes the step and tick lengths; the title's first byte is free to choose it.
  g_outputRate = RATES[(size > 0 ? data[0] : 0) % 4];
  SoundEngine engine(nullptr, 0);
  // The check an override module passes first; a module it accepts holds all it says it holds.
  char reason[128] = "";
  const bool whole = CheckModule(data, static_cast<uint32_t>(size), reason, sizeof reason);
  Require(whole || reason[0] != 0, "a refused module has a reason");
  LoadModule(&engine, data, static_cast<uint32_t>(size));
  ResetSequencer(&engine);
  Require(engine.channelCount > 0 && static_cast<int32_t>(engine.channels.size()) == engine.channelCount,
          "one channel state per music channel");

  // Two seconds of output at the lowest rate is a dozen rows at the default speed and a hundred
  // at speed 1; the blocks end at odd places to split ticks.
  const int32_t block = g_outputRate / 8;
  const int32_t total = 2 * RATES[0];
  std::vector<uint8_t> out(block + 7);
  int32_t done = 0;
  for (int32_t i = 0; done < total; ++i) {
    const int32_t n = block - 3 * (i % 5);
    MixBlock(&engine, out.data(), n);
    done += n;
    // The sequencer's position indexes arrays inside the engine, where ASan would not notice a
    // stray index: it must stay within the song and the stored patterns.
    Require(engine.songLength >= 1 && engine.songLength <= ORDER_ENTRIES, "song length within the order table");
    Require(engine.orderPosition >= 0 && engine.orderPosition < engine.songLength, "order position within the song");
    Require(engine.row >= 0 && engine.row < ROWS_PER_PATTERN, "row within the pattern");
    const bool stored = engine.currentRow >= engine.patterns.data() &&
                        engine.currentRow + engine.channelCount <= engine.patterns.data() + engine.patterns.size();
    const ModNote* empty = PatternRow(&engine, -1, 0);
    Require(stored || engine.currentRow == empty, "the current row is a stored one or the empty row");
    for (const ChannelState& ch : engine.channels) {
      Require(ch.volume >= 0 && ch.volume <= MAX_VOLUME && ch.mixVolume >= 0 && ch.mixVolume <= MAX_VOLUME,
              "channel volumes in range");
      Require(ch.wavePosition >= 0 && ch.wavePosition < 32, "vibrato and tremolo position within the sine table");
    }
  }
  return 0;
}
