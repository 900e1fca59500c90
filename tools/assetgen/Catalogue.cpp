/*
 * Turns the configuration document into named jobs that paint a picture or render a sound when
 * they are called later. Names from the configuration come first, then the fixed set, and the
 * builder drops empty and repeated names, so the first job for a name wins. The jobs hold copies
 * of the strings they need and do not depend on the document afterwards. Effect sounds are the
 * exception to the late work: they are rendered while the list is built, because their names come
 * with them.
 */
#include "Catalogue.h"

#include <set>
#include <stdexcept>

#include "Faces.h"
#include "Pictures.h"
#include "Sounds.h"

namespace assetgen {

namespace {

// "a/b/Coin" gives "Coin"; a path without a slash comes back unchanged.
std::string LastPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns a reference into doc, which must outlive its use. contains has to come first, because
// reading a missing key from a const json object with [] is undefined.
const nlohmann::json& Array(const nlohmann::json& doc, const char* field) {
    if (!doc.contains(field) || !doc[field].is_array()) throw std::runtime_error(std::string("field '") + field + "' is missing or not a list");
    return doc[field];
}

// list serves the error message alone. An empty string is accepted here and means "no picture" or
// "no sound" once it reaches the builder.
std::string Text(const nlohmann::json& record, const char* field, const char* list) {
    if (!record.is_object() || !record.contains(field) || !record[field].is_string())
        throw std::runtime_error(std::string("field '") + list + "." + field + "' is missing or not text");
    return record[field].get<std::string>();
}

// Pictures and sounds share one set of names, so a name taken by either kind is closed to the
// other.
class Builder {
public:
    void Picture(const std::string& name, std::function<Image()> paint) {
        // insert both tests and records the name. Empty names are turned away before it and never
        // enter the set.
        if (name.empty() || !_names.insert(name).second) return;
        _c.pictures.push_back({name, std::move(paint)});
    }
    void Sound(const std::string& name, std::function<synth::Wave()> render, bool loops) {
        if (name.empty() || !_names.insert(name).second) return;
        _c.sounds.push_back({name, std::move(render), loops});
    }
    // Moves the list out, so it has to be the last call on a builder.
    Catalogue Take() { return std::move(_c); }

private:
    Catalogue _c;
    std::set<std::string> _names;
};

// Runs over the ranks twice, because each icon's painter needs the total number of icons as well
// as its own place. With the icons "A", "" and "B", named is 2 and the steps are 0 and 1.
void AddRanks(Builder& b, const nlohmann::json& ranks, const std::string& side, const char* list) {
    int named = 0;
    for (const auto& r : ranks)
        if (!Text(r, "RankIcon", list).empty()) ++named;
    int step = 0;
    for (const auto& r : ranks) {
        const std::string icon = Text(r, "RankIcon", list);
        if (!icon.empty()) {
            b.Picture(icon, [side, step, named] { return PaintRankIcon(side, step, named); });
            ++step;
        }
        const std::string reward = Text(r, "RewardIcon", list);
        const std::string last = LastPart(reward);
        // rfind from position 0 tests for a prefix, and substr(5) cuts it off: "Skin_X" is painted
        // as "X". An empty reward falls through to the coin pile, where the builder drops it for
        // its empty name.
        if (last.rfind("Skin_", 0) == 0) b.Picture(reward, [skin = last.substr(5)] { return PaintSkinReward(skin); });
        else if (last.find("Thumbnail") != std::string::npos) continue; // a map picture, made with the maps
        else b.Picture(reward, [] { return PaintCoinPile(); });
    }
}

} // namespace

Catalogue BuildCatalogue(const nlohmann::json& doc) {
    Builder b;
    for (const auto& bot : Array(doc, "_nextbots")) {
        const std::string preview = Text(bot, "Preview", "_nextbots");
        const std::string sound = Text(bot, "Sound", "_nextbots");
        b.Picture(preview, [name = LastPart(preview)] { return PaintFace(DesignFor(name)); });
        b.Sound(sound, [name = LastPart(sound)] { return NextbotLoop(name); }, true);
    }
    for (const auto& map : Array(doc, "_maps")) {
        const std::string type = Text(map, "Type", "_maps");
        b.Picture(Text(map, "Preview", "_maps"), [type] { return PaintMapPicture(type, 640, 360); });
        b.Picture(Text(map, "Thumbnail", "_maps"), [type] { return PaintMapPicture(type, 256, 160); });
        b.Sound("Sounds/Ambience/" + type, [type] { return AmbienceLoop(type); }, true);
    }
    for (const auto& side : Array(doc, "_players")) {
        const std::string type = Text(side, "Type", "_players");
        b.Picture(Text(side, "Icon", "_players"), [type] { return PaintSideIcon(type); });
    }
    for (const auto& skin : Array(doc, "_humanSkins")) {
        // Skins are plain strings and not records, so Text cannot check them.
        if (!skin.is_string()) throw std::runtime_error("field '_humanSkins' holds something other than text");
        const std::string name = skin.get<std::string>();
        b.Picture(name, [n = LastPart(name)] { return PaintSkin(n); });
    }
    AddRanks(b, Array(doc, "_humansRanks"), "Human", "_humansRanks");
    AddRanks(b, Array(doc, "_nextbotsRanks"), "Nextbot", "_nextbotsRanks");

    for (const char* weapon : {"Rifle", "SniperRifle", "RocketLauncher", "GrenadeLauncher"})
        b.Picture(std::string("Textures/Weapons/") + weapon, [w = std::string(weapon)] { return PaintWeapon(w); });
    b.Picture("Textures/Interface/Coin", [] { return PaintCoin(128); });
    for (const char* icon : {"Attack", "Aim", "Jump", "ShortJump", "Run", "Ammo", "Ring", "Lock", "Gear", "Person", "Hand"})
        b.Picture(std::string("Textures/Interface/") + icon, [k = std::string(icon)] { return PaintHudIcon(k); });
    for (const char* kind : {"Concrete", "Asphalt", "Sandstone", "Brick", "Grass", "Hedge", "Wood", "Metal", "Water",
                             "Wallpaper", "Carpet", "CeilingTiles"})
        b.Picture(std::string("Textures/Surfaces/") + kind, [k = std::string(kind)] { return PaintSurface(k); });
    b.Picture("Textures/Interface/StickBase", [] { return PaintStickBase(256); });
    b.Picture("Textures/Interface/StickKnob", [] { return PaintStickKnob(128); });
    // The effects are rendered together; each job picks its own.
    auto effects = std::make_shared<std::vector<EffectSound>>();
    auto all = [effects]() -> const std::vector<EffectSound>& {
        // The first call renders the whole set and later calls reuse it. That first call is the
        // loop below, so the jobs find the set filled.
        if (effects->empty()) *effects = EffectSounds();
        return *effects;
    };
    // e refers into the shared list, which does not change once filled. Each job copies the name
    // and returns a copy of the wave, leaving the list intact for the others.
    for (const EffectSound& e : all())
        b.Sound("Sounds/" + e.name, [all, n = e.name] {
            for (const EffectSound& x : all())
                if (x.name == n) return x.wave;
            return synth::Wave{};
        }, e.loops);
    return b.Take();
}

} // namespace assetgen
