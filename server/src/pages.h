// The server-rendered pages: small, no script, readable on a phone held upright.
#pragma once
#include <string>
#include <vector>

#include "storage.h"

namespace league {

std::string HtmlEscape(const std::string& text);
// The session's date as the board shows it: 18 Dec 2026.
std::string ShowDate(const std::string& isoDate);
// Every board of one level, a few places each.
std::string IndexPage(int level, const std::vector<std::vector<BoardEntry>>& boards, bool playAvailable);
std::string BoardPage(int event, int level, const std::vector<BoardEntry>& board);
// A proved session; with the browser edition served, a link that watches it there.
std::string ReplayPage(const std::string& id, const std::string& body, bool playAvailable);
std::string ErrorPage(int status, const std::string& message);

}  // namespace league
