#pragma once
// The game's tuning, from the "GameConfig" data asset. Template fields hold
// resource paths; the templates load on first use.
#include <memory>
#include <string>

namespace eng {
class Template;
}

enum class PlatfromType : int { android = 0, ios = 1 };

class GameConfig {
public:
    static GameConfig& Ins();
    static void Reload();

    std::string goGameStart;
    PlatfromType platfromType = PlatfromType::android;
    int levelCount = 100;
    float _girlMoveSpeed = 5;
    float slipTime = 1;
    int reviveCount_Survival = 5;
    std::string giftTemplate;
    std::string giftTemplate_UI;
    std::string robotTemplate;
    std::string robotTemplate_Reverse;

    // The developer speed (an integer) when that switch is on.
    float girlMoveSpeed() const;
};
