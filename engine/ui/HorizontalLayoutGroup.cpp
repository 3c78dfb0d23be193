/*
 * Registers the row layout, whose placing code is all in LinearLayoutGroup.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);
}  // namespace eng
