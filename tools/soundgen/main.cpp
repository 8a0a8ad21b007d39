// velmora_soundgen: writes the game's modules and effects, the table naming them, and previews.
//   velmora_soundgen [--out RESOURCES] [--preview DIR]
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "effects.h"
#include "formats.h"
#include "platform/resources.h"
#include "preview.h"
#include "render.h"
#include "songs.h"
#include "sound/sound_engine.h"

namespace {

void MakeDir(const std::string& path) { mkdir(path.c_str(), 0755); }

void PrintLevel(FILE* f, const char* kind, int id, const char* name, double seconds, const Levels& l) {
  std::fprintf(f, "%s\t%d\t%s\t%.2f\t%d\t%.1f\t%.1f\t%lld\n", kind, id, name, seconds, l.peak, ToDbfs(l.peak),
               ToDbfs(l.rms), static_cast<long long>(l.clipped));
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = VELMORA_SOURCE_DIR "/resources";
  std::string preview;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
      preview = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--out RESOURCES] [--preview DIR]\n", argv[0]);
      return 2;
    }
  }
  MakeDir(out);
  MakeDir(out + "/mod");
  MakeDir(out + "/wave");

  const std::vector<ComposedModule> modules = ComposeAllModules();
  const std::vector<ComposedEffect> effects = ComposeAllEffects();
  for (const ComposedModule& m : modules) {
    if (!WriteFile(out + "/mod/" + std::to_string(m.id) + ".mod", m.bytes)) return 1;
  }
  for (const ComposedEffect& e : effects) {
    if (!WriteFile(out + "/wave/" + std::to_string(e.id) + ".wav", WriteWave(e.samples))) return 1;
  }
  FILE* table = std::fopen((out + "/sound_ids.tsv").c_str(), "w");
  if (!table) return 1;
  std::fprintf(table, "type\tid\tname\tplayed\n");
  const char* screens[] = {"title and about", "start game, event selection; silent base of every event",
                           "options and best 5", "results table", "congratulations"};
  for (size_t i = 0; i < modules.size(); ++i) {
    std::fprintf(table, "MOD\t%d\t%s\t%s\n", modules[i].id, modules[i].name.c_str(), screens[i]);
  }
  for (const ComposedEffect& e : effects) {
    std::fprintf(table, "WAVE\t%d\t%s\t%s\n", e.id, e.name.c_str(), e.moment.c_str());
  }
  std::fclose(table);

  // Levels through the game's own loader and mixer, from the files just written.
  SetResourceOverrideFolder(out.c_str());
  if (!preview.empty()) MakeDir(preview);
  FILE* levels = preview.empty() ? nullptr : std::fopen((preview + "/levels.tsv").c_str(), "w");
  std::printf("kind\tid\tname\tseconds\tpeak\tpeak_dBFS\trms_dBFS\tclipped\n");
  if (levels) std::fprintf(levels, "kind\tid\tname\tseconds\tpeak\tpeak_dBFS\trms_dBFS\tclipped\n");
  for (const ComposedModule& m : modules) {
    const int64_t n = m.loopSamples + 3 * g_outputRate;
    const std::vector<uint8_t> render = RenderModule(m.bytes, n, 60);
    const Levels l = MeasureLevels(std::vector<uint8_t>(render.begin(), render.begin() + m.loopSamples));
    PrintLevel(stdout, "MOD", m.id, m.name.c_str(), m.loopSamples / 22050.0, l);
    if (levels) PrintLevel(levels, "MOD", m.id, m.name.c_str(), m.loopSamples / 22050.0, l);
    if (!preview.empty()) WritePreview(preview + "/mod_" + std::to_string(m.id), render, g_outputRate);
  }
  for (const ComposedEffect& e : effects) {
    const int64_t one = static_cast<int64_t>(e.samples.size()) * (g_outputRate / WAVE_RATE);
    const std::vector<uint8_t> render = RenderWaveResource(e.id, e.looping, e.looping ? 2 * one + 2 : one);
    const Levels l = MeasureLevels(render);
    PrintLevel(stdout, "WAVE", e.id, e.name.c_str(), e.samples.size() / double(WAVE_RATE), l);
    if (levels) PrintLevel(levels, "WAVE", e.id, e.name.c_str(), e.samples.size() / double(WAVE_RATE), l);
    if (!preview.empty()) WritePreview(preview + "/wave_" + std::to_string(e.id), render, g_outputRate);
  }
  if (levels) std::fclose(levels);
  return 0;
}
