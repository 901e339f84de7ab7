// The game server's typed values: every request and reply is an Object, a list of named Values.
// Reading is always safe: a missing key, an index out of range or a value of another kind reads as zero or empty.
//
//     ISFSObject request{{"stage_id", 5000001}, {"ts_sec", sfs::Long(now)}, {"ids", ISFSArray::Of(uids)}};
//     for (const sfs::Value& pet : reply.GetSFSArray("pet_list"))
//         Add(pet.AsObject().GetInt("pet_id"));
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sfs
{

class Array;
class Object;

// The numbers are the type bytes on the wire.
enum class Type : std::uint8_t
{
    Null,
    Bool,
    Byte,
    Short,
    Int,
    Long,
    Float,
    Double,
    UtfString,
    BoolArray,
    ByteArray,
    ShortArray,
    IntArray,
    LongArray,
    FloatArray,
    DoubleArray,
    UtfStringArray,
    Array,
    Object,
};

// One immutable value, cheap to copy. The C++ type that it is made from picks the wire type.
class Value
{
public:
    Value() = default;
    Value(bool value) : type(Type::Bool), integer(value) {}
    Value(std::uint8_t value) : type(Type::Byte), integer(value) {}
    Value(std::int16_t value) : type(Type::Short), integer(value) {}
    Value(int value) : type(Type::Int), integer(value) {}
    Value(unsigned value) : Value(static_cast<int>(value)) {}
    Value(long value) : type(Type::Long), integer(value) {}
    Value(long long value) : type(Type::Long), integer(value) {}
    Value(float value) : type(Type::Float), real(value) {}
    Value(double value) : type(Type::Double), real(value) {}
    Value(std::string value);
    Value(const char* value);
    Value(Array value);
    Value(Object value);
    Value(const void*) = delete; // would otherwise become a Bool

    // One of the arrays of a single type (BoolArray to UtfStringArray); `items` are converted to its element type.
    static Value TypedArray(Type arrayType, const Array& items);

    Type GetType() const { return type; }
    bool IsNull() const { return type == Type::Null; }
    bool IsInteger() const { return type >= Type::Bool && type <= Type::Long; }

    // Any integer type can be read through any of these; narrower results keep the low bits.
    bool AsBool() const { return integer != 0; }
    int AsInt() const { return static_cast<int>(integer); }
    std::int64_t AsLong() const { return integer; }
    double AsDouble() const { return IsInteger() ? static_cast<double>(integer) : real; }
    const std::string& AsString() const;
    const Array& AsArray() const; // also the elements of a typed array
    const Object& AsObject() const;

    bool operator==(const Value& other) const;

private:
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::shared_ptr<const void> content; // the text, Array or Object
};

inline Value Byte(std::int64_t value)
{
    return static_cast<std::uint8_t>(value);
}

inline Value Short(std::int64_t value)
{
    return static_cast<std::int16_t>(value);
}

inline Value Int(std::int64_t value)
{
    return static_cast<int>(value);
}

inline Value Long(std::int64_t value)
{
    return value;
}

class Array
{
public:
    Array() = default;
    Array(std::initializer_list<Value> values) : items(values) {}

    // An array of everything in a container of numbers, texts or objects.
    template <class Range>
    static Array Of(const Range& range)
    {
        Array array;
        for (const auto& item : range)
            array.Add(item);
        return array;
    }

    Array& Add(Value value);

    std::size_t Size() const { return items.size(); }
    bool Empty() const { return items.empty(); }
    const Value& Get(std::size_t index) const;
    int GetInt(std::size_t index) const { return Get(index).AsInt(); }
    std::int64_t GetLong(std::size_t index) const { return Get(index).AsLong(); }
    const std::string& GetUtfString(std::size_t index) const { return Get(index).AsString(); }
    const Array& GetSFSArray(std::size_t index) const { return Get(index).AsArray(); }
    const Object& GetSFSObject(std::size_t index) const { return Get(index).AsObject(); }
    std::vector<int> ToInts() const;

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    bool operator==(const Array& other) const;

private:
    std::vector<Value> items;
};

// Keys keep the order in which they were first put.
class Object
{
public:
    struct Entry
    {
        std::string key;
        Value value;
    };

    Object() = default;
    Object(std::initializer_list<Entry> values);
    // As if each were Put in turn, but without looking each key up among all the others: for objects from outside,
    // whose size the sender chooses.
    static Object FromEntries(std::vector<Entry> values);

    Object& Put(std::string_view key, Value value);
    // As if each of the other's entries were Put in turn, in time that grows with the size of the two only.
    Object& PutAll(const Object& other);
    void Remove(std::string_view key);

    // True when the key is there and its value is not null.
    bool Has(std::string_view key) const { return !Get(key).IsNull(); }
    bool HasAll(std::initializer_list<std::string_view> keys) const;
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    const Value& Get(std::string_view key) const;
    bool GetBool(std::string_view key) const { return Get(key).AsBool(); }
    std::uint8_t GetByte(std::string_view key) const { return static_cast<std::uint8_t>(GetInt(key)); }
    std::int16_t GetShort(std::string_view key) const { return static_cast<std::int16_t>(GetInt(key)); }
    int GetInt(std::string_view key, int fallback = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0) const;
    float GetFloat(std::string_view key) const { return static_cast<float>(GetDouble(key)); }
    double GetDouble(std::string_view key) const { return Get(key).AsDouble(); }
    const std::string& GetUtfString(std::string_view key) const { return Get(key).AsString(); }
    const Array& GetSFSArray(std::string_view key) const { return Get(key).AsArray(); }
    const Object& GetSFSObject(std::string_view key) const { return Get(key).AsObject(); }
    std::vector<int> GetIntArray(std::string_view key) const { return GetSFSArray(key).ToInts(); }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    bool operator==(const Object& other) const; // the order of the keys does not matter

private:
    std::vector<Entry> entries;
};

// The wire's packed array of Ints, as opposed to an Array whose elements happen to be Ints.
template <class Range>
Value IntArray(const Range& numbers)
{
    return Value::TypedArray(Type::IntArray, Array::Of(numbers));
}

// The element type of a typed array, or Null for every other type.
Type ElementType(Type arrayType);

} // namespace sfs

using ISFSObject = sfs::Object;
using ISFSArray = sfs::Array;
