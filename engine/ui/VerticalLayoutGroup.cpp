/*
 * Registers the column layout component under its own type.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);
}  // namespace eng
