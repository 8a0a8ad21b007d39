#include "platform/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_files.h"
#include "platform/text_encoding.h"

namespace {

// Either header is accepted when reading; a newly made file gets this one.
constexpr std::string_view FILE_HEADER = "Windows Registry Editor Version 5.00";
constexpr std::string_view OLD_FILE_HEADER = "REGEDIT4";
constexpr std::string_view ROOT = "HKEY_CURRENT_USER\\";
// Far beyond any real settings file; a larger one is treated as garbage rather than read.
constexpr size_t MAX_FILE_SIZE = 64 << 20;
// Backups of unreadable files: settings.reg.bad, then settings.reg.bad.2 and on.
constexpr int MAX_BACKUPS = 999;

enum class LineKind : uint8_t { TEXT, HEADER, VALUE };

// One line of the file, or a value with its continuation lines, in the file's order: the
// preamble, then each section's header followed by its lines. Small, and in one list sized
// once: a large file then costs no allocation per line.
struct Line {
  std::string_view text;  // text or header as in the file, or a made one; a value's is in its Value
  LineKind kind = LineKind::TEXT;
  bool own = false;    // a HEADER of the game's own key
  uint32_t value = 0;  // a VALUE's place in the key's values, which holds its text
};

// The values in the order of the file, then those this run added. A value of the file keeps
// no bytes: only the game's few are ever asked for, and they are read again from the line then.
struct Value {
  std::string_view text;  // as in the file: a continued value's lines may end in "\r\n" (crlf)
  std::string_view name;  // into the line, or a made text when it had escapes
  bool own = false;       // in a section of the game's own key
  bool deleted = false;   // "name"=-
  bool fromFile = false;  // its bytes are read from text when asked for
  bool crlf = false;
  uint32_t type = 0;
  std::string data;  // the bytes of a value set by this run
};

}  // namespace

struct PlatformRegistryKey {
  std::string path;
  std::string source;            // the file's text
  std::deque<std::string> made;  // texts this run made; a deque keeps them where lines view them
  std::vector<Line> lines;
  std::vector<Value> values;
  // While false, closing the key writes nothing.
  bool dirty = false;
  // Makes RegistryCloseKey move the existing file to a backup name before writing.
  bool replacesUnreadableFile = false;
  bool utf16 = false;  // written back in the encoding it was read in
};

