#pragma once
// A message that shows for a while and then hides itself. Its timer runs on
// physics steps, so it pauses with the game.
//
// Fields: timerInterval (seconds shown, default 2), isDestory (hiding with
// SetActive(false, t) also removes the object; default true).
#include "engine/core/Component.h"

class CptToast : public eng::Component {
public:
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
