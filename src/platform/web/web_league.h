// The browser edition in a league (the page is served by a league server): every new personal
// best is queued as a submission in the data folder's league-outbox/, in the desktop's format, and
// the page sends it with fetch between ticks, follows it and says on the status line what came of
// it. The queue lives in the browser's store, so what is not sent yet goes out on a later visit.
#pragma once
#include <string>

// Listens to the journal for new bests; false when the data folder is unusable.
bool StartWebLeague(const std::string& url);
void StopWebLeague();