namespace {

// The text helpers walk by pointer and look characters up in tables: the fuzzing build checks
// every index of a view and counts every comparison, and a settings file is read at every load.
struct CharTables {
  char lower[256];
  int8_t hex[256];  // -1 for a character that is no hex digit
};

constexpr CharTables MakeCharTables() {
  CharTables t{};
  for (int c = 0; c < 256; ++c) {
    t.lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    t.hex[c] = static_cast<int8_t>(c >= '0' && c <= '9' ? c - '0'
                                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : -1);
  }
  return t;
}

constexpr CharTables CHARS = MakeCharTables();

char LowerAscii(char c) { return CHARS.lower[static_cast<uint8_t>(c)]; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const char* q = b.data();
  for (const char *p = a.data(), *end = p + a.size(); p != end; ++p, ++q) {
    if (LowerAscii(*p) != LowerAscii(*q)) return false;
  }
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  const char* b = s.data();
  const char* e = b + s.size();
  while (b != e && IsSpace(*b)) ++b;
  while (e != b && IsSpace(e[-1])) --e;
  return std::string_view(b, static_cast<size_t>(e - b));
}

// 1..maxDigits hex digits and nothing else.
bool ParseHexNumber(std::string_view s, size_t maxDigits, uint32_t* value) {
  if (s.empty() || s.size() > maxDigits) return false;
  uint32_t v = 0;
  for (char c : s) {
    const int d = CHARS.hex[static_cast<uint8_t>(c)];
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  *value = v;
  return true;
}

// A quoted string starting at s[*pos] == '"' with the escapes \\ and \"; *pos ends after the
// quote. *text views into s when the string has no escape, else into *scratch, where it is built.
bool ParseQuoted(std::string_view s, size_t* pos, std::string* scratch, std::string_view* text) {
  const char* const start = s.data() + *pos + 1;
  const char* const end = s.data() + s.size();
  const char* p = start;
  bool escaped = false;
  while (true) {
    // The characters up to the next quote or backslash, in one piece.
    const char* run = p;
    while (p != end && *p != '"' && *p != '\\') ++p;
    if (escaped) scratch->append(run, static_cast<size_t>(p - run));
    if (p == end) return false;
    if (*p == '"') {
      *text = escaped ? std::string_view(*scratch) : std::string_view(start, static_cast<size_t>(p - start));
      *pos = static_cast<size_t>(p + 1 - s.data());
      return true;
    }
    if (p + 1 == end || (p[1] != '\\' && p[1] != '"')) return false;
    if (!escaped) scratch->assign(start, static_cast<size_t>(p - start));
    escaped = true;
    scratch->push_back(p[1]);
    p += 2;
  }
}

// The bytes go to out, or are only checked when out is null.
bool ParseHexBytes(std::string_view s, std::string* out) {
  if (out) out->clear();
  s = Trim(s);
  if (s.empty()) return true;
  if (out) out->reserve(s.size() / 3 + 1);  // "xx," per byte
  const char* p = s.data();
  const char* const end = p + s.size();
  while (true) {
    const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
    const char* tokenEnd = comma ? comma : end;
    uint32_t byte;
    if (!ParseHexNumber(Trim(std::string_view(p, static_cast<size_t>(tokenEnd - p))), 2, &byte)) return false;
    if (out) out->push_back(static_cast<char>(byte));
    if (!comma) return true;
    p = comma + 1;
  }
}

std::string_view Keep(PlatformRegistryKey* key, std::string text) {
  key->made.push_back(std::move(text));
  return key->made.back();
}

// One value line, continuations already joined: "name"=data or @=data. The name may view into
// the line when the line outlives the key's use of it (lineStays), and is not kept without a key;
// scratch is room to unescape in. The bytes go to data, or are only checked when data is null.
bool ParseValue(std::string_view line, bool lineStays, PlatformRegistryKey* key, std::string* scratch, Value* entry,
                std::string* data) {
  size_t pos = 0;
  if (line[0] == '@') {
    entry->name = {};
    pos = 1;
  } else if (!ParseQuoted(line, &pos, scratch, &entry->name)) {
    return false;
  } else if (key && (!lineStays || entry->name.data() == scratch->data())) {
    entry->name = Keep(key, std::string(entry->name));
  }
  std::string_view rest = Trim(line.substr(pos));
  if (rest.empty() || rest[0] != '=') return false;
  std::string_view form = Trim(rest.substr(1));
  entry->deleted = false;
  if (data) data->clear();
  if (form == "-") {
    entry->deleted = true;
    return true;
  }
  if (!form.empty() && form[0] == '"') {
    size_t end = 0;
    std::string_view text;
    if (!ParseQuoted(form, &end, scratch, &text) || end != form.size()) return false;
    entry->type = REG_SZ;
    if (data) {
      data->reserve(text.size() + 1);
      data->assign(text);
      data->push_back('\0');
    }
    return true;
  }
  if (StartsWithNoCase(form, "dword:")) {
    uint32_t v;
    if (!ParseHexNumber(form.substr(6), 8, &v)) return false;
    entry->type = REG_DWORD;
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    if (data) data->assign(bytes, 4);
    return true;
  }
  if (StartsWithNoCase(form, "hex:")) {
    entry->type = REG_BINARY;
    return ParseHexBytes(form.substr(4), data);
  }
  if (StartsWithNoCase(form, "hex(")) {
    size_t close = form.find(')');
    if (close == std::string_view::npos || close + 1 >= form.size() || form[close + 1] != ':') return false;
    if (!ParseHexNumber(form.substr(4, close - 4), 8, &entry->type)) return false;
    return ParseHexBytes(form.substr(close + 2), data);
  }
  return false;
}

void AddLine(PlatformRegistryKey* key, LineKind kind, std::string_view text) {
  Line line;
  line.kind = kind;
  line.text = text;
  key->lines.push_back(line);
}

// The lines of a text one after another, each without its "\n" or "\r\n". In a file a '\n' at the
// very end closes the last line; in the span of a value's lines (betweenLines) every '\n' stands
// between two lines, so one at the end is followed by an empty line.
class LineReader {
 public:
  explicit LineReader(std::string_view text, bool betweenLines = false)
      : p_(text.data()), end_(text.data() + text.size()), betweenLines_(betweenLines) {}
  bool AtEnd() const { return p_ == end_ && !emptyLineLeft_; }
  std::string_view Next() {
    if (p_ == end_) {
      emptyLineLeft_ = false;
      return {};
    }
    const char* newline = static_cast<const char*>(std::memchr(p_, '\n', static_cast<size_t>(end_ - p_)));
    const char* lineEnd = newline ? newline : end_;
    std::string_view line(p_, static_cast<size_t>(lineEnd - p_));
    p_ = newline ? newline + 1 : end_;
    emptyLineLeft_ = betweenLines_ && newline && p_ == end_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  const char* p_;
  const char* end_;
  bool betweenLines_;
  bool emptyLineLeft_ = false;
};

// The text a value line stands for, from its first line. Long hex data continues on the next
// lines after a trailing backslash: the first line (trimmed) and, while that ends in a backslash,
// the next line trimmed in its place, joined in *joined. A value on one line (nearly all of them)
// is its trimmed line where it stands. *last is the last line it took.
std::string_view ValueText(std::string_view first, LineReader* reader, std::string* joined, std::string_view* last) {
  const std::string_view trimmed = Trim(first);
  *last = first;
  if (trimmed.back() != '\\' || reader->AtEnd()) return trimmed;
  joined->assign(trimmed);
  while (!joined->empty() && joined->back() == '\\' && !reader->AtEnd()) {
    *last = reader->Next();
    joined->pop_back();
    *joined += Trim(*last);
  }
  return *joined;
}

// How many lines the text has, and how many of them could start a value: the lists are sized once.
void CountLines(std::string_view text, size_t* lines, size_t* values) {
  *lines = 0;
  *values = 0;
  LineReader reader(text);
  while (!reader.AtEnd()) {
    const std::string_view line = reader.Next();
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p != end && IsSpace(*p)) ++p;
    ++*lines;
    if (p != end && (*p == '"' || *p == '@')) ++*values;
  }
}

bool ParseFile(std::string_view text, PlatformRegistryKey* key) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t lineCount, valueCount;
  CountLines(text, &lineCount, &valueCount);
  // With room for the game's own section and values, should they be added.
  key->lines.reserve(lineCount + 16);
  key->values.reserve(valueCount + 16);
  LineReader reader(text);
  std::string_view line;
  do {
    if (reader.AtEnd()) return false;
    line = reader.Next();
    if (Trim(line).empty()) AddLine(key, LineKind::TEXT, line);
  } while (Trim(line).empty());
  std::string_view header = Trim(line);
  if (header != FILE_HEADER && header != OLD_FILE_HEADER) return false;
  AddLine(key, LineKind::TEXT, line);

  bool inSection = false;
  bool inOwnSection = false;
  // Reused from value to value, so their room is made a few times a file, not once a value.
  std::string joined;
  std::string scratch;
  while (!reader.AtEnd()) {
    std::string_view raw = reader.Next();
    std::string_view trimmed = Trim(raw);
    if (trimmed.empty() || trimmed[0] == ';') {
      AddLine(key, LineKind::TEXT, raw);
      continue;
    }
    if (trimmed[0] == '[') {
      if (trimmed.back() != ']') return false;
      const bool own = EqualNoCase(trimmed.substr(1, trimmed.size() - 2), key->path);
      AddLine(key, LineKind::HEADER, raw);
      key->lines.back().own = own;
      inSection = true;
      inOwnSection = own;
      continue;
    }
    if ((trimmed[0] != '"' && trimmed[0] != '@') || !inSection) return false;
    Value value;
    std::string_view last;
    const std::string_view logical = ValueText(raw, &reader, &joined, &last);
    const bool continued = last.data() != raw.data();
    value.text = std::string_view(raw.data(), static_cast<size_t>(last.data() + last.size() - raw.data()));
    value.crlf = continued && value.text.find("\r\n") != std::string_view::npos;
    if (!ParseValue(logical, !continued, key, &scratch, &value, nullptr)) return false;
    value.fromFile = true;
    value.own = inOwnSection;
    AddLine(key, LineKind::VALUE, {});
    key->lines.back().value = static_cast<uint32_t>(key->values.size());
    key->values.push_back(std::move(value));
  }
  return true;
}

std::string_view TextOf(const PlatformRegistryKey& key, const Line& line) {
  return line.kind == LineKind::VALUE ? key.values[line.value].text : line.text;
}

// Every line is written with '\n' after it, the lines of a continued value too.
std::string Serialize(const PlatformRegistryKey& key) {
  size_t size = 0;
  for (const Line& line : key.lines) size += TextOf(key, line).size() + 1;
  std::string out;
  out.reserve(size);
  for (const Line& line : key.lines) {
    if (line.kind == LineKind::VALUE && key.values[line.value].crlf) {
      LineReader lines(key.values[line.value].text, true);
      while (!lines.AtEnd()) (out += lines.Next()) += '\n';
    } else {
      (out += TextOf(key, line)) += '\n';
    }
  }
  return out;
}

// The bytes of a value: those this run set, or read again from its line.
const std::string& DataOf(const Value& value, std::string* buffer) {
  if (!value.fromFile) return value.data;
  LineReader reader(value.text, true);
  std::string joined, scratch;
  std::string_view last;
  const std::string_view logical = ValueText(reader.Next(), &reader, &joined, &last);
  Value again;
  // The line parsed when the file was read, so it parses again; the name is not needed.
  ParseValue(logical, true, nullptr, &scratch, &again, buffer);
  return *buffer;
}

// Values are never blank: their name is quoted or '@'.
bool IsBlank(const Line& line) { return line.kind != LineKind::VALUE && Trim(line.text).empty(); }

// The index of the new section's header.
size_t AddOwnSection(PlatformRegistryKey* key) {
  // A blank line before the new section, as the export syntax has between keys.
  if (key->lines.empty() || !IsBlank(key->lines.back())) AddLine(key, LineKind::TEXT, "");
  AddLine(key, LineKind::HEADER, Keep(key, "[" + key->path + "]"));
  key->lines.back().own = true;
  return key->lines.size() - 1;
}

// The last value of that name in the game's sections.
Value* FindValue(PlatformRegistryKey* key, const char* name) {
  Value* found = nullptr;
  const std::string_view wanted(name);
  for (Value& value : key->values) {
    if (value.own && EqualNoCase(value.name, wanted)) found = &value;
  }
  return found;
}

void AppendQuotedName(std::string* out, const char* name) {
  *out += '"';
  for (const char* p = name; *p; ++p) {
    if (*p == '"' || *p == '\\') *out += '\\';
    *out += *p;
  }
  *out += '"';
}

// Sets the value (found, or added to the game's section) to these data and this line of text.
void StoreValue(HKEY key, const char* name, uint32_t type, const uint8_t* data, size_t size, std::string text) {
  Value* value = FindValue(key, name);
  if (!value) {
    size_t header = key->lines.size();
    for (size_t i = 0; i < key->lines.size(); ++i) {
      if (key->lines[i].kind == LineKind::HEADER && key->lines[i].own) header = i;
    }
    if (header == key->lines.size()) header = AddOwnSection(key);
    size_t end = header + 1;
    while (end < key->lines.size() && key->lines[end].kind != LineKind::HEADER) ++end;
    // New values go after the last value, ahead of the blank lines that end the section.
    size_t at = end;
    while (at > header + 1 && IsBlank(key->lines[at - 1])) --at;
    Line& entry = *key->lines.insert(key->lines.begin() + static_cast<std::ptrdiff_t>(at), Line());
    entry.kind = LineKind::VALUE;
    entry.value = static_cast<uint32_t>(key->values.size());
    value = &key->values.emplace_back();
    value->own = true;
    value->name = Keep(key, name);
  }
  value->text = Keep(key, std::move(text));
  value->fromFile = false;
  value->crlf = false;
  value->deleted = false;
  value->type = type;
  value->data.assign(reinterpret_cast<const char*>(data), size);
  key->dirty = true;
}

bool FileMissing(const char* name) { return !DataFileExists(name); }

// Tries the backup names in order and never replaces an earlier backup. A failed rename to a taken
// name leads to the next number.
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
  std::string out(text.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), '\0');
  char* w = out.data();
  for (char c : text) {
    if (c == '\n') *w++ = '\r';
    *w++ = c;
  }
  return out;
}

}  // namespace

