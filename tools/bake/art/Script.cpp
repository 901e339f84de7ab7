/*
 * Parses the art language in stages. readLines strips comments and joins continued lines;
 * parseBlock builds the tree from the indentation, calling itself for deeper lines. For a single
 * line it has repeatOverLists write out the `{}` lists, tokenise cut the copies into words and
 * marks, and parseInline turn those into statements. Lists are expanded in the raw text, so they
 * work inside quotes too, and an item may hold several words.
 */
#include "tools/bake/art/Script.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

namespace art
{
namespace
{
constexpr int kLongestRange = 1000;

struct Line
{
    std::string where;
    size_t indent = 0;
    std::string text;
};

// A word, or the ':' or ';' between statements.
struct Token
{
    Word word;
    char mark = 0;
};

// A comment starts at a '#' that stands alone, so that "#ffcc00" stays a colour.
std::string withoutComment(const std::string& text)
{
    bool quoted = false;
    size_t end = 0;
    for (; end < text.size(); ++end)
    {
        if (quoted && text[end] == '\\')
            ++end;
        else if (text[end] == '"')
            quoted = !quoted;
        else if (!quoted && text[end] == '#' && (end + 1 == text.size() || text[end + 1] == ' '))
            break;
    }
    const std::string code = text.substr(0, end);
    return code.substr(0, code.find_last_not_of(" \r") + 1);
}

std::vector<Line> readLines(const std::string& fileName, const std::string& text)
{
    std::vector<Line> lines;
    int number = 0;
    for (const std::string& raw : split(text, '\n'))
    {
        const std::string where = fileName + ":" + std::to_string(++number);
        const std::string code = withoutComment(raw);
        // Checked once the comments are gone, so these may hold tabs. Statement::fingerprint
        // relies on words without tabs.
        if (code.find('\t') != std::string::npos)
            throw Error(where, "use spaces, not tabs");
        if (code.empty())
            continue;
        const size_t indent = code.find_first_not_of(' ');
        // A joined line keeps the position and indentation of its first part. Spaces before the
        // backslash stay, while the next line's indentation goes. Empty and comment lines in
        // between were skipped above and do not end the joining.
        if (!lines.empty() && lines.back().text.ends_with('\\'))
        {
            lines.back().text.pop_back();
            lines.back().text += code.substr(indent);
        }
        else
            lines.push_back({where, indent, code.substr(indent)});
    }
    return lines;
}

std::vector<std::string> listItems(const std::string& list)
{
    std::vector<std::string> items;
    // A '|' in the list takes over as the separator, so that items may contain commas: `{1,2|3,4}`
    // has the two items `1,2` and `3,4`.
    for (const std::string& item : split(list, list.find('|') == std::string::npos ? ',' : '|'))
    {
        const auto range = parseRange(item).value_or(std::vector{item});
        items.insert(items.end(), range.begin(), range.end());
    }
    return items;
}

// One copy of the line for each item of its lists, which step together.
std::vector<std::string> repeatOverLists(const Line& line)
{
    std::vector<std::string> copies;
    size_t done = 0;
    for (size_t open = line.text.find('{'); open != std::string::npos; open = line.text.find('{', done))
    {
        const size_t close = line.text.find('}', open);
        if (close == std::string::npos)
            throw Error(line.where, "'{' is not closed");
        const auto items = listItems(line.text.substr(open + 1, close - open - 1));
        // The first list sets the number of copies: `moon{1,2} size={10,20}` becomes `moon1
        // size=10` and `moon2 size=20`. A list has at least one item, so empty `copies` means that
        // no list came before.
        if (copies.empty())
            copies.resize(items.size());
        if (copies.size() != items.size())
            throw Error(line.where, "the lists on this line differ in length");
        for (size_t i = 0; i < items.size(); ++i)
            copies[i] += line.text.substr(done, open - done) + items[i];
        done = close + 1;
    }
    if (copies.empty())
        copies.resize(1);
    for (std::string& copy : copies)
        copy += line.text.substr(done);
    return copies;
}

bool isMark(const std::string& text, size_t at)
{
    return text[at] == ';' || (text[at] == ':' && (at + 1 == text.size() || text[at + 1] == ' '));
}

std::string readQuoted(const std::string& text, size_t& at, const std::string& where)
{
    std::string value;
    // Starts on the opening quote and leaves `at` on the closing one, which the loop in readWord
    // steps over.
    for (++at; at < text.size() && text[at] != '"'; ++at)
    {
        const bool escaped = text[at] == '\\' && at + 1 < text.size();
        at += escaped ? 1 : 0;
        value += escaped && text[at] == 'n' ? '\n' : text[at];
    }
    if (at == text.size())
        throw Error(where, "a quote is not closed");
    return value;
}

Word readWord(const std::string& text, size_t& at, const std::string& where)
{
    Word word;
    // The first '=' after unquoted text splits off the key, and later ones belong to the value:
    // `fill=a=b` has the key `fill` and the value `a=b`. tokenise calls this on neither a space
    // nor a mark, so `at` moves forward.
    for (; at < text.size() && text[at] != ' ' && !isMark(text, at); ++at)
    {
        if (text[at] == '"')
        {
            word.value += readQuoted(text, at, where);
            word.quoted = true;
        }
        else if (text[at] == '=' && word.key.empty() && !word.value.empty() && !word.quoted)
            std::swap(word.key, word.value);
        else
            word.value += text[at];
    }
    return word;
}

std::vector<Token> tokenise(const std::string& text, const std::string& where)
{
    std::vector<Token> tokens;
    for (size_t at = 0; at < text.size();)
    {
        if (text[at] == ' ')
            ++at;
        else if (isMark(text, at))
            tokens.push_back({{}, text[at++]});
        else
            tokens.push_back({readWord(text, at, where)});
    }
    return tokens;
}

// `a; b` are siblings, and everything after a ':' belongs to the statement before it.
std::vector<Statement> parseInline(std::span<const Token> tokens, const std::string& where)
{
    std::vector<Statement> statements;
    bool startsNext = true;
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        // A statement is added together with its first word, which is why `words` is never empty.
        // `a;;b` fails here, while a ';' at the end is fine.
        if (tokens[i].mark != 0 && startsNext)
            throw Error(where, std::string("nothing stands before '") + tokens[i].mark + "'");
        if (tokens[i].mark == ':')
        {
            // The rest of the line goes to the children: in `a: b; c: d`, a holds b and c, and c
            // holds d. The rest may be empty, since indented lines can supply the children.
            statements.back().children = parseInline(tokens.subspan(i + 1), where);
            break;
        }
        if (startsNext)
            statements.push_back({where, {}, {}});
        startsNext = tokens[i].mark == ';';
        if (!startsNext)
            statements.back().words.push_back(tokens[i].word);
    }
    return statements;
}

std::vector<Statement> parseBlock(const std::vector<Line>& lines, size_t& next)
{
    std::vector<Statement> block;
    // `next` must point at a line, whose indentation becomes that of the block. On return it
    // points past the block, at the first line with less.
    const size_t indent = lines[next].indent;
    while (next < lines.size() && lines[next].indent >= indent)
    {
        const Line& line = lines[next++];
        // With indents of 0, 4 and 2 the inner block ends at the 2, and the outer one, expecting
        // 0, fails on it.
        if (line.indent != indent)
            throw Error(line.where, "the indentation matches no line above");
        std::vector<Statement> indented;
        if (next < lines.size() && lines[next].indent > indent)
            indented = parseBlock(lines, next);
        for (const std::string& copy : repeatOverLists(line))
        {
            auto statements = parseInline(tokenise(copy, line.where), line.where);
            // An empty list item can leave a copy with no words; it is dropped together with its
            // indented lines.
            if (statements.empty())
                continue;
            // Indented lines belong to the last statement at the top level of the line: under `a;
            // b` they go to b, but under `a: b` they go to a and follow b.
            auto& children = statements.back().children;
            children.insert(children.end(), indented.begin(), indented.end());
            block.insert(block.end(), statements.begin(), statements.end());
        }
    }
    return block;
}
} // namespace

