/*
 * Steps a loaded module through its rows and ticks, turning note cells into each channel's sample,
 * volume, period and frequency. AdvanceSong picks the row to play and moves the counters on,
 * ProcessRow applies that row and may overwrite the counters for a jump, and ProcessTick carries
 * on the row's effects during its later ticks. A channel's period and volume are its lasting
 * values; frequency and mixVolume are what the mixer reads, so an effect can bend them for a tick
 * and leave the lasting ones alone.
 */
#include "sound/mod_sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/sound_engine.h"

// Eight entries make a semitone, and the index is note plus finetune. The extra row in front gives
// finetune -8 on note 8 (period 856) a place to land, at index 0.
const int32_t PERIOD_TABLE[PERIOD_COUNT] = {
    907, 900, 894, 887, 881, 875, 868, 862,  // below C-1
    856, 850, 844, 838, 832, 826, 820, 814,  // C-1
    808, 802, 796, 791, 785, 779, 774, 768,  // C#1
    762, 757, 752, 746, 741, 736, 730, 725,  // D-1
    720, 715, 709, 704, 699, 694, 689, 684,  // D#1
    678, 675, 670, 665, 660, 655, 651, 646,  // E-1
    640, 636, 632, 628, 623, 619, 614, 610,  // F-1
    604, 601, 597, 592, 588, 584, 580, 575,  // F#1
    570, 567, 563, 559, 555, 551, 547, 543,  // G-1
    538, 535, 532, 528, 524, 520, 516, 513,  // G#1
    508, 505, 502, 498, 494, 491, 487, 484,
    480, 477, 474, 470, 467, 463, 460, 457,  // A#1
    453, 450, 447, 444, 441, 437, 434, 431,  // B-1
    428, 425, 422, 419, 416, 413, 410, 407,  // C-2
    404, 401, 398, 395, 392, 390, 387, 384,  // C#2
    381, 379, 376, 373, 370, 368, 365, 363,  // D-2
    360, 357, 355, 352, 350, 347, 345, 342,  // D#2
    339, 337, 335, 332, 330, 328, 325, 323,  // E-2
    320, 318, 316, 314, 312, 309, 307, 305,  // F-2
    302, 300, 298, 296, 294, 292, 290, 288,  // F#2
    285, 284, 282, 280, 278, 276, 274, 272,  // G-2
    269, 268, 266, 264, 262, 260, 258, 256,  // G#2
    254, 253, 251, 249, 247, 245, 244, 242,
    240, 238, 237, 235, 233, 232, 230, 228,  // A#2
    226, 225, 223, 222, 220, 219, 217, 216,  // B-2
    214, 212, 211, 209, 208, 206, 205, 203,  // C-3
    202, 200, 199, 198, 196, 195, 193, 192,  // C#3
    190, 189, 188, 187, 185, 184, 183, 181,  // D-3
    180, 179, 177, 176, 175, 174, 172, 171,  // D#3
    170, 169, 167, 166, 165, 164, 163, 161,  // E-3
    160, 159, 158, 157, 156, 155, 154, 152,  // F-3
    151, 150, 149, 148, 147, 146, 145, 144,  // F#3
    143, 142, 141, 140, 139, 138, 137, 136,  // G-3
    135, 134, 133, 132, 131, 130, 129, 128,  // G#3
    127, 126, 125, 125, 123, 123, 122, 121,
    120, 119, 118, 118, 117, 116, 115, 114,  // A#3
    113, 113, 112, 111, 110, 109, 109, 108,  // B-3
};

// Holds only the positive half of the wave; waveSign tells whether it is added or subtracted.
const uint8_t SINE_TABLE[32] = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212, 224, 235, 244, 250, 253,
                                255, 253, 250, 244, 235, 224, 212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

