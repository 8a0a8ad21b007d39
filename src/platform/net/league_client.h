// Taking part in a league: a new personal best (a best-5 first place of an event or of the
// tournament total) is queued as a submission in the data folder's league-outbox/ and sent by a
// thread of its own, which never holds up the game: offline it tries again later (also after a
// restart), it keeps the token the league gives the player's name, and it follows each submission
// until the league has replayed it, saying on stderr what came of it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/journal.h"
#include "platform/net/league_submission.h"

struct LeagueConfig {
  std::string url;     // http://host[:port][/prefix]
  std::string folder;  // the data folder, with its trailing '/'
  int firstRetryMs = 2000;
  int longestRetryMs = 120000;
  int firstPollMs = 1000;
  int longestPollMs = 30000;
  int connectTimeoutMs = 3000;
  int answerTimeoutMs = 10000;
  std::function<void(const std::string&)> say;  // a line for the player; stderr when empty
};

// The league of this run: the option (then kept in the data folder's "league" file; "off" removes
// it) or the kept one. Empty when there is none.
std::string ChooseLeague(const std::string& option);

// Starts the sender and listens to the journal for new bests. False when the folder is unusable.
bool StartLeague(const LeagueConfig& config);
// Stops the sender (what is not sent stays queued for the next run).
void StopLeague();

// Queues a submission in the outbox (safely: a temporary file and a rename) and wakes the sender.
bool QueueSubmission(const RecordMoment& moment, const Session& session);

// Fetches a proved session from a league: its replay address (…/api/v1/replays/ID) or any page
// address ending in the submission's id (…/replays/ID). False with a reason.
bool FetchLeagueReplay(const std::string& url, Session* session, std::string* error);
