#pragma once
// A text that shows one integer through a format ("{0}") and can count it up
// or down over time. A new count cancels the running one; the next count then
// starts from wherever the shown value stopped.
#include <string>
#include <string_view>

#include "game/timing/SequenceHandle.h"
#include "game/ui/TextWithFontChanger.h"

class TextWithCountUpInt : public TextWithFontChanger {
public:
    int value = 0;  // the number shown

    // Stops a running count and shows `newValue` at once.
    void ChangeValue(std::string_view format, int newValue);
    // Stops a running count and counts from `value` to `toValue`.
    void CountUpAnimation(std::string_view format, int toValue, float duration);
    // Visible: a smoothed lerp that shows the truncated value at each step.
    // Hidden: shows `toValue` at once and leaves `value` as it was.
    void _CountUpAnimation(std::string_view format, int oldValue, int toValue, float duration);

    bool IsCounting() const { return countUp_.running(); }
    void read(eng::FieldReader& fields) override;

private:
    void Show(std::string_view format, int shown);
    SequenceHandle countUp_;
};
