/*
 * Synthesises the instruments as floating-point signals and packs them as 8-bit MOD samples.
 * MakeInstrument picks a generator and its settings, renders at RATE_HIGH, and passes the signal
 * through Finish, which stores the note and pitch of the recording beside it. SemitoneFor later
 * uses that pair to transpose. The noise sources have fixed seeds, because the tool's check mode
 * compares a fresh run with stored files byte for byte.
 */
#include "instruments.h"

#include <algorithm>

#include "synth.h"

namespace {

// Rendered for C-3 so that even bass notes play back at 8 kHz or more: the mixer does not
// interpolate, and slower playback would add more images of the sound.
constexpr double RATE_HIGH = MOD_RATE_C3;

// Normalising follows the DC filter and the fade because both can change the peak. The signal must
// not be empty, since the first two bytes are written unconditionally.
Instrument Finish(const char* name, Signal s, double rate, int refSemitone, int refMidi, int volume, uint32_t seed) {
  DcBlock(s, rate, 15.0);
  FadeOut(s, 64);
  Normalize(s, 0.98);
  // MOD lengths count words, so an odd signal gets one more zero sample instead of losing its last
  // one in WriteMod. The size limit is even too, so cutting keeps this true.
  if (s.size() & 1) s.push_back(0.0);
  if (static_cast<int>(s.size()) > MOD_MAX_SAMPLE_BYTES) s.resize(MOD_MAX_SAMPLE_BYTES);
  Instrument inst;
  inst.sample.name = name;
  inst.sample.data = ToSigned8(s, seed);
  // WriteMod stores a loop of one word at offset 0, which is these two bytes. At zero they stay
  // silent if a player repeats them.
  inst.sample.data[0] = 0;
  inst.sample.data[1] = 0;
  inst.sample.volume = volume;
  inst.refSemitone = refSemitone;
  inst.refMidi = refMidi;
  return inst;
}

// The pitch falls from 158 Hz towards 48 Hz. Because it changes, the phase is summed step by step;
// sin(TWO_PI * f * t) would give the wrong pitch during the sweep. The click is added after tanh,
// so the saturation does not flatten it.
Signal Kick(double rate) {
  const int n = static_cast<int>(rate * 0.35);
  Signal s(n);
  double phase = 0;
  Rng rng(11);
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    const double f = 48.0 + 110.0 * std::exp(-t / 0.035);
    phase += f / rate;
    const double body = std::sin(TWO_PI * phase) * std::exp(-t / 0.16);
    const double click = rng.Bipolar() * std::exp(-t / 0.003) * 0.35;
    s[i] = std::tanh(1.6 * body) + click;
  }
  return s;
}

// The tone drops from 225 to 185 Hz and fades with a 50 ms constant, the noise with 75 ms, so the
// end of the hit is mostly noise.
Signal Snare(double rate) {
  const int n = static_cast<int>(rate * 0.28);
  Signal s(n);
  Rng rng(12);
  Svf bright;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    phase += (185.0 + 40.0 * std::exp(-t / 0.02)) / rate;
    const double tone = std::sin(TWO_PI * phase) * std::exp(-t / 0.05) * 0.7;
    bright.Run(rng.Bipolar(), 3800.0, 0.7, rate);
    const double noise = (bright.bp * 1.4 + bright.hp * 0.5) * std::exp(-t / 0.075);
    s[i] = tone + noise;
  }
  return s;
}

Signal Hat(double rate, double decay, double seconds, uint32_t seed) {
  const int n = static_cast<int>(rate * seconds);
  Signal s(n);
  Rng rng(seed);
  Svf f;
  // A few inharmonic square partials give metal; the noise gives sizzle.
  const double ratios[6] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
  double phases[6] = {};
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    double metal = 0;
    for (int k = 0; k < 6; ++k) {
      phases[k] += 310.0 * ratios[k] / rate;
      // Wrapping to 0..1 is what lets the next line read the phase as a square wave: high in the
      // first half of the cycle, low in the second.
      phases[k] -= std::floor(phases[k]);
      metal += phases[k] < 0.5 ? 1.0 : -1.0;
    }
    f.Run(metal * 0.12 + rng.Bipolar() * 0.8, 6500.0, 0.9, rate);
    s[i] = (f.hp + 0.3 * f.bp) * std::exp(-t / decay);
  }
  FadeIn(s, 8);
  return s;
}

