#include "game/ui/DropdownLanguange.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/text/Localization.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(DropdownLanguange);

void DropdownLanguange::onCreate() {
    if (!dropdown) dropdown = eng::refTo(getComponent<eng::Dropdown>());
    eng::Dropdown* d = dropdown.get();
    if (!d) return;
    if (d->options().empty()) {
        std::vector<std::string> names;
        for (int i = 0; i < LanguageTypeExtensions::Count; ++i)
            names.emplace_back(LanguageTypeExtensions::Name(static_cast<LanguageType>(i)));
        d->setOptions(std::move(names));
    }
    d->onValueChanged.addListener(this, [this](int i) { OnChanged(i); });
}

void DropdownLanguange::OnChanged(int index) {
    LanguageMgr* mgr = LanguageMgr::Ins();
    if (!mgr) return;
    mgr->languageType = index >= 1 && index <= 11 ? static_cast<LanguageType>(index) : LanguageType::English;
}

void DropdownLanguange::onDestroy() {
    if (LanguageMgr* mgr = LanguageMgr::Ins()) {
        eng::Localization::setCurrentLanguage(LanguageTypeExtensions::Name(mgr->languageType));
        mgr->UseGlyphFormsOf(mgr->languageType);
    }
}

void DropdownLanguange::read(eng::FieldReader& f) { f.readRef("dropdown", dropdown); }
