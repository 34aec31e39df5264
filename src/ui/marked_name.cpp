#include "ui/marked_name.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "catalog/filter.h"
#include "ui/theme.h"
#include "ui/ui_scale.h"

namespace {

// The query prepared once per change of the typed text, not once per row.
const SearchQuery& preparedQuery(const char* query, bool prefixOnly) {
    static SearchQuery prepared;
    static std::string preparedText;
    static bool preparedPrefixOnly = false;
    static bool ready = false;
    if (!ready || preparedText != query || preparedPrefixOnly != prefixOnly) {
        prepared = prepareQuery(query, prefixOnly);
        preparedText = query;
        preparedPrefixOnly = prefixOnly;
        ready = true;
    }
    return prepared;
}

ImU32 colourOf(const Rgb& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, 1.0f)); }

}  // namespace

void drawMarkedName(ImDrawList* drawList, ImVec2 position, const std::string& name, const char* query, bool prefixOnly,
                    bool onHeader) {
    const char* const text = name.c_str();
    const char* const end = text + name.size();
    const ImU32 plain = ImGui::GetColorU32(ImGuiCol_Text);
    static std::vector<MatchSpan> spans;  // kept between rows to reuse its memory
    if (*query == '\0' || matchSpans(name, preparedQuery(query, prefixOnly), spans) == MatchGroup::None ||
        spans.empty()) {
        drawList->AddText(position, plain, text, end);
        return;
    }
    const Palette& palette = currentPalette();
    const ImU32 marked = colourOf(onHeader ? palette.matchTextOnHeader : palette.matchText);
    ImFont* font = ImGui::GetFont();
    const float size = ImGui::GetFontSize();
    // Under the letters, clear of their descenders' worst: one pixel below the baseline.
    const float thickness = std::max(1.0f, std::floor(uiPixels(1.0f)));
    const float underline = std::floor(position.y + font->Ascent * (size / font->FontSize)) + thickness;
    // Piece by piece, each where the text before it ends: the font has no
    // kerning, so the pieces meet exactly where the whole name would.
    size_t at = 0;
    float x = position.x;
    auto drawPiece = [&](size_t from, size_t to, ImU32 colour, bool mark) {
        if (to <= from) return;
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text + from, text + to).x;
        drawList->AddText(ImVec2(x, position.y), colour, text + from, text + to);
        if (mark) drawList->AddLine(ImVec2(x, underline), ImVec2(x + width, underline), colour, thickness);
        x += width;
    };
    for (const MatchSpan& span : spans) {
        drawPiece(at, span.begin, plain, false);
        drawPiece(span.begin, span.end, marked, true);
        at = span.end;
    }
    drawPiece(at, name.size(), plain, false);
}
