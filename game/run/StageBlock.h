#pragma once
// A block of the endless stage; its width in world units.
#include "engine/core/Component.h"

class StageBlock : public eng::Component {
public:
    float size = 0;
    float Size() const { return size; }

    // Fields: size.
    void read(eng::FieldReader& fields) override;
};
