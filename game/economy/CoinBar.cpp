/*
 * Passes coin totals and the scene's format string on to the text counter in textCoin, either at
 * once or as a count-up; without that reference the calls do nothing.
 */
#include "game/economy/CoinBar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "game/economy/TextWithCountUpInt.h"

ENGINE_REGISTER_COMPONENT(CoinBar);

void CoinBar::read(eng::FieldReader& fields) {
    fields.readRef("textCoin", textCoin);
    fields.read("formatTextCoin", formatTextCoin);
}

void CoinBar::SetValue(int coin) {
    if (TextWithCountUpInt* t = textCoin.get()) t->ChangeValue(formatTextCoin, coin);
}

void CoinBar::SetValue_Ani(int coin, float duration) {
    if (TextWithCountUpInt* t = textCoin.get()) t->CountUpAnimation(formatTextCoin, coin, duration);
}

// `coin` is the new total to show, not the amount taken off.
void CoinBar::SubCoin(int coin, float duration) {
    if (object().activeInHierarchy())
        SetValue_Ani(coin, duration);
    else
        SetValue(coin);
}
