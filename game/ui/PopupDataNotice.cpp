#include "game/ui/PopupDataNotice.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataNotices.h"
#include "game/data/DataTerms.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(PopupDataNotice);

void PopupDataNotice::read(eng::FieldReader& fields) {
    fields.readRef("textTitle", textTitle);
    fields.readRef("textMessage", textMessage);
    fields.readRef("btnOk", btnOk);
    fields.readRef("textOk", textOk);
}

PopupDataNotice* PopupDataNotice::Current() {
    PopupDataNotice* p = current_.get();
    if (!p || p->isDestroying() || p->object().isDestroying()) return nullptr;
    return p;
}

PopupDataNotice* PopupDataNotice::ShowPending() {
    if (!DataNotices::Pending()) return nullptr;
    eng::World* w = eng::World::current();
    auto tpl = eng::Resources::load<eng::Template>(TemplatePath);
    eng::SceneObject* obj = w && tpl ? w->instantiate(*tpl) : nullptr;
    PopupDataNotice* popup = obj ? obj->getComponent<PopupDataNotice>() : nullptr;
    if (!popup) {
        if (obj) w->destroy(obj);
        eng::Log::errorOnce("PopupDataNotice.template", std::string("the data notice popup template '") + TemplatePath +
                                                            "' is missing or has no PopupDataNotice");
        return nullptr;
    }
    obj->setLocalScale({1, 1, 1});
    current_ = eng::refTo(popup);
    if (eng::Text* t = popup->textMessage.get()) t->setText(popup->Message());
    DataNotices::Take();
    return popup;
}

std::string PopupDataNotice::Message() const {
    std::string text;
    for (const auto& n : DataNotices::Peek()) {
        if (!text.empty()) text += "\n\n";
        text += DataTerms::Format(LanguageMgr::GetTranslation(n.key), n.arg);
    }
    return text;
}

void PopupDataNotice::onCreate() {
    current_ = eng::refTo(this);
    if (eng::Text* t = textTitle.get()) t->setText(LanguageMgr::GetTranslation(DataNotices::TitleKey));
    if (eng::Text* t = textOk.get()) t->setText(LanguageMgr::GetTranslation(DataNotices::OkKey));
    if (eng::Button* b = btnOk.get()) b->onClick.addListener(this, [this] { OnBtnOk(); });
}

void PopupDataNotice::OnBtnOk() {
    if (object().isDestroying()) return;
    object().setActive(false);
    world().destroy(&object());
}
