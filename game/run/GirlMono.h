#pragma once
// On every girl avatar: the invincibility marks of its two poses.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/InvinciableObj_Run.h"
#include "game/run/InvinciableObj_Sit.h"

class GirlMono : public eng::Component {
public:
    eng::Ref<InvinciableObj_Sit> invinciable_Sit;
    eng::Ref<InvinciableObj_Run> invinciable_Run;

    void Show_Invinciable();
    void Hide_Invinciable();

    // Fields: invinciable_Sit, invinciable_Run (object paths).
    void read(eng::FieldReader& fields) override;
};
