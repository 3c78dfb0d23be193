#pragma once
// A UI text whose font follows the language: when it starts it takes the
// language manager's font, except on a Japanese device, where the text keeps
// its own font.
#include "engine/ui/Text.h"

class TextWithFontChanger : public eng::Text {
public:
    void onStart() override;
};
