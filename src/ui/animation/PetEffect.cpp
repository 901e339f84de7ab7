/*
 * Wraps a layout in a node that takes over its root's size.
 */
#include "ui/animation/PetEffect.h"

CPetEffect* CPetEffect::Create(const std::string& file, const std::string& timeline)
{
    auto* effect = make<CPetEffect>();
    effect->layout = playLayout(effect, file, timeline);
    if (Node* root = effect->layout.root())
    {
        // The size comes first, because centre() depends on it.
        effect->setContentSize(root->getContentSize());
        root->setPosition(effect->centre());
    }
    return effect;
}
