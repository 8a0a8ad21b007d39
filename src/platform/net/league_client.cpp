/*
 * Sends new bests to a league server in the background and fetches replays from one. OnRecord
 * writes a submission file into the outbox and wakes the Sender, whose own thread posts it, stores
 * the id from the answer in a mark file and polls until the league has decided. The files
 * themselves are the queue, so what is unfinished at exit is taken up by a later Sender on the
 * same folder. StartLeague and StopLeague control the Sender together with the journal's listener.
 * FetchLeagueReplay is separate from all this and blocks its caller.
 */
#include "platform/net/league_client.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/base64.h"
#include "platform/data_files.h"
#include "platform/file_paths.h"
#include "platform/system.h"

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* LEAGUE_FILE = "league";
constexpr const char* TOKEN_FILE = "league-token";
constexpr const char* OUTBOX_FOLDER = "league-outbox/";
constexpr const char* QUEUED_SUFFIX = ".json";
// Beside a queued submission once the league has taken it: the id it answered with.
constexpr const char* SENT_SUFFIX = ".sent";
// A submission the league turned down as malformed or unauthorised stays here for the player.
constexpr const char* REFUSED_SUFFIX = ".refused";
constexpr size_t MAX_LEAGUE_URL = 2000;
constexpr size_t MAX_OUTBOX_FILE = 64 * 1024 * 1024;
constexpr int STOP_GRACE_MS = 2000;


