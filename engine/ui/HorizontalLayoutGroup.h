#pragma once
// Children in a row, left to right (see LinearLayoutGroup).
#include "engine/ui/LinearLayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace eng
