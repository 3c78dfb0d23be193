#pragma once
// One row of the background sheet: a stage background set. The row whose id
// is Const::Survival_BackgroundDataId is the survival background.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "game/data/JsonHelper.h"

struct BgData {
    int32_t id = 0;
    std::string templateName;  // base name of the background's resources
    float zhongPos = 7;        // x of the first middle-layer decoration, world units from the stage origin
    float zhongMin = 6;        // smallest gap between two middle-layer decorations
    float zhongMax = 10;       // largest gap (gaps are drawn in [zhongMin, zhongMax))

    std::string GetTemplatePath() const { return "bg/" + templateName; }
    std::string GetBeginObjectTemplatePath() const { return "begin/" + templateName + "_Start"; }
    std::string GetTargetObjectTemplatePath() const { return "target/" + templateName + "_End"; }
    // The folder whose templates are the middle-layer decorations.
    std::string GetObjBgObjectTemplatesFolder() const { return "objBg/" + templateName + "_objBgS"; }

    template <class T>
    std::shared_ptr<T> GetTemplate() const {
        return eng::Resources::load<T>(GetTemplatePath());
    }
    template <class T>
    std::shared_ptr<T> GetBeginObjectTemplate() const {
        return eng::Resources::load<T>(GetBeginObjectTemplatePath());
    }
    template <class T>
    std::shared_ptr<T> GetTargetObjectTemplate() const {
        return eng::Resources::load<T>(GetTargetObjectTemplatePath());
    }

    static void ReadFields(const JsonHelper::Fields& f, BgData& row);
};
