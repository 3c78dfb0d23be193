#pragma once
// The shop's cool-down brand: the seconds until the free-coin video may be
// asked for again, counted on physics steps; at the end the shop shows the
// free-coin brand again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}
class MenuShop;

class BrandAddCoinCountDown : public eng::Component {
public:
    eng::Ref<eng::Text> tmpCountDown;
    eng::Ref<MenuShop> menu;
    bool isStart = false;
    int sec = 0;
    float timer = 0;

    void StartCountDown();

    void read(eng::FieldReader& fields) override;
    void onFixedUpdate() override;

private:
    void Show();
};
