// The backend of the browser edition: the picture goes to the page's canvas, the page's pointer,
// keyboard and on-screen pad come in as the stylus and the buttons, and the loop yields to the
// browser (through Asyncify) whenever it has nothing to do.
#pragma once
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/input_recorder.h"
#include "platform/picture_mapping.h"
#include "platform/watch.h"

class WebBackend final : public Backend {
 public:
  WebBackend();
  // Watching: these events are played in real time; of the player's input only QUIT counts.
  void StartWatching(std::vector<ScriptEvent> events);

  void Pump(bool queueEmpty) override;
  uint32_t Now() override;
  bool OpenDisplay() override { return true; }
  GXDisplayProperties DisplayProperties() override { return {240, 320, 2, 480, 16, 0}; }
  void FrameDrawn() override;
  void TickStarted() override;
  void GameStateSeen(int screen, int phase) override { tracer_.Seen(ticks_, screen, phase); }
  void DataFilesChanged() override;

 private:
  // Moves what the page queued (taps, keys, focus) into the game's message queue.
  void TakePageInput();
  // Hands one input event to the game and to the journal (in the replay's time).
  void Post(const ScriptEvent& e);

  StateTracer tracer_;
  int64_t ticks_ = 0;
  uint32_t lastTickStart_ = 0;
  uint32_t startMs_ = 0;
  uint32_t lastNow_ = 0;
  uint32_t tickClock_ = 0;  // the clock the last tick started by (held back while watching)
  InputRecorder recorder_;
  std::unique_ptr<WatchFeeder> watch_;
  std::vector<ScriptEvent> dueEvents_;
  std::vector<uint16_t> picture_ = std::vector<uint16_t>(PICTURE_WIDTH * PICTURE_HEIGHT);
  std::vector<uint16_t> shown_ = std::vector<uint16_t>(PICTURE_WIDTH * PICTURE_HEIGHT);
  std::vector<uint8_t> rgba_ = std::vector<uint8_t>(PICTURE_WIDTH * PICTURE_HEIGHT * 4);
  bool shownOnce_ = false;
};

// Readies the page's side: mounts the browser's persistent store as the data folder (not when
// watching), asks whether the page's server is a league, fetches the session to watch, and waits
// until all of it is done.
void MountWebDataFolder();
// The league the page is served by ("" when none) and the session to watch ("" when none), as the
// page found them.
std::string PageLeague();
std::string PageWatchSession();
// A line for the player under the pad.
void SayOnPage(const std::string& line);
