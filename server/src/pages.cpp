/*
 * Builds whole HTML pages as strings from values the request handlers have already fetched. Each
 * page begins with the shared head, adds its own content, reusing the level links and the result
 * table where it needs them, and closes the document itself. Nothing here keeps state or touches
 * storage, so the functions can run on several threads at once.
 */
#include "pages.h"

#include <nlohmann/json.hpp>

#include "game_files.h"

namespace league {
namespace {

// Levels count from 1, so slot 0 is blank; ReplayPage uses it for a level out of range.
const char* LEVEL_NAMES[] = {"", "Easy", "Normal", "Hard"};

// Leaves the body open for the caller to close. The title is escaped here, so callers pass plain
// text; escaping it beforehand would show "&amp;" to the reader.
std::string Head(const std::string& title) {
  return "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" + HtmlEscape(title) + "</title><style>"
         "body{font-family:system-ui,sans-serif;margin:0 auto;max-width:40rem;padding:0.75rem;"
         "background:#10203a;color:#f4f4f4;line-height:1.4}"
         "a{color:#ffd34d}h1{font-size:1.4rem;margin:0.4rem 0}h2{font-size:1.1rem;margin:1.2rem 0 0.3rem}"
         "table{width:100%;border-collapse:collapse;font-size:1rem;table-layout:fixed}"
         "th.r{width:1.6rem}th.n{width:3rem}th.v{width:5.5rem;text-align:right}th.l{width:3.4rem}"
         "td.d{white-space:nowrap;overflow:hidden}"
         "td,th{padding:0.45rem 0.3rem;border-bottom:1px solid #2c4670;text-align:left}"
         "td.v{text-align:right;font-variant-numeric:tabular-nums;font-weight:600}"
         "nav a{display:inline-block;padding:0.5rem 0.8rem;margin:0 0.3rem 0.3rem 0;border:1px solid #ffd34d;"
         "border-radius:0.4rem;text-decoration:none}nav a.on{background:#ffd34d;color:#10203a}"
         "p.empty{color:#9fb0c8}pre{white-space:pre-wrap;word-break:break-all;font-size:0.8rem}"
         "</style></head><body>";
}

// base goes into the link unescaped and gets "?level=" added, so it must be a path made by the
// server with no query of its own. For "/boards/3" and level 2, the link to "/boards/3?level=2" is
// the highlighted one.
std::string LevelNav(const std::string& base, int level) {
  std::string out = "<nav>";
  for (int l = 1; l <= LEVEL_COUNT; ++l) {
    out += "<a href=\"" + base + "?level=" + std::to_string(l) + "\"" + (l == level ? " class=\"on\"" : "") + ">" +
           LEVEL_NAMES[l] + "</a>";
  }
  return out + "</nav>";
}

// Rows are numbered in the order given, so the board must arrive best first. The event is needed
// only to format the values.
std::string Table(int event, const std::vector<BoardEntry>& board) {
  if (board.empty()) return "<p class=\"empty\">No proved result yet.</p>";
  std::string out = "<table><tr><th class=\"r\">#</th><th class=\"n\">Name</th><th class=\"v\">Result</th>"
                    "<th>Date</th><th class=\"l\"></th></tr>";
  int rank = 0;
  for (const BoardEntry& e : board) {
    ++rank;
    out += "<tr><td>" + std::to_string(rank) + "</td><td>" + HtmlEscape(e.name) + "</td><td class=\"v\">" +
           HtmlEscape(FormatResult(event, e.value)) + "</td><td class=\"d\">" + HtmlEscape(ShowDate(e.date)) +
           "</td><td><a href=\"/replays/" + HtmlEscape(e.submissionId) + "\">replay</a></td></tr>";
  }
  return out + "</table>";
}

}  // namespace

// Covers both kinds of quote, so the result fits in text and in quoted attributes. Working
// character by character, it does not escape again the ampersands it adds itself; bytes of
// multi-byte characters pass unchanged.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ShowDate(const std::string& iso) {
  static const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // This check also guards the fixed positions and the month index below. Other text comes back as
  // it was, so callers still have to escape the result.
  if (!IsRealDate(iso)) return iso;
  // For "2026-12-18" this gives month 12 and day 18, shown as "18 Dec 2026"; a leading zero in the
  // day disappears.
  const int month = (iso[5] - '0') * 10 + (iso[6] - '0');
  const int day = (iso[8] - '0') * 10 + (iso[9] - '0');
  return std::to_string(day) + " " + MONTHS[month - 1] + " " + iso.substr(0, 4);
}

