#include "game/run/LevelMgr.h"

#include "game/data/DataMgr.h"

std::string LevelMgr::CurrentLevel_Show() { return std::to_string(DataMgr::Data().stage); }
