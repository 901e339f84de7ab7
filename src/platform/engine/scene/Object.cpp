#include "platform/engine/scene/Object.h"

#include <vector>

namespace engine
{
namespace
{
// Like the engine's other lists it is never destroyed, because static owners still release into it at exit.
std::vector<Object*>& unheld()
{
    static auto* objects = new std::vector<Object*>;
    return *objects;
}
} // namespace

void Object::release()
{
    if (--references > 0 || awaitsCollection)
        return;
    awaitsCollection = true;
    unheld().push_back(this);
}

void Object::collect()
{
    // The list grows while we walk it, as freed parents let go of their children.
    std::vector<Object*>& objects = unheld();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        if (objects[i]->references == 0)
            delete objects[i];
        else
            objects[i]->awaitsCollection = false;
    }
    objects.clear();
}
} // namespace engine