HKEY RegistryCreateKey(const char* subKey) {
  HKEY key = new (std::nothrow) PlatformRegistryKey;
  if (!key) return nullptr;
  key->path = std::string(ROOT) + (subKey ? subKey : "");
  std::string& text = key->source;
  DataFileStatus status;
  bool read = ReadDataFileText(REGISTRY_FILE_NAME, &text, MAX_FILE_SIZE, &status);
  if (read && IsUtf16LeText(text)) {
    text = Utf16LeToUtf8(text);
    key->utf16 = true;
  }
  if (!read || !ParseFile(text, key)) {
    key->utf16 = false;
    key->lines.clear();
    key->values.clear();
    AddLine(key, LineKind::TEXT, FILE_HEADER);
    AddLine(key, LineKind::TEXT, "");
    // A file that could not be opened or read is left where it is (the data files hold writes
    // back until it can be read); one that was read but makes no sense is set aside.
    key->replacesUnreadableFile = status == DataFileStatus::READ || status == DataFileStatus::TOO_LARGE;
  }
  bool exists = false;
  for (const Line& line : key->lines) exists = exists || (line.kind == LineKind::HEADER && line.own);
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
    // The '\r' must be added before the conversion, while each character of a line end is still a
    // single byte.
    if (key->utf16) text = Utf8ToUtf16Le(WithCrLf(text));
    WriteDataFile(REGISTRY_FILE_NAME, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()));
  }
  delete key;
}