// Filtered noise under a 90 ms tail, with short bursts starting at 0, 11 and 22 ms.
Signal Clap(double rate) {
  const int n = static_cast<int>(rate * 0.3);
  Signal s(n);
  Rng rng(14);
  Svf f;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    double env = std::exp(-t / 0.09);
    for (double burst : {0.0, 0.011, 0.022}) {
      // Taking the larger value means a burst can lift the tail but not cut it. At 11 ms the tail
      // has fallen to 0.88 and the second burst brings the level back to 1.0.
      if (t >= burst && t < burst + 0.011) env = std::max(env, std::exp(-(t - burst) / 0.004));
    }
    f.Run(rng.Bipolar(), 1300.0, 1.6, rate);
    s[i] = f.bp * env * 2.0;
  }
  return s;
}

// The pitch starts 35% high and settles on the given one. The decay scales with the length: at the
// end the body is down to exp(-1 / 0.3), about 0.04, whatever the duration.
Signal Tom(double rate, double pitch, double seconds, double noiseAmount, uint32_t seed) {
  const int n = static_cast<int>(rate * seconds);
  Signal s(n);
  Rng rng(seed);
  OnePole lp;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    phase += pitch * (1.0 + 0.35 * std::exp(-t / 0.04)) / rate;
    // The phase is deliberately left unwrapped: wrapped to 0..1, the partial at 1.5 times the
    // pitch would jump half a cycle at each wrap.
    const double body = std::sin(TWO_PI * phase) + 0.3 * std::sin(TWO_PI * phase * 1.5);
    const double noise = lp.Lowpass(rng.Bipolar(), 1800.0, rate) * noiseAmount * std::exp(-t / 0.06);
    s[i] = body * std::exp(-t / (seconds * 0.3)) + noise;
  }
  return s;
}

// Subtractive voice: detuned saws through a resonant lowpass with its own envelope.
struct SubtractiveVoice {
  // MakeInstrument fills these fields by position, so a field inserted or moved here shifts the
  // meaning of its lists. Times are in seconds, cutoffs in Hz.
  double seconds, attack, decay, sustain, release;
  double cutoffBase, cutoffEnv, cutoffDecay, q;
  int voices;
  double detuneCents;
  double squareMix;
  double vibratoHz, vibratoCents, vibratoDelay;
  double brightnessKeyFollow;
};

Signal Subtractive(double rate, double hz, const SubtractiveVoice& p, uint32_t seed) {
  const int n = static_cast<int>(rate * p.seconds);
  Signal s(n);
  Rng rng(seed);
  std::vector<double> phases(p.voices);
  // Random starting phases keep the detuned saws from beginning in step.
  for (double& ph : phases) ph = rng.Uniform();
  Svf f;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    // Vibrato depth grows from 0 to full over the 0.3 s after the delay, so the onset of the note
    // stays steady.
    const double vibDepth = t > p.vibratoDelay ? std::min(1.0, (t - p.vibratoDelay) / 0.3) : 0.0;
    const double vib = std::pow(2.0, vibDepth * p.vibratoCents / 1200.0 * std::sin(TWO_PI * p.vibratoHz * t));
    double v = 0;
    for (int k = 0; k < p.voices; ++k) {
      // One voice on pitch carries the note; the detuned ones together stay weaker than it, so
      // their beating thickens the sound without ever cancelling the fundamental.
      const double side = (k + 1) / 2 / std::max(1.0, std::floor(p.voices / 2.0)) * (k % 2 ? 1.0 : -1.0);
      // The side voices alternate above and below the pitch. Three voices at 10 cents sit at 0,
      // +10 and -10; four at 14 cents sit at 0, +7, -7 and +14.
      const double fk = hz * vib * std::pow(2.0, (k == 0 ? 0.0 : side) * p.detuneCents / 1200.0);
      // The side voices share 0.7 between them. With a single voice the division by zero is not
      // reached, as k is then only 0.
      const double weight = k == 0 ? 1.0 : 0.7 / (p.voices - 1);
      const double dt = fk / rate;
      phases[k] += dt;
      phases[k] -= std::floor(phases[k]);
      // A rising saw and a square starting high have partials of opposite sign: flip the square so they add.
      v += weight * ((1.0 - p.squareMix) * SawWave(phases[k], dt) - p.squareMix * SquareWave(phases[k], dt));
    }
    // Key follow is neutral at 261.6 Hz. Brass is rendered at 392 Hz with 0.4, so its base of 700
    // becomes about 840 Hz, and the envelope adds 1900 at the start for about 2740 Hz.
    const double cutoff = p.cutoffBase * (1.0 + p.brightnessKeyFollow * (hz / 261.6 - 1.0)) +
                          p.cutoffEnv * std::exp(-t / p.cutoffDecay);
    f.Run(v, cutoff, p.q, rate);
    s[i] = f.lp * Adsr(t, p.attack, p.decay, p.sustain, p.release, p.seconds);
  }
  return s;
}

