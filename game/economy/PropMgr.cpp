#include "game/economy/PropMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/PrefsMgr.h"

ENGINE_REGISTER_COMPONENT(PropMgr);

int PropMgr::PrefsCount_Fast() { return CryptoPrefs::GetInt(PrefsMgr::Keys::PrefsCount_Fast, 1); }

void PropMgr::SetPrefsCount_Fast(int count) { CryptoPrefs::SetInt(PrefsMgr::Keys::PrefsCount_Fast, count); }
