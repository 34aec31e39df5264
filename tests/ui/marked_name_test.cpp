// A row's name with its matched characters marked: drawn where the whole
// name would be, the marked pieces in the match colour with a line under
// them exactly as wide as they are, the rest in the text colour.
#include "ui/marked_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "imgui.h"
#include "ui/style.h"
#include "ui/theme.h"

namespace {

class MarkedName : public ::testing::Test {
protected:
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGui::SetCurrentContext(context);  // ours, whatever another test left current
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(500, 700);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // the font, built without a texture
        setTheme(Theme::Light, {});
        applyProgramStyle();  // the text colour is the palette's, as in the window
        ImGui::NewFrame();
        ImGui::Begin("Test");
        drawList = ImGui::GetWindowDrawList();
        drawList->PushClipRectFullScreen();  // nothing clipped away by the small test window
    }
    void TearDown() override {
        drawList->PopClipRect();
        ImGui::End();
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
    }

    // The x extent of the vertices drawn in colour since `from`; false when none.
    bool extentOf(int from, ImU32 colour, float& left, float& right) const {
        left = 1e9f, right = -1e9f;
        for (int i = from; i < drawList->VtxBuffer.Size; ++i)
            if (drawList->VtxBuffer[i].col == colour) {
                left = std::min(left, drawList->VtxBuffer[i].pos.x);
                right = std::max(right, drawList->VtxBuffer[i].pos.x);
            }
        return left <= right;
    }
    float widthOf(const std::string& text) const {
        return ImGui::GetFont()->CalcTextSizeA(ImGui::GetFontSize(), 1e9f, 0.0f, text.c_str()).x;
    }

    ImGuiContext* context = nullptr;
    ImDrawList* drawList = nullptr;
    const ImVec2 origin{100, 50};
};

ImU32 colourOf(const Rgb& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, 1.0f)); }

// "code" in "Visual Studio Code": the mark and its line span "Code" alone,
// after "Visual Studio " drawn plain.
TEST_F(MarkedName, MarksLieUnderTheirCharacters) {
    const struct {
        const char* name;
        const char* query;
        const char* before;  // the name's text before the (only) mark
        const char* marked;
    } cases[] = {
        {"Visual Studio Code", "code", "Visual Studio ", "Code"},
        {"Visual Studio Code", "vis", "", "Vis"},
        {"R\xC3\xA9sum\xC3\xA9 Writer", "sume", "R\xC3\xA9", "sum\xC3\xA9"},  // Résumé: "sumé" for "sume"
        {"\xC4\xB0zmir", "iz", "", "\xC4\xB0z"},                              // İzmir: "İz" for "iz"
    };
    const ImU32 marked = colourOf(currentPalette().matchText);
    const ImU32 plain = ImGui::GetColorU32(ImGuiCol_Text);
    for (const auto& c : cases) {
        const int from = drawList->VtxBuffer.Size;
        drawMarkedName(drawList, origin, c.name, c.query, false, false);
        float left = 0, right = 0;
        ASSERT_TRUE(extentOf(from, marked, left, right)) << c.name << " / " << c.query;
        const float start = origin.x + widthOf(c.before), end = start + widthOf(c.marked);
        // The underline runs from the first marked character to the last
        // (its ends are smoothed over a pixel); the letters lie inside it.
        EXPECT_NEAR(left, start, 1.5f) << c.name << " / " << c.query;
        EXPECT_NEAR(right, end, 1.5f) << c.name << " / " << c.query;
        float plainLeft = 0, plainRight = 0;
        ASSERT_TRUE(extentOf(from, plain, plainLeft, plainRight)) << c.name << " / " << c.query;
        EXPECT_NEAR(std::max(plainRight, right), origin.x + widthOf(c.name), 1.5f)
            << c.name << ": the name ends where it always did";
    }
}

// Nothing typed, or a name the query does not match: the plain name alone.
// On a highlighted row the marks take the colour made for it.
TEST_F(MarkedName, PlainWithoutAMatchAndHeaderColourOnAHighlightedRow) {
    // The system's "High Contrast White": black text, purple highlight, white on it.
    setTheme(Theme::HighContrast, SystemColors{{1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0.22f, 0.0f, 0.43f}, {1, 1, 1}, {}});
    applyProgramStyle();
    const ImU32 onWindow = colourOf(currentPalette().matchText),
                onHeader = colourOf(currentPalette().matchTextOnHeader);
    const ImU32 plain = ImGui::GetColorU32(ImGuiCol_Text);
    ASSERT_NE(onWindow, onHeader);
    ASSERT_NE(onHeader, plain);
    float left = 0, right = 0;
    for (const char* query : {"", "xyz"}) {
        const int from = drawList->VtxBuffer.Size;
        drawMarkedName(drawList, origin, "Visual Studio Code", query, false, false);
        EXPECT_FALSE(extentOf(from, onWindow, left, right)) << "query \"" << query << "\"";
        EXPECT_TRUE(extentOf(from, plain, left, right));
    }
    int from = drawList->VtxBuffer.Size;
    drawMarkedName(drawList, origin, "Visual Studio Code", "code", false, true);
    EXPECT_TRUE(extentOf(from, onHeader, left, right));
    EXPECT_FALSE(extentOf(from, onWindow, left, right));
    from = drawList->VtxBuffer.Size;
    drawMarkedName(drawList, origin, "Visual Studio Code", "code", true, false);  // prefix-only: no row, no mark
    EXPECT_FALSE(extentOf(from, onWindow, left, right));
    setTheme(Theme::Light, {});
}

}  // namespace
