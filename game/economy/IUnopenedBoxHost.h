#pragma once
// What the daily skin box asks of the screen it shows over (the home menu,
// a higher floor that implements this).
struct SkinData;

class IUnopenedBoxHost {
public:
    virtual ~IUnopenedBoxHost() = default;
    // The run start buttons; off while the box is on its way, so no run starts under it.
    virtual void SetStartButtonsInteractable(bool on) = 0;
    virtual void HideDialog() = 0;
    virtual void ShowDialog() = 0;
    // The box's skin was claimed and is worn now: show it on the stage.
    virtual void WearBoxSkin(const SkinData& skin) = 0;
};
