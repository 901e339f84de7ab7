/*
 * Hands out the words of one statement by kind and turns their text into numbers, pairs and sizes.
 * All lookups go through take, which marks what it returns as used, so a word is given out once
 * and the order of the questions matters. After the last question, finish reports whatever is
 * still unmarked.
 */
#include "tools/bake/art/Arguments.h"

namespace art
{
namespace
{
constexpr float kLongestSide = 4096;
}

// Starts at 1 because word 0 is the statement's head. Words are returned in the order written, and
// at most `most` of them are marked.
template <class Test>
std::vector<Word> Arguments::take(Test test, size_t most)
{
    std::vector<Word> taken;
    for (size_t i = 1; i < used.size() && taken.size() < most; ++i)
    {
        if (used[i] || !test(statement.words[i]))
            continue;
        used[i] = true;
        taken.push_back(statement.words[i]);
    }
    return taken;
}

// Accepts flags and ids as well, since they have no key either; asked too early, it would take
// them as ordinary values.
std::optional<std::string> Arguments::next()
{
    const auto words = take([](const Word& word) { return word.key.empty(); }, 1);
    return words.empty() ? std::nullopt : std::optional(words[0].value);
}

std::string Arguments::required(const std::string& what)
{
    const auto word = next();
    if (!word)
        fail("'" + statement.head() + "' needs " + what);
    return *word;
}

// A quoted word is text and never a flag. Repeats of the flag are all marked, so finish accepts
// them.
bool Arguments::flag(const std::string& name)
{
    return !take([&](const Word& word) { return word.key.empty() && !word.quoted && word.value == name; }).empty();
}

std::vector<std::string> Arguments::ids()
{
    std::vector<std::string> names;
    for (const Word& id : take([](const Word& word) { return !word.quoted && word.value.starts_with('@'); }))
        names.push_back(id.value.substr(1));
    return names;
}

// Marks every use of the key, even those that a later one overrides. With `size=3 size=` the last
// value is empty, so the result is none.
std::optional<std::string> Arguments::option(const std::string& key)
{
    const auto words = take([&](const Word& word) { return word.key == key; });
    return words.empty() || words.back().value.empty() ? std::nullopt : std::optional(words.back().value);
}

float Arguments::number(const std::string& key, float fallback)
{
    const auto text = option(key);
    return text ? toNumber(*text) : fallback;
}

Pair Arguments::pair(const std::string& key, Pair fallback)
{
    const auto text = option(key);
    return text ? toPair(*text) : fallback;
}

// Marks what it returns, so options with a meaning of their own must be asked for before this.
std::vector<Word> Arguments::remainingOptions()
{
    return take([](const Word& word) { return !word.key.empty(); });
}

void Arguments::finish() const
{
    for (size_t i = 1; i < used.size(); ++i)
    {
        const Word& word = statement.words[i];
        if (!used[i])
            fail("'" + statement.head() + "' does not take '" + (word.key.empty() ? word.value : word.key) + "'");
    }
}

float Arguments::toNumber(const std::string& text) const
{
    const auto number = parseNumber(text);
    if (!number)
        fail("'" + text + "' is not a number");
    return static_cast<float>(*number);
}

Pair Arguments::toPair(const std::string& text) const
{
    // A single part is both front and back, which is how "3" becomes 3,3.
    const auto parts = split(text, ',');
    if (parts.size() > 2)
        fail("'" + text + "' is not x,y");
    return {toNumber(parts.front()), toNumber(parts.back())};
}

Pair Arguments::toSize(const std::string& text, Pair whole) const
{
    const auto parts = split(text, 'x');
    const auto side = [&](const std::string& part, float full) {
        // With a whole of 80, "50%" gives 40 and "-8" gives 72. With the default whole of zero
        // both forms end at or below zero and are refused, so they work only where the caller
        // passes a size. The percent test comes first, so "-50%" is a negative share and fails
        // too.
        const float length = part.ends_with('%')     ? full * toNumber(part.substr(0, part.size() - 1)) / 100
                             : part.starts_with('-') ? full + toNumber(part)
                                                     : toNumber(part);
        if (parts.size() > 2 || length <= 0 || length > kLongestSide)
            fail("'" + text + "' is not a usable size here");
        return length;
    };
    return {side(parts.front(), whole.x), side(parts.back(), whole.y)};
}
} // namespace art
