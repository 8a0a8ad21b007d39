// What a backend (SDL window or headless) supplies to the common platform code.
#pragma once
#include <cstdint>

#include "platform/gapi.h"
#include "platform/types.h"

class Backend {
 public:
  virtual ~Backend() = default;
  // Moves pending input into the message queue. Called by every peek; queueEmpty tells whether
  // the game has nothing left to handle (a backend may then wait briefly or advance its clock).
  virtual void Pump(bool queueEmpty) = 0;
  virtual uint32_t Now() = 0;
  virtual bool OpenDisplay() = 0;
  virtual GXDisplayProperties DisplayProperties() = 0;
  // Called by GXEndDraw with the frame buffer the game has just written.
  virtual void FrameDrawn() = 0;
  virtual void TickStarted() {}
  virtual void TickEnded() {}
  virtual void GameStateSeen(int screen, int phase) { (void)screen, (void)phase; }
  virtual bool OtherInstanceRunning() { return false; }
  virtual void RaiseOtherInstance() {}
  virtual void IconSet(void* icon) { (void)icon; }
  virtual void WindowDestroyed() {}
  // A file of the data folder was replaced, renamed or created.
  virtual void DataFilesChanged() {}
};

// Prints "tick T screen A -> B" and "tick T phase A -> B" lines on stderr for every change.
class StateTracer {
 public:
  void Seen(int64_t tick, int screen, int phase);

 private:
  bool known_ = false;
  int screen_ = 0;
  int phase_ = 0;
};

// How long a backend with nothing to do may sleep: until just before the next tick can be due
// (ticks are at least 41 ms apart), 1 ms before the first tick and at the end, so the loop's own
// tick test still decides when the tick runs.
int IdleWaitMs(uint32_t lastTickStart, uint32_t now, int64_t ticksRun);

Backend* ActiveBackend();
void SetActiveBackend(Backend* backend);

// The message queue the backends fill.
void PostToQueue(const MSG& msg);
// Queues the messages of one input event (a tap is a press and a release) for the game's window.
struct ScriptEvent;
void PostInputEvent(const ScriptEvent& event);
void ClearQueue();
bool QueueEmpty();
// The game's window, or null before creation and after destruction.
HWND CurrentWindow();

// Whether the game opened the buttons.
bool ButtonInputOpen();

// The frame buffer behind GXBeginDraw, laid out by the display properties.
uint16_t* FrameBufferBase();
// Reads the displayed picture upright (as the game meant it) into out (240 x 320).
void ReadDisplayUpright(uint16_t* out);
