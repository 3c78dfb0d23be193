#pragma once
// Puts a skin row on the run's girl or cat by its category: a cat row makes a
// new cat under `owner` wearing the record's hat and face item. Shared by the
// level run and the home screen, which both show the girl and the cat.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Cat;
class Girl;
struct SkinData;

namespace RunAvatar {
void Apply(eng::Component& owner, eng::Ref<Cat>& cat, Girl* girl, const SkinData& skin, bool isGacha);
}
