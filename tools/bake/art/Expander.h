// Turns `define`, `for` and `if` into plain statements. Styles and templates are all definitions.
#pragma once

#include "tools/bake/art/Script.h"

#include <map>

namespace art
{
class Expander
{
public:
    // Takes a `define` statement. Definitions are shared by all files, whatever their order.
    void define(const Statement& definition);
    std::vector<Statement> expand(const Statement& statement) const;

private:
    struct Scope;
    void expandInto(std::vector<Statement>& out, const std::vector<Statement>& block, const Scope& scope) const;
    void expandInto(std::vector<Statement>& out, const Statement& source, const Scope& scope) const;
    void repeat(std::vector<Statement>& out, const Statement& loop, const std::vector<Statement>& block,
                const Scope& scope) const;
    void call(std::vector<Statement>& out, const Statement& use, const Statement& definition, const Scope& scope) const;

    std::map<std::string, Statement> definitions;
};
} // namespace art
