#pragma once
// A message that shows for a while and then hides itself. Its timer runs on
// physics steps, so it pauses with the game.
//
// Fields: timerInterval (seconds shown, default 2), isDestory (hiding with
// SetActive(false, t) also removes the object; default true).
#include <string>

#include "engine/core/Component.h"

class CptToast : public eng::Component {
public:
    static constexpr const char* TemplatePath = "Templates/Toast";

    // A short message on screen for `seconds`: the toast template made under
    // `parent` (a root of the active scene when null) with its text set. When
    // the template cannot be made, one error and nullptr.
    static CptToast* ShowMessage(const std::string& text, float seconds, eng::SceneObject* parent = nullptr);

    float timerInterval = 2;
    float timer = 0;
    bool activeByMethord = false;
    bool isDestory = true;

    // Shows (drawn above its siblings) for timerInterval, or hides.
    void SetActive(bool active);
    // The same with its own time; hiding this way destroys the toast when isDestory.
    void SetActive(bool active, float hideTimer);

    void read(eng::FieldReader& fields) override;
    void onEnable() override;
    void onFixedUpdate() override;

private:
    void Show(float seconds);
    void BringToFront();
};
