/*
 * Synthesises the sound effects as floating-point signals and turns them into 8-bit samples.
 * EffectTable pairs each id with a target peak and a render function built from small generators
 * such as BandNoise, Thump, Chime and Crowd, which are layered with MixInto or Sequence and often
 * sent through Reverb. ComposeAllEffects runs the recipes in table order, then trims and fades the
 * one-shot sounds, while loops arrive with their ends already joined by MakeLoop. Generators share
 * no state: each noise source is seeded by its caller, so changing one recipe leaves the others as
 * they were.
 */
#include "effects.h"

#include <algorithm>
#include <functional>

#include "synth.h"

namespace {

// Sample rate in hertz for all the synthesis here; frequencies are divided by it to give cycles
// per sample, and nothing above 5512.5 Hz can be represented.
constexpr double R = 11025.0;

// Truncates toward zero: 0.19 s is 2094.75 samples and gives 2094. Negative times give negative
// counts, which CrowdVoice clamps.
int Samples(double seconds) { return static_cast<int>(seconds * R); }

// Small room-and-stand reverb: four combs into two allpasses, plus one late slap off the stands.
Signal Reverb(const Signal& dry, double seconds, double feedback, double wet, double slap = 0.0) {
  // The result is at least as long as the dry sound; a larger seconds leaves room for the tail to
  // ring after the input ends.
  Signal out(std::max<size_t>(dry.size(), Samples(seconds)), 0.0);
  // Delays in samples, about 31 to 51 ms. They are all primes, so the echoes of the four combs
  // seldom fall together and do not ring as one pitch.
  const int combs[4] = {347, 419, 491, 563};
  std::vector<double> tank(out.size(), 0.0);
  for (int d : combs) {
    std::vector<double> line(d, 0.0);
    OnePole damp;
    int p = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double x = i < dry.size() ? dry[i] : 0.0;
      // The old value is read before the slot is overwritten, which makes the delay exactly d
      // samples. Feedback has to stay below 1 for the tail to die away, and the lowpass in the
      // loop dulls each repeat further.
      const double y = line[p];
      line[p] = x + damp.Lowpass(y, 2500.0, R) * feedback;
      p = (p + 1) % d;
      tank[i] += y * 0.25;
    }
  }
  for (int d : {113, 37}) {
    std::vector<double> line(d, 0.0);
    int p = 0;
    for (double& v : tank) {
      const double delayed = line[p];
      // The allpass stages run one after the other, in place on the summed combs. They smear the
      // echoes in time while leaving the level of each frequency alone, which is why the gain of
      // 0.5 appears in both directions with opposite signs.
      const double in = v + delayed * 0.5;
      line[p] = in;
      v = delayed - in * 0.5;
      p = (p + 1) % d;
    }
  }
  const int slapDelay = Samples(0.19);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = (i < dry.size() ? dry[i] : 0.0) + tank[i] * wet;
    // The test on i comes before the subtraction because the index is unsigned and would wrap. A
    // slap that would land past the end of out is dropped.
    if (slap > 0 && i >= static_cast<size_t>(slapDelay) && i - slapDelay < dry.size()) out[i] += dry[i - slapDelay] * slap;
  }
  return out;
}

// Noise through a band whose centre and gain follow functions of time.
Signal BandNoise(double seconds, uint32_t seed, const std::function<double(double)>& centre, double q,
                 const std::function<double(double)>& env) {
  const int n = Samples(seconds);
  Signal s(n);
  Rng rng(seed);
  Svf f;
  for (int i = 0; i < n; ++i) {
    const double t = i / R;
    // The filter keeps its state while the centre moves, so a sweep has no jumps. Both functions
    // are called once per sample with the time in seconds since this burst began, not since the
    // start of the whole effect.
    f.Run(rng.Bipolar(), centre(t), q, R);
    s[i] = f.bp * env(t);
  }
  return s;
}

// A body sound: a sine dropping from startHz toward endHz, with lowpassed noise over it, both
// under one decay whose time constant is in seconds.
Signal Thump(double seconds, double startHz, double endHz, double decay, double noise, uint32_t seed) {
  const int n = Samples(seconds);
  Signal s(n);
  Rng rng(seed);
  OnePole lp;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / R;
    // Phase is summed step by step because the pitch moves; multiplying the current pitch by t
    // would bend it wrongly. From 160 to 70 Hz, the pitch after 30 ms is 70 + 90 * 0.37, about 103
    // Hz.
    phase += (endHz + (startHz - endHz) * std::exp(-t / 0.03)) / R;
    const double env = std::exp(-t / decay);
    s[i] = (std::sin(TWO_PI * phase) + noise * lp.Lowpass(rng.Bipolar(), 900.0, R)) * env;
  }
  // The envelope starts at full level with noise in it, so without this short ramp the sound would
  // open with a click.
  FadeIn(s, 4);
  return s;
}

