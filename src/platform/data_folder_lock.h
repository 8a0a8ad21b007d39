// One copy of the game owns a data folder at a time: the owner holds a lock on it for the whole
// run. Another copy (a second headless run, or a window beside one) reads the folder but does
// not save, so no copy ever undoes another's records.
#pragma once

// Takes the lock of DataFolder(). Returns false, after one line on stderr and with saving turned
// off, when another copy holds it. Also clears temporaries that killed writes left behind.
bool LockDataFolder();
// Lets the lock go at the end of a run, once nothing writes any more (a watch's scratch folder is
// removed next; Windows removes no file that is open).
void UnlockDataFolder();
