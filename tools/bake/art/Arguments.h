// Typed access to the words of a statement. Whatever nobody asked for is an error, so that no typo goes unseen.
#pragma once

#include "tools/bake/art/Script.h"

namespace art
{
struct Pair
{
    float x = 0;
    float y = 0;
};

class Arguments
{
public:
    explicit Arguments(const Statement& statement) : statement(statement), used(statement.words.size()) {}

    // The next word without a key. Ask for flags and ids first.
    std::optional<std::string> next();
    std::string required(const std::string& what);
    bool flag(const std::string& name);
    // The words that start with '@', without it.
    std::vector<std::string> ids();
    // The last value given for the key. An empty value counts as none.
    std::optional<std::string> option(const std::string& key);
    float number(const std::string& key, float fallback);
    Pair pair(const std::string& key, Pair fallback);
    // The `key=value` words that nobody has asked for yet.
    std::vector<Word> remainingOptions();
    // Fails on the first word that nobody asked for.
    void finish() const;

    float toNumber(const std::string& text) const;
    // "3,4", or "3" for both.
    Pair toPair(const std::string& text) const;
    // "80x20", or "80" for both. A side may be a share of `whole` ("50%") or what is cut from it ("-8").
    Pair toSize(const std::string& text, Pair whole = {}) const;
    [[noreturn]] void fail(const std::string& message) const { statement.fail(message); }

private:
    template <class Test>
    std::vector<Word> take(Test test, size_t most = std::string::npos);

    const Statement& statement;
    std::vector<bool> used;
};
} // namespace art
