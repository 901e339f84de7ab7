/*
 * Turns a picture's tree of statements into one image. paintPicture reads the optional size and
 * hands the children to paintLayers, which paints them one by one, measures them and then composes
 * them in order, the first at the back. A LayerPainter serves a single layer: subject,
 * recolouring, effects. A group leads back to paintLayers and an image layer to paintPicture.
 * Colours are premultiplied, so red, green and blue may not exceed alpha, and the pixel arithmetic
 * here relies on that.
 */
#include "tools/bake/art/Painter.h"

#include "tools/bake/art/Fonts.h"
#include "tools/bake/art/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace art
{
namespace
{
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kShadow{0.005f, 0.005f, 0.04f, 0.6f};
// A digit strip starts at '.', and the four codes after ':' stand for signs.
constexpr std::array kStripGlyphs{".", "/", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", "+", "-", "%", "×"};

struct Layer
{
    Image image;
    // Counted from the centre of the canvas to the centre of the image.
    Pair offset;
    Blend blend = Blend::over;
};

Image paintLayers(const std::vector<Statement>& layers, Pair size, const Catalogue& catalogue);

int whole(float length)
{
    return static_cast<int>(std::lround(length));
}

// The front image over the back one, on a canvas that holds both and keeps the front's centre.
Image backed(const Image& front, const Image& back, int drop = 0)
{
    // The padding is taken from the widths alone, so the back must have grown equally in height. A
    // front 40 wide, a back 56 wide and a drop of 4 give 8 + 4 = 12.
    Image result = front.padded((back.width() - front.width()) / 2 + drop);
    result.drawCentred(back, 0, static_cast<float>(-drop));
    result.drawCentred(front);
    return result;
}

float brightness(const Colour& colour)
{
    return 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
}

// Turns the colours about the grey axis.
void shiftHue(Image& image, float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    // The three weights used below add up to 1, which leaves greys alone. At 120 degrees spread
    // and turn are both 0.5, so own and next weigh 0 and previous weighs 1: red moves into green,
    // green into blue and blue into red.
    const float spread = (1 - std::cos(radians)) / 3;
    const float turn = std::sin(radians) * std::numbers::inv_sqrt3_v<float>;
    for (Colour& pixel : image.all())
    {
        const auto channel = [&](float own, float next, float previous) {
            const float turned = own * (1 - 2 * spread) + next * (spread - turn) + previous * (spread + turn);
            // The turn can push a saturated colour out of range; the result must lie between 0 and
            // alpha.
            return std::min(std::max(turned, 0.0f), pixel.a);
        };
        pixel = {channel(pixel.r, pixel.g, pixel.b), channel(pixel.g, pixel.b, pixel.r),
                 channel(pixel.b, pixel.r, pixel.g), pixel.a};
    }
}

// Paints one layer: first its subject, then the effects that any layer may have.
class LayerPainter
{
public:
    LayerPainter(const Statement& statement, Pair canvas, const Catalogue& catalogue)
        : statement(statement), arguments(statement), canvas(canvas), catalogue(catalogue)
    {
    }

    Layer paint()
    {
        Layer layer;
        layer.blend = arguments.flag("erase") ? Blend::erase : arguments.flag("inside") ? Blend::inside : Blend::over;
        layer.offset = arguments.pair("at", {});
        // The fills in subject() read this, so it must be set first; radial wins over across.
        direction = arguments.flag("radial")   ? Direction::radial
                    : arguments.flag("across") ? Direction::across
                                               : Direction::down;
        const bool grey = arguments.flag("grey");
        const bool flip = arguments.flag("flip");
        layer.image = subject();
        // Recolouring comes before the effects, so that a tint leaves the colours of outline, glow
        // and shadow as written.
        recolour(layer.image, grey);
        if (flip)
            layer.image = layer.image.mirrored();
        decorate(layer.image);
        arguments.finish();
        return layer;
    }

private:
    Image subject()
    {
        const std::string& kind = statement.head();
        if (kind == "group")
            return paintLayers(statement.children, givenSize().value_or(canvas), catalogue);
        if (!statement.children.empty())
            statement.fail("'" + kind + "' takes no lines under it");
        if (Shape::isShape(kind))
            return shape();
        if (kind == "text")
            return text();
        if (kind == "emoji")
            return emoji();
        if (kind == "image")
            return otherPicture();
        if (kind == "stars")
            return starField();
        if (kind == "glyphs")
            return digitStrip();
        statement.fail("'" + kind + "' is not a layer or a style");
    }

    std::optional<Pair> givenSize()
    {
        const auto text = arguments.option("size");
        return text ? std::optional(arguments.toSize(*text, canvas)) : std::nullopt;
    }

    Pair size()
    {
        // An unsized picture hands down an empty canvas, which a group or a text can do without
        // but a shape, an emoji or a star field cannot.
        const Pair result = givenSize().value_or(canvas);
        if (result.x <= 0)
            statement.fail("'" + statement.head() + "' needs a size, since its picture has none");
        return result;
    }

    std::vector<Colour> colours(const std::string& key, float* width = nullptr)
    {
        // When the key is absent, or its list ends without a number, `width` keeps the caller's
        // default.
        const auto text = arguments.option(key);
        return text ? catalogue.palette.colours(*text, arguments, width) : std::vector<Colour>{};
    }

    std::vector<Colour> fill()
    {
        const auto given = colours("fill");
        return given.empty() ? std::vector{kWhite} : given;
    }

    Image shape()
    {
        float rimWidth = 2;
        // Read before the shape is built, because the width of the rim decides how far the outline
        // moves inwards.
        const auto rim = colours("rim", &rimWidth);
        const Shape outline(statement.head(), arguments, size(), rim.empty() ? 0 : rimWidth);
        auto inside = colours("fill");
        if (inside.empty())
            inside = {rim.empty() ? kWhite : Colour{}};
        Image image = outline.inside().filled(inside, direction);
        if (!rim.empty())
            image.draw(outline.rim().filled(rim), 0, 0);
        return image;
    }

    Image text()
    {
        const float points = arguments.number("size", 24);
        Image image = drawText(arguments.required("its words"), points, arguments.number("weight", 1));
        // A canvas 200 wide leaves room for 194. Without a canvas the default is -6, which, like
        // `fit=0`, turns the fitting off.
        const float room = arguments.number("fit", canvas.x - 6);
        if (room > 0 && image.width() > room)
            image = image.fitted(room, static_cast<float>(image.height()));
        return image.filled(fill(), direction);
    }

    Image emoji()
    {
        const Pair box = size();
        const Image image = drawEmoji(arguments.required("an emoji")).fitted(box.x, box.y);
        const auto silhouette = colours("fill");
        return silhouette.empty() ? image : image.filled(silhouette, direction);
    }

    Image otherPicture()
    {
        const Image image = paintPicture(catalogue.picture(arguments.required("a picture"), statement), catalogue);
        const auto box = givenSize();
        return box ? image.fitted(box->x, box->y) : image;
    }

    Image starField()
    {
        const Pair box = size();
        Image sky(whole(box.x), whole(box.y));
        // The standard fixes this generator's sequence, so a seed gives the same numbers in every
        // run. A negative float cannot be converted to unsigned, hence the abs.
        std::minstd_rand random(static_cast<unsigned>(std::abs(arguments.number("seed", 1))) * 7919 + 1);
        const auto chance = [&] { return static_cast<float>(random() % 10000) / 10000; };
        const float largest = arguments.number("radius", 2);
        for (int left = whole(arguments.toNumber(arguments.required("a count"))); left > 0; --left)
        {
            // The fourth power makes large stars rare: with `radius=2`, a chance of 0.5 gives 0.6
            // + 1.4 * 0.0625 = 0.69.
            const float radius = 0.6f + (largest - 0.6f) * std::pow(chance(), 4.0f);
            const Colour light = kWhite * (0.35f + 0.65f * chance());
            // The side is odd, so one pixel is the centre. It reaches twice the radius, where the
            // light has fallen to exp(-4), about 2%; a radius of 2 gives 9 pixels.
            const int side = 2 * whole(radius * 2) + 1;
            Image star(side, side);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    star.at(x, y) =
                        light *
                        std::exp(-std::pow(std::hypot(x - side / 2.0f + 0.5f, y - side / 2.0f + 0.5f) / radius, 2.0f));
            // Takes its number before the call below, since the order in which a call's arguments
            // are evaluated is open and would decide which number becomes x.
            const int x = whole(chance() * box.x);
            sky.draw(star, x, whole(chance() * box.y));
        }
        return sky.filled(fill(), direction);
    }

    // Every glyph has its own outline, which must stay inside its cell.
    Image digitStrip()
    {
        const Pair cell = arguments.toSize(arguments.required("the size of a glyph"));
        const auto ink = fill();
        float edge = 1;
        const auto outline = colours("outline", &edge);
        // Leaves the outline room to grow: with a cell of 20x30 and an edge of 1.5 the margin is 2
        // and the glyph is drawn for 16x25.
        const int margin = outline.empty() ? 1 : static_cast<int>(std::ceil(edge));
        Image strip(whole(cell.x) * static_cast<int>(kStripGlyphs.size()), whole(cell.y));
        for (size_t i = 0; i < kStripGlyphs.size(); ++i)
        {
            // The column is the digit's code less that of '.': '7' is 55 - 46 = 9. Reordering the
            // glyphs would change which one a code shows.
            Image glyph = drawDigit(kStripGlyphs[i], whole(cell.x) - 2 * margin, whole(cell.y) - 2 * margin - 1);
            glyph = glyph.filled(ink);
            if (!outline.empty())
                glyph = backed(glyph, glyph.thickened(edge).filled(outline));
            strip.draw(glyph, whole(cell.x) * static_cast<int>(i) + (whole(cell.x) - glyph.width()) / 2, 0);
        }
        return strip;
    }

    void recolour(Image& image, bool grey)
    {
        // Hue, grey and tint run in this order: grey reduces the turned colours to their
        // brightness, and the tint then colours the grey.
        if (const float degrees = arguments.number("hue", 0); degrees != 0)
            shiftHue(image, degrees);
        const auto tint = colours("tint");
        for (Colour& pixel : image.all())
        {
            if (grey)
                pixel.r = pixel.g = pixel.b = brightness(pixel);
            // Only the first colour of the tint counts. It is premultiplied as well, so the
            // product still is: white at half alpha times `#ffffff/50` gives 0.25 in all four
            // channels.
            if (!tint.empty())
                pixel = {pixel.r * tint[0].r, pixel.g * tint[0].g, pixel.b * tint[0].b, pixel.a * tint[0].a};
        }
    }

    void decorate(Image& image)
    {
        // The effects build on one another: the outline follows the rotated silhouette, the glow
        // surrounds the outline, the shadow falls from both, and blur and opacity act on the
        // whole.
        if (const float degrees = arguments.number("rotate", 0); degrees != 0)
            image = image.rotated(degrees);
        float width = 2;
        if (const auto outline = colours("outline", &width); !outline.empty())
            image = backed(image, image.thickened(width).filled(outline));
        float reach = 8;
        if (const auto glow = colours("glow", &reach); !glow.empty())
        {
            Image halo = image.blurred(reach).filled(glow);
            // Drawn over itself, the halo gets denser: an alpha of 0.5 becomes 0.75. The copy
            // keeps the source unchanged while the halo is written.
            halo.draw(Image(halo), 0, 0);
            image = backed(image, halo);
        }
        // A depth of 6 blurs by 6 and drops the shadow by 3.
        if (const float depth = arguments.number("shadow", 0); depth > 0)
            image = backed(image, image.blurred(depth).filled({kShadow}), whole(depth / 2));
        image = image.blurred(arguments.number("blur", 0));
        const float opacity = std::clamp(arguments.number("opacity", 1), 0.0f, 1.0f);
        for (Colour& pixel : image.all())
            pixel = pixel * opacity;
    }

    const Statement& statement;
    Arguments arguments;
    Pair canvas;
    const Catalogue& catalogue;
    Direction direction = Direction::down;
};

Layer paintLayer(const Statement& statement, Pair canvas, const Catalogue& catalogue)
{
    try
    {
        return LayerPainter(statement, canvas, catalogue).paint();
    }
    catch (const Error&)
    {
        // Already carries its line, perhaps that of a layer deeper in a group. Error is a
        // runtime_error too, so this handler must stand first, or a second position would be put
        // in front.
        throw;
    }
    catch (const std::runtime_error& fault)
    {
        statement.fail(fault.what());
    }
}

Image paintLayers(const std::vector<Statement>& statements, Pair size, const Catalogue& catalogue)
{
    std::vector<Layer> layers;
    Pair extent;
    for (const Statement& statement : statements)
    {
        const Layer& layer = layers.emplace_back(paintLayer(statement, size, catalogue));
        // Layers sit around the centre, so an offset counts on both sides: 30 wide at x = 10 needs
        // 30 + 2 * 10 = 50.
        extent.x = std::max(extent.x, layer.image.width() + 2 * std::abs(layer.offset.x));
        extent.y = std::max(extent.y, layer.image.height() + 2 * std::abs(layer.offset.y));
    }
    // A given size wins, even over larger layers.
    if (size.x > 0)
        extent = size;
    Image image(whole(extent.x), whole(extent.y));
    for (const Layer& layer : layers)
        image.drawCentred(layer.image, layer.offset.x, layer.offset.y, layer.blend);
    return image;
}
} // namespace

Image paintPicture(const Statement& picture, const Catalogue& catalogue)
{
    Arguments arguments(picture);
    const auto size = arguments.next();
    arguments.finish();
    if (!size && picture.children.empty())
        picture.fail("a picture needs a size or a layer");
    return paintLayers(picture.children, size ? arguments.toSize(*size) : Pair{}, catalogue);
}
} // namespace art