// Inharmonic metal: a few decaying partials.
Signal Clank(double seconds, double base, uint32_t seed, double decay) {
  const int n = Samples(seconds);
  Signal s(n);
  Rng rng(seed);
  const double ratios[5] = {1.0, 2.32, 3.17, 4.53, 5.87};
  for (int k = 0; k < 5; ++k) {
    const double f = base * ratios[k] * (0.98 + 0.04 * rng.Uniform());
    // Partials close to half the sample rate are left out, since above it they would fold back as
    // wrong pitches. The limit is 4961 Hz: a base of 1900 keeps the second partial near 4408 and
    // drops the third near 6023. The random draw comes first, so a skipped partial does not shift
    // the detuning of the rest.
    if (f > R * 0.45) continue;
    const double amp = 1.0 / (1 + k * 0.6);
    // Higher partials start quieter and fade sooner; the fifth has about 0.29 of the first one's
    // level and a third of its decay time.
    const double d = decay / (1 + k * 0.5);
    for (int i = 0; i < n; ++i) s[i] += amp * std::sin(TWO_PI * f * i / R) * std::exp(-i / R / d);
  }
  FadeIn(s, 3);
  return s;
}

// A plucked, bright, brassy note for the jingles.
Signal BrassNote(double hz, double seconds, double brightness, double vibrato = 0.0) {
  const int n = Samples(seconds);
  Signal s(n);
  Svf f;
  // The second saw starts at another phase and runs 0.4 percent sharp, so the pair beats slowly,
  // about twice a second at 523 Hz, and sounds thicker than one wave.
  double phase = 0, phase2 = 0.37;
  for (int i = 0; i < n; ++i) {
    const double t = i / R;
    // Vibrato grows over the first quarter second, so short notes keep a nearly steady pitch.
    const double vib = 1.0 + vibrato * std::min(1.0, t / 0.25) * std::sin(TWO_PI * 5.5 * t);
    const double dt = hz * vib / R;
    phase += dt;
    phase -= std::floor(phase);
    phase2 += dt * 1.004;
    phase2 -= std::floor(phase2);
    const double v = SawWave(phase, dt) + 0.7 * SawWave(phase2, dt * 1.004);
    const double env = Adsr(t, 0.02, 0.25, 0.7, 0.08, seconds);
    // The cutoff follows the envelope and gets up to half as much again at the attack, fading with
    // an 80 ms constant; this gives the note its bright start.
    f.Run(v, 400.0 + brightness * (0.35 + 0.65 * env) * (1.0 + 0.5 * std::exp(-t / 0.08)), 1.1, R);
    s[i] = f.lp * env;
  }
  return s;
}

// A bell tone made by phase modulation. The modulator runs at 3.5 times the pitch, so its
// sidebands do not line up with the harmonics; it fades with a 0.12 s constant and leaves a plain
// tone with its octave.
Signal Chime(double hz, double seconds, double decay) {
  const int n = Samples(seconds);
  Signal s(n);
  for (int i = 0; i < n; ++i) {
    const double t = i / R;
    const double mod = std::sin(TWO_PI * hz * 3.5 * t) * 1.6 * std::exp(-t / 0.12);
    s[i] = (std::sin(TWO_PI * hz * t + mod) + 0.3 * std::sin(TWO_PI * hz * 2.0 * t)) * std::exp(-t / decay);
  }
  FadeIn(s, 6);
  return s;
}

// A crowd of voices on one vowel: buzzing glottal sources through three formants, with each
// voice coming in and out at its own time; pitch follows a contour (1 = unchanged).
struct Vowel {
  // Band centres in hertz, lowest first. CrowdVoice scales the three by one factor per voice and
  // mixes them at 1, 0.6 and 0.25.
  double f1, f2, f3;
};
constexpr Vowel VOWEL_AH = {750, 1200, 2500};
constexpr Vowel VOWEL_EH = {550, 1750, 2450};
constexpr Vowel VOWEL_OH = {450, 850, 2400};

// One voice of a crowd from start for length seconds, added into s.
void CrowdVoice(Signal& s, Rng& rng, double start, double length, const Vowel& vowel,
                const std::function<double(double)>& contour) {
  // Two groups of voices, around 110 and 200 Hz, each spread by a factor of 0.8 to 1.3 for draws
  // between 0 and 1.
  const double pitch = (rng.Uniform() < 0.55 ? 110.0 : 200.0) * (0.8 + 0.5 * rng.Uniform());
  const double formantShift = 0.9 + 0.25 * rng.Uniform();
  const double wobbleHz = 3.0 + 4.0 * rng.Uniform();
  // Each voice comes in syllables, like shouting or chatter, rather than one steady tone.
  const double syllableHz = 2.5 + 3.5 * rng.Uniform();
  const double syllablePhase = rng.Uniform();
  const double syllableDepth = 0.3 + 0.5 * rng.Uniform();
  Svf a, b, c;
  double phase = rng.Uniform();
  // Only the part inside s is rendered, but the envelope still counts from the true start. A voice
  // from -0.6 s lasting 1.2 s enters at local = 0.5, at the top of its swell, so a loop does not
  // open with everybody starting at once.
  const int from = std::max(0, Samples(start));
  const int to = std::min(static_cast<int>(s.size()), Samples(start + length));
  for (int i = from; i < to; ++i) {
    const double t = i / R;
    const double local = (t - start) / length;
    const double syllable = 0.5 + 0.5 * std::sin(TWO_PI * (syllableHz * t + syllablePhase));
    // The half sine is zero at both ends, so voices join and leave without clicks. The syllable
    // term dips the level by up to syllableDepth: at 0.8 it falls to a fifth.
    const double venv = std::sin(PI * local) * (1.0 - syllableDepth * syllable * syllable);
    // The contour is read at the time in the whole signal, not in this voice, so the crowd bends
    // its pitch together.
    phase += pitch * contour(t) * (1.0 + 0.02 * std::sin(TWO_PI * wobbleHz * t)) / R;
    phase -= std::floor(phase);
    // A pulse wave with nearly no constant offset: 0.4 * 1.0 - 0.6 * 0.66 is 0.004. The noise adds
    // breath to the buzz.
    const double src = (phase < 0.4 ? 1.0 : -0.66) + 0.3 * rng.Bipolar();
    a.Run(src, vowel.f1 * formantShift, 5.0, R);
    b.Run(src, vowel.f2 * formantShift, 6.0, R);
    c.Run(src, vowel.f3 * formantShift, 8.0, R);
    s[i] += (a.bp + 0.6 * b.bp + 0.25 * c.bp) * venv;
  }
}

