/*
 * Compiles a layout in two stages. The first walks the statement tree, writes each node as JSON
 * and notes its ids, resting position and scale, while timeline statements are only set aside. The
 * second turns those into tracks that point at nodes by index, which needs the complete node list.
 * Names of wanted timelines are collected on the way and checked at the end, so a statement may
 * refer to one that comes later. Drawings found in the tree go into the catalogue under a name
 * derived from their content.
 */
#include "tools/bake/art/LayoutCompiler.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>

namespace art
{
namespace
{
const std::set<std::string> kEasings = {"linear", "smooth", "in", "out", "back", "step"};
const std::set<std::string> kAlignments = {"left", "centre", "right"};

Json::Value listOf(std::initializer_list<Json::Value> items)
{
    Json::Value list(Json::arrayValue);
    for (const Json::Value& item : items)
        list.append(item);
    return list;
}

Json::Value toJson(Pair pair)
{
    return listOf({pair.x, pair.y});
}

Json::Value toJson(Colour colour)
{
    const auto byte = [&](float value) {
        // Divides the alpha out, so r 0.25 at alpha 0.5 becomes 128. The alpha itself is dropped,
        // and a clear colour gives black.
        return colour.a > 0 ? static_cast<int>(std::lround(value / colour.a * 255)) : 0;
    };
    return listOf({byte(colour.r), byte(colour.g), byte(colour.b)});
}

// Good for one layout: compile fills the fields and nothing resets them.
class Compiler
{
public:
    explicit Compiler(Catalogue& catalogue) : catalogue(catalogue) {}

    Json::Value compile(const Statement& layout)
    {
        Arguments arguments(layout);
        Json::Value& root = file["root"];
        root["class"] = arguments.option("class").value_or("CAnimationsLayer");
        root["anchor"] = toJson(arguments.pair("anchor", {0.5f, 0.5f}));
        const auto size = arguments.next();
        root["size"] = toJson(size ? arguments.toSize(*size) : Pair{});
        const auto start = arguments.option("default");
        arguments.finish();

        // The root takes index 0. It has no ids, so no track can name it, but without the entry
        // each later index would be one too low.
        nodes.emplace_back();
        addChildren(root, layout);
        // A timeline may animate a node that stands further down, so tracks wait until the whole
        // tree is known.
        for (const Statement* timeline : timelineStatements)
            addTimeline(*timeline);
        // Comes after the timelines, because it skips states that have none; the loop below then
        // reports those.
        addStateVisibility();
        for (const auto& [name, user] : wantedTimelines)
        {
            if (!file["timelines"].isMember(name))
                user->fail("there is no timeline '" + name + "'");
        }
        if (start && !file["timelines"].isMember(*start))
            layout.fail("there is no timeline '" + *start + "'");
        // A named default wins, then a timeline called idle; with neither, the key is left out.
        if (start || file["timelines"].isMember("idle"))
            file["default"] = start.value_or("idle");
        return file;
    }

private:
    // What tracks need to know of a node. Its index is its place in a walk of the tree, parents first.
    struct NodeFacts
    {
        std::string kind;
        std::vector<std::string> ids;
        Pair position;
        Pair scale{1, 1};
        // The timelines in which alone it shows; empty for all.
        std::vector<std::string> states;
    };

    // Timelines may sit at any depth outside a drawing and are kept in the order of the walk. The
    // pointers reach into the layout, which has to outlive the compiler.
    void addChildren(Json::Value& parent, const Statement& statement)
    {
        for (const Statement& child : statement.children)
        {
            if (child.head() == "timeline" || child.head() == "always")
                timelineStatements.push_back(&child);
            else
                parent["children"].append(compileNode(child));
        }
    }

    Json::Value compileNode(const Statement& statement)
    {
        Arguments arguments(statement);
        Json::Value node(Json::objectValue);
        NodeFacts facts{
            statement.head(), arguments.ids(), arguments.pair("at", {}), arguments.pair("scale", {1, 1}), {}};
        if (const auto states = arguments.option("only"))
            facts.states = split(*states, ',');
        // emplace keeps the first statement that wants a name, so that is where a missing timeline
        // is reported.
        for (const std::string& state : facts.states)
            wantedTimelines.emplace(state, &statement);
        node["position"] = toJson(facts.position);
        node["scale"] = toJson(facts.scale);
        node["visible"] = !arguments.flag("hidden") && facts.states.empty();
        addPlacement(node, arguments);
        addContent(node, statement, arguments);
        arguments.finish();
        // Recorded before the children, so that a parent's index precedes theirs. The children of
        // a draw are picture layers, not nodes, and take no index.
        nodes.push_back(facts);
        if (statement.head() != "draw")
            addChildren(node, statement);
        return node;
    }