// boards is indexed by event number and must hold entries 0 to 7, empty ones included.
std::string IndexPage(int level, const std::vector<std::vector<BoardEntry>>& boards, bool playAvailable) {
  std::string out = Head("Velmora league") + "<h1>Velmora league</h1>" +
                    "<p>World records proved by replaying each session with the game itself.";
  if (playAvailable) out += " <a href=\"/play/\">Play in the browser</a>.";
  out += "</p>" + LevelNav("/", level);
  // The events in the game's order, the tournament total last.
  for (int event : {1, 2, 3, 4, 5, 6, 7, 0}) {
    out += "<h2><a href=\"/boards/" + std::to_string(event) + "?level=" + std::to_string(level) + "\">" +
           EventName(event) + "</a></h2>";
    out += Table(event, boards[static_cast<size_t>(event)]);
  }
  return out + "</body></html>";
}

// level indexes LEVEL_NAMES directly, so it must be 1 to 3; the handlers make sure of that through
// LevelParam.
std::string BoardPage(int event, int level, const std::vector<BoardEntry>& board) {
  const std::string title = std::string(EventName(event)) + ", " + LEVEL_NAMES[level];
  return Head(title + " - Velmora league") + "<p><a href=\"/?level=" + std::to_string(level) +
         "\">All boards</a></p><h1>" + HtmlEscape(title) + "</h1>" +
         LevelNav("/boards/" + std::to_string(event), level) + Table(event, board) + "</body></html>";
}

std::string ReplayPage(const std::string& id, const std::string& body, bool playAvailable) {
  // Parsing without exceptions: text that is not JSON gives a value that is no object, and the
  // page appears without its details.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  std::string out = Head("Replay " + id + " - Velmora league") + "<p><a href=\"/\">All boards</a></p><h1>Replay " +
                    HtmlEscape(id) + "</h1>";
  if (j.is_object()) {
    // A missing field takes the default, but one of the wrong type would throw. Stored bodies come
    // from EncodeSubmission, which fixes the types. The uint64_t default makes large seeds print
    // in full.
    out += "<p>" + HtmlEscape(j.value("name", "")) + " on " + HtmlEscape(ShowDate(j.value("date", ""))) + ", seed " +
           std::to_string(j.value("seed", uint64_t{0})) + ", version " + HtmlEscape(j.value("version", "")) + "</p>";
    out += "<table><tr><th>Event</th><th>Level</th><th class=\"v\">Result</th></tr>";
    if (j.contains("claims") && j["claims"].is_array()) {
      for (const auto& c : j["claims"]) {
        const int event = c.value("event", 0), level = c.value("level", 1);
        // A level outside 1 to 3 falls back to the blank name instead of reading past the array.
        out += "<tr><td>" + std::string(EventName(event)) + "</td><td>" +
               LEVEL_NAMES[level >= 1 && level <= 3 ? level : 0] + "</td><td class=\"v\">" +
               HtmlEscape(FormatResult(event, c.value("value", 0))) + "</td></tr>";
      }
    }
    out += "</table>";
  }
  // The link hands the id to the browser edition as a query value, and is left out when that
  // edition is not served.
  if (playAvailable) {
    out += "<p><a class=\"watch\" href=\"/play/?watch=" + HtmlEscape(id) + "\">Watch it in the browser</a></p>";
  }
  out += "<p>Play it again: <code>velmora --headless --seed S --date D --input FILE --data-dir NEW</code> with the "
         "session's files from <a href=\"/api/v1/replays/" + HtmlEscape(id) + "\">its JSON</a>.</p>";
  return out + "</body></html>";
}

// Only writes the number into the page; the handler must set the response status itself. The
// message is escaped here, so it may quote user input.
std::string ErrorPage(int status, const std::string& message) {
  return Head("Velmora league") + "<h1>" + std::to_string(status) + "</h1><p>" + HtmlEscape(message) +
         "</p><p><a href=\"/\">All boards</a></p></body></html>";
}

}  // namespace league