// A crowd of voices on one vowel, buzzing sources through three formants, pitch following a
// contour (1 = unchanged). With phrase = 0 every voice shouts once, all starting within the
// first quarter second; otherwise each voice talks in phrases of about that length from before
// the start to the end, so the murmur is the same at every moment (for the loops).
Signal Crowd(double seconds, int voices, uint32_t seed, const Vowel& vowel,
             const std::function<double(double)>& contour, const std::function<double(double)>& env,
             double phrase = 0.0) {
  Signal s(Samples(seconds), 0.0);
  Rng rng(seed);
  for (int v = 0; v < voices; ++v) {
    if (phrase <= 0) {
      const double start = rng.Uniform() * 0.25;
      // Voices last 55 to 100 percent of the signal, and CrowdVoice cuts whatever would run past
      // the end.
      CrowdVoice(s, rng, start, seconds * (0.55 + 0.45 * rng.Uniform()), vowel, contour);
      continue;
    }
    // Starting up to one and a half phrases early puts the voices at different points of their
    // talk by time 0. Each pass moves t on by at least half a phrase, so the loop ends.
    double t = -phrase * 1.5 * rng.Uniform();
    while (t < seconds) {
      const double length = phrase * (0.5 + rng.Uniform());
      CrowdVoice(s, rng, t, length, vowel, contour);
      t += length + phrase * 0.4 * rng.Uniform();
    }
  }
  // Breath of the whole crowd.
  Rng hiss(seed + 1);
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    f.Run(hiss.Bipolar(), 1500.0, 0.5, R);
    // Independent voices add in power, so dividing by the square root of their number keeps the
    // loudness about the same for 30 or 60 of them. The hiss is one source and is not divided.
    s[i] = s[i] / std::sqrt(static_cast<double>(voices)) + 0.5 * f.bp;
    s[i] *= env(i / R);
  }
  return s;
}

// Scatters up to count claps between from and to. The density function gives the chance that a
// clap is kept, and it is asked with the time in s, not the time since from.
void Claps(Signal& s, double from, double to, int count, uint32_t seed, double level,
           const std::function<double(double)>& density = [](double) { return 1.0; }) {
  Rng rng(seed);
  for (int k = 0; k < count; ++k) {
    const double t = from + (to - from) * rng.Uniform();
    if (rng.Uniform() > density(t)) continue;
    const double centre = 900.0 + 1400.0 * rng.Uniform();
    // Each clap gets its own noise seed and band centre, so no two are copies; 30 ms is five times
    // the decay constant, enough for the burst to die out.
    Signal clap = BandNoise(0.03, rng.Next(), [=](double) { return centre; }, 1.5,
                            [](double u) { return std::exp(-u / 0.006); });
    MixInto(s, clap, Samples(t), level * (0.5 + 0.5 * rng.Uniform()));
  }
}

// A tone with breath noise around the same frequency. The 32 Hz warble moves the pitch by 3
// percent, 2813 to 2987 Hz for a 2900 Hz whistle, and the tone's level between 0.5 and 1.
Signal Whistle(double seconds, double hz, uint32_t seed) {
  const int n = Samples(seconds);
  Signal s(n);
  Rng rng(seed);
  Svf breath;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / R;
    // The pea in the whistle makes the fast warble.
    const double trill = std::sin(TWO_PI * 32.0 * t);
    phase += hz * (1.0 + 0.03 * trill) / R;
    breath.Run(rng.Bipolar(), hz, 4.0, R);
    const double env = Adsr(t, 0.015, 0.1, 0.85, 0.05, seconds);
    s[i] = (std::sin(TWO_PI * phase) * (0.75 + 0.25 * trill) + 0.25 * breath.bp) * env;
  }
  return s;
}

