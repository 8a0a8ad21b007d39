/*
 * Turns the bytes of a MOD module into the engine's title, sample records, order table and note
 * cells, and decides whether a module is fit to play. LoadModule walks the bytes with one running
 * position through header, orders, patterns and sample data, so where each part is read depends on
 * the reads before it. Reads past the end give zero, so a short module still loads. CheckModule is
 * stricter and separate: it writes nothing to the engine, but picks the layout from the same tag
 * table.
 */
#include "sound/mod_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sound/sound_engine.h"

namespace {

// The tag comes after a 31-sample header: 20 title bytes, 31 x 30 sample bytes, 2 song bytes and
// 128 orders make 1080.
constexpr int32_t TAG_OFFSET = 1080;

struct ModuleForm {
  char tag[5];
  int32_t channels;
};

constexpr ModuleForm MODULE_FORMS[] = {
    {"M.K.", 4}, {"FLT4", 4}, {"FLT8", 8}, {"6CHN", 6}, {"8CHN", 8},
};

// The position moves on even when the read falls past the end, so later fields keep their offsets
// in a truncated module.
int32_t ReadByte(const std::vector<uint8_t>& bytes, int32_t* position) {
  int32_t at = *position;
  *position += 1;
  return at >= 0 && static_cast<size_t>(at) < bytes.size() ? bytes[at] : 0;
}

// Needs room for count + 1 characters in out, because a terminating zero is added.
void ReadText(const std::vector<uint8_t>& bytes, int32_t* position, char* out, int32_t count) {
  for (int32_t i = 0; i < count; ++i) out[i] = static_cast<char>(ReadByte(bytes, position));
  out[count] = 0;
}

}  // namespace

// The two reads are separate statements because their order matters. Bytes 0x01 0x02 give (256 +
// 2) * 2 = 516.
int32_t ReadWordLength(const std::vector<uint8_t>& bytes, int32_t* position) {
  int32_t high = ReadByte(bytes, position);
  int32_t low = ReadByte(bytes, position);
  return (high * 256 + low) * 2;
}

namespace {

// Counts by logarithms how many eighth-semitone steps the period lies above 856, then adds 8.
// Period 907 comes to about -0.015, which the cast turns into 0; much longer periods give negative
// notes, which ProcessRow treats as no note. Period 0 has no logarithm and is caught first.
int32_t ComputeNoteFromPeriod(int32_t period) {
  if (period == 0) return -1;
  return static_cast<int32_t>((std::log(856.0) - std::log(static_cast<double>(period))) / std::log(1.007246412224) +
                              8);
}

// Every 12-bit period a note can store, worked out once.
const std::array<int32_t, 4096>& NotesByPeriod() {
  static const std::array<int32_t, 4096> table = [] {
    std::array<int32_t, 4096> t{};
    for (int32_t p = 0; p < 4096; ++p) t[p] = ComputeNoteFromPeriod(p);
    return t;
  }();
  return table;
}

}  // namespace

int32_t NoteFromPeriod(int32_t period) {
  if (period >= 0 && period < 4096) return NotesByPeriod()[period];
  return ComputeNoteFromPeriod(period);
}

void LoadModule(SoundEngine* engine, const uint8_t* bytes, uint32_t size) {
  engine->musicPresent = 1;
  std::vector<uint8_t> work(bytes, bytes + size);

  int32_t sampleCount = 15;
  engine->channelCount = 4;
  // More than 1083 bytes means that all four tag bytes can be read. Without a known tag the
  // 15-sample, four-channel layout stays.
  if (size > TAG_OFFSET + 3) {
    for (const ModuleForm& form : MODULE_FORMS) {
      if (std::memcmp(bytes + TAG_OFFSET, form.tag, 4) == 0) {
        sampleCount = 31;
        engine->channelCount = form.channels;
      }
    }
  }
  engine->channels.assign(engine->channelCount, ChannelState{});

  int32_t at = 0;
  ReadText(work, &at, engine->title, 20);
  // Samples are numbered from 1, because sample number 0 in a note cell means that none is given.
  for (int32_t s = 1; s <= sampleCount; ++s) {
    ModSample& sample = engine->samples[s];
    ReadText(work, &at, sample.name, 22);
    sample.length = ReadWordLength(work, &at);
    sample.finetune = ReadByte(work, &at);
    // The byte holds a signed 4-bit value: 8 becomes -8 and 15 becomes -1.
    if (sample.finetune > 7) sample.finetune -= 16;
    sample.volume = std::min(ReadByte(work, &at), MAX_VOLUME);
    sample.loopStart = ReadWordLength(work, &at);
    sample.loopLength = ReadWordLength(work, &at);
    sample.loopEnd = std::min(sample.loopStart + sample.loopLength, sample.length);
  }
  // A song length outside the order table would walk past its end.
  engine->songLength = std::clamp(ReadByte(work, &at), 1, ORDER_ENTRIES);
  ReadByte(work, &at);  // restart position
  int32_t highest = 0;
  for (int32_t& order : engine->orders) {
    order = ReadByte(work, &at);
    highest = std::max(highest, order);
  }
  // Counted over the whole order table, even entries past the song length, because the sample data
  // starts after every pattern named there.
  engine->patternCount = highest + 1;
  if (sampleCount == 31) at += 4;

  // Every order entry names a pattern; only the rows the file holds are kept, and PatternRow
  // gives an empty row for the others, as if the file went on with zero bytes.
  const int32_t notes = engine->patternCount * ROWS_PER_PATTERN * engine->channelCount;
  const int32_t bytesLeft = std::max<int32_t>(static_cast<int32_t>(size) - at, 0);
  // Rounds a partial cell up to a cell and then to a full row: 17 bytes on 4 channels are 5 cells,
  // so 2 rows.
  const int32_t rowsHeld = ((bytesLeft + 3) / 4 + engine->channelCount - 1) / engine->channelCount;
  const int32_t stored = std::min(notes, rowsHeld * engine->channelCount);
  constexpr ModNote EMPTY_NOTE = {0, -1, 0, 0};
  engine->patterns.assign(stored, EMPTY_NOTE);
  for (int32_t i = 0; i < stored; ++i) {
    ModNote& note = engine->patterns[i];
    int32_t b0 = ReadByte(work, &at);
    int32_t b1 = ReadByte(work, &at);
    int32_t b2 = ReadByte(work, &at);
    int32_t b3 = ReadByte(work, &at);
    // The sample number is split over two bytes: b0 = 0x10 and b2 = 0x2C give sample 0x12, with
    // 0xC left as the effect.
    note.sample = (b0 & 0xF0) | (b2 >> 4);
    note.note = NoteFromPeriod((b0 & 0x0F) * 256 + b1);
    note.effect = b2 & 0x0F;
    note.parameter = b3;
  }
  // Steps over the cells that were not stored, so that the sample data is looked for where a
  // complete module would have it.
  at += 4 * (notes - stored);

  for (int32_t s = 1; s <= sampleCount; ++s) {
    ModSample& sample = engine->samples[s];
    int32_t present = at < static_cast<int32_t>(size) ? std::min<int32_t>(sample.length, size - at) : 0;
    sample.data.assign(bytes + (present > 0 ? at : 0), bytes + (present > 0 ? at + present : 0));
    // Advances by the declared length, not by the bytes present, so it must come before the length
    // is cut down.
    at += sample.length;
    // A sample cut short by the end of the module plays, and loops, only within what is there.
    sample.length = present;
    sample.loopEnd = std::min(sample.loopEnd, sample.length);
    sample.loopLength = std::min(sample.loopLength, sample.loopEnd);
  }
}

