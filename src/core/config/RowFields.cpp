/*
 * Carries out each field call in the one mode that the constructor chose: parse a cell, read from
 * the stream, write to it, or just collect the title. Lists and pairs are built from the
 * single-value calls, whose null title keeps the parts of a column from being listed as columns
 * themselves. Reading must make the same calls in the same order as writing did.
 */
#include "core/config/RowFields.h"

#include "core/config/ConfigReader.h"

#include <algorithm>

void CRowFields::Column(const char* title, int& value)
{
    NoteTitle(title);
    if (row)
        value = row->Cell(title).IntValue();
    else if (in)
        value = in->ReadInt();
    else if (out)
        out->WriteInt(value);
}

void CRowFields::Column(const char* title, std::uint8_t& value)
{
    NoteTitle(title);
    // The cast keeps the low eight bits, so a cell of 300 would become 44.
    if (row)
        value = static_cast<std::uint8_t>(row->Cell(title).IntValue());
    else if (in)
        value = in->ReadByte();
    else if (out)
        out->WriteByte(value);
}

void CRowFields::Column(const char* title, float& value)
{
    NoteTitle(title);
    if (row)
        value = row->Cell(title).FloatValue();
    else if (in)
        value = in->ReadFloat();
    else if (out)
        out->WriteFloat(value);
}

void CRowFields::Column(const char* title, std::string& value)
{
    TextOnly(title, value);
    if (in)
    {
        // A cached text ends at its first zero byte.
        value = in->ReadText(width);
        // Without a zero byte find gives npos, and min then keeps the whole text.
        value.resize(std::min(value.size(), value.find('\0')));
    }
    else if (out)
        out->WriteText(width, value);
}

void CRowFields::Column(const char* title, std::vector<int>& values)
{
    // List notes the title through Count, so it is not noted here as well.
    if (row)
        values = CellInts(title);
    else
        List(title, values, [this](int& value) { CacheOnly(value); });
}

void CRowFields::TextOnly(const char* title, std::string& value)
{
    NoteTitle(title);
    if (row)
        value = row->Cell(title).StringValue();
}

void CRowFields::Pair(const char* title, CItemNeeded& pair)
{
    NoteTitle(title);
    if (row)
    {
        std::vector<int> numbers = CellInts(title);
        // Missing numbers become 0 and surplus ones are dropped: 7 alone gives (7, 0).
        numbers.resize(2);
        pair = {numbers[0], numbers[1]};
    }
    // Both calls do nothing while a row is parsed, so the pair from the cell stands.
    CacheOnly(pair.itemUid);
    CacheOnly(pair.count);
}

void CRowFields::RepeatCount(const char* title, std::size_t count)
{
    // Count hands back its argument unless it reads, so a difference means that `in` is set.
    if (Count(title, count) != count)
        in->Fail();
}

void CRowFields::NoteTitle(const char* title)
{
    if (titles && title)
        titles->push_back(title);
}

std::size_t CRowFields::Count(const char* title, std::size_t count)
{
    NoteTitle(title);
    if (out)
        out->WriteCount(width, count);
    // Every kind of element holds at least one int.
    return in ? in->ReadCount(width, sizeof(int)) : count;
}

std::vector<int> CRowFields::CellInts(const char* title) const
{
    std::vector<int> numbers;
    row->Cell(title).VecInt(numbers);
    return numbers;
}
