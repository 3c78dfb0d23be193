#pragma once
// A stage trigger that ends a running search early.
#include "engine/core/Component.h"

class CatCancelTrigger : public eng::Component {
public:
    bool isUsed = false;

    bool IdUsed() const { return isUsed; }
    void Use() { isUsed = true; }

    // Fields: isUsed.
    void read(eng::FieldReader& fields) override;
};
