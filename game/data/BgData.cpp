/*
 * Fills one background row from its sheet fields, matching each member by name.
 */
#include "game/data/BgData.h"

void BgData::ReadFields(const JsonHelper::Fields& f, BgData& row) {
    f.Int("id", row.id);
    f.Text("templateName", row.templateName);
    f.Float("zhongPos", row.zhongPos);
    f.Float("zhongMin", row.zhongMin);
    f.Float("zhongMax", row.zhongMax);
}
