#include "game/app/SaveLoop.h"

#include <unistd.h>

#include <cstdio>

#include "game/data/DataMgr.h"

void SaveLoop::Run() {
    GameData& d = DataMgr::Data();
    std::printf("loaded %d pid %ld\n", d.coin, long(::getpid()));
    std::fflush(stdout);
    for (;;) {
        d.AddCoin(1);
        DataMgr::SaveAll();
        std::printf("saved %d\n", d.coin);
        std::fflush(stdout);
    }
}
