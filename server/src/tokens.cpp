#include "tokens.h"

#include <sodium.h>

namespace league {
namespace {

// The tokens carry 256 random bits, so the hash need not slow down guessing the way a password's
// must; it only keeps a copied database from giving the tokens away. A small memory cost keeps
// fifty registrations at once within a few hundred megabytes.
constexpr unsigned long long OPS_LIMIT = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MEM_LIMIT = 8u << 20;

std::string RandomHex(size_t bytes) {
  unsigned char raw[32];
  randombytes_buf(raw, bytes);
  static const char HEX[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes; ++i) {
    out.push_back(HEX[raw[i] >> 4]);
    out.push_back(HEX[raw[i] & 15]);
  }
  return out;
}

}  // namespace

bool InitCrypto() { return sodium_init() >= 0; }

std::string NewToken() { return RandomHex(32); }

std::string NewId() { return RandomHex(10); }

std::string HashToken(const std::string& token) {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, token.data(), token.size(), OPS_LIMIT, MEM_LIMIT) != 0) return "";
  return hash;
}

bool TokenMatches(const std::string& hash, const std::string& token) {
  return crypto_pwhash_str_verify(hash.c_str(), token.data(), token.size()) == 0;
}

TokenCache::TokenCache() { randombytes_buf(key_, sizeof key_); }

std::string TokenCache::Digest(const std::string& token) const {
  unsigned char out[32];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()), token.size(), key_,
                     sizeof key_);
  return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

bool TokenCache::Knows(const std::string& name, const std::string& token) {
  const std::string digest = Digest(token);
  std::lock_guard lock(mutex_);
  const auto it = digests_.find(name);
  return it != digests_.end() && sodium_memcmp(it->second.data(), digest.data(), digest.size()) == 0;
}

void TokenCache::Remember(const std::string& name, const std::string& token) {
  const std::string digest = Digest(token);
  std::lock_guard lock(mutex_);
  // Bounded: forgetting only costs the next submission of a name one slow check.
  if (digests_.size() > 100000) digests_.clear();
  digests_[name] = digest;
}

}  // namespace league