namespace {

// Slides down without a floor would one day overflow; this far down every channel is silent anyway.
constexpr int32_t PERIOD_CEILING = 1 << 24;

// An index outside the table holds at its ends, period 907 or 108, so a high arpeggio or a
// finetune cannot read past it.
int32_t PeriodAt(int32_t index) { return PERIOD_TABLE[std::clamp(index, 0, PERIOD_COUNT - 1)]; }

// The period must not be zero; callers test it or apply a floor first.
float FrequencyOf(int32_t period) { return CLOCK_CONSTANT / static_cast<float>(period); }

// Also copies the volume to mixVolume, which drops any tremolo offset left there.
void ClampVolume(ChannelState& ch) {
  ch.volume = std::clamp(ch.volume, 0, MAX_VOLUME);
  ch.mixVolume = ch.volume;
}

// The high digit raises and the low digit lowers: 0x30 adds 3 and 0x05 takes off 5.
void SlideVolume(ChannelState& ch, int32_t parameter) {
  ch.volume += (parameter >> 4) - (parameter & 15);
  ClampVolume(ch);
}

// Position 30 at speed 5 wraps from 35 to 3 and flips the sign between 0 and -1. One subtraction
// is enough because speeds come from a 4-bit digit.
void AdvanceWave(ChannelState& ch, int32_t speed) {
  ch.wavePosition += speed;
  if (ch.wavePosition > 31) {
    ch.wavePosition -= 32;
    ch.waveSign = ~ch.waveSign;
  }
}

// Bends only the frequency, so the period stays the centre of the swing. Depth 8 at the peak gives
// (255 * 8) >> 7 = 15 period units.
void Vibrato(ChannelState& ch) {
  int32_t delta = (SINE_TABLE[ch.wavePosition] * ch.vibratoDepth) >> 7;
  int32_t period = ch.waveSign == 0 ? ch.period + delta : ch.period - delta;
  if (period > 0) ch.frequency = FrequencyOf(period);
  AdvanceWave(ch, ch.vibratoSpeed);
}

// Changes only mixVolume, around the unchanged volume. It shares its wave position and sign with
// vibrato.
void Tremolo(ChannelState& ch) {
  int32_t delta = (SINE_TABLE[ch.wavePosition] * ch.tremoloDepth) >> 6;
  ch.mixVolume = ch.waveSign == 0 ? std::min(ch.volume + delta, MAX_VOLUME) : std::max(ch.volume - delta, 0);
  AdvanceWave(ch, ch.tremoloSpeed);
}

// Stops exactly on the target: period 400 with target 410 and speed 16 becomes 410, not 416.
void TonePortamento(ChannelState& ch) {
  if (ch.period < ch.portaTarget) {
    ch.period = std::min(ch.period + ch.portaSpeed, ch.portaTarget);
  } else if (ch.period > ch.portaTarget) {
    ch.period = std::max(ch.period - ch.portaSpeed, ch.portaTarget);
  }
  if (ch.period > 0) ch.frequency = FrequencyOf(ch.period);
}

int32_t FinetuneOf(const SoundEngine* engine, int32_t sample) {
  return sample > 0 && sample < SAMPLE_SLOTS ? engine->samples[sample].finetune : 0;
}

}  // namespace

// Takes the row before moving the counters, so during ProcessRow they already name the row that
// follows. After the last order the song starts again at order 0.
void AdvanceSong(SoundEngine* engine) {
  int32_t pattern = engine->orders[engine->orderPosition];
  engine->currentRow = PatternRow(engine, pattern, engine->row);
  engine->row += 1;
  if (engine->row >= ROWS_PER_PATTERN) {
    engine->row = 0;
    engine->orderPosition += 1;
    if (engine->orderPosition >= engine->songLength) engine->orderPosition = 0;
  }
}

