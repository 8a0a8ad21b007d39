// What every event screen does the same way: its sound engine, the LOADING picture, the
// instructions page, and reading Button A from a key message.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int32_t EVENT_SOUND_MODULE = 160;
constexpr int32_t EFFECT_STADIUM = 10;

extern uint16_t g_instructionsImage[240 * 320];

// What an event screen's set-up loads and how the event starts.
struct EventScreenSetUp {
  int32_t backgroundGif;
  int32_t sheetGif;
  int32_t sheetWidth;  // the event sheet's row length and height
  int32_t sheetHeight;
  int32_t instructionsGif;
  bool gaugeSheet;     // the power meter's sheet as well
  bool cpuSheet;       // the computer runner's sheet as well
  bool loadingStays;   // LOADING... stays up until the first frame rather than the background
  void (*startVisit)();  // the event's fresh start: its attempts and the first one's state
};

// The set-up every event screen runs on its first message: its sound engine, the event's own
// start, LOADING..., the pictures, the first frame, the instructions page and the sounds.
void SetUpEventScreen(const EventScreenSetUp& setUp);

// Closes the previous event engine, builds the event's own from the silent module and loads the
// event's sound set (chosen by g_screen) into it.
void CreateEventSounds();
// A black screen with LOADING..., shown at once.
void ShowEventLoading();
// Decodes a sprite sheet; a picture that is missing or damaged leaves the sheet all transparent
// rather than holding another event's sprites.
void LoadEventSheet(int32_t gifId, uint16_t* sheet, int32_t pixels);
// Decodes the event's instructions page when instructions are on; returns 1 if it is to be shown.
int32_t PrepareInstructions(int32_t gifId);
// Music volume 0, output open, and (where the event has one) the stadium sound looping.
void StartEventSounds();
// The instructions page over the whole screen.
void DrawInstructionsPage();
// While the instructions show, a tap after the screen's first ten ticks or Button A moves the
// event on to firstPhase. Returns 1 when the message was used so.
int32_t LeaveInstructions(UINT message, WPARAM wParam, int32_t firstPhase);
// 1 when a WM_KEYDOWN's key is the player's Button A (or Button B).
int32_t IsButtonA(WPARAM wParam);
int32_t IsButtonB(WPARAM wParam);
// Stops effect channel n of the event's engine.
void StopEffect(int32_t n);