// The modulation index decays separately from the amplitude, so the sound loses its overtones and
// nears a plain sine while it is still ringing. A whole ratio gives harmonic partials, one like
// 3.5 gives inharmonic ones.
Signal Fm(double rate, double hz, double seconds, double ratio, double index, double indexDecay,
          double ampDecay, double attack) {
  const int n = static_cast<int>(rate * seconds);
  Signal s(n);
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    const double idx = index * std::exp(-t / indexDecay);
    const double mod = std::sin(TWO_PI * hz * ratio * t) * idx;
    const double env = std::min(1.0, t / attack) * std::exp(-t / ampDecay);
    s[i] = std::sin(TWO_PI * hz * t + mod) * env;
  }
  return s;
}

Signal Piano(double rate, double hz) {
  const int n = static_cast<int>(rate * 2.2);
  Signal s(n);
  // Slightly stretched partials with faster decay up the series.
  for (int k = 1; k <= 10; ++k) {
    const double fk = hz * k * std::sqrt(1.0 + 0.0004 * k * k);
    // Partials near half the sample rate would fold back as false tones. The frequencies rise with
    // k, so the first one too high ends the series; at 523 Hz all ten fit.
    if (fk > rate * 0.45) break;
    const double amp = 1.0 / (k * 0.8 + 0.2) * (k == 1 ? 1.0 : 0.8);
    const double decay = 1.4 / (1.0 + 0.35 * (k - 1));
    for (int i = 0; i < n; ++i) {
      const double t = i / rate;
      // Adding k radians gives the partials different starting phases. The sum therefore does not
      // start at zero, and the short fade-in at the end removes the click.
      s[i] += amp * std::sin(TWO_PI * fk * t + k) * std::exp(-t / decay);
    }
  }
  Rng rng(21);
  OnePole lp;
  for (int i = 0; i < n && i < rate * 0.02; ++i) {
    const double t = i / rate;
    s[i] += lp.Lowpass(rng.Bipolar(), 2500.0, rate) * 0.4 * std::exp(-t / 0.004);
  }
  FadeIn(s, 12);
  return s;
}

Signal Marimba(double rate, double hz) {
  const int n = static_cast<int>(rate * 0.9);
  Signal s(n);
  // The columns are frequency ratio, amplitude and decay time in seconds, so the high partials are
  // weaker and die sooner.
  const double partials[3][3] = {{1.0, 1.0, 0.45}, {3.93, 0.35, 0.08}, {9.2, 0.12, 0.02}};
  for (const auto& p : partials) {
    if (hz * p[0] > rate * 0.45) continue;
    for (int i = 0; i < n; ++i) {
      const double t = i / rate;
      s[i] += p[1] * std::sin(TWO_PI * hz * p[0] * t) * std::exp(-t / p[2]);
    }
  }
  FadeIn(s, 10);
  return s;
}

Signal Flute(double rate, double hz) {
  const int n = static_cast<int>(rate * 2.4);
  Signal s(n);
  Rng rng(31);
  Svf breath;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    const double vib = 1.0 + 0.004 * std::min(1.0, t / 0.6) * std::sin(TWO_PI * 5.0 * t);
    const double ph = TWO_PI * hz * vib * t;
    const double tone = std::sin(ph) + 0.18 * std::sin(2 * ph) + 0.06 * std::sin(3 * ph);
    // The noise is filtered around twice the note's frequency, so the breath follows the pitch.
    // Its share starts at 0.65 and settles at 0.25, which makes the attack airier than the held
    // note.
    breath.Run(rng.Bipolar(), hz * 2.0, 2.0, rate);
    const double env = Adsr(t, 0.07, 0.4, 0.75, 0.35, 2.4);
    s[i] = (tone + breath.bp * (0.25 + 0.4 * std::exp(-t / 0.08))) * env;
  }
  return s;
}

