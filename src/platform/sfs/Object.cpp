/*
 * Builds, reads, compares and merges the typed values. A Value keeps numbers inline and puts a
 * text, Array or Object behind a shared pointer to const, so its copies share one content. A read
 * that finds nothing returns a reference to a shared default, so getters can be chained through
 * missing keys without a check. Put and FromEntries both keep the keys of an Object unique, and
 * PutAll picks between them by size.
 */
#include "platform/sfs/Object.h"

#include <algorithm>
#include <numeric>

namespace sfs
{
namespace
{

template <class T>
const T& Nothing()
{
    static const T* const nothing = new T; // never freed, so that it can be read while the program exits
    return *nothing;
}

// A kind that does not fit becomes zero or empty rather than an error: a text turned into an Int
// gives 0, an Int turned into a text gives an empty one. Byte and Short keep the low bits, so 300
// as a Byte is 44.
Value Convert(const Value& value, Type type)
{
    switch (type)
    {
    case Type::Bool:
        return value.AsBool();
    case Type::Byte:
        return Byte(value.AsLong());
    case Type::Short:
        return Short(value.AsLong());
    case Type::Int:
        return value.AsInt();
    case Type::Long:
        return value.AsLong();
    case Type::Float:
        return static_cast<float>(value.AsDouble());
    case Type::Double:
        return value.AsDouble();
    default:
        return value.AsString();
    }
}

// Beyond this, the keys put are sorted with the others rather than looked up among them one by one, whose cost would
// grow with the product of the two sizes.
constexpr std::size_t kKeysPutOneByOne = 16;

} // namespace

Type ElementType(Type arrayType)
{
    if (arrayType < Type::BoolArray || arrayType > Type::UtfStringArray)
        return Type::Null;
    // The typed arrays stand in the same order as their element types, so one distance serves them
    // all: BoolArray is 9 and Bool is 1, which makes 8, and IntArray, 12, gives 4, which is Int. A
    // type added to only one of the two runs would break this.
    constexpr int kDistance = static_cast<int>(Type::BoolArray) - static_cast<int>(Type::Bool);
    return static_cast<Type>(static_cast<int>(arrayType) - kDistance);
}

Value::Value(std::string value) : type(Type::UtfString), content(std::make_shared<std::string>(std::move(value))) {}

// A null pointer becomes an empty text, as std::string must not be built from null.
Value::Value(const char* value) : Value(std::string(value ? value : "")) {}

Value::Value(Array value) : type(Type::Array), content(std::make_shared<Array>(std::move(value))) {}

Value::Value(Object value) : type(Type::Object), content(std::make_shared<Object>(std::move(value))) {}

Value Value::TypedArray(Type arrayType, const Array& items)
{
    const Type elementType = ElementType(arrayType);
    // For any other type the items go unconverted into a plain Array value.
    if (elementType == Type::Null)
        return items;
    Array converted;
    for (const Value& item : items)
        converted.Add(item.type == elementType ? item : Convert(item, elementType));
    // The constructor marks the value as a plain Array. Typed arrays store their elements in the
    // same way, so only the mark has to change.
    Value value(std::move(converted));
    value.type = arrayType;
    return value;
}

const std::string& Value::AsString() const
{
    return type == Type::UtfString ? *static_cast<const std::string*>(content.get()) : Nothing<std::string>();
}

const Array& Value::AsArray() const
{
    const bool isArray = type >= Type::BoolArray && type <= Type::Array;
    return isArray ? *static_cast<const Array*>(content.get()) : Nothing<Array>();
}

const Object& Value::AsObject() const
{
    return type == Type::Object ? *static_cast<const Object*>(content.get()) : Nothing<Object>();
}

bool Value::operator==(const Value& other) const
{
    if (type != other.type)
        return false;
    if (!content)
        return integer == other.integer && real == other.real;
    // The types are equal here, so the accessors that do not fit them give the same empty default
    // on both sides, and the one that fits decides.
    return AsString() == other.AsString() && AsArray() == other.AsArray() && AsObject() == other.AsObject();
}

Array& Array::Add(Value value)
{
    items.push_back(std::move(value));
    return *this;
}

const Value& Array::Get(std::size_t index) const
{
    return index < items.size() ? items[index] : Nothing<Value>();
}

std::vector<int> Array::ToInts() const
{
    std::vector<int> numbers;
    for (const Value& item : items)
        numbers.push_back(item.AsInt());
    return numbers;
}

bool Array::operator==(const Array& other) const
{
    return items == other.items;
}

Object::Object(std::initializer_list<Entry> values)
{
    for (const Entry& entry : values)
        Put(entry.key, entry.value);
}

Object Object::FromEntries(std::vector<Entry> values)
{
    // Sorting the keys finds the repeated ones; each keeps its first place and takes its last value.
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort must be stable, so that equal keys stay in the order of arrival. Keys a, b, a with
    // values 1, 2, 3 give the order 0, 2, 1; the second a hands its 3 to entry 0 and is dropped,
    // leaving a = 3, b = 2.
    std::ranges::stable_sort(order, std::less{},
                             [&values](std::size_t index) -> std::string_view { return values[index].key; });
    std::vector<bool> replaced(values.size());
    for (std::size_t i = 1; i < order.size(); ++i)
        if (values[order[i]].key == values[order[i - 1]].key)
        {
            values[order[i - 1]].value = std::move(values[order[i]].value);
            replaced[order[i]] = true;
            // Lets a third entry with the same key write to the first place too, not to the one
            // just dropped.
            order[i] = order[i - 1];
        }
    Object object;
    for (std::size_t index = 0; index < values.size(); ++index)
        if (!replaced[index])
            object.entries.push_back(std::move(values[index]));
    return object;
}

Object& Object::Put(std::string_view key, Value value)
{
    if (const auto found = std::ranges::find(entries, key, &Entry::key); found != entries.end())
        found->value = std::move(value);
    else
        entries.push_back({std::string(key), std::move(value)});
    return *this;
}

Object& Object::PutAll(const Object& other)
{
    if (other.Size() <= kKeysPutOneByOne)
    {
        for (const Entry& entry : other)
            Put(entry.key, entry.value);
        return *this;
    }
    // Has to come before the move below, which would empty the other object as well if it were
    // this one. The loop above needs no such check: each key is found, so the vector does not grow
    // under it.
    if (&other == this)
        return *this;
    // Own entries go first to keep their places, the other's last so that their values win.
    std::vector<Entry> merged = std::move(entries);
    merged.insert(merged.end(), other.begin(), other.end());
    return *this = FromEntries(std::move(merged));
}

void Object::Remove(std::string_view key)
{
    std::erase_if(entries, [key](const Entry& entry) { return entry.key == key; });
}

// A key with a null value counts as missing, and an empty list of keys gives true.
bool Object::HasAll(std::initializer_list<std::string_view> keys) const
{
    return std::ranges::all_of(keys, [this](std::string_view key) { return Has(key); });
}

const Value& Object::Get(std::string_view key) const
{
    const auto found = std::ranges::find(entries, key, &Entry::key);
    return found != entries.end() ? found->value : Nothing<Value>();
}

int Object::GetInt(std::string_view key, int fallback) const
{
    return static_cast<int>(GetLong(key, fallback));
}

std::int64_t Object::GetLong(std::string_view key, std::int64_t fallback) const
{
    const Value& value = Get(key);
    // The fallback also replaces a value that is no integer, such as a Double or a text. A Bool
    // counts as an integer.
    return value.IsInteger() ? value.AsLong() : fallback;
}

bool Object::operator==(const Object& other) const
{
    return Size() == other.Size() &&
           std::ranges::all_of(entries, [&other](const Entry& entry) { return entry.value == other.Get(entry.key); });
}

} // namespace sfs
