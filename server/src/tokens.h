// Player tokens and submission ids. A token is 32 random bytes shown once, at registration; the
// server keeps only its salted Argon2id hash.
#pragma once
#include <map>
#include <mutex>
#include <string>

namespace league {

bool InitCrypto();
std::string NewToken();  // 64 hex digits
std::string NewId();     // 20 hex digits, unguessable
// Empty on failure (out of memory).
std::string HashToken(const std::string& token);
bool TokenMatches(const std::string& hash, const std::string& token);

// Remembers, per name, a keyed hash of the last token that matched (the key is random and lives
// only in this process), so that a player's later submissions skip the deliberately slow Argon2
// check. Nothing in it reveals a token, and it is gone with the process.
class TokenCache {
 public:
  TokenCache();
  bool Knows(const std::string& name, const std::string& token);
  void Remember(const std::string& name, const std::string& token);

 private:
  std::string Digest(const std::string& token) const;
  unsigned char key_[32];
  std::mutex mutex_;
  std::map<std::string, std::string> digests_;
};

}  // namespace league
