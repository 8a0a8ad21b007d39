// velmora_soundgen: writes the game's modules and effects, the table naming them, and previews.
//   velmora_soundgen [--out RESOURCES] [--preview DIR]
//   velmora_soundgen --check RESOURCES   (exit 1 if the committed files differ from a fresh run)
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "effects.h"
#include "formats.h"
#include "platform/resources.h"
#include "preview.h"
#include "render.h"
#include "song_builder.h"
#include "songs.h"
#include "sound/sound_engine.h"

namespace {

// The result is ignored because the folder usually exists already; if it could not be made, the
// later WriteFile fails. mkdir creates one level, so parents must come first.
void MakeDir(const std::string& path) { mkdir(path.c_str(), 0755); }

// A file that cannot be opened counts as different, so the check mode reports a missing output as
// stale. Binary mode makes line endings count as well.
bool SameAsFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<uint8_t> have;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) have.insert(have.end(), chunk, chunk + n);
  std::fclose(f);
  return have == bytes;
}

// The fields must stay in the order of the header line that main prints, both on stdout and in
// levels.tsv.
void PrintLevel(FILE* f, const char* kind, int id, const char* name, double seconds, const Levels& l) {
  std::fprintf(f, "%s\t%d\t%s\t%.2f\t%d\t%.1f\t%.1f\t%lld\n", kind, id, name, seconds, l.peak, ToDbfs(l.peak),
               ToDbfs(l.rms), static_cast<long long>(l.clipped));
}

// The module with every channel but one silenced; speed and tempo commands stay.
std::vector<uint8_t> SoloChannel(std::vector<uint8_t> mod, int keep) {
  int patterns = 0;
  // The file stores no pattern count, so the highest order entry plus one serves. Unused entries
  // are 0 and cannot raise it.
  for (int i = 0; i < 128; ++i) patterns = std::max(patterns, mod[952 + i] + 1);
  for (int p = 0; p < patterns; ++p) {
    for (int r = 0; r < MOD_ROWS; ++r) {
      for (int c = 0; c < MOD_CHANNELS; ++c) {
        if (c == keep) continue;
        // 1084 is where WriteMod starts the patterns, with 4 bytes per cell. Pattern 1, row 2,
        // channel 3 is at 1084 + ((64 + 2) * 8 + 3) * 4 = 3208.
        uint8_t* cell = &mod[1084 + ((static_cast<size_t>(p) * MOD_ROWS + r) * MOD_CHANNELS + c) * 4];
        // Effect F sets the timing for all channels, so it survives in silenced ones; without it
        // the solo would run at another speed than the full mix. Its parameter in the fourth byte
        // is kept for the same reason.
        const bool tempo = (cell[2] & 0x0F) == 0xF;
        cell[0] = cell[1] = 0;
        cell[2] = tempo ? 0x0F : 0;
        if (!tempo) cell[3] = 0;
      }
    }
  }
  return mod;
}