namespace {

constexpr uint32_t SAMPLE_HEADER_BYTES = 30;
constexpr uint32_t TITLE_BYTES = 20;
constexpr int32_t MAX_FINETUNE_BYTE = 15;

uint32_t BigEndianWord(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }

// Returns false so that a check can refuse in one statement. The reason is optional and is cut to
// fit its buffer.
bool Refuse(char* reason, size_t reasonSize, const char* text) {
  if (reason != nullptr && reasonSize > 0) std::snprintf(reason, reasonSize, "%s", text);
  return false;
}

}  // namespace

bool CheckModule(const uint8_t* bytes, uint32_t size, char* reason, size_t reasonSize) {
  if (bytes == nullptr) return Refuse(reason, reasonSize, "no module");
  int32_t sampleCount = 15;
  int32_t channels = 4;
  if (size >= TAG_OFFSET + 4) {
    for (const ModuleForm& form : MODULE_FORMS) {
      if (std::memcmp(bytes + TAG_OFFSET, form.tag, 4) == 0) {
        sampleCount = 31;
        channels = form.channels;
      }
    }
  }
  // Comes to 600 bytes for 15 samples and 1084 for 31. The fixed-offset reads below rely on this
  // size check.
  const uint32_t headerBytes = TITLE_BYTES + SAMPLE_HEADER_BYTES * static_cast<uint32_t>(sampleCount) + 2 +
                               ORDER_ENTRIES + (sampleCount == 31 ? 4 : 0);
  if (size < headerBytes) return Refuse(reason, reasonSize, "too short for a module header");
  uint64_t sampleBytes = 0;
  for (int32_t s = 0; s < sampleCount; ++s) {
    const uint8_t* h = bytes + TITLE_BYTES + SAMPLE_HEADER_BYTES * static_cast<uint32_t>(s);
    if (h[24] > MAX_FINETUNE_BYTE || h[25] > MAX_VOLUME) {
      return Refuse(reason, reasonSize, "a sample's finetune or volume is out of range (not a module of a known layout)");
    }
    sampleBytes += 2ull * BigEndianWord(h + 22);
  }
  const uint8_t* song = bytes + TITLE_BYTES + SAMPLE_HEADER_BYTES * static_cast<uint32_t>(sampleCount);
  if (song[0] == 0 || song[0] > ORDER_ENTRIES) return Refuse(reason, reasonSize, "the song length is out of range");
  int32_t highest = 0;
  for (int32_t i = 0; i < ORDER_ENTRIES; ++i) {
    if (song[2 + i] >= ORDER_ENTRIES) return Refuse(reason, reasonSize, "the order table names a pattern beyond 127");
    highest = std::max<int32_t>(highest, song[2 + i]);
  }
  const uint64_t patternBytes = static_cast<uint64_t>(highest + 1) * ROWS_PER_PATTERN * channels * 4;
  if (size < headerBytes + patternBytes) return Refuse(reason, reasonSize, "the patterns are cut off");
  // The pattern check before this one keeps the subtraction in the message from wrapping below
  // zero.
  if (size < headerBytes + patternBytes + sampleBytes) {
    char text[96];
    std::snprintf(text, sizeof text, "the samples are cut off (%llu of %llu bytes)",
                  static_cast<unsigned long long>(size - headerBytes - patternBytes),
                  static_cast<unsigned long long>(sampleBytes));
    return Refuse(reason, reasonSize, text);
  }
  return true;
}
