#include "game/economy/TextWithCountUpInt.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/text/TextFormat.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(TextWithCountUpInt);

void TextWithCountUpInt::read(eng::FieldReader& fields) {
    TextWithFontChanger::read(fields);
    fields.read("value", value);
}

void TextWithCountUpInt::Show(std::string_view format, int shown) { setText(eng::TextFormat::format(format, shown)); }

void TextWithCountUpInt::ChangeValue(std::string_view format, int newValue) {
    TimedCallbacks::SafeStopSequence(*this, countUp_);
    countUp_ = {};
    value = newValue;
    Show(format, value);
}

void TextWithCountUpInt::CountUpAnimation(std::string_view format, int toValue, float duration) {
    TimedCallbacks::SafeStopSequence(*this, countUp_);
    countUp_ = {};
    _CountUpAnimation(format, value, toValue, duration);
}

void TextWithCountUpInt::_CountUpAnimation(std::string_view format, int oldValue, int toValue, float duration) {
    if (!object().activeInHierarchy()) {
        Show(format, toValue);
        return;
    }
    const std::string fmt(format);
    countUp_ = TimedCallbacks::CallLerpSmooth(*this, duration, [this, fmt, oldValue, toValue](float t) {
        const float from = static_cast<float>(oldValue);
        value = static_cast<int>(from + (static_cast<float>(toValue) - from) * t);
        Show(fmt, value);
    });
}
