/*
 * Expands statements recursively into a flat language without loops, conditions or definitions.
 * Each source line first has its variables filled in by expandInto, which then hands it to repeat,
 * holds or call, or appends it to the output. A Scope travels down with the recursion and carries
 * the variables, the spare words and the call being expanded. Definitions must all be in place
 * before expand is called, because a name not yet defined passes through as a plain statement.
 */
#include "tools/bake/art/Expander.h"

#include "tools/bake/art/Variables.h"

#include <algorithm>
#include <set>

namespace art
{
namespace
{
constexpr int kDeepestCall = 32;
constexpr const char* kRest = "$*";

// Names that a definition may not take. Otherwise a definition called `box` would replace every
// `box` statement.
const std::set<std::string> kReserved = {"define", "for",    "if",     "body",  "colour", "sheet",   "box",
                                         "oval",   "star",   "path",   "text",  "emoji",  "image",   "stars",
                                         "group",  "node",   "sprite", "draw",  "show",   "hide",    "label",
                                         "slice",  "glyphs", "always", "voice", "veil",   "timeline"};

// Searches the lines as written, before variables are filled in, at any depth of nesting.
bool mentions(const Statement& statement, const std::string& value)
{
    return std::ranges::any_of(statement.words, [&](const Word& word) { return word.value == value; }) ||
           std::ranges::any_of(statement.children, [&](const Statement& child) { return mentions(child, value); });
}

bool holds(const Statement& condition)
{
    const std::vector<Word>& words = condition.words;
    // Both forms share one comparison: `a not b` gives false == false, which is true, and `a is b`
    // gives false == true, which is false.
    if (words.size() == 4 && (words[2].value == "is" || words[2].value == "not"))
        return (words[1].value == words[3].value) == (words[2].value == "is");
    if (words.size() != 2)
        condition.fail("expected 'if VALUE', 'if A is B' or 'if A not B'");
    return !words[1].value.empty() && words[1].value != "0";
}
} // namespace

struct Expander::Scope
{
    Variables variables;
    // The words of the call that no parameter took.
    std::vector<Word> rest;
    // Null outside any definition. It points to a statement held by an outer expandInto, which
    // lives until the nested expansion returns.
    const Statement* call = nullptr;
    // The line that the author wrote, which errors inside definitions name first.
    std::string origin;
    // Counts nested calls, not loops or conditions.
    int depth = 0;
};

void Expander::define(const Statement& definition)
{
    if (definition.words.size() < 2)
        definition.fail("'define' needs a name");
    const std::string& name = definition.words[1].value;
    if (kReserved.contains(name))
        definition.fail("'" + name + "' is a word of the language");
    const auto [first, added] = definitions.emplace(name, definition);
    if (!added)
        definition.fail("'" + name + "' is already defined at " + first->second.where);
}

std::vector<Statement> Expander::expand(const Statement& statement) const
{
    std::vector<Statement> out;
    expandInto(out, statement, Scope{});
    return out;
}

void Expander::expandInto(std::vector<Statement>& out, const std::vector<Statement>& block, const Scope& scope) const
{
    for (const Statement& statement : block)
        expandInto(out, statement, scope);
}

void Expander::expandInto(std::vector<Statement>& out, const Statement& source, const Scope& scope) const
{
    // Inside a definition the place reads as the author's line followed by "(through ...)" with
    // the definition's own line.
    Statement statement{scope.call ? scope.origin + " (through " + source.where + ")" : source.where, {}, {}};
    for (const Word& word : source.words)
    {
        // The spare words were already filled in by the caller, so they are copied as they are.
        // There may be none, and a line of just "$*" then has no words and is dropped below.
        if (word.value == kRest)
            statement.words.insert(statement.words.end(), scope.rest.begin(), scope.rest.end());
        else
            statement.words.push_back({substitute(word.key, scope.variables, statement.where),
                                       substitute(word.value, scope.variables, statement.where), word.quoted});
    }
    if (statement.words.empty())
        return;

    // A reference into the statement, so the statement may be moved away only after the last use
    // of it.
    const std::string& head = statement.head();
    // Loops and conditions get the unexpanded children: loop variables have no value yet, and a
    // block whose condition fails must not be expanded at all.
    if (head == "for")
        repeat(out, statement, source.children, scope);
    else if (head == "if")
    {
        if (holds(statement))
            expandInto(out, source.children, scope);
    }
    else if (head == "body" && scope.call)
        out.insert(out.end(), scope.call->children.begin(), scope.call->children.end());
    else
    {
        // Children are expanded here, in the scope of the line that holds them, before any call.
        // That is why `body` can insert them unchanged, and why they see the caller's variables
        // and not those of the definition.
        expandInto(statement.children, source.children, scope);
        if (const auto definition = definitions.find(head); definition != definitions.end())
            call(out, statement, definition->second, scope);
        else
            out.push_back(std::move(statement));
    }
}

void Expander::repeat(std::vector<Statement>& out, const Statement& loop, const std::vector<Statement>& block,
                      const Scope& scope) const
{
    if (loop.words.size() < 3 || loop.words[2].value != "in")
        loop.fail("expected 'for NAME in ITEM ITEM ...'");
    const std::vector<std::string> names = split(loop.words[1].value, ',');
    // A copy, so the loop sees the outer variables but its own end with it. The spare words and
    // the call come along, which keeps "$*" and `body` working inside loops.
    Scope inner = scope;
    int index = 0;
    for (auto word = loop.words.begin() + 3; word != loop.words.end(); ++word)
    {
        for (const std::string& item : parseRange(word->value).value_or(std::vector{word->value}))
        {
            // `for x,y in 1,2 3,4` runs the block with x=1, y=2, index=0 and then x=3, y=4,
            // index=1. With a single name the item is not split, so "1,2" stays whole. The index
            // runs on across all items, including those from a range.
            const auto values = names.size() == 1 ? std::vector{item} : split(item, ',');
            if (values.size() != names.size())
                loop.fail("'" + item + "' does not match '" + loop.words[1].value + "'");
            inner.variables["index"] = std::to_string(index++);
            for (size_t i = 0; i < names.size(); ++i)
                inner.variables[names[i]] = values[i];
            expandInto(out, block, inner);
        }
    }
}

void Expander::call(std::vector<Statement>& out, const Statement& use, const Statement& definition,
                    const Scope& scope) const
{
    if (scope.depth == kDeepestCall)
        use.fail("'" + use.head() + "' uses itself");
    // The variables start empty: a definition sees its parameters and nothing else of the caller.
    Scope inner{{}, {}, &use, scope.call ? scope.origin : use.where, scope.depth + 1};
    std::vector<std::string> required;
    for (auto parameter = definition.words.begin() + 2; parameter != definition.words.end(); ++parameter)
    {
        if (parameter->key.empty())
            required.push_back(parameter->value);
        else
            inner.variables[parameter->key] = parameter->value;
    }

    size_t given = 0;
    for (auto word = use.words.begin() + 1; word != use.words.end(); ++word)
    {
        const bool isId = !word->quoted && word->value.starts_with('@');
        // With `define tag text size=20`, the use `tag Hi size=30 @a` sets text to Hi and size to
        // 30 and leaves @a as a spare word. A keyed word replaces only a variable that is already
        // there: one with a default, or a required one already filled by position.
        if (word->key.empty() && !isId && given < required.size())
            inner.variables[required[given++]] = word->value;
        else if (inner.variables.contains(word->key))
            inner.variables[word->key] = word->value;
        else
            inner.rest.push_back(*word);
    }
    if (given < required.size())
        use.fail("'" + use.head() + "' needs its " + required[given]);
    // Spare words and child lines are errors unless the definition has a place for them, so
    // nothing the author wrote is lost silently.
    if (!inner.rest.empty() && !mentions(definition, kRest))
        use.fail("'" + use.head() + "' does not take '" +
                 (inner.rest[0].key.empty() ? inner.rest[0].value : inner.rest[0].key) + "'");
    if (!use.children.empty() && !mentions(definition, "body"))
        use.fail("'" + use.head() + "' takes no lines under it");
    expandInto(out, definition.children, inner);
}
} // namespace art
