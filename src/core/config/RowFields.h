// What a row class describes its fields to. One description serves parsing a text row, reading a cache record,
// writing one, and listing the table's column titles.
#pragma once

#include "core/BinaryStream.h"
#include "core/config/ConfigDataInterface.h"

// What a list of pairs makes of a cell that holds the single number 0.
enum class eLoneZero
{
    Empties,
    IsPair
};

// Takes the numbers two by two. A last number without a partner is dropped.
template <typename Pair>
std::vector<Pair> PairUp(const std::vector<int>& numbers, eLoneZero rule)
{
    if (rule == eLoneZero::IsPair && numbers.size() == 1 && numbers[0] == 0)
        return {Pair{}};
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        pairs.push_back({numbers[i], numbers[i + 1]});
    return pairs;
}

class CRowFields
{
public:
    explicit CRowFields(const CReaderRow& row) : row(&row) {}
    explicit CRowFields(CBinaryReader& in) : in(&in) {}
    explicit CRowFields(CBinaryWriter& out) : out(&out) {}
    explicit CRowFields(std::vector<std::string>& titles) : titles(&titles) {}

    // The row being parsed, or null when the fields are visited for another reason.
    const CReaderRow* TextRow() const { return row; }

    void UseShortLengths() { width = eLengthWidth::Short; }

    void Column(const char* title, int& value);
    void Column(const char* title, std::uint8_t& value);
    void Column(const char* title, float& value);
    void Column(const char* title, std::string& value);
    void Column(const char* title, std::vector<int>& values);

    void TextOnly(const char* title, std::string& value);

    template <typename T>
    void CacheOnly(T& value)
    {
        if (!row)
            Column(nullptr, value);
    }

    // The first two numbers of the cell, cached without a count.
    void Pair(const char* title, CItemNeeded& pair);

    template <typename T>
    void Pairs(const char* title, std::vector<T>& pairs, eLoneZero rule)
    {
        if (row)
        {
            pairs = PairUp<T>(CellInts(title), rule);
            return;
        }
        List(title, pairs, [this](T& pair) {
            auto& [first, second] = pair;
            CacheOnly(first);
            CacheOnly(second);
        });
    }

    // The cached form of a list: its count, then each element as `describe` gives it.
    template <typename T, typename Describe>
    void List(const char* title, std::vector<T>& elements, Describe describe)
    {
        const std::size_t count = Count(title, elements.size());
        if (in)
            elements.resize(count);
        for (T& element : elements)
            describe(element);
    }

    // A count that the record holds once more. A record in which it differs is inconsistent.
    void RepeatCount(const char* title, std::size_t count);

private:
    void NoteTitle(const char* title);
    std::size_t Count(const char* title, std::size_t count);
    std::vector<int> CellInts(const char* title) const;

    // Exactly one of these four is set.
    const CReaderRow* row = nullptr;
    CBinaryReader* in = nullptr;
    CBinaryWriter* out = nullptr;
    std::vector<std::string>* titles = nullptr;

    eLengthWidth width = eLengthWidth::Long;
};
