// The backend of the browser edition: the picture goes to the page's canvas, the page's pointer,
// keyboard and on-screen pad come in as the stylus and the buttons, and the loop yields to the
// browser (through Asyncify) whenever it has nothing to do.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/picture_mapping.h"

class WebBackend final : public Backend {
 public:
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

  StateTracer tracer_;
  int64_t ticks_ = 0;
  uint32_t lastTickStart_ = 0;
  std::vector<uint16_t> picture_ = std::vector<uint16_t>(PICTURE_WIDTH * PICTURE_HEIGHT);
  std::vector<uint16_t> shown_ = std::vector<uint16_t>(PICTURE_WIDTH * PICTURE_HEIGHT);
  std::vector<uint8_t> rgba_ = std::vector<uint8_t>(PICTURE_WIDTH * PICTURE_HEIGHT * 4);
  bool shownOnce_ = false;
};

// Mounts the browser's persistent store as the data folder and waits until it is read.
void MountWebDataFolder();
