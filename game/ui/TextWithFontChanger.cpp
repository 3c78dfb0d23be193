#include "game/ui/TextWithFontChanger.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(TextWithFontChanger);

void TextWithFontChanger::onStart() {
    eng::Text::onStart();
    LanguageMgr* mgr = LanguageMgr::Ins();
    if (!mgr) return;
    // The weight is the text's own: a bold label stays bold in every script.
    if (mgr->GetDeviceLanguageType() != LanguageType::Japanese) setFont(mgr->Font(font() && font()->isBold()));
}