    void addPlacement(Json::Value& node, Arguments& arguments) const
    {
        if (const auto anchor = arguments.option("anchor"))
            node["anchor"] = toJson(arguments.toPair(*anchor));
        for (const auto& [key, name] : {std::pair{"rotate", "rotation"}, {"opacity", "opacity"}, {"z", "z"}})
        {
            if (const auto value = arguments.option(key))
                node[name] = arguments.toNumber(*value);
        }
        if (const auto colour = arguments.option("colour"))
            node["colour"] = toJson(catalogue.palette.colour(*colour, arguments));
        if (const auto member = arguments.option("member"))
            node["member"] = *member;
    }

    void addContent(Json::Value& node, const Statement& statement, Arguments& arguments)
    {
        const std::string& kind = statement.head();
        // A drawing is written as a plain sprite, but NodeFacts keeps the word draw, which
        // keyValue accepts for a picture track.
        node["kind"] = kind == "draw" ? "sprite" : kind;
        if (kind == "draw")
            node["picture"] = addDrawing(statement, arguments.next());
        else if (kind == "sprite" || kind == "slice")
            node["picture"] = catalogue.picture(arguments.required("a picture"), statement).head();
        else if (kind == "label")
            addLabel(node, arguments);
        else if (kind != "node" && kind != "veil")
            statement.fail("'" + kind + "' is not a node or a template; picture layers go under 'draw'");

        // Comes after the picture is taken, since a slice lists its picture first and its size
        // second. For a draw, the next argument has already gone to addDrawing as the picture's
        // size.
        if (kind == "slice" || kind == "veil")
            node["size"] = toJson(arguments.toSize(arguments.required("a size")));
        if (kind != "node")
            return;
        if (const auto size = arguments.next())
            node["size"] = toJson(arguments.toSize(*size));
        if (const auto name = arguments.option("class"))
            node["class"] = *name;
    }

    void addLabel(Json::Value& node, Arguments& arguments) const
    {
        node["text"] = arguments.required("its words");
        node["fontSize"] = arguments.number("size", 24);
        node["size"] = toJson(Pair{arguments.number("width", 0), 0});
        node["align"] = arguments.option("align").value_or("centre");
        if (!kAlignments.contains(node["align"].asString()))
            arguments.fail("'align' is left, centre or right");
        if (const auto outline = arguments.option("outline"))
        {
            // The width stays 2 unless colours writes another through the pointer, and only the
            // first colour counts.
            float width = 2;
            node["outlineColour"] = toJson(catalogue.palette.colours(*outline, arguments, &width).front());
            node["outlineWidth"] = width;
        }
    }

    // Equal drawings share one file.
    std::string addDrawing(const Statement& statement, const std::optional<std::string>& size)
    {
        // The digest is taken before the name is filled in, since the name comes from it. The
        // layers and the size both count, so the same layers at two sizes become two files.
        Statement picture{statement.where, {Word{}}, statement.children};
        if (size)
            picture.words.push_back({"", *size, false});
        std::string name = "drawn_" + digest(picture.fingerprint()) + ".png";
        picture.words[0].value = name;
        catalogue.pictures.emplace(name, picture);
        catalogue.sheets[""].insert(name);
        return name;
    }

    // Statements that name the same timeline add up, so that a layout can extend a template's.
    void addTimeline(const Statement& statement)
    {
        Arguments arguments(statement);
        std::vector<Json::Value*> timelines;
        if (statement.head() == "always")
            timelines.push_back(&file["ambient"].append(Json::objectValue));
        else
            timelines = namedTimelines(statement, arguments);
        const auto length = arguments.next();
        arguments.finish();
        for (Json::Value* timeline : timelines)
        {
            // Without a length the timeline lasts until its latest key, because addTrack lengthens
            // it too.
            lengthen(*timeline, length ? arguments.toNumber(*length) : 0);
            for (const Statement& track : statement.children)
                addTrack(*timeline, track);
        }
    }

    std::vector<Json::Value*> namedTimelines(const Statement& statement, Arguments& arguments)
    {
        const bool loop = arguments.flag("loop");
        const auto next = arguments.option("next");
        // The follower may be declared later, so it is only noted here.
        if (next)
            wantedTimelines.emplace(*next, &statement);
        std::vector<Json::Value*> timelines;
        for (const std::string& name : split(arguments.required("a name"), ','))
        {
            // This creates the timeline when it is new, so a name counts as existing even without
            // tracks.
            timelines.push_back(&file["timelines"][name]);
            // A loop is a timeline followed by itself; an explicit next wins over it.
            if (loop || next)
                (*timelines.back())["next"] = next.value_or(name);
        }
        return timelines;
    }

    static void lengthen(Json::Value& timeline, float seconds)
    {
        // A missing duration reads as 0, and statements can only extend it: 1.2 followed by 0.5
        // stays 1.2.
        timeline["duration"] = std::max(timeline["duration"].asFloat(), seconds);
    }

