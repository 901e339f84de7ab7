#include "tools/bake/art/Variables.h"

#include "tools/bake/art/Script.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>

namespace art
{
namespace
{
// Reads through one word, by recursive descent where it meets arithmetic.
class Substitution
{
public:
    Substitution(const std::string& text, const Variables& variables, const std::string& where)
        : text(text), variables(variables), where(where)
    {
    }

    std::string run()
    {
        std::string result;
        while (at < text.size())
        {
            if (!take('$'))
                result += text[at++];
            else if (take('$'))
                result += '$';
            else
                result += take('(') ? bracketed() : lookUp(name());
        }
        return result;
    }

private:
    bool take(char letter)
    {
        const bool found = text[at] == letter;
        at += found ? 1 : 0;
        return found;
    }

    std::string name()
    {
        const size_t start = at;
        while (std::isalpha(static_cast<unsigned char>(text[at])))
            ++at;
        return text.substr(start, at - start);
    }

    const std::string& lookUp(const std::string& variable) const
    {
        const auto found = variables.find(variable);
        if (found == variables.end())
            throw Error(where, "unknown variable $" + variable + " in '" + text + "'");
        return found->second;
    }

    std::string bracketed()
    {
        const size_t start = at;
        const std::string variable = name();
        if (take(')'))
            return lookUp(variable);
        at = start;
        const double value = sumAndBracket();
        if (!std::isfinite(value))
            fail();
        std::ostringstream digits;
        digits.precision(12);
        digits << std::round(value * 1000) / 1000 + 0.0;
        return digits.str();
    }

    double sumAndBracket()
    {
        double value = product();
        while (!take(')'))
        {
            if (take('+'))
                value += product();
            else if (take('-'))
                value -= product();
            else
                fail();
        }
        return value;
    }

    double product()
    {
        for (double value = factor();;)
        {
            if (take('*'))
                value *= factor();
            else if (take('/'))
                value /= factor();
            else if (take('%'))
                value = std::fmod(value, factor());
            else
                return value;
        }
    }

    double factor()
    {
        if (take('-'))
            return -factor();
        const std::string word = name();
        if (take('('))
            return call(word, sumAndBracket());
        const size_t start = at;
        while (word.empty() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.'))
            ++at;
        const auto number = parseNumber(word.empty() ? text.substr(start, at - start) : lookUp(word));
        if (!number)
            fail();
        return *number;
    }

    double call(const std::string& function, double value) const
    {
        const double radians = value * std::numbers::pi / 180;
        if (function.empty())
            return value;
        if (function == "sin")
            return std::sin(radians);
        if (function == "cos")
            return std::cos(radians);
        if (function == "floor")
            return std::floor(value);
        if (function == "rand")
            return std::fmod(std::abs(std::sin(value * 12.9898 + 1) * 43758.5453), 1.0);
        fail();
    }

    [[noreturn]] void fail() const { throw Error(where, "bad arithmetic in '" + text + "'"); }

    const std::string& text;
    const Variables& variables;
    const std::string& where;
    size_t at = 0;
};
} // namespace

std::string substitute(const std::string& text, const Variables& variables, const std::string& where)
{
    return Substitution(text, variables, where).run();
}
} // namespace art
