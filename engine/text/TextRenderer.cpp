/*
 * Lays out a string and paints it in white onto a transparent surface. A Layout does its work in
 * the constructor: it settles the main font, splits the text into paragraphs with a font slot per
 * character, then wraps each paragraph into lines. render and wrapLines both build one, so they
 * break lines alike; render goes on to measure the lines, size the surface and draw. Measuring and
 * drawing cut a line into the same pieces and set the font up the same way, so alignment matches
 * what is painted.
 */
#include "engine/text/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/Bidi.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

uint64_t gRenderCount = 0;

// fonts holds one index into Layout::slots_ per character, so text must not change once it is
// filled.
struct Paragraph {
    std::u32string text;
    std::vector<int> levels;
    std::vector<int> fonts;
    bool rtl = false;
};

// Half-open range of character indices, not bytes. A stored line leaves out the spaces at its end,
// so end may lie before the next line's begin.
struct Line {
    size_t para = 0;
    size_t begin = 0, end = 0;
};

// One text being laid out: its fonts (slot 0 is the text's own), paragraphs
// and lines.
class Layout {
public:
    // Slot 0 and bold_ must be set before splitParagraphs, because chooseFonts reads both. The
    // paragraphs are complete before the first is broken, since breakParagraph holds a reference
    // into paras_ that a push_back could invalidate. If neither the style's font nor the default
    // one opens at this size, slots_ stays empty and there are no lines.
    Layout(std::string_view text, const TextStyle& style) : style_(style) {
        auto primary = style.font ? style.font : FontLibrary::defaultFont();
        if (primary && !primary->atSize(px())) primary = nullptr;
        if (!primary) primary = FontLibrary::defaultFont();
        if (primary && !primary->atSize(px())) primary = nullptr;
        if (!primary) return;
        slots_.push_back(primary);
        bold_ = primary->isBold();
        splitParagraphs(text);
        for (size_t p = 0; p < paras_.size(); ++p) breakParagraph(p);
    }

    bool ok() const { return !slots_.empty(); }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Paragraph>& paragraphs() const { return paras_; }

    int width(const Line& l) {
        int w = 0;
        for (const auto& piece :
             bidi::itemize(paras_[l.para].text, paras_[l.para].levels, paras_[l.para].fonts, l.begin, l.end))
            w += pieceWidth(l.para, piece);
        return w;
    }

    // One height serves the whole text, taken over all slots, so a tall fallback font in one line
    // spaces every line alike. A skip of 28, ascent 24 and descent 8 give max(28, 32) = 32; a
    // lineSpacing of 1.5 makes that 48.
    int lineHeight() {
        int ascent = 0, descent = 0, skip = 0;
        for (auto& f : slots_) {
            TTF_Font* t = f->atSize(px());
            if (!t) continue;
            ascent = std::max(ascent, TTF_FontAscent(t));
            descent = std::max(descent, -TTF_FontDescent(t));
            if (&f == &slots_.front()) skip = TTF_FontLineSkip(t);
        }
        // ascent() answers 0 until this has run, so lineHeight must be called before drawing.
        ascent_ = ascent;
        return static_cast<int>(std::lround(std::max(skip, ascent + descent) * style_.lineSpacing));
    }
    int ascent() const { return ascent_; }

    // Draws one line's pieces in visual order, left edge at x, baseline at y.
    void drawLine(const Line& l, SDL_Surface* target, int x, int baseline) {
        const auto& para = paras_[l.para];
        auto pieces = bidi::itemize(para.text, para.levels, para.fonts, l.begin, l.end);
        for (size_t idx : bidi::visualOrder(pieces)) {
            const auto& piece = pieces[idx];
            TTF_Font* f = prepare(piece);
            std::string s = utf8::encode(std::u32string_view(para.text).substr(piece.begin, piece.end - piece.begin));
            int w = pieceWidth(l.para, piece);
            if (f && !s.empty()) {
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
                if (glyphs) {
                    // The glyph picture starts one font ascent above the baseline, which puts
                    // differing fonts on a common baseline: at baseline 24, a font with ascent 20
                    // is drawn from y = 4.
                    blitMaxAlpha(glyphs, target, x, baseline - TTF_FontAscent(f));
                    SDL_FreeSurface(glyphs);
                }
            }
            // Moves on even if nothing was painted, as width() counted this piece too.
            x += w;
        }
    }

private:
    int px() const { return std::clamp(style_.pixelSize, 1, 512); }

