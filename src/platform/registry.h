// The registry stand-in: keys of HKEY_CURRENT_USER kept in one text file of the data folder, in
// the registry export syntax, so that a player can read and edit it:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Karnex\Velmora]
//   "Sound"=dword:00000001
//   "PName"=hex(1):41,41,41,00,00
//
// Keys and values the game does not touch are written back as they were. A file that cannot be
// read or does not parse holds no keys; before it is replaced it is kept as REGISTRY_BACKUP_NAME.
#pragma once
#include <cstdint>

constexpr const char* REGISTRY_FILE_NAME = "settings.reg";
constexpr const char* REGISTRY_BACKUP_NAME = "settings.reg.bad";

constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;

struct PlatformRegistryKey;
using HKEY = PlatformRegistryKey*;

// Opens subKey of HKEY_CURRENT_USER, creating it when missing; null only when out of memory.
HKEY RegistryCreateKey(const char* subKey);
// Writes the file when something changed, then frees the key.
void RegistryCloseKey(HKEY key);

// False when the value is missing or is not a 4-byte REG_DWORD.
bool RegistryQueryDword(HKEY key, const char* name, int32_t* value);
// Copies the bytes of a REG_SZ value into buffer and stores their count in size. False when the
// value is missing, of another type or longer than the buffer (the buffer is then unchanged).
bool RegistryQueryString(HKEY key, const char* name, uint8_t* buffer, int32_t* size);

void RegistrySetDword(HKEY key, const char* name, int32_t value);
// A REG_SZ value of exactly these bytes (8-bit characters, as the game stores them).
void RegistrySetString(HKEY key, const char* name, const uint8_t* bytes, int32_t size);
