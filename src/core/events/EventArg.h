// The argument record of an event. The sender owns it, and its pointers are valid only during the send.
#pragma once

#include "core/events/EventType.h"

#include <bit>
#include <cstddef>
#include <string>

// One of the pointer words. The event decides what it points to; a text is always a std::string.
class EventPointer
{
public:
    EventPointer() = default;
    EventPointer(std::nullptr_t) {}
    EventPointer(const void* pointer) : address(pointer) {}
    EventPointer(const char*) = delete; // point to a std::string instead

    template <class T>
    T* As() const
    {
        return static_cast<T*>(const_cast<void*>(address));
    }

    std::string Text() const { return address ? *As<const std::string>() : std::string(); }
    explicit operator bool() const { return address != nullptr; }

private:
    const void* address = nullptr;
};

struct stEventArg
{
    stEventArg() = default;
    explicit stEventArg(int first, int second = 0, int third = 0) : word1(first), word2(second), word3(third) {}
    stEventArg(const stEventArg&) = default;
    stEventArg& operator=(const stEventArg&) = default;
    virtual ~stEventArg() = default;

    // Fills words 5 to 7: SendEvent(EVENT_PET_COMPOSED, stEventArg(uid, isNew).With(pet)).
    stEventArg& With(EventPointer fifth, EventPointer sixth = {}, EventPointer seventh = {})
    {
        word5 = fifth;
        word6 = sixth;
        word7 = seventh;
        return *this;
    }

    eEventType Type() const { return static_cast<eEventType>(word4); }

    int word1 = 0;
    int word2 = 0;
    int word3 = 0;
    int word4 = 0; // the event number, written by the bus
    EventPointer word5;
    EventPointer word6;
    EventPointer word7;
};

class CGridCell;
class IUnitFigure;

// With it a board cell asks the battle scene to run a member function of the cell's figure.
struct stEventArg_fun : stEventArg
{
    void (IUnitFigure::*fun)(CGridCell*) = nullptr;
};

// Floats travel in a word as their bit pattern.
constexpr int FloatToWord(float value)
{
    return std::bit_cast<int>(value);
}

constexpr float WordToFloat(int word)
{
    return std::bit_cast<float>(word);
}