// A spoken "Set!": hiss, a short vowel on a falling pitch, the stop of the t.
Signal SetCall() {
  Signal s(Samples(0.9), 0.0);
  Signal hiss = BandNoise(0.13, 51, [](double) { return 4300.0; }, 1.2, [](double t) {
    // Rises over 30 ms, holds until 90 ms and reaches zero at 130 ms, exactly where the burst
    // ends.
    return std::min(1.0, t / 0.03) * (t > 0.09 ? std::max(0.0, 1 - (t - 0.09) / 0.04) : 1.0);
  });
  MixInto(s, hiss, 0, 0.55);
  // The vowel begins 20 ms before the hiss is over, so the two sounds run together as in speech.
  const double vowelStart = 0.11, vowelLength = 0.24;
  Svf f1, f2, f3;
  Rng rng(52);
  double phase = 0;
  for (int i = 0; i < Samples(vowelLength); ++i) {
    const double t = i / R;
    const double pitch = 150.0 - 35.0 * t / vowelLength;
    phase += pitch / R;
    phase -= std::floor(phase);
    // A half-sine pulse fills 35 percent of each cycle and averages about 0.22; subtracting 0.2
    // takes most of that offset out before the filters.
    const double src = (phase < 0.35 ? std::sin(PI * phase / 0.35) : 0.0) - 0.2 + 0.04 * rng.Bipolar();
    const double u = t / vowelLength;
    f1.Run(src, 560.0 - 60.0 * u, 7.0, R);
    f2.Run(src, 1800.0 - 150.0 * u, 9.0, R);
    f3.Run(src, 2500.0, 10.0, R);
    const double env = std::min(1.0, t / 0.02) * (u > 0.8 ? (1.0 - u) / 0.2 : 1.0);
    s[Samples(vowelStart) + i] += (f1.bp * 1.0 + f2.bp * 0.7 + f3.bp * 0.3) * env * 2.2;
  }
  Signal t = BandNoise(0.05, 53, [](double) { return 3200.0; }, 0.8, [](double u) { return std::exp(-u / 0.012); });
  // The burst starts at 0.39 s, 40 ms after the vowel ends; that short silence is what makes it
  // sound like a stopped consonant.
  MixInto(s, t, Samples(vowelStart + vowelLength + 0.04), 0.6);
  return Reverb(s, 0.9, 0.55, 0.25, 0.2);
}

Signal Gunshot(double seconds, double body, uint32_t seed, double tail) {
  const int n = Samples(0.25);
  Signal dry(n);
  Rng rng(seed);
  OnePole lp;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / R;
    const double crack = rng.Bipolar() * std::exp(-t / 0.006);
    const double boom = lp.Lowpass(rng.Bipolar(), 700.0, R) * 3.0 * std::exp(-t / (0.025 + 0.04 * body));
    phase += (body > 0.5 ? 55.0 : 90.0) / R;
    const double thump = std::sin(TWO_PI * phase) * body * std::exp(-t / 0.05);
    dry[i] = crack + boom + thump;
  }
  return Reverb(dry, seconds, 0.8, tail, 0.3);
}

// Loop of length seconds with its tail faded into its head, cut where the wave crosses zero so
// the mixer's one silent sample at the restart is inaudible.
Signal MakeLoop(const std::function<Signal(double)>& render, double seconds, double overlap) {
  const int target = Samples(seconds);
  const int x = Samples(overlap);
  // Renders more than the loop needs: the crossfade reads overlap seconds beyond the cut, and the
  // cut may lie up to 300 samples, 27 ms, after the target length.
  Signal raw = render(seconds + overlap + 0.5);
  int best = target;
  double bestScore = 1e9;
  for (int l = target - 300; l <= target + 300; l += 2) {
    // Scoring three neighbouring samples prefers a place where the wave stays small over one where
    // it merely crosses zero at a steep slope.
    const double score = std::fabs(raw[l]) + std::fabs(raw[l - 1]) + std::fabs(raw[l + 1]);
    if (score < bestScore) {
      bestScore = score;
      best = l;
    }
  }
  Signal loop(raw.begin(), raw.begin() + best);
  for (int i = 0; i < x; ++i) {
    const double w = std::sin(0.5 * PI * i / x);
    // At i = 0 the head is raw[best], the sample that follows the loop's last one, so the restart
    // carries straight on. The squares of the two weights add up to 1, which holds the loudness
    // steady while unrelated noise is crossfaded.
    loop[i] = raw[i] * w + raw[best + i] * std::sqrt(1.0 - w * w);
  }
  // The first sample now equals raw[best], next to zero; ease both ends onto it.
  for (int i = 0; i < 6; ++i) {
    const double w = i / 6.0;
    loop[i] *= w;
    loop[loop.size() - 1 - i] *= w;
  }
  return loop;
}

// Every layer keeps a constant character over time, as MakeLoop needs: a swell or a one-time event
// in the tail would be heard at each restart. The number of claps grows with the length, so their
// density does not depend on it.
Signal Ambience(double seconds) {
  // Distant murmur of a full stand: many soft voices on changing vowels plus a noise bed.
  Signal s = Crowd(seconds, 36, 61, VOWEL_AH, [](double) { return 1.0; }, [](double) { return 1.0; }, 1.2);
  Signal t = Crowd(seconds, 30, 62, VOWEL_EH, [](double) { return 1.0; }, [](double) { return 1.0; }, 0.9);
  MixInto(s, t, 0, 0.8);
  Signal bed = BandNoise(seconds, 63, [](double) { return 700.0; }, 0.4,
                         [](double t) { return 0.8 + 0.2 * std::sin(TWO_PI * 0.37 * t); });
  MixInto(s, bed, 0, 0.9);
  Claps(s, 0.0, seconds, static_cast<int>(seconds * 10), 64, 0.2);
  OnePole lp;
  // Dulling the finished mix, rather than single layers, puts the voices, claps and noise at the
  // same distance.
  for (double& v : s) v = lp.Lowpass(v, 2600.0, R);
  return s;
}

