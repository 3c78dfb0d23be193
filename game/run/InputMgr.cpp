#include "game/run/InputMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/base/DevConfig.h"

ENGINE_REGISTER_COMPONENT(InputMgr);

bool InputMgr::GetKeyDown(eng::Key keyCode) { return eng::Input::keyDown(keyCode); }

bool InputMgr::GetKeyDown_Dev(eng::Key keyCode) {
    return DevConfig::Ins().isUseTestKeyBoard && eng::Input::keyDown(keyCode);
}