// Plucked string: Karplus-Strong. The two-point average delays half a sample and an allpass
// supplies the fraction, so the loop is exactly one period long and the note is in tune.
Signal Pluck(double rate, double hz, double seconds, double damping, double brightness, uint32_t seed) {
  const int n = static_cast<int>(rate * seconds);
  Signal s(n);
  Rng rng(seed);
  const double period = rate / hz;
  // Taking off 0.6 leaves the allpass a fraction between 0.1 and 1.1, which keeps the size of c
  // below 1 and the filter stable. For MIDI 48 the period is 127.87: len 127, frac 0.37, c 0.46.
  const int len = std::max(2, static_cast<int>(period - 0.6));
  const double frac = period - 0.5 - len;
  const double c = (1.0 - frac) / (1.0 + frac);
  std::vector<double> line(len);
  OnePole shape;
  // One period of filtered noise is the pluck; a higher brightness lets more overtones into the
  // string.
  for (double& v : line) v = shape.Lowpass(rng.Bipolar(), brightness, rate);
  int pos = 0;
  double previous = 0, apIn = 0, apOut = 0;
  for (int i = 0; i < n; ++i) {
    const double y = line[pos];
    const double avg = 0.5 * (y + previous);
    previous = y;
    const double ap = c * avg + apIn - c * apOut;
    apIn = avg;
    apOut = ap;
    // The slot just read is refilled and comes round again len samples later. The damping applies
    // once per trip, so high notes, with more trips per second, fade faster.
    line[pos] = ap * damping;
    pos = (pos + 1) % len;
    s[i] = y;
  }
  return s;
}

// The second layer is an octave up and decays twice as fast, so it colours the strike and leaves
// the ring to the first.
Signal Bell(double rate, double hz) {
  Signal a = Fm(rate, hz, 2.0, 3.5, 2.2, 0.5, 0.7, 0.002);
  Signal b = Fm(rate, hz * 2.0, 2.0, 1.0, 0.6, 0.3, 0.35, 0.002);
  MixInto(a, b, 0, 0.35);
  return a;
}

// The 98 Hz is MIDI 43, the reference pitch that MakeInstrument passes for this sound; change both
// together.
Signal Timpani(double rate) {
  Signal s = Tom(rate, 98.0, 1.6, 0.5, 41);
  Rng rng(42);
  OnePole lp;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    s[i] += lp.Lowpass(rng.Bipolar(), 400.0, rate) * 0.6 * std::exp(-t / 0.4);
  }
  return s;
}

Signal Crash(double rate) {
  Signal s = Hat(rate, 0.55, 1.8, 15);
  Rng rng(16);
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    f.Run(rng.Bipolar(), 4200.0, 0.6, rate);
    s[i] = s[i] * 0.6 + f.bp * std::exp(-t / 0.7);
  }
  // Hat has already faded in its own part, but the noise added here starts at full level, so the
  // start needs a second fade.
  FadeIn(s, 12);
  return s;
}

}  // namespace

