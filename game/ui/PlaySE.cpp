#include "game/ui/PlaySE.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(PlaySE);

void PlaySE::read(eng::FieldReader& fields) {
    nlohmann::json list;
    if (!fields.readJson("seInfoArray", list)) return;
    if (!list.is_array()) {
        fields.error("field 'seInfoArray': expected an array");
        return;
    }
    std::vector<SEInfo> infos;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        const std::string where = "field 'seInfoArray[" + std::to_string(i) + "]'";
        if (!e.is_object()) {
            fields.error(where + ": expected an object");
            return;
        }
        SEInfo info;
        try {
            info.delay = e.value("delay", 0.0f);
            info.time = e.value("time", 0.0f);
            info.interval = e.value("interval", 0.0f);
            info.filename = e.value("filename", std::string());
            info.maxCount = e.value("maxCount", 0);
        } catch (const nlohmann::json::exception& ex) {
            fields.error(where + ": " + ex.what());
            return;
        }
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& k = it.key();
            if (k != "delay" && k != "time" && k != "interval" && k != "filename" && k != "maxCount") {
                fields.error(where + ": unknown key '" + k + "'");
                return;
            }
        }
        infos.push_back(std::move(info));
    }
    seInfoArray = std::move(infos);
}

void PlaySE::onEnable() {
    for (const SEInfo& info : seInfoArray) {
        // The waits belong to this component: disabling or destroying it ends them.
        TimedCallbacks::CallWaitForSeconds(*this, info.Delay(), [this, info] {
            if (!isDestroyed) Start(info);
        });
    }
}

void PlaySE::onDestroy() { isDestroyed = true; }

void PlaySE::Start(const SEInfo& info) {
    if (info.Time() <= 0) {
        Play(info);
        return;
    }
    TimedCallbacks::CallTimer(*this, info.Time(), info.Interval(), [this, info](int) {
        if (!isDestroyed) Play(info);
    });
}

void PlaySE::Play(const SEInfo& info) {
    if (SoundMgr* mgr = SoundMgr::Ins()) mgr->PlaySE(info.Filename(), info.MaxCount(), 1.0f);
}
