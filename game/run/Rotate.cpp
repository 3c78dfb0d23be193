#include "game/run/Rotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(Rotate);

void Rotate::read(eng::FieldReader& f) { f.read("speed", speed); }

// A fixed step per frame, whatever the frame time.
void Rotate::onUpdate() { transform().setLocalRotation(transform().localRotation() - static_cast<float>(speed)); }
