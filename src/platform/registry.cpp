#include "platform/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_files.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::string_view FILE_HEADER = "Windows Registry Editor Version 5.00";
constexpr std::string_view OLD_FILE_HEADER = "REGEDIT4";
constexpr std::string_view ROOT = "HKEY_CURRENT_USER\\";
// Far beyond any real settings file; a larger one is treated as garbage rather than read.
constexpr size_t MAX_FILE_SIZE = 64 << 20;
// Backups of unreadable files: settings.reg.bad, then settings.reg.bad.2 and on.
constexpr int MAX_BACKUPS = 999;

struct Entry {
  std::string text;  // the line(s) exactly as in the file, joined by '\n'
  bool isValue = false;
  std::string name;
  bool deleted = false;  // "name"=-
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

struct Section {
  std::string header;
  bool own = false;
  std::vector<Entry> entries;
};

// A line kept as it stands: a comment, a blank line, or a value before it is parsed.
Entry TextLine(std::string text) {
  Entry entry;
  entry.text = std::move(text);
  return entry;
}

}  // namespace

struct PlatformRegistryKey {
  std::string path;
  std::vector<std::string> preamble;
  std::vector<Section> sections;
  bool dirty = false;
  bool replacesUnreadableFile = false;
  bool utf16 = false;  // written back in the encoding it was read in
};

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// 1..maxDigits hex digits and nothing else.
bool ParseHexNumber(std::string_view s, size_t maxDigits, uint32_t* value) {
  if (s.empty() || s.size() > maxDigits) return false;
  uint32_t v = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  *value = v;
  return true;
}

// A quoted string starting at s[*pos] == '"' with the escapes \\ and \"; *pos ends after the quote.
bool ParseQuoted(std::string_view s, size_t* pos, std::string* out) {
  size_t i = *pos + 1;
  out->clear();
  while (i < s.size()) {
    char c = s[i++];
    if (c == '"') {
      *pos = i;
      return true;
    }
    if (c == '\\') {
      if (i >= s.size() || (s[i] != '\\' && s[i] != '"')) return false;
      c = s[i++];
    }
    out->push_back(c);
  }
  return false;
}