bool HasSuffix(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

struct UrlParts {
  std::string origin;  // http://host:port
  std::string prefix;  // "" or "/path"
};

bool SplitUrl(const std::string& url, UrlParts* parts) {
  // The length of the scheme doubles as the result of the test, with 0 for neither. The match is
  // case-sensitive.
  const size_t scheme = url.rfind("http://", 0) == 0 ? 7 : url.rfind("https://", 0) == 0 ? 8 : 0;
  if (scheme == 0 || url.size() > MAX_LEAGUE_URL) return false;
  // The search starts behind the scheme so that its own two slashes are not found. With host:80/a/
  // after the scheme, the origin ends at 80 and the prefix becomes "/a"; dropping the slash at the
  // end lets callers append "/api/..." directly.
  const size_t slash = url.find('/', scheme);
  parts->origin = url.substr(0, slash);
  parts->prefix = slash == std::string::npos ? "" : url.substr(slash);
  while (!parts->prefix.empty() && parts->prefix.back() == '/') parts->prefix.pop_back();
  // Refuses an address that has a scheme but no host.
  return parts->origin.size() > scheme;
}

// The Windows edition's client is built without TLS: it speaks http:// only, and says so.
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
constexpr bool HTTPS_SPOKEN = true;
#else
constexpr bool HTTPS_SPOKEN = false;
#endif
constexpr const char* NO_HTTPS_TEXT = "this build of the game speaks http:// only (no HTTPS)";

bool SpokenUrl(const std::string& url) { return HTTPS_SPOKEN || url.rfind("https://", 0) != 0; }

// What the league said, for the player: its reason, its error, or the start of its answer.
std::string ReasonOf(const httplib::Result& answer) {
  if (!answer) return "no answer: " + httplib::to_string(answer.error()) + " error";
  // With false as the third argument a malformed body gives a discarded value instead of an
  // exception, and is_object is then false. The other parses in this code rely on the same.
  const json body = json::parse(answer->body, nullptr, false);
  for (const char* key : {"reason", "error", "message"}) {
    if (body.is_object() && body.contains(key) && body[key].is_string()) return body[key].get<std::string>();
  }
  std::string text = answer->body.substr(0, 200);
  // Control characters, line breaks among them, become blanks so that the message stays on one
  // line.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return "HTTP " + std::to_string(answer->status) + (text.empty() ? "" : ": " + text);
}

struct Entry {
  // The earliest possible time makes a newly found submission due at once. The steady clock keeps
  // the waits independent of changes to the system time.
  Clock::time_point due = Clock::time_point::min();
  int delayMs = 0;
};

// Works through the outbox on a thread of its own. A submission is a .json file; a .sent file
// beside it means it was delivered and is being followed; both go once there is a verdict, and a
// refused one is renamed so that it is no longer found. mutex_ guards stopping_, woken_ and
// active_, while entries_ and offline_ belong to the sender thread and need no lock. After a
// successful Start, Stop must run before destruction, since destroying a joinable std::thread ends
// the program.
class Sender {
 public:
  explicit Sender(LeagueConfig config) : config_(std::move(config)), outbox_(config_.folder + OUTBOX_FOLDER) {
    SplitUrl(config_.url, &url_);
  }

  bool Start() {
    if (!MakeFolder(outbox_, 0700)) return false;
    // Done before the thread exists, so it cannot remove a file that the thread is just writing.
    RemoveLeftTemporaries();
    thread_ = std::thread([this] { Run(); });
    return true;
  }

  void Stop() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      stopping_ = true;
      wake_.notify_all();
      // A request under way may finish (its answer may hold the name's token, which the league
      // shows only once), but the game's exit never waits long for the network.
      idle_.wait_for(lock, std::chrono::milliseconds(STOP_GRACE_MS), [this] { return active_ == nullptr; });
      // Request clears active_ under this same mutex before its client is destroyed, so the
      // pointer is valid here. The stopped request comes back as an error, and Send or Follow then
      // leaves the files for the next run.
      if (active_ != nullptr) active_->stop();
    }
    // The lock has to be released by now: the thread needs the mutex to finish its request and to
    // see stopping_.
    if (thread_.joinable()) thread_.join();
  }

  void Wake() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The flag remembers a call that comes in the middle of a round; a bare notification would
      // be lost, as nobody is waiting then.
      woken_ = true;
    }
    wake_.notify_all();
  }

  const std::string& Outbox() const { return outbox_; }

 private:
  // What a kill left half-written never became a submission.
  void RemoveLeftTemporaries() {
    std::vector<std::string> names;
    if (!ListFolder(outbox_, &names)) return;
    for (const std::string& name : names) {
      if (name.find(".tmp.") != std::string::npos) RemoveFile(outbox_ + name);
    }
  }
  void Say(const std::string& line) {
    // Called on the sender thread, so a say callback must cope with not being on the game's
    // thread.
    if (config_.say) {
      config_.say(line);
    } else {
      std::fprintf(stderr, "velmora: league: %s\n", line.c_str());
    }
  }

  httplib::Result Request(const std::function<httplib::Result(httplib::Client&)>& ask) {
    httplib::Client client(url_.origin);
    client.set_connection_timeout(std::chrono::milliseconds(config_.connectTimeoutMs));
    client.set_read_timeout(std::chrono::milliseconds(config_.answerTimeoutMs));
    client.set_write_timeout(std::chrono::milliseconds(config_.answerTimeoutMs));
    {
      // Testing stopping_ and publishing active_ under one lock leaves no gap: either Stop sees
      // this request, or the request sees the stop and is not sent.
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return httplib::Result(nullptr, httplib::Error::Canceled);
      active_ = &client;
    }
    httplib::Result answer = ask(client);
    // active_ must be null before client goes out of scope, or Stop could call into a destroyed
    // object. The notification ends Stop's wait early.
    std::lock_guard<std::mutex> lock(mutex_);
    active_ = nullptr;
    idle_.notify_all();
    return answer;
  }

  void Run() {
    for (;;) {
      const Clock::time_point next = Round();
      std::unique_lock<std::mutex> lock(mutex_);
      if (stopping_) return;
      // Sleeps until the next entry is due, a new submission arrives or the game exits. The
      // predicate also covers spurious wake-ups and a Wake that came during the round.
      wake_.wait_until(lock, next, [this] { return stopping_ || woken_; });
      woken_ = false;
      if (stopping_) return;
    }
  }

  // One look at the outbox: sends and follows what is due; returns when to look again.
  Clock::time_point Round() {
    // Even with nothing due, the outbox is listed again after this time.
    Clock::time_point next = Clock::now() + std::chrono::milliseconds(config_.longestPollMs);
    for (const std::string& base : QueuedNames()) {
      // Checked between submissions so that a long queue does not hold up the exit.
      if (StopRequested()) break;
      Entry& entry = entries_[base];
      if (Clock::now() >= entry.due) Work(base, &entry);
      // Work may have finished with it (and forgotten the entry).
      const auto left = entries_.find(base);
      if (left != entries_.end()) next = std::min(next, left->second.due);
    }
    return next;
  }

  bool StopRequested() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
  }

  std::vector<std::string> QueuedNames() {
    std::vector<std::string> names;
    std::vector<std::string> all;
    if (!ListFolder(outbox_, &all)) return names;
    for (const std::string& name : all) {
      if (HasSuffix(name, QUEUED_SUFFIX)) names.push_back(name.substr(0, name.size() - std::strlen(QUEUED_SUFFIX)));
    }
    // Names begin with a padded time, so sorting them puts the oldest submission first.
    std::sort(names.begin(), names.end());
    return names;
  }

  void Later(Entry* entry, int firstMs, int longestMs) {
    // A delay of 0 means a fresh start. With firstMs 1000 and longestMs 5000 the waits are 1000,
    // 2000, 4000, 5000 and then 5000 each time.
    entry->delayMs = entry->delayMs == 0 ? firstMs : std::min(entry->delayMs * 2, longestMs);
    entry->due = Clock::now() + std::chrono::milliseconds(entry->delayMs);
  }

  void Forget(const std::string& base) {
    RemoveFile(outbox_ + base + SENT_SUFFIX);
    RemoveFile(outbox_ + base + QUEUED_SUFFIX);
    SyncFolder(outbox_);
    // This destroys the Entry that Round passed down, so callers must not use their pointer after
    // Forget.
    entries_.erase(base);
  }

  void Work(const std::string& base, Entry* entry) {
    std::string sent;
    // The mark decides the stage: with a readable id the submission is followed, and without one,
    // or with a damaged mark, it is sent.
    if (ReadWholeFile(outbox_ + base + SENT_SUFFIX, &sent, 4096)) {
      const json s = json::parse(sent, nullptr, false);
      if (s.is_object() && s.contains("id") && s["id"].is_string()) {
        Follow(base, s["id"].get<std::string>(), entry);
        return;
      }
    }
    Send(base, entry);
  }

  void Send(const std::string& base, Entry* entry) {
    std::string text;
    SyncFile(outbox_ + base + QUEUED_SUFFIX);
    if (!ReadWholeFile(outbox_ + base + QUEUED_SUFFIX, &text, MAX_OUTBOX_FILE)) return;
    json body = json::parse(text, nullptr, false);
    // A file that could not be sent in this form would fail in every round; renaming it takes it
    // out of the queue but keeps its contents.
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
      RenameReplacing(outbox_ + base + QUEUED_SUFFIX, outbox_ + base + REFUSED_SUFFIX);
      entries_.erase(base);
      return;
    }
    const std::string name = body["name"].get<std::string>();
    const std::string token = TokenFor(name);
    // The token is added to the outgoing copy only and is not written into the outbox file.
    if (!token.empty()) body["token"] = token;
    const std::string payload = body.dump();
    const httplib::Result answer = Request([&](httplib::Client& c) {
      return c.Post((url_.prefix + "/api/v1/submissions").c_str(), payload, "application/json");
    });
    if (!answer && StopRequested()) return;  // cut short by the exit: tried again next time
    // No answer, too many requests (429) and server errors (5xx) are taken as passing, so the file
    // stays queued and the wait grows.
    if (!answer || answer->status == 429 || answer->status >= 500) {
      if (!offline_) Say("cannot reach " + config_.url + " (" + ReasonOf(answer) + "); kept, trying again later");
      // Set only when there was no answer at all, so a row of unanswered tries is reported once
      // rather than at each retry.
      offline_ = !answer;
      Later(entry, config_.firstRetryMs, config_.longestRetryMs);
      return;
    }
    offline_ = false;
    const json reply = json::parse(answer->body, nullptr, false);
    // Whatever else is not a 2xx answer with a text id counts as a refusal. Without the id there
    // would be nothing to follow.
    if (answer->status < 200 || answer->status > 299 || !reply.is_object() || !reply.contains("id") ||
        !reply["id"].is_string()) {
      Say("refused: " + ReasonOf(answer));
      RenameReplacing(outbox_ + base + QUEUED_SUFFIX, outbox_ + base + REFUSED_SUFFIX);
      entries_.erase(base);
      return;
    }
    // The token is stored before the mark is written: after a kill between the two, the submission
    // goes out again and already carries the token.
    if (reply.contains("token") && reply["token"].is_string()) KeepToken(name, reply["token"].get<std::string>());
    json s = {{"id", reply["id"].get<std::string>()}};
    // At once, unflushed: a kill between the league's answer and this mark would send it twice.
    ReplaceFileWhole(outbox_ + base + SENT_SUFFIX, s.dump(), 0600, false);
    SyncFile(outbox_ + base + SENT_SUFFIX);
    SyncFolder(outbox_);
    Say("sent");
    // Drops the delay built up by failed sends, so that polling starts from firstPollMs.
    entry->delayMs = 0;
    Later(entry, config_.firstPollMs, config_.longestPollMs);
  }

  void Follow(const std::string& base, const std::string& id, Entry* entry) {
    const httplib::Result answer =
        Request([&](httplib::Client& c) { return c.Get((url_.prefix + "/api/v1/submissions/" + id).c_str()); });
    if (!answer && StopRequested()) return;  // cut short by the exit: tried again next time
    if (answer && answer->status == 404) {
      // The league lost it: send it again.
      RemoveFile(outbox_ + base + SENT_SUFFIX);
      entry->delayMs = 0;
      entry->due = Clock::now();
      return;
    }
    // Any status but 200, or no answer, leaves reply null and status empty. That ends in the last
    // branch below, so a passing failure only means another poll later.
    const json reply = answer && answer->status == 200 ? json::parse(answer->body, nullptr, false) : json();
    const std::string status = reply.is_object() && reply.contains("status") && reply["status"].is_string()
                                   ? reply["status"].get<std::string>()
                                   : "";
    if (status == "proved") {
      Say("proved: " + Places(reply));
      Forget(base);
    } else if (status == "rejected") {
      const std::string reason = reply.contains("reason") && reply["reason"].is_string() ? reply["reason"].get<std::string>() : "no reason given";
      Say("rejected: " + reason);
      Forget(base);
    } else {
      Later(entry, config_.firstPollMs, config_.longestPollMs);
    }
  }

  static std::string Places(const json& reply) {
    std::string text;
    if (reply.contains("ranks") && reply["ranks"].is_array()) {
      for (const json& r : reply["ranks"]) {
        // Items lacking one of the three whole numbers are skipped, since get would throw on
        // another type. If none is left, the text falls back to a general phrase.
        if (!r.is_object() || !r.contains("event") || !r.contains("level") || !r.contains("rank")) continue;
        if (!r["event"].is_number_integer() || !r["level"].is_number_integer() || !r["rank"].is_number_integer()) continue;
        if (!text.empty()) text += ", ";
        text += Ordinal(r["rank"].get<int32_t>()) + " in " + LeagueCategoryName(r["event"].get<int32_t>()) + " (" +
                LeagueLevelName(r["level"].get<int32_t>()) + ")";
      }
    }
    return text.empty() ? "on the board" : text;
  }

  // Gives an object with a "tokens" array in every case, so callers can loop without checks; a
  // missing or malformed file counts as no tokens.
  json Tokens() {
    std::string text;
    json tokens = ReadWholeFile(config_.folder + TOKEN_FILE, &text, 1 << 20) ? json::parse(text, nullptr, false) : json();
    if (!tokens.is_object()) tokens = json::object();
    if (!tokens.contains("tokens") || !tokens["tokens"].is_array()) tokens["tokens"] = json::array();
    return tokens;
  }

  std::string TokenFor(const std::string& name) {
    const json tokens = Tokens();
    for (const json& t : tokens["tokens"]) {
      // A token belongs to a pair of league and name, and the league's address is compared as
      // exact text. is_object comes first because value throws on anything else.
      if (t.is_object() && t.value("league", "") == config_.url && t.value("name", "") == name &&
          t.contains("token") && t["token"].is_string()) {
        return t["token"].get<std::string>();
      }
    }
    return "";
  }

  void KeepToken(const std::string& name, const std::string& token) {
    json tokens = Tokens();
    json kept = json::array();
    for (const json& t : tokens["tokens"]) {
      // Copies all entries but the old one for this pair, so a new token replaces it and those of
      // other names and leagues remain.
      if (!(t.is_object() && t.value("league", "") == config_.url && t.value("name", "") == name)) kept.push_back(t);
    }
    kept.push_back({{"league", config_.url}, {"name", name}, {"token", token}});
    tokens["tokens"] = kept;
    // The token is the name's password on the league: only the player may read it.
    if (!ReplaceFileWhole(config_.folder + TOKEN_FILE, tokens.dump(2) + "\n", 0600, true)) {
      Say("cannot keep the league's token for " + name + " in the data folder");
    }
    SyncFolder(config_.folder);
  }

  // Has to stay ahead of outbox_: members are initialised in the order of declaration, and outbox_
  // is built from config_.folder. That folder must end in a separator, as names are appended to it
  // directly.
  LeagueConfig config_;
  UrlParts url_;
  std::string outbox_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;  // no request under way
  bool stopping_ = false;
  bool woken_ = false;
  bool offline_ = false;
  // Points to a local of Request and is set only while a request runs; to be used only with mutex_
  // held.
  httplib::Client* active_ = nullptr;
  std::map<std::string, Entry> entries_;
};

