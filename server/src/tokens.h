// Player tokens and submission ids. A token is 32 random bytes shown once, at registration; the
// server keeps only its salted Argon2id hash.
#pragma once
#include <string>

namespace league {

bool InitCrypto();
std::string NewToken();  // 64 hex digits
std::string NewId();     // 20 hex digits, unguessable
// Empty on failure (out of memory).
std::string HashToken(const std::string& token);
bool TokenMatches(const std::string& hash, const std::string& token);

}  // namespace league
