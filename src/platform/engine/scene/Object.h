// Reference counting for nodes and actions. An object that nobody holds lives until the end of the frame, so a new
// one can be handed around by raw pointer, and a handler may remove its own node and carry on. Game thread only.
#pragma once

#include <utility>

namespace engine
{
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++references; }
    void release();
    int referenceCount() const { return references; }

    // Frees the objects that nobody holds. The director calls it at the end of each frame.
    static void collect();

protected:
    Object() = default;
    virtual ~Object() = default;

private:
    int references = 0;
    bool awaitsCollection = false;
};

// An owning pointer.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(T* object) : object(object)
    {
        if (object)
            object->retain();
    }
    Ref(const Ref& other) : Ref(other.object) {}
    Ref(Ref&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(object, other.object);
        return *this;
    }
    ~Ref()
    {
        if (object)
            object->release();
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    operator T*() const { return object; }

private:
    T* object = nullptr;
};

// Hands a new object to the reference counting: `return adopt(new CHarbourPage)`.
template <class T>
T* adopt(T* object)
{
    object->retain();
    object->release();
    return object;
}

template <class T, class... Arguments>
T* make(Arguments&&... arguments)
{
    return adopt(new T(std::forward<Arguments>(arguments)...));
}

// Keeps an object for the life of the process: `static auto* shared = keepForever(make<COverlay>())`.
template <class T>
T* keepForever(T* object)
{
    object->retain();
    return object;
}
} // namespace engine
