#pragma once
// A language picker for testing: its dropdown's options are the languages in
// LanguageType order (filled in when the dropdown has none). Choosing option
// i sets the manager's language to language i (1..11; English otherwise);
// the service switches to it when the picker goes away. The font stays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"

class DropdownLanguange : public eng::Component {
public:
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onDestroy() override;

    eng::Ref<eng::Dropdown> dropdown;

private:
    void OnChanged(int index);
};