    // Fonts are matched by pointer. Slots are only appended, so indices already stored in
    // Paragraph::fonts stay valid.
    int slotOf(const std::shared_ptr<Font>& f) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i] == f) return static_cast<int>(i);
        }
        slots_.push_back(f);
        return static_cast<int>(slots_.size() - 1);
    }

    void splitParagraphs(std::string_view text) {
        std::u32string all = utf8::decode(text);
        size_t start = 0;
        // Runs one step past the end to close the last paragraph: "a\n" gives "a" and an empty
        // paragraph, thus two lines.
        for (size_t i = 0; i <= all.size(); ++i) {
            if (i < all.size() && all[i] != '\n') continue;
            Paragraph p;
            p.text = all.substr(start, i - start);
            // Must come before levels and fonts are worked out, or their indices would no longer
            // match the text.
            std::erase(p.text, U'\r');
            p.rtl = bidi::isRtlParagraph(p.text);
            p.levels = bidi::resolveLevels(p.text, p.rtl);
            p.fonts = chooseFonts(p.text);
            paras_.push_back(std::move(p));
            start = i + 1;
        }
    }

    std::vector<int> chooseFonts(const std::u32string& t) {
        std::vector<int> out(t.size(), 0);
        for (size_t i = 0; i < t.size(); ++i) {
            char32_t cp = t[i];
            BidiClass c = utf8::bidiClassOf(cp);
            // A mark takes its base's font without a glyph check, since the two must be shaped
            // together. Neutrals and digits follow only if that font has them.
            if (i > 0 && (c == BidiClass::Mark ||
                          ((c == BidiClass::Neutral || c == BidiClass::Number) && slots_[out[i - 1]]->hasGlyph(cp)))) {
                out[i] = out[i - 1];  // keep runs whole where the font allows
                continue;
            }
            if (slots_[0]->hasGlyph(cp) || utf8::isSpace(cp)) continue;
            auto fb = FontLibrary::fallbackFor(cp, bold_);
            if (fb && fb->hasGlyph(cp) && fb->atSize(px())) out[i] = slotOf(fb);
        }
        return out;
    }

    // Script and direction stay set on the TTF_Font, which several pieces may share, so this must
    // run just before a piece is measured or drawn; otherwise the previous piece's settings would
    // apply.
    TTF_Font* prepare(const bidi::Piece& piece) {
        TTF_Font* f = slots_[piece.font]->atSize(px());
        if (!f) return nullptr;
        TTF_SetFontScriptName(f, utf8::scriptTag(piece.script));
        TTF_SetFontDirection(f, piece.rtl() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        return f;
    }

    int pieceWidth(size_t para, const bidi::Piece& piece) {
        TTF_Font* f = prepare(piece);
        if (!f) return 0;
        std::string s =
            utf8::encode(std::u32string_view(paras_[para].text).substr(piece.begin, piece.end - piece.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    static size_t trimEnd(const std::u32string& t, size_t begin, size_t end) {
        while (end > begin && utf8::isSpace(t[end - 1])) --end;
        return end;
    }

    void breakParagraph(size_t p) {
        const auto& t = paras_[p].text;
        // An empty paragraph still yields a line, which keeps blank lines in the height.
        if (style_.maxWidth <= 0 || t.empty()) {
            lines_.push_back({p, 0, trimEnd(t, 0, t.size())});
            return;
        }
        const auto opps = utf8::breakOpportunities(t);
        const auto clusters = utf8::clusterStarts(t);
        const int maxW = style_.maxWidth;
        size_t start = 0;
        while (start < t.size()) {
            Line whole{p, start, trimEnd(t, start, t.size())};
            if (width(whole) <= maxW) {
                lines_.push_back(whole);
                break;
            }
            // Greedy: the last opportunity whose line still fits; a space
            // break is preferred when it fills at least half the line.
            size_t best = 0, bestSpace = 0;
            for (const auto& o : opps) {
                if (o.pos <= start) continue;
                Line cand{p, start, trimEnd(t, start, o.pos)};
                int w = width(cand);
                if (w > maxW) break;
                best = o.pos;
                // With maxW 200, a space break at width 90 is not noted here (180 < 200), but one
                // at 120 is (240), and it then wins over a later break between ideographs at 190.
                // Zero can stand for "none" because accepted positions lie above start.
                if (o.atSpace && w * 2 >= maxW) bestSpace = o.pos;
            }
            size_t next = bestSpace ? bestSpace : best;
            if (!next) {
                // A word longer than the line: cut it between clusters.
                for (size_t c : clusters) {
                    if (c <= start) continue;
                    if (width(Line{p, start, c}) > maxW) break;
                    next = c;
                }
                // Not even one cluster fits: take it anyway, wider than maxWidth, because next
                // must pass start or the loop would never end.
                if (!next) {
                    auto it = std::upper_bound(clusters.begin(), clusters.end(), start);
                    next = it == clusters.end() ? t.size() : *it;
                }
            }
            lines_.push_back({p, start, trimEnd(t, start, next)});
            start = next;
            while (start < t.size() && utf8::isSpace(t[start])) ++start;
        }
    }

    // White glyphs onto a white, transparent target: keep the stronger alpha,
    // so runs that touch never darken each other's edges.
    static void blitMaxAlpha(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
        // RGBA32 means R, G, B, A in memory on either byte order, so alpha is at offset 3 in both
        // surfaces.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
        if (!conv) return;
        SDL_LockSurface(conv);
        SDL_LockSurface(dst);
        for (int y = 0; y < conv->h; ++y) {
            int ty = dy + y;
            if (ty < 0 || ty >= dst->h) continue;
            const uint8_t* s = static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch;
            uint8_t* d = static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch;
            for (int x = 0; x < conv->w; ++x) {
                int tx = dx + x;
                if (tx < 0 || tx >= dst->w) continue;
                uint8_t a = s[x * 4 + 3];
                // Only alpha is written, the colour stays white: 100 arriving on 180 leaves 180.
                if (a > d[tx * 4 + 3]) d[tx * 4 + 3] = a;
            }
        }
        SDL_UnlockSurface(dst);
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
    }

    TextStyle style_;
    std::vector<std::shared_ptr<Font>> slots_;
    std::vector<Paragraph> paras_;
    std::vector<Line> lines_;
    int ascent_ = 0;
    bool bold_ = false;  // the text's own font is bold: so are the faces that fill in for it
};

SurfacePtr makeSurface(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return s;
    // White everywhere, alpha 0: filtered edges then fade to white, not black.
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    return s;
}

TextImage placeholder(std::string_view text, const TextStyle& style) {
    Log::warnOnce("text-no-font", "text: no font can be opened; texts show placeholder boxes");
    TextImage img;
    int px = std::clamp(style.pixelSize, 4, 512);
    int chars = static_cast<int>(utf8::decode(text).size());
    // Allows half the pixel size per character: 10 characters at 24 pixels give 120, cut to
    // maxWidth if that is smaller.
    int w = std::max(px, chars * px / 2);
    if (style.maxWidth > 0) w = std::min(w, style.maxWidth);
    img.surface = makeSurface(w, px);
    if (img.surface) {
        SDL_Rect r{0, 0, img.surface->w, img.surface->h};
        Uint32 white = SDL_MapRGBA(img.surface->format, 255, 255, 255, 255);
        int b = std::max(1, px / 12);
        SDL_Rect edges[4] = {{0, 0, r.w, b}, {0, r.h - b, r.w, b}, {0, 0, b, r.h}, {r.w - b, 0, b, r.h}};
        SDL_FillRects(img.surface.get(), edges, 4, white);
    }
    img.width = w;
    img.height = px;
    img.lineCount = 1;
    img.placeholder = true;
    return img;
}

}  // namespace

TextImage TextRenderer::render(std::string_view text, const TextStyle& style) {
    ++gRenderCount;
    if (text.empty()) return {};
    Layout layout(text, style);
    if (!layout.ok()) return placeholder(text, style);
    const auto& lines = layout.lines();
    std::vector<int> widths;
    int maxW = 0;
    for (const auto& l : lines) {
        widths.push_back(layout.width(l));
        maxW = std::max(maxW, widths.back());
    }
    int lh = layout.lineHeight();
    TextImage img;
    img.lineCount = static_cast<int>(lines.size());
    img.rtl = !layout.paragraphs().empty() && layout.paragraphs().front().rtl;
    img.width = maxW;
    img.height = lh * img.lineCount;
    // Text of nothing but spaces or line breaks has lines but no width: it returns its height and
    // line count with a null surface.
    if (img.width <= 0 || img.height <= 0) return img;
    img.surface = makeSurface(img.width, img.height);
    if (!img.surface) return img;
    // Lines are aligned within the widest one, not within maxWidth: beside a line of 100, one of
    // 60 starts at 20 when centred and at 40 when right-aligned. With lh 30 and ascent 24, the
    // third baseline is at 84.
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = 0;
        if (style.align == TextAlign::Center)
            x = (maxW - widths[i]) / 2;
        else if (style.align == TextAlign::Right)
            x = maxW - widths[i];
        layout.drawLine(lines[i], img.surface.get(), x, static_cast<int>(i) * lh + layout.ascent());
    }
    return img;
}

// Without a usable font the result is empty even for non-empty text, where render gives a
// placeholder. Blank paragraphs come back as empty strings.
std::vector<std::string> TextRenderer::wrapLines(std::string_view text, const TextStyle& style) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    Layout layout(text, style);
    for (const auto& l : layout.lines()) {
        const auto& t = layout.paragraphs()[l.para].text;
        out.push_back(utf8::encode(std::u32string_view(t).substr(l.begin, l.end - l.begin)));
    }
    return out;
}

uint64_t TextRenderer::renderCount() { return gRenderCount; }

}  // namespace eng
