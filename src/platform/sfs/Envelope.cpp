/*
 * Translates between messages and the objects sent on the wire. Wrap picks a Wrapper overload by
 * the message's type, which puts the fields under short keys in an envelope of controller, action
 * and parameters. Unwrap checks that the controller fits the action, then builds the message that
 * the action number selects. Login requests, acceptances and refusals share one action and are
 * told apart by their keys.
 */
#include "platform/sfs/Envelope.h"

namespace sfs
{
namespace
{

constexpr int kSystemController = 0;
constexpr int kExtensionController = 1;
constexpr const char* kApiVersion = "1.0.0";
constexpr const char* kClientKind = "C++";

enum Action
{
    kHandshake = 0,
    kLogin = 1,
    kLogout = 2,
    kUserVariables = 12,
    kExtension = 13,
    kDisconnect = 1005,
};

Object Envelope(Action action, Object params)
{
    const int controller = action == kExtension ? kExtensionController : kSystemController;
    // The action takes a Short because 1005 does not fit in a byte. A logout, for example, becomes
    // "c" 0, "a" 2 and an empty "p".
    return {{"c", Byte(controller)}, {"a", Short(action)}, {"p", std::move(params)}};
}

// User variables have type numbers of their own.
int VariableType(const Value& value)
{
    switch (value.GetType())
    {
    case Type::Null:
        return 0;
    case Type::Bool:
        return 1;
    case Type::Float:
    case Type::Double:
        return 3;
    case Type::UtfString:
        return 4;
    case Type::Object:
        return 5;
    default:
        // Both integers and arrays end up here: what IsInteger accepts is 2, the rest 6.
        return value.IsInteger() ? 2 : 6;
    }
}

struct Wrapper
{
    Object operator()(std::monostate) const { return {}; }
    Object operator()(const Logout&) const { return Envelope(kLogout, {}); }
    Object operator()(const Dismissal& m) const { return Envelope(kDisconnect, {{"dr", Byte(m.reason)}}); }
    // The keys recur one level down: inside "p", "c" is the command and not the controller.
    Object operator()(const Extension& m) const { return Envelope(kExtension, {{"c", m.command}, {"p", m.params}}); }

    Object operator()(const Handshake& m) const
    {
        // An empty token marks the opening that Client sends; the answer carries the token alone.
        if (m.sessionToken.empty())
            return Envelope(kHandshake, {{"api", kApiVersion}, {"cl", kClientKind}});
        return Envelope(kHandshake, {{"tk", m.sessionToken}});
    }

    Object operator()(const LoginRequest& m) const
    {
        return Envelope(kLogin, {{"zn", m.zone}, {"un", m.userName}, {"pw", m.password}, {"p", m.params}});
    }

    Object operator()(const LoginAccepted& m) const
    {
        return Envelope(kLogin, {{"zn", m.zone}, {"un", m.userName}, {"id", m.userId}, {"p", m.data}});
    }

    Object operator()(const LoginRefused& m) const
    {
        // The text travels as the single item of a string array, which is why UnwrapLogin reads
        // item 0.
        return Envelope(kLogin, {{"ec", Short(m.code)}, {"ep", Value::TypedArray(Type::UtfStringArray, {m.message})}});
    }

    Object operator()(const VariablesChanged& m) const
    {
        // Each variable becomes a list of name, type number and value: an Int 7 named "level"
        // gives "level", 2, 7.
        Array list;
        for (const auto& [name, value] : m.variables)
            list.Add(Array{name, Byte(VariableType(value)), value});
        return Envelope(kUserVariables, {{"u", m.userId}, {"vl", list}});
    }
};

Message UnwrapLogin(const Object& p)
{
    // An acceptance and a request both have "zn", "un" and "p", so "id" has to be looked for
    // before falling back to a request.
    if (p.Has("ec"))
        return LoginRefused{p.GetInt("ec"), p.GetSFSArray("ep").GetUtfString(0)};
    if (p.Has("id"))
        return LoginAccepted{p.GetUtfString("zn"), p.GetUtfString("un"), p.GetInt("id"), p.GetSFSObject("p")};
    return LoginRequest{p.GetUtfString("zn"), p.GetUtfString("un"), p.GetUtfString("pw"), p.GetSFSObject("p")};
}

Message UnwrapVariables(const Object& p)
{
    std::vector<Object::Entry> variables;
    // Item 1, the type number, is passed over, since the value in item 2 has a type of its own.
    for (const Value& variable : p.GetSFSArray("vl"))
        variables.push_back({variable.AsArray().GetUtfString(0), variable.AsArray().Get(2)});
    return VariablesChanged{p.GetInt("u"), Object::FromEntries(std::move(variables))};
}

} // namespace

Object Wrap(const Message& message)
{
    return std::visit(Wrapper{}, message);
}

Message Unwrap(const Object& envelope)
{
    const Object& p = envelope.GetSFSObject("p");
    // A missing number reads as -1, which is no known action or controller, so an envelope without
    // "a" or "c" gives a default message.
    const int action = envelope.GetInt("a", -1);
    if (envelope.GetInt("c", -1) != (action == kExtension ? kExtensionController : kSystemController))
        return {};
    switch (action)
    {
    case kHandshake:
        return Handshake{p.GetUtfString("tk")};
    case kLogin:
        return UnwrapLogin(p);
    case kLogout:
        return Logout{};
    case kUserVariables:
        return UnwrapVariables(p);
    case kExtension:
        return Extension{p.GetUtfString("c"), p.GetSFSObject("p")};
    case kDisconnect:
        // The reason is not checked here; Client reports one that is neither Kick nor Ban as
        // "unknown".
        return Dismissal{p.GetInt("dr")};
    default:
        return {};
    }
}

} // namespace sfs
