#pragma once
// The coin counter on screen.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TextWithCountUpInt;

class CoinBar : public eng::Component {
public:
    eng::Ref<TextWithCountUpInt> textCoin;  // scene setting
    std::string formatTextCoin = "{0}";

    // At once.
    void SetValue(int coin);
    // Counts from the shown number to `coin`.
    void SetValue_Ani(int coin, float duration);
    // Counts while the bar is visible, else shows `coin` at once.
    void SubCoin(int coin, float duration);

    void read(eng::FieldReader& fields) override;
};