bool RegistryQueryDword(HKEY key, const char* name, int32_t* value) {
  if (!key || !name || !value) return false;
  const Value* entry = FindValue(key, name);
  if (!entry || entry->deleted || entry->type != REG_DWORD) return false;
  std::string buffer;
  const std::string& data = DataOf(*entry, &buffer);
  if (data.size() != 4) return false;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(data[i])) << (8 * i);
  *value = static_cast<int32_t>(v);
  return true;
}

bool RegistryQueryString(HKEY key, const char* name, uint8_t* buffer, int32_t* size) {
  if (!key || !name || !buffer || !size || *size < 0) return false;
  const Value* entry = FindValue(key, name);
  if (!entry || entry->deleted || entry->type != REG_SZ) return false;
  std::string bytes;
  const std::string& data = DataOf(*entry, &bytes);
  if (data.size() > static_cast<size_t>(*size)) return false;
  for (size_t i = 0; i < data.size(); ++i) buffer[i] = static_cast<uint8_t>(data[i]);
  *size = static_cast<int32_t>(data.size());
  return true;
}

void RegistrySetDword(HKEY key, const char* name, int32_t value) {
  if (!key || !name) return;
  uint32_t v = static_cast<uint32_t>(value);
  const uint8_t data[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 24)};
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", v);
  std::string text;
  text.reserve(2 * std::strlen(name) + 20);
  AppendQuotedName(&text, name);
  (text += "=dword:") += hex;
  StoreValue(key, name, REG_DWORD, data, 4, std::move(text));
}

void RegistrySetString(HKEY key, const char* name, const uint8_t* bytes, int32_t size) {
  if (!key || !name || size < 0 || (size > 0 && !bytes)) return;
  std::string text;
  text.reserve(2 * std::strlen(name) + 12 + 3 * static_cast<size_t>(size));
  AppendQuotedName(&text, name);
  text += "=hex(1):";
  for (int32_t i = 0; i < size; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : ",%02x", bytes[i]);
    text += hex;
  }
  StoreValue(key, name, REG_SZ, bytes, static_cast<size_t>(size), std::move(text));
}
