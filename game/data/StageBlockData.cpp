#include "game/data/StageBlockData.h"

void StageBlockData::ReadFields(const JsonHelper::Fields& f, StageBlockData& row) {
    f.Float("ratio", row.ratio);
    f.Int("id", row.id);
    f.Int("beginCatCount", row.beginCatCount);
    f.Int("endCatCount", row.endCatCount);
    f.Bool("isChooseableFirst", row.isChooseableFirst);
    f.Text("templateName", row.templateName);
    f.IdList("whiteList", row.whiteList, row.whiteListIds);
}
