#include "tools/bot/CurvePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/text/TextRenderer.h"
#include "game/run/CoverMeter.h"

namespace {
constexpr int kWidth = 1400, kHeight = 1560;
constexpr float kLeft = 90, kRight = 30, kTop = 60, kPanel = 300, kGap = 70;

using Figure = std::function<float(const LevelBotReport&)>;  // < 0: not measured

struct Series {
    const char* name;
    eng::Color color;
    Figure value;
};

class Canvas {
public:
    explicit Canvas(eng::RenderDevice& d) : d_(d) {}

    void Text(const std::string& text, float x, float y, int size, eng::Color c, bool right = false) {
        eng::TextStyle style;
        style.pixelSize = size;
        eng::TextImage img = eng::TextRenderer::render(text, style);
        if (!img.surface) return;
        auto tex = eng::Texture::fromSurface(img.surface.release());
        if (!tex) return;
        const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        d_.drawTexture(tex, {0, 0, w, h}, {right ? x - w : x, y, w, h}, c);
    }
    void Box(float x, float y, float w, float h, eng::Color c) { d_.fillRect({x, y, w, h}, c); }
    void Line(float x0, float y0, float x1, float y1, float t, eng::Color c) {
        const int n = std::max(1, static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
        for (int i = 0; i <= n; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(n);
            Box(x0 + (x1 - x0) * k - t / 2, y0 + (y1 - y0) * k - t / 2, t, t, c);
        }
    }

private:
    eng::RenderDevice& d_;
};

// The axis top: four steps of a round size, at or above v.
float niceTop(float v) {
    if (v <= 0) return 1;
    const float step = v / 4;
    const float p = std::pow(10.0f, std::floor(std::log10(step)));
    for (float m : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f}) {
        if (m * p >= step) return 4 * m * p;
    }
    return 40 * p;
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 1000) / 1000);
    return buf;
}

void panel(Canvas& c, const std::vector<LevelBotReport>& levels, float top, const char* title,
           const std::vector<Series>& series, float floorLine = -1) {
    const eng::Color ink = eng::Color::rgba8(40, 40, 50), grid = eng::Color::rgba8(225, 225, 232);
    const float left = kLeft, width = kWidth - kLeft - kRight, bottom = top + kPanel;
    const int first = levels.front().level, last = levels.back().level;
    const float span = static_cast<float>(std::max(1, last - first));
    auto xOf = [&](int level) { return left + width * static_cast<float>(level - first) / span; };
    float maxV = floorLine;
    for (const auto& s : series) {
        for (const auto& r : levels) maxV = std::max(maxV, s.value(r));
    }
    const float yTop = niceTop(maxV * 1.05f);
    auto yOf = [&](float v) { return bottom - kPanel * std::clamp(v / yTop, 0.0f, 1.0f); };

    c.Box(left, top, width, kPanel, eng::Color::rgba8(250, 250, 252));
    for (int i = 0; i <= 4; ++i) {
        const float v = yTop * static_cast<float>(i) / 4;
        c.Box(left, yOf(v), width, 1, grid);
        c.Text(number(v), left - 8, yOf(v) - 10, 16, ink, true);
    }
    for (int n = (first + 9) / 10 * 10; n <= last; n += 10) {
        c.Box(xOf(n), top, 1, kPanel, grid);
        c.Text(std::to_string(n), xOf(n) - 10, bottom + 4, 16, ink);
    }
    c.Box(left, bottom, width, 2, ink);
    c.Box(left, top, 2, kPanel, ink);
    c.Text(title, left, top - 30, 20, ink);
    if (floorLine >= 0) {
        for (float x = left; x < left + width; x += 14)
            c.Box(x, yOf(floorLine) - 1, 8, 3, eng::Color::rgba8(220, 60, 60));
    }
    float legendX = left + width;
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        const float w = 14.0f + 9.0f * static_cast<float>(std::string(it->name).size());
        legendX -= w + 20;
        c.Box(legendX, top - 22, 12, 12, it->color);
        c.Text(it->name, legendX + 16, top - 28, 16, ink);
    }
    for (const auto& s : series) {
        float px = -1, py = -1;
        for (const auto& r : levels) {
            const float v = s.value(r);
            if (v < 0) {
                px = -1;
                continue;
            }
            const float x = xOf(r.level), y = yOf(v);
            if (px >= 0) c.Line(px, py, x, y, 2, s.color);
            c.Box(x - 3, y - 3, 6, 6, s.color);
            px = x;
            py = y;
        }
    }
    // A level the bot did not win is marked under the axis.
    for (const auto& r : levels) {
        if (!r.won) c.Box(xOf(r.level) - 4, bottom - 10, 8, 8, eng::Color::rgba8(220, 40, 40));
    }
}
}  // namespace

bool CurvePlot::Write(const std::vector<LevelBotReport>& levels, const std::filesystem::path& file) {
    if (levels.empty()) {
        std::fprintf(stderr, "no levels to plot\n");
        return false;
    }
    auto device = eng::RenderDevice::offscreen(kWidth, kHeight);
    if (!device) {
        std::fprintf(stderr, "cannot make an off-screen picture for %s\n", file.string().c_str());
        return false;
    }
    device->clear(eng::Color::white());
    Canvas c(*device);
    c.Text("Difficulty curve, levels " + std::to_string(levels.front().level) + " to " +
               std::to_string(levels.back().level) + " (the bot's play)",
           kLeft, 14, 24, eng::Color::rgba8(20, 20, 30));
    const auto blue = eng::Color::rgba8(50, 100, 200), light = eng::Color::rgba8(150, 185, 240);
    const auto orange = eng::Color::rgba8(235, 140, 40), grey = eng::Color::rgba8(130, 130, 140);
    const auto green = eng::Color::rgba8(40, 160, 90), pale = eng::Color::rgba8(150, 215, 170);
    float top = kTop + 30;
    panel(c, levels, top, "Size: searches, gimmicks and length / 10",
          {{"searches", blue, [](const LevelBotReport& r) { return static_cast<float>(r.searchesSurvived); }},
           {"gimmicks", orange, [](const LevelBotReport& r) { return static_cast<float>(r.gimmicks); }},
           {"length / 10", grey, [](const LevelBotReport& r) { return r.stageLength / 10; }}});
    top += kPanel + kGap;
    panel(c, levels, top, "Spare time: seconds from reaching cover to the search",
          {{"least", blue, [](const LevelBotReport& r) { return r.spareMin; }},
           {"mean", light, [](const LevelBotReport& r) { return r.spareMean; }}});
    top += kPanel + kGap;
    panel(c, levels, top, "Cover width: seconds of hidden stretch at her speed (red: the least a person can use)",
          {{"narrowest", green, [](const LevelBotReport& r) { return r.coverMin; }},
           {"mean", pale, [](const LevelBotReport& r) { return r.coverMean; }}},
          CoverMeter::kMinCoverSeconds);
    top += kPanel + kGap;
    panel(c, levels, top, "Closest call: units between the girl and the lit beam during a search",
          {{"closest", eng::Color::rgba8(140, 70, 170),
            [](const LevelBotReport& r) { return r.closestCall < 1e8f ? r.closestCall : -1.0f; }}});
    return device->saveScreenshot(file);
}
