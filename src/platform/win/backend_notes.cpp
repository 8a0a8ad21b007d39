/*
 * Passes data file changes on; without an active backend they are dropped.
 */
#include "platform/win/backend_notes.h"

#include "platform/backend.h"

void NoteDataFilesChangedToBackend() {
  if (ActiveBackend() != nullptr) ActiveBackend()->DataFilesChanged();
}
