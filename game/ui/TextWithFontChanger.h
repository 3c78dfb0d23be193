#pragma once
// A UI text whose font follows the language: when it starts it takes the
// language manager's font at the text's own weight, except on a Japanese
// device, where the text keeps its own font (its kana and kanji then come
// from the Japanese face the text renderer falls back to).
#include "engine/ui/Text.h"

class TextWithFontChanger : public eng::Text {
public:
    void onStart() override;
};
