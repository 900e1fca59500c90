#include <nlohmann/json.hpp>

#include "DrawFixture.h"

namespace arena::test {
namespace {

TEST(UiGlyphs, CollectsEachCharacterOnceFromTextsAndJsonStrings) {
    UiGlyphs g;
    EXPECT_EQ(g.Add("开始 play"), 7);
    EXPECT_EQ(g.Add("play 开"), 0);
    EXPECT_TRUE(g.Contains(0x5F00));
    EXPECT_TRUE(g.Pending());
    g.MarkBuilt();
    const auto doc = nlohmann::json::parse(R"({"_maps": [{"Name": "后室", "Type": "Backrooms"}], "设置": 5})");
    EXPECT_EQ(g.AddJsonStrings(doc), 2 + 7); // 后 室 and B c k r o m s; keys are not texts
    EXPECT_FALSE(g.Contains(0x8BBE));
    EXPECT_TRUE(g.Pending());
    EXPECT_FALSE(g.AddCodepoint(0x1F600)); // beyond 16-bit characters
    EXPECT_EQ(g.AllText(), "开始 play后室Bckroms"); // in the order first met (JSON objects by key)
}

TEST_F(DrawTest, ChineseLabelsGetTheirGlyphsBeforeTheFirstFrameAndNewOnesTheFrameAfter) {
    Text* label = Label("开始", *root, {40, 80}, {240, 80}, 40);
    Text* hidden = Label("设置", *root, {40, 0}, {240, 80}, 40);
    hidden->Owner()->SetActive(false); // a window not shown yet still counts
    Draw();
    const ImFont* font = s_gl->Gui()->Font();
    EXPECT_NE(font->FindGlyphNoFallback(0x5F00), nullptr); // 开
    EXPECT_NE(font->FindGlyphNoFallback(0x8BBE), nullptr); // 设
    EXPECT_EQ(font->FindGlyphNoFallback(0x4E2D), nullptr); // 中: used nowhere, not in the atlas
    EXPECT_GT(Count({40, 80}, {280, 160}, Whitish), 150);
    const int builds = ui->AtlasBuilds();
    // Small: nowhere near the 2048 x 4096 of the full range.
    EXPECT_LE(s_gl->Gui()->AtlasWidth() * s_gl->Gui()->AtlasHeight(), 1024 * 1024);

    label->SetText("中文");
    Draw(); // drawn with '?' this frame, asked for
    EXPECT_EQ(ui->AtlasBuilds(), builds);
    EXPECT_TRUE(ui->Glyphs().Contains(0x4E2D));
    Draw();
    EXPECT_EQ(ui->AtlasBuilds(), builds + 1);
    EXPECT_NE(s_gl->Gui()->Font()->FindGlyphNoFallback(0x4E2D), nullptr);
    Draw();
    EXPECT_EQ(ui->AtlasBuilds(), builds + 1); // no rebuild once everything has a glyph
}

TEST_F(DrawTest, ACharacterNoFontHasIsAskedForOnlyOnce) {
    Text* label = Label("x", *root, {40, 80}, {240, 80}, 40);
    Draw();
    const int builds = ui->AtlasBuilds();
    label->SetText("\xEE\x80\x80"); // U+E000, private use: in neither font
    for (int i = 0; i < 4; ++i) Draw();
    EXPECT_EQ(ui->AtlasBuilds(), builds + 1);
    EXPECT_GT(Count({40, 80}, {280, 160}, Whitish), 20); // the '?' stand-in is drawn
}

} // namespace
} // namespace arena::test
