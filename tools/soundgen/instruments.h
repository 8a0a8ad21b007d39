// The synthesised instruments of the modules. Each is rendered at the playback rate of one MOD
// note (its reference), so it sounds its reference pitch when the module plays that note.
#pragma once
#include <string>

#include "formats.h"

struct Instrument {
  ModSampleData sample;
  int refSemitone = 24;  // MOD note (0 = C-1) at which the recording plays at its own pitch
  int refMidi = 72;      // the pitch it was rendered at
};

enum InstrumentKind {
  INST_KICK,
  INST_SNARE,
  INST_HAT,
  INST_OPEN_HAT,
  INST_CRASH,
  INST_CLAP,
  INST_TOM,
  INST_TIMPANI,
  INST_BASS_PLUCK,
  INST_BASS_SYNTH,
  INST_BRASS,
  INST_STRINGS,
  INST_PIANO,
  INST_BELL,
  INST_MARIMBA,
  INST_FLUTE,
  INST_GUITAR,
  INST_PAD,
  INST_TRUMPET,
  INST_KIND_COUNT
};

Instrument MakeInstrument(InstrumentKind kind);
// MOD note for a MIDI pitch on an instrument, or -1 if it falls outside the module's three octaves.
int SemitoneFor(const Instrument& instrument, int midi);