Signal RunningLoop(double seconds, double stride) {
  Signal s = Crowd(seconds, 40, 71, VOWEL_AH, [](double t) { return 1.1 + 0.05 * std::sin(t); },
                   [](double) { return 1.0; }, 1.0);
  Scale(s, 0.55);
  Claps(s, 0.0, seconds, static_cast<int>(seconds * 30), 72, 0.35);
  Rng rng(73);
  // Steps fall at 0.1, 0.3, 0.5 s and so on for a stride of 0.2, the first one half a stride in
  // and so away from the seam. Each takes two fresh seeds, so the footfalls differ slightly.
  for (double t = stride * 0.5; t < seconds; t += stride) {
    Signal step = Thump(0.09, 160.0, 70.0, 0.025, 1.2, rng.Next());
    Signal spike = BandNoise(0.03, rng.Next(), [](double) { return 3000.0; }, 1.0,
                             [](double u) { return std::exp(-u / 0.005); });
    MixInto(step, spike, 0, 0.7);
    MixInto(s, step, Samples(t), 1.6 + 0.2 * rng.Uniform());
  }
  return s;
}

// One row of the table. The peak is the level ComposeAllEffects normalises to, and looping makes
// it skip the trimming and fades. The render function runs only when the effect is composed, so
// building the table costs no synthesis.
struct EffectRecipe {
  int id;
  const char* name;
  const char* moment;
  double peak;
  bool looping;
  std::function<Signal()> render;
};

// Places each part at its start time in seconds. Parts may overlap or start together, which is how
// the recipes build chords; s starts empty and takes its length from what is mixed in.
Signal Sequence(const std::vector<std::pair<double, Signal>>& parts) {
  Signal s;
  for (const auto& [at, part] : parts) MixInto(s, part, Samples(at));
  return s;
}