    void addTrack(Json::Value& timeline, const Statement& statement)
    {
        // The head of a track is an argument like the others.
        Statement track = statement;
        track.words.insert(track.words.begin(), statement.words.front());
        Arguments arguments(track);
        const std::vector<std::string> ids = arguments.ids();
        if (ids.empty())
            statement.fail("a track names its node: '@id property time=value ...'");
        std::string property = arguments.required("a property");
        // Has to be taken before remainingOptions, or ease would be read as a key with a time.
        const std::string easing = arguments.option("ease").value_or("smooth");
        if (!kEasings.contains(easing))
            statement.fail("unknown ease '" + easing + "'");
        std::vector<Word> keys = arguments.remainingOptions();
        arguments.finish();
        if (property == "show" || property == "hide")
        {
            // show and hide become a visible track with a key at time 0, so they need no keys of
            // their own but may have more after it.
            keys.insert(keys.begin(), {"0", property == "show" ? "1" : "0", false});
            property = "visible";
        }
        if (keys.empty())
            statement.fail("a track needs keys: time=value");

        // Ids need not be unique, so one statement can add a track for several nodes.
        for (const std::string& id : ids)
            for (const unsigned index : nodesCalled(id, statement))
            {
                Json::Value& added = appendTrack(timeline, index, engineName(property));
                added["ease"] = easing;
                // Starting at 0 refuses negative times. Equal times pass.
                float previous = 0;
                for (const Word& key : keys)
                {
                    const float time = arguments.toNumber(key.key);
                    if (time < previous)
                        statement.fail("the keys of a track go in order of time, from 0");
                    previous = time;
                    added["keys"].append(listOf({time, keyValue(property, key.value, nodes[index], track)}));
                }
                lengthen(timeline, previous);
            }
    }

    static Json::Value& appendTrack(Json::Value& timeline, unsigned node, const std::string& property)
    {
        Json::Value& track = timeline["tracks"].append(Json::objectValue);
        track["node"] = node;
        track["property"] = property;
        return track;
    }

    std::vector<unsigned> nodesCalled(const std::string& id, const Statement& user) const
    {
        std::vector<unsigned> found;
        for (unsigned index = 0; index < nodes.size(); ++index)
        {
            if (std::ranges::count(nodes[index].ids, id) > 0)
                found.push_back(index);
        }
        if (found.empty())
            user.fail("there is no node @" + id);
        return found;
    }

    static std::string engineName(const std::string& property)
    {
        // at and move share one engine property; keyValue gets the script's word instead, because
        // it has to tell them apart.
        return property == "at" || property == "move" ? "position" : property == "rotate" ? "rotation" : property;
    }

    Json::Value keyValue(const std::string& property, const std::string& text, const NodeFacts& node,
                         const Statement& track) const
    {
        const Arguments arguments(track);
        // Numbers and colours are accepted for any kind of node, while text and picture below
        // depend on the kind.
        if (property == "rotate" || property == "opacity" || property == "visible")
            return arguments.toNumber(text);
        if (property == "colour")
            return toJson(catalogue.palette.colour(text, arguments));
        if (property == "text" && node.kind == "label")
            return text;
        if (property == "picture" && (node.kind == "sprite" || node.kind == "draw"))
            return catalogue.picture(text, track).head();
        if (property != "at" && property != "move" && property != "scale")
            track.fail("a '" + node.kind + "' has no property '" + property + "'");
        const Pair value = arguments.toPair(text);
        // Keys multiply the resting scale: a node at 0.5 with a key of 2 gets 1.
        if (property == "scale")
            return toJson(Pair{value.x * node.scale.x, value.y * node.scale.y});
        // at is absolute, move is an offset from the rest: from 100, 50 a move of 0, 20 gives 100,
        // 70.
        return toJson(property == "at" ? value : Pair{value.x + node.position.x, value.y + node.position.y});
    }

    // A node with `only=` rests hidden, and each of its timelines shows it, unless a track says otherwise.
    void addStateVisibility()
    {
        for (unsigned index = 0; index < nodes.size(); ++index)
            for (const std::string& state : nodes[index].states)
            {
                if (!file["timelines"].isMember(state))
                    continue;
                Json::Value shown;
                appendTrack(shown, index, "visible")["keys"].append(listOf({0, 1}));
                Json::Value& tracks = file["timelines"][state]["tracks"];
                // Put first, so that the tracks written in the layout follow it in the list.
                tracks.insert(0, shown["tracks"][0]);
            }
    }

    Catalogue& catalogue;
    Json::Value file;
    std::vector<NodeFacts> nodes;
    std::vector<const Statement*> timelineStatements;
    std::map<std::string, const Statement*> wantedTimelines;
};
} // namespace

std::string compileLayout(const Statement& layout, Catalogue& catalogue)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    // Six significant digits print the float 0.1 as 0.1 and not as 0.10000000149.
    writer["precision"] = 6;
    return Json::writeString(writer, Compiler(catalogue).compile(layout)) + "\n";
}
} // namespace art
