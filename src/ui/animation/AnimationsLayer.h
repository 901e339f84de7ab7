// The custom node classes that layout files name. Each is a plain layer; InstallToolkit registers their loaders.
#pragma once

#include "platform/engine/scene/Layer.h"

class CAnimationsLayer : public engine::Layer
{
};

// The two life bars' roots.
class HpTopNode : public engine::Layer
{
};

class EnemyHpTopNode : public engine::Layer
{
};

template <class Class>
struct CLayerLoader
{
    static engine::Node* createNode() { return engine::make<Class>(); }
    static std::function<engine::Node*()> loader() { return createNode; }
};

using CAnimationsLayerLoader = CLayerLoader<CAnimationsLayer>;
using HpTopNodeLoader = CLayerLoader<HpTopNode>;
using EnemyHpTopNodeLoader = CLayerLoader<EnemyHpTopNode>;
