// Renders a MOD module or a WAVE resource through the game's own sound engine into an 8-bit mono
// 22050 Hz WAV file and prints its peak and RMS levels.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "sound/mod_loader.h"
#include "sound/sound_engine.h"
#include "sound/wave_sample.h"

namespace {

const char* USAGE =
    "usage: velmora_modrender [options] -o OUT.wav\n"
    "  --mod FILE        render a MOD file\n"
    "  --mod-id ID       render MOD resource ID (embedded, or from --resources)\n"
    "  --wave-id ID      render WAVE resource ID once, as an effect channel plays it\n"
    "  --resources DIR   read resources from DIR (mod/ID.mod, wave/ID.wav) before the embedded ones\n"
    "  --seconds S       length of a module render (default 60)\n"
    "  --volume M        master music volume 0..64 (default 60, the game's)\n";

// Writes a 44-byte header and then the samples. The integers go out byte by byte, low byte first,
// so the result does not depend on the byte order of the host.
bool WriteWav(const std::string& path, const std::vector<uint8_t>& samples) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  auto le32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>(v >> (8 * i)));
  };
  auto le16 = [&](uint16_t v) {
    f.put(static_cast<char>(v));
    f.put(static_cast<char>(v >> 8));
  };
  const uint32_t n = static_cast<uint32_t>(samples.size());
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes, which makes it the other 36 header bytes plus the
  // data.
  le32(36 + n);
  f.write("WAVEfmt ", 8);
  le32(16);
  le16(1);
  le16(1);
  le32(22050);
  // One mono 8-bit frame is a single byte, so the byte rate equals the sample rate.
  le32(22050);
  le16(1);
  le16(8);
  f.write("data", 4);
  le32(n);
  f.write(reinterpret_cast<const char*>(samples.data()), n);
  return static_cast<bool>(f);
}

void PrintLevels(const std::vector<uint8_t>& samples) {
  int peak = 0;
  double sum = 0;
  size_t clipped = 0;
  for (uint8_t b : samples) {
    // Unsigned 8-bit audio rests at 128, so v runs from -128 to 127 and a peak of 128 is 0 dBFS; a
    // peak of 64 prints as -6.0.
    int v = b - 128;
    peak = std::max(peak, std::abs(v));
    sum += static_cast<double>(v) * v;
    // Counts samples at either end of the range, whether or not the mixer had to limit them.
    if (b == 0 || b == 255) ++clipped;
  }
  const double rms = samples.empty() ? 0 : std::sqrt(sum / samples.size());
  auto db = [](double level) { return level > 0 ? 20 * std::log10(level / 128.0) : -INFINITY; };
  std::printf("samples %zu (%.2f s)\npeak %d (%.1f dBFS)\nrms %.2f (%.1f dBFS)\nclipped samples %zu\n",
              samples.size(), samples.size() / 22050.0, peak, db(peak), rms, db(rms), clipped);
}

}  // namespace

int main(int argc, char** argv) {
  std::string modFile, out, resources;
  int modId = 0, waveId = 0, volume = 60;
  double seconds = 60;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read the value
    // as an option. A missing value ends the program with status 2, the same as other usage
    // errors.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "velmora_modrender: %s needs a value\n%s", a.c_str(), USAGE);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--mod") {
      modFile = value();
    } else if (a == "--mod-id") {
      modId = std::atoi(value());
    } else if (a == "--wave-id") {
      waveId = std::atoi(value());
    } else if (a == "--resources") {
      resources = value();
    } else if (a == "--seconds") {
      seconds = std::atof(value());
    } else if (a == "--volume") {
      volume = std::atoi(value());
    } else if (a == "-o") {
      out = value();
    } else {
      std::fprintf(stderr, "velmora_modrender: unknown argument %s\n%s", a.c_str(), USAGE);
      return 2;
    }
  }
  // An id of 0 counts as not given, and atoi also returns 0 for text that is not a number, so such
  // an id ends in the usage message.
  const int sources = !modFile.empty() + (modId != 0) + (waveId != 0);
  if (sources != 1 || out.empty() || seconds <= 0 || seconds > 3600 || volume < 0 || volume > 64) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  if (!resources.empty()) SetResourceOverrideFolder(resources.c_str());

  std::vector<uint8_t> samples;
  if (waveId != 0) {
    WaveSample wave{};
    if (!LoadWaveResource(&wave, nullptr, waveId)) {
      std::fprintf(stderr, "velmora_modrender: no WAVE resource %d\n", waveId);
      return 1;
    }
    SoundEngine engine(nullptr, 0);
    // If either call fails, samples stays empty and the program still writes a WAV file with a
    // header and no data.
    if (AssignEffect(&engine, &wave, 0) && PlayChannel(&engine, 0, 0)) {
      samples.resize(wave.length);
      MixBlock(&engine, samples.data(), wave.length);
    }
    FreeWaveSample(&wave);
  } else {
    // Declared before the engine and so destroyed after it: the module bytes outlast every
    // MixBlock call, whether or not the engine keeps pointers into them.
    std::vector<uint8_t> bytes;
    if (!modFile.empty()) {
      std::ifstream f(modFile, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(f), {});
      // A file that cannot be opened and a file with no bytes both arrive here as an empty vector.
      if (bytes.empty()) {
        std::fprintf(stderr, "velmora_modrender: cannot read %s\n", modFile.c_str());
        return 1;
      }
    } else {
      ResourceBytes res{};
      if (!FindResourceBytes(nullptr, "MOD", modId, &res)) {
        std::fprintf(stderr, "velmora_modrender: no MOD resource %d\n", modId);
        return 1;
      }
      bytes.assign(res.data, res.data + res.size);
    }
    SoundEngine engine(nullptr, 0);
    LoadModule(&engine, bytes.data(), static_cast<uint32_t>(bytes.size()));
    engine.SetMusicVolume(volume);
    ResetSequencer(&engine);
    std::printf("title \"%s\", %d channels, song length %d, %d patterns\n", engine.title, engine.channelCount,
                engine.songLength, engine.patternCount);
    samples.resize(static_cast<size_t>(seconds * 22050));
    // Mixes an eighth of a second at a time. At an output rate of 22050 a block is 2756 samples,
    // so the default 60 seconds, 1323000 samples, take 481 calls, the last for 120 samples.
    const int32_t block = g_outputRate / 8;
    for (size_t at = 0; at < samples.size(); at += block) {
      MixBlock(&engine, samples.data() + at, static_cast<int32_t>(std::min<size_t>(block, samples.size() - at)));
    }
  }
  if (!WriteWav(out, samples)) {
    std::fprintf(stderr, "velmora_modrender: cannot write %s\n", out.c_str());
    return 1;
  }
  PrintLevels(samples);
  return 0;
}
