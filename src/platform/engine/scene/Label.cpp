/*
 * Breaks text into lines, measures them and draws them. A label lays its lines out whenever its
 * text, font size or box changes, which drops their pictures; the next draw renders them again.
 * Rich text does no drawing of its own: it cuts each run into one-line labels and hangs them on a
 * child sheet, at a pen that moves on from one run to the next.
 */
#include "platform/engine/scene/Label.h"

#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Font.h"
#include "platform/host/Text.h"

#include <algorithm>

namespace engine
{
namespace
{
// Takes from the text what fits on one line of that width (any width for 0), and the line break after it.
std::string_view takeLine(std::string_view& text, float fontSize, float width)
{
    const std::string_view paragraph = text.substr(0, text.find('\n'));
    size_t length = paragraph.size();
    // A box narrower than one character still gets that character, so that the loop in layOut
    // moves on.
    if (width > 0)
        length = std::max(font::fittingLength(paragraph, fontSize, width), host::firstCharacterLength(paragraph));
    // The break goes only with the end of its paragraph: "ab\ncd" loses 3 characters and leaves
    // "cd", which has no break, so the count is held to 2. A wrapped line leaves the rest of its
    // paragraph for the next call.
    text.remove_prefix(length == paragraph.size() ? std::min(length + 1, text.size()) : length);
    return paragraph.substr(0, length);
}

// Of the room left over, the share that lies before the text: 0, a half or all of it.
template <class Align>
float shareBefore(Align align)
{
    // Relies on the order of the enumerators in HAlign and VAlign, whose values run 0, 1, 2.
    return static_cast<float>(align) / 2;
}
} // namespace

Label::Label(std::string_view text, float fontSize, std::string_view fontName)
    : text(text), fontSize(fontSize), fontName(fontName)
{
    Node::setAnchorPoint({0.5, 0.5});
    layOut();
}

void Label::setString(std::string_view value)
{
    // The same text again keeps the rendered pictures.
    if (text == value)
        return;
    text = value;
    layOut();
}

void Label::setFontSize(float size)
{
    fontSize = size;
    layOut();
}

void Label::setBox(Size size)
{
    box = size;
    layOut();
}

void Label::setAlignment(HAlign horizontal, VAlign vertical)
{
    // No new layout is needed, as only draw reads the alignment.
    hAlign = horizontal;
    vAlign = vertical;
}

void Label::layOut()
{
    lines.clear();
    // Marks the new lines as not yet rendered, so that draw makes their pictures.
    renderedScale = 0;
    lineHeight = font::lineHeight(fontSize);
    float widest = 0;
    for (std::string_view rest = text; !rest.empty();)
    {
        const std::string_view line = takeLine(rest, fontSize, box.width);
        lines.push_back({std::string(line), font::width(line, fontSize), {}});
        widest = std::max(widest, lines.back().width);
    }
    Node::setContentSize({box.width > 0 ? box.width : widest, box.height > 0 ? box.height : lineHeight * lines.size()});
}

void Label::draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity)
{
    // Lines are rendered at the screen's own resolution, so that they stay sharp in any window.
    if (renderedScale != canvas.pixelsPerPoint())
    {
        renderedScale = canvas.pixelsPerPoint();
        for (Line& line : lines)
            line.picture = font::render(line.text, fontSize * renderedScale);
    }
    // With a height of 100 and two lines of 20, 60 is left over: the top is 100, 70 or 40 for Top,
    // Centre and Bottom. Text taller than the box makes the rest negative, and centred text then
    // sticks out equally at both ends.
    float top = height() - (height() - lineHeight * lines.size()) * shareBefore(vAlign);
    for (const Line& line : lines)
    {
        const Size size{line.picture.region.width / renderedScale, line.picture.region.height / renderedScale};
        // Centres the picture in its line: with top 70, a line height of 20 and a picture 16 high,
        // it starts at 52 and ends at 68.
        const Vec2 corner{(width() - size.width) * shareBefore(hAlign), top - (lineHeight + size.height) / 2};
        canvas.drawPicture(line.picture, {corner, size}, {toWorld, getColor(), shownOpacity});
        top -= lineHeight;
    }
}

RichText::RichText(Size size) : sheet(make<Node>())
{
    Node::setAnchorPoint({0.5, 0.5});
    addChild(sheet);
    RichText::setContentSize(size);
}

void RichText::setContentSize(Size size)
{
    Node::setContentSize(size);
    // The sheet hangs from the top edge, so labels already placed keep their positions when the
    // node grows taller.
    sheet->setPosition({0, size.height});
}

void RichText::append(std::string_view run, Color color, float fontSize)
{
    text += run;
    const float lineHeight = font::lineHeight(fontSize);
    while (!run.empty())
    {
        const std::string_view paragraph = run.substr(0, run.find('\n'));
        // On a line already begun the length may be 0: that pass uses up no text but moves the pen
        // to a new line, where at least the first character is taken.
        size_t length = font::fittingLength(paragraph, fontSize, width() - pen.x);
        if (length == 0 && pen.x == 0)
            length = host::firstCharacterLength(paragraph);

        auto* label = make<Label>(run.substr(0, length), fontSize);
        label->setColor(color);
        label->setAnchorPoint({0, 1});
        label->setPosition(pen);
        sheet->addChild(label);
        // The pen's y is 0 or negative: at -40, a line of 20 needs a height of 60. The height
        // never shrinks here.
        setContentSize({width(), std::max(height(), lineHeight - pen.y)});

        run.remove_prefix(length);
        // Decided before the break is dropped, so that a run ending in "\n" leaves the pen at the
        // start of the next line. A run that ends without one leaves it just after its last label,
        // where the next run goes on.
        pen = run.empty() ? Vec2{pen.x + label->width(), pen.y} : Vec2{0, pen.y - lineHeight};
        if (run.starts_with('\n'))
            run.remove_prefix(1);
    }
}
} // namespace engine
