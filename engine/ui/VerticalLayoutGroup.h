#pragma once
// Children in a column, top to bottom (see LinearLayoutGroup).
#include "engine/ui/LinearLayoutGroup.h"

namespace eng {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace eng