std::string Statement::fingerprint() const
{
    std::string text;
    // The marks keep different trees apart: a tab ends a word and braces enclose the children.
    for (const Word& word : words)
        text += word.key + (word.quoted ? '"' : '=') + word.value + '\t';
    text += '{';
    for (const Statement& child : children)
        text += child.fingerprint();
    return text + '}';
}

std::vector<Statement> parseScript(const std::string& fileName, const std::string& text)
{
    const std::vector<Line> lines = readLines(fileName, text);
    if (lines.empty())
        return {};
    // From an indented start, a smaller indentation further down would end the block early and
    // lose the rest; from 0 it runs to the last line.
    if (lines.front().indent != 0)
        throw Error(lines.front().where, "the first line is indented");
    size_t next = 0;
    return parseBlock(lines, next);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char letter : text)
    {
        if (letter == separator)
            parts.emplace_back();
        else
            parts.back() += letter;
    }
    return parts;
}

std::optional<double> parseNumber(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The number must be the whole text, so `12px` is refused, as are `inf` and `nan`.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::vector<std::string>> parseRange(const std::string& text)
{
    const size_t dots = text.find("..");
    if (dots == std::string::npos)
        return std::nullopt;
    const auto first = parseNumber(text.substr(0, dots));
    const auto last = parseNumber(text.substr(dots + 2));
    if (!first || !last || *last < *first || *last - *first > kLongestRange)
        return std::nullopt;
    // A leading zero sets the width: `08..11` gives 08, 09, 10, 11, while `0..10` has the width 1
    // and stays unpadded.
    const size_t width = text[0] == '0' ? dots : 0;
    std::vector<std::string> items;
    for (long value = std::lround(*first); value <= std::lround(*last); ++value)
    {
        const std::string digits = std::to_string(value);
        items.push_back(std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits);
    }
    return items;
}

std::string digest(const std::string& text)
{
    // FNV-1a: std::hash may differ between builds, and these digests end up in file names.
    uint64_t hash = 0xcbf29ce484222325;
    // Without the cast, bytes above 127 would give different digests where char is signed.
    for (const char letter : text)
        hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
    std::string hex(16, '0');
    std::to_chars(hex.data(), hex.data() + hex.size(), hash, 16);
    return hex;
}
} // namespace art
