// The limits the game relies on, checked once when the asset is loaded.
//
// Counts: at least 25 nextbots, at least 39 roster names (distinct, not
// blank), at least as many colours as names, at least one human skin.
// Records: exactly one map record for each of Labyrinth .. Backrooms and one
// side record each for Human and Nextbot, all with a title and pictures;
// every nextbot has a picture and a sound.
// Numbers: round time, jump time, speeds, bullets and bullet damage above
// zero, the human run speed at least the walking speed, the non-damage and
// respawn times not negative.
// Rank ladders: at least one milestone each, thresholds not negative and
// strictly rising; a Gold reward's description is a count of coins in
// decimal digits (blanks around allowed); a Map reward's RewardId names a map
// that can be unlocked (0 DeDust2, 1 Lloydminster, 2 Backrooms) and its
// description is that map's title; Map and Skin rewards have a reward icon.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "config/Configuration.h"
#include "config/ConfigurationNames.h"

namespace {

using MapType = Configuration::MapType;
using PlayerType = Configuration::PlayerType;
using RankRewardType = Configuration::RankRewardType;

std::string Indexed(const std::string& array, std::size_t index) {
    return array + "[" + std::to_string(index) + "]";
}

std::string_view Trim(std::string_view text) {
    // std::isspace is undefined for negative arguments other than EOF, so a char with its high bit
    // set must be converted to unsigned char first.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlank(const std::string& text) { return Trim(text).empty(); }

// True when the trimmed text is a plain decimal number that fits 32 signed bits. " 500 " passes;
// "", "+5", "-5" and "1 000" fail the digit test, and "2147483648" fails in the conversion.
bool IsCoinCount(const std::string& text) {
    const std::string_view digits = Trim(text);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    std::int32_t value = 0;
    // The digits are already known to be good here, so what this call adds is the overflow test: a
    // number that is too large comes back as an error instead of a wrapped value.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

// Turns a failed condition into an AssetError carrying the file and field, so the first failure
// ends the whole validation. It keeps a reference to the file name, which must outlive it. Message
// arguments are built before Require runs, even when the condition holds, so they must be valid to
// evaluate in both cases.
class Checker {
public:
    explicit Checker(const std::string& file) : _file(file) {}

    void Require(bool ok, const std::string& field, const std::string& message) const {
        if (!ok) throw arena::AssetError(_file, field, message);
    }
    void Positive(float value, const std::string& field) const {
        // A NaN compares false here and in NotNegative, so it is rejected by both.
        Require(value > 0, field, "must be above 0, is " + std::to_string(value));
    }
    void NotNegative(float value, const std::string& field) const {
        Require(value >= 0, field, "must not be negative, is " + std::to_string(value));
    }
    void NotBlank(const std::string& value, const std::string& field) const {
        Require(!IsBlank(value), field, "must not be empty");
    }

private:
    const std::string& _file;
};

} // namespace

// Runs after parsing, on a fully filled object, and throws at the first broken rule without
// changing anything. The order matters in one place: the map records are checked before the rank
// ladders, because a Map reward looks up its map's record.
void Configuration::Validate(const std::string& fileName) const {
    const Checker check(fileName);

    check.Positive(_jumpTime, "_jumpTime");
    check.Require(_weaponBulletsCount > 0, "_weaponBulletsCount", "must be above 0");

    for (std::size_t i = 0; i < _maps.size(); ++i) {
        const std::string at = Indexed("_maps", i);
        const MapInfoPreset& map = _maps[i];
        // The name "None" gets through the parser, so it has to be turned away here.
        check.Require(map.Type != MapType::None, at + ".Type", "must name a map, not None");
        // Compares the record with all earlier ones so the message can point at both. If records 0
        // and 2 are BigCity, the error is on _maps[2].Type and names _maps[0] as the first.
        for (std::size_t k = 0; k < i; ++k)
            check.Require(_maps[k].Type != map.Type, at + ".Type",
                          "second record for " + std::string(ToString(map.Type)) + " (first is " +
                              Indexed("_maps", k) + ")");
        check.NotBlank(map.Name, at + ".Name");
        check.NotBlank(map.Preview, at + ".Preview");
        check.NotBlank(map.Thumbnail, at + ".Thumbnail");
    }
    // Duplicates and None are already excluded, so finding each of these types means there is
    // exactly one record per map. A map added to the enumeration must be added to this list too,
    // or its missing record goes unnoticed.
    for (MapType type : {MapType::Labyrinth, MapType::BigCity, MapType::DeDust2, MapType::Lloydminster,
                         MapType::Backrooms}) {
        const bool found = std::any_of(_maps.begin(), _maps.end(), [&](const MapInfoPreset& m) { return m.Type == type; });
        check.Require(found, "_maps", "no record for " + std::string(ToString(type)));
    }

    for (std::size_t i = 0; i < _players.size(); ++i) {
        const std::string at = Indexed("_players", i);
        const PlayerInfoPreset& player = _players[i];
        check.Require(player.Type != PlayerType::None, at + ".Type", "must name a side, not None");
        // Same scheme as for the maps: no None, no repeats, then a search for each side, which
        // leaves exactly two records.
        for (std::size_t k = 0; k < i; ++k)
            check.Require(_players[k].Type != player.Type, at + ".Type",
                          "second record for " + std::string(ToString(player.Type)) + " (first is " +
                              Indexed("_players", k) + ")");
        check.NotBlank(player.Name, at + ".Name");
        check.NotBlank(player.Icon, at + ".Icon");
    }
    for (PlayerType type : {PlayerType::Human, PlayerType::Nextbot}) {
        const bool found =
            std::any_of(_players.begin(), _players.end(), [&](const PlayerInfoPreset& p) { return p.Type == type; });
        check.Require(found, "_players", "no record for " + std::string(ToString(type)));
    }

    check.NotNegative(_playerNonDamageTime, "_playerNonDamageTime");

    check.Require(_lederboardNames.size() >= 39, "_lederboardNames",
                  "needs at least 39 names (25 nextbots and 14 humans), has " + std::to_string(_lederboardNames.size()));
    // Names are compared exactly as written, so "Bob" and "bob" count as different. insert reports
    // false in its second member when the name is already present, which puts the error on the
    // later of the two.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < _lederboardNames.size(); ++i) {
        check.NotBlank(_lederboardNames[i], Indexed("_lederboardNames", i));
        check.Require(seen.insert(_lederboardNames[i]).second, Indexed("_lederboardNames", i),
                      "\"" + _lederboardNames[i] + "\" appears twice");
    }
    // Measured against the actual number of names, not the minimum of 39: a file with 45 names
    // needs 45 colours. Surplus colours are accepted.
    check.Require(_leaderboardColors.size() >= _lederboardNames.size(), "_leaderboardColors",
                  "needs at least one colour per name (" + std::to_string(_lederboardNames.size()) + "), has " +
                      std::to_string(_leaderboardColors.size()));

    check.Require(_nextbots.size() >= 25, "_nextbots",
                  "needs at least 25 records, has " + std::to_string(_nextbots.size()));
    for (std::size_t i = 0; i < _nextbots.size(); ++i) {
        check.NotBlank(_nextbots[i].Preview, Indexed("_nextbots", i) + ".Preview");
        check.NotBlank(_nextbots[i].Sound, Indexed("_nextbots", i) + ".Sound");
    }

    check.Positive(_nextbotDefaultSpeed, "_nextbotDefaultSpeed");
    check.Positive(_nextbotFollowSpeed, "_nextbotFollowSpeed");
    check.Positive(_humanDefaultSpeed, "_humanDefaultSpeed");
    check.Positive(_humanRunSpeed, "_humanRunSpeed");
    // Equal speeds pass, which leaves a range of a single value.
    check.Require(_humanRunSpeed >= _humanDefaultSpeed, "_humanRunSpeed",
                  "must be at least _humanDefaultSpeed (the range of a human's pace)");

    check.Require(!_humanSkins.empty(), "_humanSkins", "needs at least one skin");
    for (std::size_t i = 0; i < _humanSkins.size(); ++i) check.NotBlank(_humanSkins[i], Indexed("_humanSkins", i));

    check.Positive(_bulletDamageSize, "_bulletDamageSize");
    check.NotNegative(_nextbotRespawnTime, "_nextbotRespawnTime");
    check.Require(_roundTime > 0, "_roundTime", "must be above 0, is " + std::to_string(_roundTime));

    // Both ladders go through the same rules. The pairs hold pointers, so the vectors are not
    // copied, and the name literals decay to const char*, which gives both pairs the one type that
    // the braced list needs.
    for (const auto& [ladder, name] : {std::pair{&_humansRanks, "_humansRanks"}, std::pair{&_nextbotsRanks, "_nextbotsRanks"}}) {
        check.Require(!ladder->empty(), name, "needs at least one milestone");
        for (std::size_t i = 0; i < ladder->size(); ++i) {
            const RankPreset& rank = (*ladder)[i];
            const std::string at = Indexed(name, i);
            check.Require(rank.TargetScore >= 0, at + ".TargetScore", "must not be negative");
            // The first milestone has no predecessor and may be 0. Later ones must rise strictly:
            // with 0, 10, 10 the third fails, since 10 is not above 10.
            if (i > 0)
                check.Require(rank.TargetScore > (*ladder)[i - 1].TargetScore, at + ".TargetScore",
                              "must be above the previous milestone's (" +
                                  std::to_string((*ladder)[i - 1].TargetScore) + ")");
            switch (rank.RewardType) {
            case RankRewardType::Gold:
                check.Require(IsCoinCount(rank.RewardDescription), at + ".RewardDescription",
                              "a Gold reward needs a coin count in decimal digits, found \"" +
                                  rank.RewardDescription + "\"");
                break;
            // The braces give map and title their own scope; without them the later case labels
            // would jump past their initialisation, which does not compile.
            case RankRewardType::Map: {
                const MapType map = MapOfReward(rank.RewardId);
                // Must come before the lookup below, so that GetMapInfo is asked only for a real
                // map, one whose record the checks above have shown to exist.
                check.Require(map != MapType::None, at + ".RewardId",
                              "a Map reward opens 0 DeDust2, 1 Lloydminster or 2 Backrooms, found " +
                                  std::to_string(rank.RewardId));
                const std::string title = GetMapInfo(map).Name;
                // An exact comparison without trimming, so renaming a map in _maps means changing
                // the description of each reward that opens it.
                check.Require(rank.RewardDescription == title, at + ".RewardDescription",
                              "a Map reward shows the title of the map it opens (\"" + title + "\"), found \"" +
                                  rank.RewardDescription + "\"");
                check.NotBlank(rank.RewardIcon, at + ".RewardIcon");
                break;
            }
            case RankRewardType::Skin: check.NotBlank(rank.RewardIcon, at + ".RewardIcon"); break;
            case RankRewardType::None: break;
            }
        }
    }
}