bool ParseHexBytes(std::string_view s, std::vector<uint8_t>* out) {
  out->clear();
  s = Trim(s);
  if (s.empty()) return true;
  out->reserve(s.size() / 3 + 1);  // "xx," per byte
  size_t start = 0;
  while (true) {
    size_t comma = s.find(',', start);
    std::string_view token = Trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
    uint32_t byte;
    if (!ParseHexNumber(token, 2, &byte)) return false;
    out->push_back(static_cast<uint8_t>(byte));
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// One value line, continuations already joined: "name"=data or @=data.
bool ParseValue(std::string_view line, Entry* entry) {
  size_t pos = 0;
  if (line[0] == '@') {
    entry->name.clear();
    pos = 1;
  } else if (!ParseQuoted(line, &pos, &entry->name)) {
    return false;
  }
  std::string_view rest = Trim(line.substr(pos));
  if (rest.empty() || rest[0] != '=') return false;
  std::string_view data = Trim(rest.substr(1));
  entry->isValue = true;
  entry->deleted = false;
  entry->data.clear();
  if (data == "-") {
    entry->deleted = true;
    return true;
  }
  if (!data.empty() && data[0] == '"') {
    size_t end = 0;
    std::string text;
    if (!ParseQuoted(data, &end, &text) || end != data.size()) return false;
    entry->type = REG_SZ;
    entry->data.reserve(text.size() + 1);
    entry->data.assign(text.begin(), text.end());
    entry->data.push_back(0);
    return true;
  }
  if (StartsWithNoCase(data, "dword:")) {
    uint32_t v;
    if (!ParseHexNumber(data.substr(6), 8, &v)) return false;
    entry->type = REG_DWORD;
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    entry->data.assign(bytes, bytes + 4);
    return true;
  }
  if (StartsWithNoCase(data, "hex:")) {
    entry->type = REG_BINARY;
    return ParseHexBytes(data.substr(4), &entry->data);
  }
  if (StartsWithNoCase(data, "hex(")) {
    size_t close = data.find(')');
    if (close == std::string_view::npos || close + 1 >= data.size() || data[close + 1] != ':') return false;
    if (!ParseHexNumber(data.substr(4, close - 4), 8, &entry->type)) return false;
    return ParseHexBytes(data.substr(close + 2), &entry->data);
  }
  return false;
}

// Views into text, which outlives them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  // Sized once: the settings file is read at every load, and each regrowth is an allocation.
  size_t count = 1;
  const char* const last = text.data() + text.size();
  for (const char* p = text.data(); !text.empty() && (p = static_cast<const char*>(std::memchr(p, '\n', last - p))); ++p) {
    ++count;
  }
  lines.reserve(count);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

bool ParseFile(std::string_view text, PlatformRegistryKey* key) {
  std::vector<std::string_view> lines = SplitLines(text);
  size_t i = 0;
  while (i < lines.size() && Trim(lines[i]).empty()) key->preamble.emplace_back(lines[i++]);
  if (i == lines.size()) return false;
  std::string_view header = Trim(lines[i]);
  if (header != FILE_HEADER && header != OLD_FILE_HEADER) return false;
  key->preamble.emplace_back(lines[i++]);

  while (i < lines.size()) {
    std::string raw(lines[i++]);
    std::string_view trimmed = Trim(raw);
    if (trimmed.empty() || trimmed[0] == ';') {
      if (key->sections.empty()) {
        key->preamble.push_back(std::move(raw));
      } else {
        key->sections.back().entries.push_back(TextLine(std::move(raw)));
      }
      continue;
    }
    if (trimmed[0] == '[') {
      if (trimmed.back() != ']') return false;
      Section section;
      section.own = EqualNoCase(trimmed.substr(1, trimmed.size() - 2), key->path);
      // The game's own values fill this without growing.
      if (section.own) section.entries.reserve(16);
      section.header = std::move(raw);
      key->sections.push_back(std::move(section));
      continue;
    }
    if ((trimmed[0] != '"' && trimmed[0] != '@') || key->sections.empty()) return false;
    // Long hex data continues on the next lines after a trailing backslash; a value on one line
    // (nearly all of them) is parsed where it stands.
    std::string joined;
    std::string_view logical = trimmed;
    if (logical.back() == '\\' && i < lines.size()) {
      joined.assign(trimmed);
      while (!joined.empty() && joined.back() == '\\' && i < lines.size()) {
        joined.pop_back();
        joined += Trim(lines[i]);
        raw += '\n';
        raw += lines[i++];
      }
      logical = joined;
    }
    Entry entry;
    if (!ParseValue(logical, &entry)) return false;
    entry.text = std::move(raw);
    key->sections.back().entries.push_back(std::move(entry));
  }
  return true;
}

std::string Serialize(const PlatformRegistryKey& key) {
  size_t size = 0;
  for (const std::string& line : key.preamble) size += line.size() + 1;
  for (const Section& section : key.sections) {
    size += section.header.size() + 1;
    for (const Entry& entry : section.entries) size += entry.text.size() + 1;
  }
  std::string out;
  out.reserve(size);
  for (const std::string& line : key.preamble) (out += line) += '\n';
  for (const Section& section : key.sections) {
    (out += section.header) += '\n';
    for (const Entry& entry : section.entries) (out += entry.text) += '\n';
  }
  return out;
}

bool IsBlank(const std::string& line) { return Trim(line).empty(); }

Section* AddOwnSection(PlatformRegistryKey* key) {
  // A blank line before the new section, as the export syntax has between keys.
  if (key->sections.empty()) {
    if (key->preamble.empty() || !IsBlank(key->preamble.back())) key->preamble.push_back("");
  } else {
    std::vector<Entry>& last = key->sections.back().entries;
    if (last.empty() || !IsBlank(last.back().text)) last.push_back(TextLine(""));
  }
  Section section;
  section.header = "[" + key->path + "]";
  section.own = true;
  key->sections.push_back(std::move(section));
  return &key->sections.back();
}

Entry* FindValue(PlatformRegistryKey* key, const char* name) {
  Entry* found = nullptr;
  for (Section& section : key->sections) {
    if (!section.own) continue;
    for (Entry& entry : section.entries) {
      if (entry.isValue && EqualNoCase(entry.name, name)) found = &entry;
    }
  }
  return found;
}

// With room for the "=dword:" and the digits the callers append.
std::string QuoteName(const char* name) {
  std::string out;
  out.reserve(std::strlen(name) + 20);
  out += '"';
  for (const char* p = name; *p; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  out += '"';
  return out;
}

void StoreValue(HKEY key, const char* name, uint32_t type, std::vector<uint8_t> data, std::string text) {
  if (!key || !name) return;
  Entry* entry = FindValue(key, name);
  if (!entry) {
    Section* section = nullptr;
    for (Section& s : key->sections) {
      if (s.own) section = &s;
    }
    if (!section) section = AddOwnSection(key);
    // New values go after the last value, ahead of the blank lines that end the section.
    size_t at = section->entries.size();
    while (at > 0 && IsBlank(section->entries[at - 1].text)) --at;
    entry = &*section->entries.insert(section->entries.begin() + static_cast<std::ptrdiff_t>(at), Entry());
    entry->isValue = true;
    entry->name = name;
  }
  entry->text = std::move(text);
  entry->deleted = false;
  entry->type = type;
  entry->data = std::move(data);
  key->dirty = true;
}

bool FileMissing(const char* name) { return !DataFileExists(name); }

bool MoveAside(const char* name) {
  for (int n = 1; n <= MAX_BACKUPS; ++n) {
    char backup[64];
    if (n == 1) {
      std::snprintf(backup, sizeof backup, "%s", REGISTRY_BACKUP_NAME);
    } else {
      std::snprintf(backup, sizeof backup, "%s.%d", REGISTRY_BACKUP_NAME, n);
    }
    if (RenameDataFileNoReplace(name, backup)) return true;
    if (FileMissing(backup)) return false;  // the name was free: the move itself failed
  }
  return false;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

HKEY RegistryCreateKey(const char* subKey) {
  HKEY key = new (std::nothrow) PlatformRegistryKey;
  if (!key) return nullptr;
  key->path = std::string(ROOT) + (subKey ? subKey : "");
  std::string text;
  DataFileStatus status;
  bool read = ReadDataFileText(REGISTRY_FILE_NAME, &text, MAX_FILE_SIZE, &status);
  if (read && IsUtf16LeText(text)) {
    text = Utf16LeToUtf8(text);
    key->utf16 = true;
  }
  if (!read || !ParseFile(text, key)) {
    key->utf16 = false;
    key->preamble.clear();
    key->sections.clear();
    key->preamble.push_back(std::string(FILE_HEADER));
    key->preamble.push_back("");
    // A file that could not be opened or read is left where it is (the data files hold writes
    // back until it can be read); one that was read but makes no sense is set aside.
    key->replacesUnreadableFile = status == DataFileStatus::READ || status == DataFileStatus::TOO_LARGE;
  }
  bool exists = false;
  for (const Section& section : key->sections) exists = exists || section.own;
  if (!exists) {
    AddOwnSection(key);
    key->dirty = true;
  }
  return key;
}

void RegistryCloseKey(HKEY key) {
  if (!key) return;
  if (key->dirty) {
    // A file we could not read may still be the player's work: keep it aside, never overwrite
    // it nor an earlier backup; with no free backup name it stays where it is.
    if (key->replacesUnreadableFile && !FileMissing(REGISTRY_FILE_NAME) && !MoveAside(REGISTRY_FILE_NAME)) {
      delete key;
      return;
    }
    std::string text = Serialize(*key);
    if (key->utf16) text = Utf8ToUtf16Le(WithCrLf(text));
    WriteDataFile(REGISTRY_FILE_NAME, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()));
  }
  delete key;
}

bool RegistryQueryDword(HKEY key, const char* name, int32_t* value) {
  if (!key || !name || !value) return false;
  const Entry* entry = FindValue(key, name);
  if (!entry || entry->deleted || entry->type != REG_DWORD || entry->data.size() != 4) return false;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(entry->data[i]) << (8 * i);
  *value = static_cast<int32_t>(v);
  return true;
}

bool RegistryQueryString(HKEY key, const char* name, uint8_t* buffer, int32_t* size) {
  if (!key || !name || !buffer || !size || *size < 0) return false;
  const Entry* entry = FindValue(key, name);
  if (!entry || entry->deleted || entry->type != REG_SZ) return false;
  if (entry->data.size() > static_cast<size_t>(*size)) return false;
  for (size_t i = 0; i < entry->data.size(); ++i) buffer[i] = entry->data[i];
  *size = static_cast<int32_t>(entry->data.size());
  return true;
}

void RegistrySetDword(HKEY key, const char* name, int32_t value) {
  if (!name) return;
  uint32_t v = static_cast<uint32_t>(value);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", v);
  std::vector<uint8_t> data = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                               static_cast<uint8_t>(v >> 24)};
  StoreValue(key, name, REG_DWORD, std::move(data), QuoteName(name) + "=dword:" + hex);
}

void RegistrySetString(HKEY key, const char* name, const uint8_t* bytes, int32_t size) {
  if (!name || size < 0 || (size > 0 && !bytes)) return;
  std::vector<uint8_t> data(bytes, bytes + size);
  std::string text = QuoteName(name) + "=hex(1):";
  text.reserve(text.size() + 3 * static_cast<size_t>(size));
  for (int32_t i = 0; i < size; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : ",%02x", bytes[i]);
    text += hex;
  }
  StoreValue(key, name, REG_SZ, std::move(data), std::move(text));
}
