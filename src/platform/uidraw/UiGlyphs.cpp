/*
 * Keeps a set of 16-bit characters in two forms: a bitmap that answers whether one is present, and
 * a UTF-8 string listing them in order of arrival. Texts, JSON values and scene widgets all end up
 * in AddCodepoint, which changes both forms together and raises the pending flag.
 */
#include "platform/uidraw/UiGlyphs.h"

#include <fstream>

#include <imgui.h>
#include <imgui_internal.h>
#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {

namespace {
constexpr unsigned kLastCodepoint = 0xFFFF; // Dear ImGui's 16-bit characters
}

UiGlyphs::UiGlyphs() : _bits((kLastCodepoint + 1) / 64, 0) {}

// The range test comes first because it guards the index. U+4E2D (20013) is bit 45 of word 312.
bool UiGlyphs::Contains(unsigned c) const { return c <= kLastCodepoint && (_bits[c >> 6] >> (c & 63)) & 1u; }

bool UiGlyphs::AddCodepoint(unsigned c) {
    // A duplicate returns false before the pending flag is set, so it asks for no atlas rebuild.
    if (c == 0 || c > kLastCodepoint || Contains(c)) return false;
    _bits[c >> 6] |= std::uint64_t{1} << (c & 63);
    char utf8[5] = {};
    _text += ImTextCharToUtf8(utf8, c);
    ++_count;
    _pending = true;
    return true;
}

int UiGlyphs::Add(std::string_view utf8) {
    int added = 0;
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        added += AddCodepoint(c) ? 1 : 0;
    }
    return added;
}

int UiGlyphs::AddJsonStrings(const nlohmann::json& doc) {
    if (doc.is_string()) return Add(doc.get_ref<const std::string&>());
    int added = 0;
    // A JSON number or boolean iterates as one element, itself, so recursing into it would never
    // end.
    if (doc.is_structured())
        for (const auto& v : doc) added += AddJsonStrings(v);
    return added;
}

int UiGlyphs::AddJsonFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return -1; // reading a folder would throw
    std::ifstream in(file);
    if (!in) return -1;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return -1;
    return AddJsonStrings(doc);
}

int UiGlyphs::AddSceneTexts(const Scene& scene) {
    int added = 0;
    std::vector<Text*> texts;
    for (const GameObject* root : scene.Roots()) {
        texts.clear();
        root->GetComponentsInChildren(texts, true);
        for (const Text* t : texts) added += Add(t->GetText());
    }
    return added;
}

} // namespace arena