std::vector<EffectRecipe> EffectTable() {
  std::vector<EffectRecipe> t;
  t.push_back({161, "light applause", "race: the computer runner walks to the blocks", 0.45, false, [] {
    Signal s(Samples(1.6), 0.0);
    // The count is only the number of tries. Averaged over the 1.4 s this density is about 0.44,
    // so some 106 of the 240 claps are kept, most of them early.
    Claps(s, 0.0, 1.4, 240, 81, 0.7, [](double t) { return t < 0.2 ? t / 0.2 : std::exp(-(t - 0.2) / 0.6); });
    return Reverb(s, 1.6, 0.6, 0.3);
  }});
  t.push_back({162, "starter's call \"Set!\"", "race: the set call before the shot", 0.62, false, [] { return SetCall(); }});
  t.push_back({163, "starting pistol", "race: the starter's shot", 0.85, false, [] { return Gunshot(1.1, 0.3, 91, 0.45); }});
  t.push_back({164, "recall shots", "race: false start", 0.8, false, [] {
    // The second shot falls into the tail of the first and has its own seed, so it does not sound
    // like an echo of it.
    return Sequence({{0.0, Gunshot(0.6, 0.3, 92, 0.35)}, {0.28, Gunshot(0.9, 0.3, 93, 0.35)}});
  }});
  t.push_back({165, "official's whistle", "field events: START of the start sequence", 0.5, false,
               [] { return Reverb(Whistle(0.45, 2900.0, 94), 0.8, 0.55, 0.2, 0.15); }});
  t.push_back({166, "record fanfare", "a result enters the best three (with the cheer)", 0.5, false, [] {
    const double g4 = MidiToHz(67), c5 = MidiToHz(72), e5 = MidiToHz(76), g5 = MidiToHz(79);
    // Three short G notes, each leaving 20 ms of silence before the next, lead into a C major
    // chord at 0.45 s with its root doubled an octave below.
    Signal s = Sequence({{0.0, BrassNote(g4, 0.13, 1800)}, {0.15, BrassNote(g4, 0.13, 1800)},
                         {0.30, BrassNote(g4, 0.13, 1800)}, {0.45, BrassNote(c5, 1.2, 2400, 0.006)},
                         {0.45, BrassNote(e5, 1.2, 2200, 0.006)}, {0.45, BrassNote(g5, 1.2, 2600, 0.006)},
                         {0.45, BrassNote(c5 / 2, 1.2, 1400)}});
    return Reverb(s, 2.0, 0.6, 0.25, 0.15);
  }});
  t.push_back({168, "confirm chime", "start game screen, menu sound 0", 0.35, false, [] {
    return Sequence({{0.0, Chime(MidiToHz(84), 0.25, 0.08)}, {0.07, Chime(MidiToHz(91), 0.3, 0.1)}});
  }});
  t.push_back({169, "pass jingle", "qualifying result; also the take-off and throw accent", 0.5, false, [] {
    // A C major chord broken upward in 80 ms steps; the brass note joins on the last and highest
    // chime.
    Signal s = Sequence({{0.0, Chime(MidiToHz(72), 0.3, 0.12)}, {0.08, Chime(MidiToHz(76), 0.3, 0.12)},
                         {0.16, Chime(MidiToHz(79), 0.3, 0.12)}, {0.24, Chime(MidiToHz(84), 0.5, 0.22)},
                         {0.24, BrassNote(MidiToHz(72), 0.35, 1600)}});
    return Reverb(s, 0.8, 0.5, 0.2);
  }});
  t.push_back({171, "fail jingle", "missed mark, foul, false start", 0.5, false, [] {
    // Four notes falling by semitones, the last held longer and with vibrato.
    Signal s = Sequence({{0.0, BrassNote(MidiToHz(55), 0.28, 900)}, {0.3, BrassNote(MidiToHz(54), 0.28, 900)},
                         {0.6, BrassNote(MidiToHz(53), 0.28, 900)}, {0.9, BrassNote(MidiToHz(52), 0.8, 900, 0.02)}});
    return Reverb(s, 1.9, 0.5, 0.2);
  }});
  t.push_back({180, "crowd cheer", "a result enters the best three; archery bullseye", 0.5, false, [] {
    // The pitch climbs by a quarter in the first 0.4 s, which makes the shout sound excited;
    // RunningLoop's crowd only drifts around a fixed height.
    Signal s = Crowd(2.6, 60, 101, VOWEL_AH, [](double t) { return 1.0 + 0.25 * std::min(1.0, t / 0.4); },
                     [](double t) { return std::min(1.0, t / 0.15) * (t > 1.6 ? std::exp(-(t - 1.6) / 0.4) : 1.0); });
    Claps(s, 0.1, 2.4, 260, 102, 0.5, [](double t) { return t < 1.8 ? 1.0 : std::exp(-(t - 1.8) / 0.3); });
    Signal w = Whistle(0.5, 2300.0, 103);
    MixInto(s, w, Samples(0.5), 0.2);
    return Reverb(s, 2.8, 0.6, 0.25);
  }});
  t.push_back({182, "stadium ambience (loop)", "background of every event but archery", 0.15, true,
               [] { return MakeLoop(Ambience, 5.5, 0.5); }});
  // The loop length is ten strides of 0.2 s, so in the crossfade the steps of the tail land within
  // 27 ms of those at the head. A length that is no multiple of the stride would break the running
  // rhythm at the restart.
  t.push_back({183, "running feet and roaring crowd (loop)", "race from GO to the line; hammer release", 0.4, true,
               [] { return MakeLoop([](double sec) { return RunningLoop(sec, 0.2); }, 2.0, 0.3); }});
  t.push_back({184, "menu click", "options, best 5 and start game buttons", 0.35, false, [] {
    Signal s = Chime(1250.0, 0.06, 0.018);
    MixInto(s, BandNoise(0.01, 111, [](double) { return 3500.0; }, 1.0, [](double u) { return std::exp(-u / 0.002); }), 0, 0.8);
    return s;
  }});
  t.push_back({185, "delete blip", "start game: DEL", 0.35, false, [] {
    const int n = Samples(0.1);
    Signal s(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
      const double u = i / R;
      // The pitch slides from 650 Hz down to about 370 Hz at the end of the 0.1 s.
      phase += (650.0 - 2800.0 * u) / R;
      s[i] = SquareWave(phase - std::floor(phase), 600.0 / R, 0.3) * std::exp(-u / 0.035) * 0.6;
    }
    FadeIn(s, 5);
    return s;
  }});
  t.push_back({186, "key tick", "start game: a letter of the name", 0.3, false, [] {
    Signal s = Chime(2100.0, 0.04, 0.01);
    MixInto(s, BandNoise(0.008, 112, [](double) { return 4500.0; }, 1.0, [](double u) { return std::exp(-u / 0.0015); }), 0, 0.6);
    return s;
  }});
  t.push_back({187, "bow release", "archery: the arrow is loosed", 0.7, false, [] {
    const int n = Samples(0.7);
    Signal s(n, 0.0);
    // The string: a low, quickly damped twang.
    for (int i = 0; i < Samples(0.25); ++i) {
      const double u = i / R;
      // The fundamental and its next two harmonics under one 50 ms decay.
      s[i] += (std::sin(TWO_PI * 118.0 * u) + 0.5 * std::sin(TWO_PI * 236.0 * u + 0.4) + 0.25 * std::sin(TWO_PI * 354.0 * u)) *
              std::exp(-u / 0.05);
    }
    FadeIn(s, 3);
    Signal whoosh = BandNoise(0.6, 121, [](double u) { return 1800.0 + 1500.0 * std::exp(-u / 0.2); }, 2.0,
                              [](double u) { return std::min(1.0, u / 0.03) * std::exp(-u / 0.15); });
    MixInto(s, whoosh, Samples(0.01), 1.2);
    return s;
  }});
  t.push_back({188, "arrow hits the target", "archery: the arrow sticks", 0.75, false, [] {
    Signal s = Thump(0.35, 260.0, 150.0, 0.05, 0.8, 131);
    Signal knock = Clank(0.12, 900.0, 132, 0.02);
    MixInto(s, knock, 0, 0.4);
    // The shaft quivers after the hit.
    for (int i = Samples(0.02); i < static_cast<int>(s.size()); ++i) {
      const double u = i / R;
      // The absolute value doubles the rate of the slow sine, so the 180 Hz tone pulses 44 times a
      // second while it dies away.
      s[i] += 0.25 * std::sin(TWO_PI * 180.0 * u) * std::fabs(std::sin(TWO_PI * 22.0 * u)) * std::exp(-u / 0.1);
    }
    return s;
  }});
  t.push_back({189, "short double whistle", "field events: sound 2 (kept for the set)", 0.45, false, [] {
    return Reverb(Sequence({{0.0, Whistle(0.12, 3000.0, 141)}, {0.18, Whistle(0.16, 3000.0, 142)}}), 0.6, 0.5, 0.2);
  }});
  t.push_back({191, "crowd groan \"ohh\"", "foul at the board or in the sector; a middling arrow", 0.45, false, [] {
    // The pitch sinks from 1.15 to 0.8 over the 1.4 s, the opposite of the cheer, and the level
    // holds for half a second before it falls.
    Signal s = Crowd(1.4, 50, 151, VOWEL_OH, [](double t) { return 1.15 - 0.25 * t; },
                     [](double t) { return std::min(1.0, t / 0.12) * std::exp(-std::max(0.0, t - 0.5) / 0.35); });
    return Reverb(s, 1.6, 0.55, 0.2);
  }});
  t.push_back({192, "landing in the sand", "long jump: the jumper lands", 0.75, false, [] {
    Signal s = Thump(0.4, 120.0, 60.0, 0.07, 1.5, 161);
    Rng rng(162);
    for (int k = 0; k < 50; ++k) {
      // Multiplying two random numbers favours small values, so the grains crowd just after the
      // landing, about 0.1 s in on average, and thin out later.
      const double at = 0.01 + 0.35 * rng.Uniform() * rng.Uniform();
      Signal grain = BandNoise(0.02, rng.Next(), [](double) { return 2800.0; }, 0.9,
                               [](double u) { return std::exp(-u / 0.004); });
      MixInto(s, grain, Samples(at), 0.35 * std::exp(-at / 0.15));
    }
    return s;
  }});
  t.push_back({193, "shotgun", "skeet: a shot", 0.9, false, [] { return Gunshot(1.2, 1.0, 171, 0.55); }});
  t.push_back({194, "clay thrower", "skeet: a clay is launched", 0.65, false, [] {
    Signal s = Clank(0.3, 420.0, 181, 0.06);
    Scale(s, 0.6);
    MixInto(s, Thump(0.15, 200.0, 90.0, 0.03, 1.0, 182), 0, 0.8);
    Signal whoosh = BandNoise(0.55, 183, [](double u) { return 900.0 + 2400.0 * u; }, 2.5,
                              [](double u) { return std::min(1.0, u / 0.05) * std::exp(-u / 0.18); });
    MixInto(s, whoosh, Samples(0.03), 1.3);
    return Reverb(s, 0.8, 0.5, 0.2);
  }});
  t.push_back({195, "empty gun click", "skeet: a shot with no shells", 0.45, false, [] {
    Signal a = Clank(0.05, 1900.0, 191, 0.006);
    MixInto(a, BandNoise(0.02, 192, [](double) { return 4000.0; }, 1.0, [](double u) { return std::exp(-u / 0.003); }), 0, 0.7);
    Signal b = Clank(0.05, 1500.0, 193, 0.005);
    return Sequence({{0.0, a}, {0.07, b}});
  }});
  t.push_back({196, "javelin throw whoosh", "javelin: the throw starts", 0.6, false, [] {
    // The band rises from 600 to 2800 Hz at 0.3 s and comes back by 0.6 s. The min holds the sine
    // at the end of its half wave; without it the sine would turn negative and pull the centre
    // below 600.
    return BandNoise(0.7, 201, [](double u) { return 600.0 + 2200.0 * std::sin(PI * std::min(1.0, u / 0.6)); }, 2.2,
                     [](double u) { return std::sin(PI * std::min(1.0, u / 0.65)) * std::exp(-u / 0.5); });
  }});
  t.push_back({197, "javelin lands", "javelin: the point strikes the turf", 0.7, false, [] {
    Signal s = Thump(0.3, 150.0, 80.0, 0.05, 1.0, 211);
    for (int i = Samples(0.015); i < Samples(0.6); ++i) {
      const double u = i / R;
      const double v = 0.35 * std::sin(TWO_PI * 95.0 * u) * std::fabs(std::sin(TWO_PI * 14.0 * u)) * std::exp(-u / 0.15);
      // The quiver outlasts the 0.3 s thump. Since i starts inside s and moves on by one, each
      // value pushed past the end lands at its own index, with no gap.
      if (i < static_cast<int>(s.size())) s[i] += v; else s.push_back(v);
    }
    return s;
  }});
  t.push_back({203, "fall over a hurdle", "hurdles: the runner hits a hurdle", 0.8, false, [] {
    Signal s = Sequence({{0.0, Clank(0.4, 520.0, 221, 0.07)}, {0.05, Thump(0.3, 140.0, 60.0, 0.06, 1.2, 222)},
                         {0.22, Thump(0.3, 110.0, 55.0, 0.05, 1.5, 223)}, {0.32, Clank(0.3, 610.0, 224, 0.05)}});
    Signal groan = Crowd(1.0, 30, 225, VOWEL_OH, [](double t) { return 1.1 - 0.2 * t; },
                         [](double t) { return std::min(1.0, t / 0.1) * std::exp(-t / 0.4); });
    MixInto(s, groan, Samples(0.15), 0.5);
    return s;
  }});
  t.push_back({204, "hammer spin whoosh", "hammer: once per turn", 0.5, false, [] {
    // Centre and level peak together halfway through the 0.38 s; squaring the level's sine gives
    // softer ends, so repeated turns swell and fade.
    return BandNoise(0.38, 231, [](double u) { return 500.0 + 900.0 * std::sin(PI * std::min(1.0, u / 0.38)); }, 1.8,
                     [](double u) { return std::pow(std::sin(PI * std::min(1.0, u / 0.38)), 2.0); });
  }});
  t.push_back({205, "hammer lands", "hammer: the ball hits the ground", 0.85, false, [] {
    Signal s = Thump(0.55, 110.0, 48.0, 0.1, 1.3, 241);
    MixInto(s, BandNoise(0.3, 242, [](double) { return 1200.0; }, 0.7, [](double u) { return std::exp(-u / 0.06); }), 0, 0.6);
    return s;
  }});
  t.push_back({210, "bullseye bell", "archery: an arrow in the centre ring (EXCELLENT!)", 0.5, false, [] {
    // Two chimes an octave apart strike together, the lower ringing longer, and two higher ones
    // follow.
    Signal s = Sequence({{0.0, Chime(MidiToHz(88), 1.0, 0.35)}, {0.0, Chime(MidiToHz(76), 1.0, 0.45)},
                         {0.12, Chime(MidiToHz(91), 0.6, 0.2)}, {0.2, Chime(MidiToHz(96), 0.6, 0.2)}});
    return Reverb(s, 1.2, 0.5, 0.2);
  }});
  t.push_back({211, "take-off stamp", "long jump: the foot hits the board", 0.75, false, [] {
    Signal s = Thump(0.18, 210.0, 95.0, 0.035, 1.0, 251);
    MixInto(s, Clank(0.1, 330.0, 252, 0.02), 0, 0.3);
    MixInto(s, BandNoise(0.35, 253, [](double u) { return 900.0 + 1500.0 * u; }, 1.5,
                         [](double u) { return std::sin(PI * std::min(1.0, u / 0.35)); }), Samples(0.03), 0.5);
    return s;
  }});
  t.push_back({212, "hurdle jump", "hurdles: the runner jumps", 0.55, false, [] {
    Signal s = BandNoise(0.3, 261, [](double u) { return 1200.0 + 1800.0 * u; }, 1.8,
                         [](double u) { return std::sin(PI * std::min(1.0, u / 0.3)); });
    MixInto(s, Thump(0.08, 180.0, 90.0, 0.02, 1.0, 262), 0, 0.6);
    return s;
  }});
  t.push_back({213, "hammer in the net", "hammer: a wrong release hits the cage", 0.75, false, [] {
    Signal s = Thump(0.3, 120.0, 70.0, 0.06, 1.0, 271);
    Rng rng(272);
    for (int k = 0; k < 40; ++k) {
      // The same early crowding as the sand grains, here over 0.6 s. Bases drawn toward 2900 Hz
      // keep only their first partial, because Clank drops the others as too high.
      const double at = 0.02 + 0.6 * rng.Uniform() * rng.Uniform();
      MixInto(s, Clank(0.08, 1100.0 + 1800.0 * rng.Uniform(), rng.Next(), 0.015), Samples(at),
              0.3 * std::exp(-at / 0.25));
    }
    return Reverb(s, 0.9, 0.4, 0.15);
  }});
  return t;
}

}  // namespace