std::unique_ptr<Sender> g_sender;
std::atomic<uint32_t> g_queuedCount{0};

void OnRecord(const RecordMoment& moment, const Session& session) {
  // A world record that is not also a best-five first place is not submitted.
  if (!moment.news.best5First) return;
  QueueSubmission(moment, session);
}

std::string OutboxStamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  char text[64];
  // Present millisecond counts have 13 digits, so the padding to 14 keeps names in order of time.
  // The counter separates submissions made in the same millisecond, as when one records write
  // gains both an event and the total.
  std::snprintf(text, sizeof text, "%014lld-%d-%04u",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()),
                ThisProcessId(), static_cast<unsigned>(g_queuedCount++ % 10000));
  return text;
}

}  // namespace

std::string ChooseLeague(const std::string& option) {
  // The league's own file, read and written directly (it is none of the game's data files).
  const char* folder = DataFolder();
  // Without a data folder nothing can be remembered, so the option holds for this run only.
  if (folder == nullptr || *folder == 0) return option == "off" ? "" : option;
  const std::string path = std::string(folder) + LEAGUE_FILE;
  if (option == "off") {
    if (DataSavingAllowed()) RemoveFile(path);
    return "";
  }
  // An address given now is stored for later runs; an empty option falls through to the stored
  // one. The address itself is not checked here but in StartLeague.
  if (!option.empty()) {
    if (DataSavingAllowed() && !ReplaceFileWhole(path, option + "\n", 0644, true)) {
      std::fprintf(stderr, "velmora: league: cannot keep the league in %s\n", path.c_str());
    }
    return option;
  }
  std::string text;
  // The 2 extra bytes leave room for a line end after an address of the longest accepted length.
  if (!ReadWholeFile(path, &text, MAX_LEAGUE_URL + 2)) return "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  UrlParts parts;
  if (!SplitUrl(text, &parts) || text.find_first_of(" \t\r\n") != std::string::npos) {
    std::fprintf(stderr, "velmora: league: the data folder's league file holds no http:// or https:// address; no league this run\n");
    return "";
  }
  return text;
}