void ProcessRow(SoundEngine* engine) {
  // Jumps are gathered here and written after the loop, so every channel works from the same
  // position and the last jump in channel order wins.
  int32_t nextRow = engine->row;
  int32_t nextOrder = engine->orderPosition;
  for (int32_t c = 0; c < engine->channelCount; ++c) {
    const ModNote& cell = engine->currentRow[c];
    ChannelState& ch = engine->channels[c];
    int32_t s = cell.sample;
    int32_t e = cell.effect;
    int32_t p = cell.parameter;
    int32_t x = p >> 4;
    int32_t y = p & 15;
    // Effects 3 and 5 glide from the pitch now sounding, so they neither restart the sample nor
    // set the period; the new note only gives the target.
    bool portamento = e == 3 || e == 5;
    if (s > 0) {
      ch.sample = s;
      // Sample numbers past the slots (possible only in a damaged module) act as an empty slot.
      ch.volume = s < SAMPLE_SLOTS ? engine->samples[s].volume : 0;
      ch.mixVolume = ch.volume;
      if (!portamento) ch.position = 0;
    }
    if (cell.note >= 0) {
      ch.note = cell.note;
      if (!portamento) ch.period = PeriodAt(cell.note + FinetuneOf(engine, ch.sample));
      if (s == 0 && e == 0) ch.position = 0;
      // Cleared before the switch, so that effect 4 or 7 in the same cell can still set its own
      // speed and depth.
      ch.vibratoSpeed = 0;
      ch.vibratoDepth = 0;
      ch.tremoloSpeed = 0;
      ch.tremoloDepth = 0;
      ch.wavePosition = 0;
      ch.waveSign = 0;
    }
    switch (e) {
      case 3:
        ch.portaTarget = PeriodAt(ch.note + FinetuneOf(engine, s));
        // A zero parameter keeps the speed of an earlier slide.
        if (p > 0) ch.portaSpeed = p;
        break;
      case 4:
        if (x > 0) ch.vibratoSpeed = x;
        if (y > 0) ch.vibratoDepth = y;
        break;
      case 5:
        ch.portaTarget = PeriodAt(ch.note + FinetuneOf(engine, s));
        break;
      case 7:
        if (x > 0) ch.tremoloSpeed = x;
        if (y > 0) ch.tremoloDepth = y;
        break;
      case 8:
        ch.panning = p == 0xA4 ? 7 : std::max((p >> 3) - 1, 0);
        break;
      case 9:
        // Positions count 1/1024 of a sample: p = 2 starts at sample 512, stored as 524288.
        ch.position = p * 256 * 1024;
        break;
      case 0xB:
        nextOrder = p >= engine->songLength ? 0 : p;
        nextRow = 0;
        break;
      case 0xC:
        ch.volume = p;
        ClampVolume(ch);
        break;
      case 0xD:
        // The two digits are read as decimal: 0x12 means row 12, while 0x64 gives 64 and falls
        // back to row 0.
        nextRow = 10 * x + y;
        if (nextRow > 63) nextRow = 0;
        nextOrder = engine->orderPosition + 1;
        if (nextOrder >= engine->songLength) nextOrder = 0;
        break;
      case 0xE:
        switch (x) {
          case 1:
            ch.period -= y;
            break;
          case 2:
            ch.period = std::min(ch.period + y, PERIOD_CEILING);
            break;
          case 5:
            // Changes the sample's own record after this cell's period is set, so it is heard from
            // later notes on, in any channel using the sample.
            if (s < SAMPLE_SLOTS) engine->samples[s].finetune = y > 7 ? y - 16 : y;
            break;
          case 8:
            ch.panning = y;
            break;
          case 0xA:
            ch.volume += y;
            ClampVolume(ch);
            break;
          case 0xB:
            ch.volume -= y;
            ClampVolume(ch);
            break;
          default:
            break;
        }
        break;
      case 0xF:
        if (p < 32) {
          engine->speed = p;
        } else {
          engine->tempo = p;
        }
        break;
      default:
        break;
    }
    // Brings the frequency back to the lasting period after a vibrato or arpeggio on the row
    // before. A period of zero or below leaves the frequency as it was.
    if (ch.period > 0) ch.frequency = FrequencyOf(ch.period);
  }
  engine->row = nextRow;
  engine->orderPosition = nextOrder;
}

// Runs on the ticks after the first, which belongs to ProcessRow: at speed 6, ticks 1 to 5.
void ProcessTick(SoundEngine* engine) {
  int32_t t = engine->tickInRow;
  for (int32_t c = 0; c < engine->channelCount; ++c) {
    const ModNote& cell = engine->currentRow[c];
    ChannelState& ch = engine->channels[c];
    int32_t p = cell.parameter;
    switch (cell.effect) {
      case 0:
        if (p > 0) {
          int32_t base = ch.note + FinetuneOf(engine, ch.sample);
          int32_t period = ch.period;
          // Parameter 0x47 cycles through the note, 4 semitones up (32 entries) and 7 semitones up
          // (56 entries).
          if (t % 3 == 1) period = PeriodAt(base + 8 * (p >> 4));
          if (t % 3 == 2) period = PeriodAt(base + 8 * (p & 15));
          if (period > 0) ch.frequency = FrequencyOf(period);
        }
        break;
      case 1:
        ch.period = std::max(ch.period - p, PORTA_UP_FLOOR);
        ch.frequency = FrequencyOf(ch.period);
        break;
      case 2:
        ch.period = std::min(ch.period + p, PERIOD_CEILING);
        if (ch.period > 0) ch.frequency = FrequencyOf(ch.period);
        break;
      case 3:
        TonePortamento(ch);
        break;
      case 4:
        Vibrato(ch);
        break;
      // Here the parameter is the volume slide, so the glide uses the speed left by an earlier
      // effect 3.
      case 5:
        TonePortamento(ch);
        SlideVolume(ch, p);
        break;
      case 6:
        Vibrato(ch);
        SlideVolume(ch, p);
        break;
      case 7:
        Tremolo(ch);
        break;
      case 0xA:
        SlideVolume(ch, p);
        break;
      case 0xE:
        // Cuts the note by silencing it at tick y; a y at or beyond the row's speed is not
        // reached.
        if ((p >> 4) == 0xC && t == (p & 15)) {
          ch.volume = 0;
          ch.mixVolume = 0;
        }
        break;
      default:
        break;
    }
  }
}