// Screen names are matched to modules by position, not by id, so the modules must come in this
// order and number no more than five.
std::string IdTable(const std::vector<ComposedModule>& modules, const std::vector<ComposedEffect>& effects) {
  static const char* SCREENS[] = {"title and about", "start game, event selection; silent base of every event",
                                  "options and best 5", "results table", "congratulations"};
  std::string t = "type\tid\tname\tplayed\n";
  for (size_t i = 0; i < modules.size(); ++i) {
    t += "MOD\t" + std::to_string(modules[i].id) + "\t" + modules[i].name + "\t" + SCREENS[i] + "\n";
  }
  for (const ComposedEffect& e : effects) {
    t += "WAVE\t" + std::to_string(e.id) + "\t" + e.name + "\t" + e.moment + (e.looping ? " (looping)" : "") + "\n";
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = VELMORA_SOURCE_DIR "/resources";
  std::string preview;
  std::string check;
  for (int i = 1; i < argc; ++i) {
    // An option in last place has no value, fails the i + 1 test and ends in the usage message
    // with exit code 2.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
      preview = argv[++i];
    } else if (std::strcmp(argv[i], "--check") == 0 && i + 1 < argc) {
      check = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--out RESOURCES] [--preview DIR] | --check RESOURCES\n", argv[0]);
      return 2;
    }
  }
  const std::vector<ComposedModule> modules = ComposeAllModules();
  const std::vector<ComposedEffect> effects = ComposeAllEffects();
  // Tested after both compositions and before the check or any writing, so an incomplete piece
  // neither passes the check nor replaces files.
  if (g_droppedNotes > 0) {
    std::fprintf(stderr, "%d notes out of range: fix the composition\n", g_droppedNotes);
    return 1;
  }
  if (!check.empty()) {
    int stale = 0;
    for (const ComposedModule& m : modules) {
      const std::string path = check + "/mod/" + std::to_string(m.id) + ".mod";
      // The comma joins the message and the count into one statement, so both depend on the if.
      // The loop goes on after a mismatch to list all stale files in one run.
      if (!SameAsFile(path, m.bytes)) std::printf("differs: %s\n", path.c_str()), ++stale;
    }
    for (const ComposedEffect& e : effects) {
      const std::string path = check + "/wave/" + std::to_string(e.id) + ".wav";
      if (!SameAsFile(path, WriteWave(e.samples))) std::printf("differs: %s\n", path.c_str()), ++stale;
    }
    const std::string text = IdTable(modules, effects);
    if (!SameAsFile(check + "/sound_ids.tsv", std::vector<uint8_t>(text.begin(), text.end()))) {
      std::printf("differs: %s/sound_ids.tsv\n", check.c_str());
      ++stale;
    }
    return stale == 0 ? 0 : 1;
  }
  MakeDir(out);
  MakeDir(out + "/mod");
  MakeDir(out + "/wave");
  for (const ComposedModule& m : modules) {
    // The first failed write ends the run with 1; files written before it stay in place.
    if (!WriteFile(out + "/mod/" + std::to_string(m.id) + ".mod", m.bytes)) return 1;
  }
  for (const ComposedEffect& e : effects) {
    if (!WriteFile(out + "/wave/" + std::to_string(e.id) + ".wav", WriteWave(e.samples))) return 1;
  }
  const std::string text = IdTable(modules, effects);
  if (!WriteFile(out + "/sound_ids.tsv", std::vector<uint8_t>(text.begin(), text.end()))) return 1;

  // Levels through the game's own loader and mixer, from the files just written.
  SetResourceOverrideFolder(out.c_str());
  if (!preview.empty()) MakeDir(preview);
  // Stays null without a preview folder or when the file cannot be opened, hence the test before
  // each use.
  FILE* levels = preview.empty() ? nullptr : std::fopen((preview + "/levels.tsv").c_str(), "w");
  std::printf("kind\tid\tname\tseconds\tpeak\tpeak_dBFS\trms_dBFS\tclipped\n");
  if (levels) std::fprintf(levels, "kind\tid\tname\tseconds\tpeak\tpeak_dBFS\trms_dBFS\tclipped\n");
  for (const ComposedModule& m : modules) {
    // Three seconds beyond the loop point let the preview play across the seam. The levels below
    // use just the first loopSamples, so the repeated opening is not counted twice.
    const int64_t n = m.loopSamples + 3 * g_outputRate;
    const std::vector<uint8_t> render = RenderModule(m.bytes, n, 60);
    const Levels l = MeasureLevels(std::vector<uint8_t>(render.begin(), render.begin() + m.loopSamples));
    PrintLevel(stdout, "MOD", m.id, m.name.c_str(), m.loopSamples / 22050.0, l);
    if (levels) PrintLevel(levels, "MOD", m.id, m.name.c_str(), m.loopSamples / 22050.0, l);
    if (!preview.empty()) {
      WritePreview(preview + "/mod_" + std::to_string(m.id), render, g_outputRate);
      // The balance of the mix: each channel's level when it plays alone.
      std::string balance = "  channel rms dBFS:";
      for (int c = 0; c < MOD_CHANNELS; ++c) {
        // Same length and last argument as the full render, so the channel levels can be compared
        // with the mix. It costs a render per channel, which is why it is done only with a
        // preview.
        const Levels solo = MeasureLevels(RenderModule(SoloChannel(m.bytes, c), m.loopSamples, 60));
        char text[32];
        std::snprintf(text, sizeof text, " %d:%.1f", c, ToDbfs(solo.rms));
        balance += text;
      }
      std::printf("%s\n", balance.c_str());
    }
  }
  for (const ComposedEffect& e : effects) {
    // The ratio is an integer division, so the length is exact when the output rate is a multiple
    // of 11025; at 22050 each sample counts twice.
    const int64_t one = static_cast<int64_t>(e.samples.size()) * (g_outputRate / WAVE_RATE);
    // The effect is fetched by id from the folder set above, so its file must already be written.
    // A looping one is rendered for two passes and two samples more, to take in the seam.
    const std::vector<uint8_t> render = RenderWaveResource(e.id, e.looping, e.looping ? 2 * one + 2 : one);
    const Levels l = MeasureLevels(render);
    // The duration is that of a single pass, even for a looping effect whose level was measured
    // over two.
    PrintLevel(stdout, "WAVE", e.id, e.name.c_str(), e.samples.size() / double(WAVE_RATE), l);
    if (levels) PrintLevel(levels, "WAVE", e.id, e.name.c_str(), e.samples.size() / double(WAVE_RATE), l);
    if (!preview.empty()) WritePreview(preview + "/wave_" + std::to_string(e.id), render, g_outputRate);
  }
  if (levels) std::fclose(levels);
  return 0;
}
