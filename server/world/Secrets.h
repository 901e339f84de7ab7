// Making secrets, and keeping them only as salted hashes.
#pragma once

#include <string>

namespace server
{

// 32 unguessable hexadecimal digits.
std::string RandomToken();

// Takes the same time wherever the two differ.
bool SameSecret(const std::string& one, const std::string& other);

// The text to store instead of a secret. A password is guessable, so its hash is slow on purpose.
std::string HashPassword(const std::string& password);
std::string HashToken(const std::string& token);
// Takes either kind of hash. Nothing matches an empty one.
bool MatchesHash(const std::string& secret, const std::string& hash);

} // namespace server
