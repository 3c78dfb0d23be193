#pragma once
// The survival background: the level background's layers, with its two tints
// taken from the survival colours by index and faded from one to the next.
#include "game/run/Background.h"
#include "game/run/ColorList.h"
#include "game/timing/SequenceHandle.h"

class BgSurvival : public Background {
public:
    ColorList prevColor;  // the colours shown now
    float fadeTime = 1;   // seconds of scaled time

    // Tints both sprites at once.
    void ChangeColor(const ColorList& colorList);
    void ChangeColor(int index);
    // From the colours shown now to those of the index over fadeTime.
    void ChangeColorFade(int index);

    // Fields: Background's, fadeTime.
    void read(eng::FieldReader& fields) override;

private:
    SequenceHandle fade_;
};
