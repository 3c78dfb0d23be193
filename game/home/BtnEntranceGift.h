#pragma once
// The home screen's entrance to its own screen (see BtnEntranceScreen).
#include "game/home/BtnEntrance.h"

class BtnEntranceGift : public BtnEntranceScreen<BtnEntranceGift> {};
