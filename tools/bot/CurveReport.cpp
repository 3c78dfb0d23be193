#include "tools/bot/CurveReport.h"

#include <cstdio>
#include <fstream>

namespace {
// Blank where a figure was not measured (no search, or the cat never lit).
std::string figure(float v, bool measured) {
    if (!measured) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}
}  // namespace

bool CurveReport::WriteCsv(const std::vector<LevelBotReport>& levels, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "level,result,time_s,searches,closest,spare_min_s,spare_mean_s,cover_min_s,cover_mean_s,"
           "length,gimmicks\n";
    for (const auto& r : levels) {
        out << r.level << ',' << Result(r) << ',' << figure(r.playSeconds, true) << ',' << r.searchesSurvived << ','
            << figure(r.closestCall, r.closestCall < 1e8f) << ',' << figure(r.spareMin, r.spareMin >= 0) << ','
            << figure(r.spareMean, r.spareMean >= 0) << ',' << figure(r.coverMin, r.coverMin >= 0) << ','
            << figure(r.coverMean, r.coverMean >= 0) << ',' << figure(r.stageLength, true) << ',' << r.gimmicks << '\n';
    }
    out.flush();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}