// Semitone 24 is C-3, the note whose playback rate is RATE_HIGH. For pitched sounds the MIDI
// number must match the frequency rendered, or the instrument plays out of tune. INST_KIND_COUNT
// yields an instrument with no sample data.
Instrument MakeInstrument(InstrumentKind kind) {
  switch (kind) {
    case INST_KICK: return Finish("kick", Kick(RATE_HIGH), RATE_HIGH, 24, 60, 64, 101);
    case INST_SNARE: return Finish("snare", Snare(RATE_HIGH), RATE_HIGH, 24, 72, 64, 102);
    case INST_HAT: return Finish("closed hat", Hat(RATE_HIGH, 0.035, 0.12, 13), RATE_HIGH, 24, 72, 64, 103);
    case INST_OPEN_HAT: return Finish("open hat", Hat(RATE_HIGH, 0.22, 0.5, 17), RATE_HIGH, 24, 72, 64, 104);
    case INST_CRASH: return Finish("crash", Crash(RATE_HIGH), RATE_HIGH, 24, 72, 64, 105);
    case INST_CLAP: return Finish("clap", Clap(RATE_HIGH), RATE_HIGH, 24, 72, 64, 106);
    case INST_TOM: return Finish("tom", Tom(RATE_HIGH, MidiToHz(55), 0.5, 0.3, 18), RATE_HIGH, 24, 55, 64, 107);
    case INST_TIMPANI: return Finish("timpani", Timpani(RATE_HIGH), RATE_HIGH, 24, 43, 64, 108);
    case INST_BASS_PLUCK: {
      Signal s = Pluck(RATE_HIGH, MidiToHz(48), 1.6, 0.998, 1400.0, 19);
      // The FM layer has the same pitch and length as the string and reinforces its low end.
      Signal sub = Fm(RATE_HIGH, MidiToHz(48), 1.6, 1.0, 0.8, 0.15, 0.8, 0.003);
      MixInto(s, sub, 0, 0.9);
      return Finish("pluck bass", s, RATE_HIGH, 24, 48, 64, 109);
    }
    case INST_BASS_SYNTH: {
      SubtractiveVoice p{1.8, 0.004, 0.5, 0.55, 0.08, 260, 1300, 0.12, 1.4, 1, 0, 0.3, 0, 0, 1, 0.6};
      return Finish("synth bass", Subtractive(RATE_HIGH, MidiToHz(48), p, 20), RATE_HIGH, 24, 48, 64, 110);
    }
    case INST_BRASS: {
      SubtractiveVoice p{2.2, 0.035, 0.6, 0.7, 0.15, 700, 1900, 0.18, 1.0, 3, 10, 0.0, 5.2, 12, 0.35, 0.4};
      return Finish("brass", Subtractive(RATE_HIGH, MidiToHz(67), p, 21), RATE_HIGH, 24, 67, 64, 111);
    }
    case INST_TRUMPET: {
      SubtractiveVoice p{2.2, 0.025, 0.5, 0.75, 0.15, 1100, 2600, 0.12, 1.2, 1, 0, 0.15, 5.5, 18, 0.3, 0.35};
      return Finish("trumpet", Subtractive(RATE_HIGH, MidiToHz(72), p, 22), RATE_HIGH, 24, 72, 64, 112);
    }
    case INST_STRINGS: {
      SubtractiveVoice p{3.2, 0.25, 1.5, 0.8, 0.4, 1400, 300, 0.5, 0.7, 4, 14, 0.0, 5.0, 8, 0.4, 0.2};
      return Finish("strings", Subtractive(RATE_HIGH, MidiToHz(72), p, 24), RATE_HIGH, 24, 72, 64, 114);
    }
    case INST_PAD: {
      SubtractiveVoice p{3.6, 0.5, 2.0, 0.85, 0.8, 900, 200, 1.0, 0.6, 4, 18, 0.3, 0.3, 6, 0.0, 0.0};
      return Finish("warm pad", Subtractive(RATE_HIGH, MidiToHz(72), p, 25), RATE_HIGH, 24, 72, 64, 115);
    }
    case INST_PIANO: return Finish("piano", Piano(RATE_HIGH, MidiToHz(72)), RATE_HIGH, 24, 72, 64, 116);
    case INST_BELL: return Finish("bell", Bell(RATE_HIGH, MidiToHz(84)), RATE_HIGH, 24, 84, 64, 117);
    case INST_MARIMBA: return Finish("marimba", Marimba(RATE_HIGH, MidiToHz(72)), RATE_HIGH, 24, 72, 64, 118);
    case INST_FLUTE: return Finish("flute", Flute(RATE_HIGH, MidiToHz(72)), RATE_HIGH, 24, 72, 64, 119);
    case INST_GUITAR:
      return Finish("nylon guitar", Pluck(RATE_HIGH, MidiToHz(64), 2.0, 0.9985, 3000.0, 26), RATE_HIGH, 24, 64, 64, 120);
    case INST_KIND_COUNT: break;
  }
  return Instrument{};
}

// Brass has reference 67 at semitone 24, so MIDI 60 becomes 17 and the usable range is 43 to 78. A
// pitch outside gives -1, the same value ModCell uses for no note.
int SemitoneFor(const Instrument& instrument, int midi) {
  const int s = instrument.refSemitone + (midi - instrument.refMidi);
  return s >= 0 && s < MOD_SEMITONES ? s : -1;
}