// Renders the whole table afresh on each call and returns the effects in table order.
std::vector<ComposedEffect> ComposeAllEffects() {
  std::vector<ComposedEffect> out;
  for (const EffectRecipe& recipe : EffectTable()) {
    Signal s = recipe.render();
    // Loops skip this block: fading their ends would put a dip at every restart, and trimming
    // would move the cut that MakeLoop chose.
    if (!recipe.looping) {
      DcBlock(s, R, 30.0);
      FadeIn(s, 3);
      // Trim the reverb's inaudible tail, then fade out so the last sample is silence.
      size_t end = s.size();
      // The limit is relative because the level is set only later. At the loudest target, 0.9, it
      // comes to 0.0036, less than half of an 8-bit step of 1/128. A wholly silent signal has a
      // limit of 0 and is not trimmed.
      const double floor = Peak(s) * 0.004;
      while (end > 0 && std::fabs(s[end - 1]) < floor) --end;
      // Keeps 220 samples past the last audible one, or fewer if the signal ends sooner. The
      // 330-sample fade is longer than that, so it also softens the end of the audible part.
      s.resize(std::min(s.size(), end + Samples(0.02)));
      FadeOut(s, Samples(0.03));
    }
    // Runs after the trimming and fades, so the peak is measured on what is kept.
    Normalize(s, recipe.peak);
    // Pads to an even number of samples; the added zero is silence and leaves the normalised peak
    // unchanged.
    if (s.size() & 1) s.push_back(0.0);
    ComposedEffect e;
    e.id = recipe.id;
    e.name = recipe.name;
    e.moment = recipe.moment;
    e.looping = recipe.looping;
    e.samples = ToUnsigned8(s, static_cast<uint32_t>(recipe.id));
    out.push_back(std::move(e));
  }
  return out;
}
