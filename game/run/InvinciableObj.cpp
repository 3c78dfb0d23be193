#include "game/run/InvinciableObj.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(InvinciableObj);

void InvinciableObj::Show() { object().setActive(true); }

void InvinciableObj::Hide() { object().setActive(false); }
