#pragma once
// The coin counter of a screen and every coin formula of the game. The player
// record (GameData::coin) is the truth; ownCoin mirrors it for display and
// moves with it. Gains are not saved here except by AddCoin_Reawrd; SubCoin
// leaves the record to its caller, who tests the price first.
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/base/SceneSingleton.h"

class CoinBar;
class Random;

class CoinManager : public SceneSingleton<CoinManager> {
public:
    int32_t ownCoin = 0;
    eng::Ref<CoinBar> coinBar;  // scene setting; without one nothing is shown
    float duration = 0.5f;      // seconds of the counter's count-up

    int32_t OwnCoin() const { return ownCoin; }
    // Shows `coin` at once (the screen's controller passes GameData::coin when it starts).
    void ChangeCoin(int32_t coin);
    // A coin picked up in a run: +5 on screen and in the record, shown at once.
    void AddCoinInGame();
    // Counter and record; the counter counts up over `duration`.
    void AddCoin(int32_t coin);
    // AddCoin, then the record is saved.
    void AddCoin_Reawrd(int32_t value);
    // The counter only (counts down when visible, else at once).
    void SubCoin(int32_t coin);

    // ---- formulas
    static int32_t GetShopCost();                  // for GameData::shopCount
    static int32_t GetShopCost(int32_t ownCount);  // min(n² × k + 100, 3000), k = 25 up to 7, then 50
    static int32_t GetShop_AddCoin();              // for the record's adCount and shopCount
    static int32_t GetShop_AdReward(int32_t adCount, int32_t shopCount);
    static int32_t GetAddCount_EntranceGift();  // 300 … 599
    static int32_t GetAddCount_Level();         // by GameData::stage
    static int32_t GetMulti_Level();            // 5 at stage 2, 6 at stage 3, else 3 … 6
    static int32_t GetAddCoin_Survival(int32_t catCount);
    static int32_t GetMulti_Survival();  // 3 … 6

    // The generator the random formulas draw from (entropy-seeded; tests seed it).
    static Random& Rng();

    void read(eng::FieldReader& fields) override;
};
