// What the main loop tells the platform, so that the headless backend can run a virtual clock,
// take screenshots and trace the game, and the window backend can record input in tick time.
#pragma once

void NoteTickStart();
void NoteTickEnd();
// Called after every message and tick; the backend reports changes when tracing.
void NoteGameState(int screen, int phase);
