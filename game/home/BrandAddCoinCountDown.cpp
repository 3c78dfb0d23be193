#include "game/home/BrandAddCoinCountDown.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/home/MenuShop.h"
#include "game/home/ShopMgr.h"

ENGINE_REGISTER_COMPONENT(BrandAddCoinCountDown);

void BrandAddCoinCountDown::read(eng::FieldReader& f) {
    f.readRef("tmpCountDown", tmpCountDown);
    f.readRef("menu", menu);
}

void BrandAddCoinCountDown::Show() {
    if (tmpCountDown) tmpCountDown->setText(std::to_string(sec));
}

void BrandAddCoinCountDown::StartCountDown() {
    isStart = true;
    timer = 0;
    sec = static_cast<int>(ShopMgr::NeedCountDown());
    Show();
}

void BrandAddCoinCountDown::onFixedUpdate() {
    if (!isStart) return;
    timer += world().time().fixedDeltaTime;
    // Fifty steps of 0.02 s add up to a little under 1 in floats: allow for it, or
    // every second would last one step longer.
    if (timer < 1 - 1e-4f) return;
    sec -= 1;
    timer = 0;
    if (sec >= 0) {
        Show();
        return;
    }
    isStart = false;
    if (MenuShop* m = menu.get()) m->OnTimeOut();
}