bool StartLeague(const LeagueConfig& config) {
  // Ends a running Sender first, so that two never work on the same outbox.
  StopLeague();
  UrlParts parts;
  if (!SplitUrl(config.url, &parts) || config.folder.empty() || !DataSavingAllowed()) return false;
  if (!SpokenUrl(config.url)) {
    std::fprintf(stderr, "velmora: league: %s; no league this run\n", NO_HTTPS_TEXT);
    return false;
  }
  g_sender = std::make_unique<Sender>(config);
  if (!g_sender->Start()) {
    g_sender.reset();
    return false;
  }
  // Set only once the Sender runs, so that no record is handed over before the outbox folder
  // exists.
  SetRecordListener(OnRecord);
  return true;
}

void StopLeague() {
  // The listener goes first, so that no new record arrives while the Sender is shutting down.
  SetRecordListener(nullptr);
  if (g_sender == nullptr) return;
  g_sender->Stop();
  g_sender.reset();
}

bool QueueSubmission(const RecordMoment& moment, const Session& session) {
  if (g_sender == nullptr) return false;
  // No flush to the disk here (the game's thread): a kill of the game still leaves the file,
  // and the sender flushes it before it goes out.
  const std::string path = g_sender->Outbox() + OutboxStamp() + QUEUED_SUFFIX;
  if (!ReplaceFileWhole(path, SubmissionJson(moment, session), 0600, false)) {
    std::fprintf(stderr, "velmora: league: cannot queue the new best in %s\n", g_sender->Outbox().c_str());
    return false;
  }
  // Must follow the write: a round started before the file is in place would not find it, and the
  // submission would wait for a later one.
  g_sender->Wake();
  return true;
}

