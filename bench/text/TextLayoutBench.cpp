// Laying out and drawing the game's own terms: every Thai term wrapped to a
// narrow dialog line (word breaking) and every Arabic term on one line (right
// to left ordering, shaping). Each iteration renders every term once; the
// renderer keeps no cache of its own, so each is a full layout.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/TextRenderer.h"

namespace {

using namespace eng;

std::vector<std::string> terms(const char* language) {
    std::vector<std::string> out;
    auto text = Resources::loadText(std::string("Localization/") + language);
    if (!text) return out;
    const auto table = nlohmann::json::parse(*text);
    for (const auto& v : table) {
        if (v.is_string()) out.push_back(v.get<std::string>());
    }
    return out;
}

void renderAll(benchmark::State& state, const char* language, const char* font, int maxWidth) {
    Log::setEnabled(false);
    const auto all = terms(language);
    TextStyle style{Font::load(font), 28, maxWidth};
    int lines = 0;
    for (auto _ : state) {
        for (const auto& t : all) lines += TextRenderer::render(t, style).lineCount;
    }
    benchmark::DoNotOptimize(lines);
    state.counters["terms"] = static_cast<double>(all.size());
}

void BM_ThaiTermsWrapped(benchmark::State& state) { renderAll(state, "Thai", "NotoSansThai", 220); }
void BM_ArabicTermsOneLine(benchmark::State& state) { renderAll(state, "Arabic", "NotoSansArabic", 0); }

BENCHMARK(BM_ThaiTermsWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArabicTermsOneLine)->Unit(benchmark::kMillisecond);

}  // namespace
