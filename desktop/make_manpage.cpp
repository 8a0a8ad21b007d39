// Writes the manual page from its template, with the OPTIONS section made from the same table
// as --help, so the two cannot tell different stories.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/options.h"

namespace {

// Text as roff reads it: hyphens that must stay hyphens, backslashes, and no line that starts
// with a control character.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string OptionsSection() {
  std::string out;
  const char* group = nullptr;
  for (const LaunchOptionInfo& info : LAUNCH_OPTIONS) {
    if (group == nullptr || std::string(group) != info.group) {
      group = info.group;
      out += ".SS " + Roff(group) + "\n";
    }
    // The tag line: the name in bold, its value's placeholder in italics.
    if (info.value != nullptr) {
      out += ".TP\n.BI \"" + Roff(info.name) + " \" " + Roff(info.value) + "\n";
    } else if (info.alias != nullptr) {
      out += ".TP\n.BR " + Roff(info.name) + " \", \" " + Roff(info.alias) + "\n";
    } else {
      out += ".TP\n.B " + Roff(info.name) + "\n";
    }
    std::string help = Roff(info.help);
    help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
    out += help + ".\n";
  }
  return out;
}

std::string KeysSection() {
  std::string note = LAUNCH_KEYS_NOTE;
  note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  std::string out = Roff(note) + ":\n";
  for (const std::string& item : LaunchKeyItems()) out += Roff(item) + "\n";
  out.pop_back();
  return out;
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_manpage TEMPLATE OUTPUT VERSION DATE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_manpage: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string page = buffer.str();
  ReplaceAll(&page, "@OPTIONS@\n", OptionsSection());
  ReplaceAll(&page, "@KEYS@", KeysSection());
  ReplaceAll(&page, "@VERSION@", argv[3]);
  ReplaceAll(&page, "@MAN_DATE@", argv[4]);
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_manpage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