bool FetchLeagueReplay(const std::string& url, Session* session, std::string* error) {
  UrlParts parts;
  if (!SplitUrl(url, &parts)) {
    *error = "'" + url + "' is not an http:// or https:// address";
    return false;
  }
  if (!SpokenUrl(url)) {
    *error = std::string("cannot fetch '") + url + "': " + NO_HTTPS_TEXT;
    return false;
  }
  std::string path = url.substr(parts.origin.size());
  const size_t query = path.find_first_of("?#");
  std::string id;
  if (query != std::string::npos) {
    // The browser's /play/?watch=ID links name the id after "watch=".
    const size_t watch = path.find("watch=", query);
    // "/play/?watch=abc&x=1" has "watch=" at 7, so the id starts at 13 and runs to the '&' at 16,
    // giving "abc". Without a '&' the length becomes huge and substr stops at the end of the text.
    if (watch != std::string::npos) id = path.substr(watch + 6, path.find('&', watch) - (watch + 6));
    path.resize(query);
  }
  const size_t api = path.find("/api/v1/replays/");
  std::string prefix = api == std::string::npos ? "" : path.substr(0, api);
  // No watch id: the last path segment is taken. "/x/replays/abc" gives the id "abc" and the
  // prefix "/x", so the request goes to "/x/api/v1/replays/abc".
  if (id.empty()) {
    const size_t last = path.rfind('/');
    id = last == std::string::npos ? "" : path.substr(last + 1);
    if (api == std::string::npos) {
      // A page of the league: its own prefix is whatever comes before "/replays/" (if anything).
      const size_t pages = path.find("/replays/");
      prefix = pages == std::string::npos ? "" : path.substr(0, pages);
    }
  }
  // The id goes into the request path unescaped, so only letters, digits, '-' and '_' are let
  // through.
  if (id.empty() || id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") != std::string::npos) {
    *error = "no submission id in '" + url + "'";
    return false;
  }
  httplib::Client client(parts.origin);
  client.set_connection_timeout(std::chrono::seconds(5));
  client.set_read_timeout(std::chrono::seconds(30));
  const httplib::Result answer = client.Get((prefix + "/api/v1/replays/" + id).c_str());
  if (!answer || answer->status != 200) {
    *error = "the league gave no replay for '" + id + "' (" + ReasonOf(answer) + ")";
    return false;
  }
  const json r = json::parse(answer->body, nullptr, false);
  // Filled apart from *session, so a failure further down leaves the caller's session as it was.
  Session s;
  // A negative or fractional seed fails is_number_unsigned and is turned down instead of being
  // converted.
  if (!r.is_object() || !r.contains("seed") || !r["seed"].is_number_unsigned() || !r.contains("date") ||
      !r["date"].is_string() || !r.contains("input") || !r["input"].is_string()) {
    *error = "the league's replay of '" + id + "' has no seed, date or input";
    return false;
  }
  s.seed = r["seed"].get<uint64_t>();
  s.date = r["date"].get<std::string>();
  s.input = r["input"].get<std::string>();
  s.version = r.contains("version") && r["version"].is_string() ? r["version"].get<std::string>() : "";
  for (const char* key : {"settings", "records"}) {
    // A starting file that is missing from the reply, or is not text, counts as absent: its has
    // flag becomes false and the replay is still accepted.
    const std::string text = r.contains(key) && r[key].is_string() ? r[key].get<std::string>() : "";
    std::string bytes;
    if (!DecodeBase64(text, &bytes)) {
      *error = std::string("the league's replay has unreadable starting ") + key;
      return false;
    }
    (std::strcmp(key, "settings") == 0 ? s.hasSettings : s.hasRecords) = !text.empty();
    (std::strcmp(key, "settings") == 0 ? s.settings : s.records) = bytes;
  }
  *session = std::move(s);
  return true;
}
