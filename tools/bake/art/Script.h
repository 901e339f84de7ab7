// The syntax of the art files: a tree of statements, each a list of words. docs/CONTENT.md describes the language.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace art
{
// A fault in the content. Its text starts with the file and line.
class Error : public std::runtime_error
{
public:
    Error(const std::string& where, const std::string& message) : std::runtime_error(where + ": " + message) {}
};

// `value`, `"value"` or `key=value`.
struct Word
{
    std::string key;
    std::string value;
    bool quoted = false;
};

struct Statement
{
    std::string where;
    // Never empty.
    std::vector<Word> words;
    std::vector<Statement> children;

    const std::string& head() const { return words.front().value; }
    [[noreturn]] void fail(const std::string& message) const { throw Error(where, message); }
    // Equal for statements that say the same, wherever they stand.
    std::string fingerprint() const;
};

// Parses one file. Lines with `{a,b}` lists come back repeated.
std::vector<Statement> parseScript(const std::string& fileName, const std::string& text);

std::vector<std::string> split(const std::string& text, char separator);
std::optional<double> parseNumber(const std::string& text);
// The items of "1..5" or "01..12"; nothing for any other text.
std::optional<std::vector<std::string>> parseRange(const std::string& text);
// A short digest of a text, the same in every run.
std::string digest(const std::string& text);
} // namespace art
