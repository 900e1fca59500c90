/*
 * Supplies the face for a nextbot's name: a hand-made design when the roster has one, otherwise
 * one drawn from a random generator seeded with the name's hash. The roster is built once, on
 * first use, and DesignFor hands out copies of its entries. Both paths fill the same FaceDesign,
 * which the painter later turns into a picture. Because the seed depends on the name alone, an
 * unlisted name gets the same face each time.
 */
#include <map>

#include "Faces.h"
#include "Rng.h"

namespace assetgen {

namespace {

// Sets only the parts and colours. Sizes, tilt, outline, look and iris keep the defaults of
// FaceDesign until an entry overrides them.
FaceDesign Make(Head head, const char* skin, Eyes eyes, Mouth mouth, Brows brows = Brows::None, Hat hat = Hat::None,
                const char* hatColour = "#303030", Extra extra = Extra::None, Nose nose = Nose::None) {
    FaceDesign d;
    d.head = head;
    d.skin = Hex(skin);
    d.eyes = eyes;
    d.mouth = mouth;
    d.brows = brows;
    d.hat = hat;
    d.hatColour = Hex(hatColour);
    d.extra = extra;
    d.nose = nose;
    return d;
}

const std::map<std::string, FaceDesign>& Roster() {
    // A local static is initialised once, even with several threads, and lives until the program
    // ends, so the returned reference stays valid.
    static const std::map<std::string, FaceDesign> designs = [] {
        std::map<std::string, FaceDesign> m;
        // Keys must match the last part of the preview path exactly, letter case included; a
        // mismatch quietly yields a generated face. References into a std::map survive later
        // insertions.
        auto& grin = m["Grinface"] = Make(Head::Round, "#FFD23F", Eyes::Googly, Mouth::BigGrin);
        grin.outline = 9, grin.mouthSize = 1.35f, grin.eyeSize = 1.15f;
        auto& stare = m["Stareling"] = Make(Head::Tall, "#C9D6C2", Eyes::Stare, Mouth::Flat, Brows::None, Hat::Hair, "#1E1E1E");
        stare.outline = 4, stare.mouthSize = 0.6f;
        auto& wob = m["Wobblehead"] = Make(Head::Blob, "#9BE564", Eyes::Mismatched, Mouth::Wavy, Brows::None, Hat::Antenna, "#FF006E");
        wob.tilt = 14, wob.look = 0.8f;
        auto& gig = m["Gigglemaw"] = Make(Head::Wide, "#FF9F1C", Eyes::Wink, Mouth::BigGrin, Brows::Raised, Hat::None, "", Extra::Blush);
        gig.mouthSize = 1.5f;
        auto& pasty = m["Pastyface"] = Make(Head::Round, "#F6E7D8", Eyes::Dots, Mouth::Smirk, Brows::Raised, Hat::Beanie, "#D62828", Extra::Freckles, Nose::Dot);
        pasty.outline = 5;
        auto& boom = m["Boomjaw"] = Make(Head::Square, "#E63946", Eyes::Angry, Mouth::Zigzag, Brows::Angry, Hat::Horns, "#3D0C11");
        boom.mouthSize = 1.45f, boom.outline = 10;
        auto& sir = m["SirScreams"] = Make(Head::Tall, "#A8DADC", Eyes::Spiral, Mouth::Scream, Brows::Raised, Hat::TopHat, "#22223B", Extra::Monocle);
        sir.eyeSize = 1.2f;
        auto& moon = m["Moonface"] = Make(Head::Moon, "#F1F1E6", Eyes::Sleepy, Mouth::Oh);
        moon.size = 1.05f, moon.outline = 5;
        auto& blinky = m["BlinkyBob"] = Make(Head::Round, "#2EC4B6", Eyes::Cyclops, Mouth::Grin, Brows::None, Hat::Antenna, "#FFBE0B");
        // The painter uses an iris colour only if its channels add up to more than 0.2; this one
        // gives about 0.91. Otherwise the pupils are plain ink.
        blinky.iris = Hex("#3A0CA3");
        auto& toothy = m["Toothy"] = Make(Head::Wide, "#FF70A6", Eyes::Googly, Mouth::Buck, Brows::Raised, Hat::Bow, "#7209B7", Extra::None, Nose::Pig);
        toothy.eyeSize = 0.85f, toothy.mouthSize = 1.3f;
        auto& sob = m["Sobcat"] = Make(Head::Round, "#B8A1E3", Eyes::Teary, Mouth::Frown, Brows::Worried, Hat::CatEars, "#9D7FD6", Extra::None, Nose::Triangle);
        sob.size = 0.92f;
        auto& unc = m["Uncanny"] = Make(Head::Tall, "#E8C2A0", Eyes::Hollow, Mouth::Grin, Brows::None, Hat::None, "", Extra::None, Nose::Dot);
        unc.outline = 3, unc.mouthSize = 1.45f, unc.eyeSize = 0.8f;
        auto& brows = m["Eyebrows"] = Make(Head::Square, "#98F5E1", Eyes::Dots, Mouth::Flat, Brows::Bushy);
        brows.eyeSize = 1.2f, brows.tilt = -6;
        auto& gap = m["Gapmouth"] = Make(Head::Round, "#C68B59", Eyes::Googly, Mouth::GapTooth, Brows::None, Hat::Hair, "#6F1D1B");
        // A negative look moves the pupils left, here by 0.7 * 0.4 = 0.28 of the eye's radius.
        gap.mouthSize = 1.25f, gap.look = -0.7f;
        auto& scream = m["Screamo"] = Make(Head::Round, "#7B2CBF", Eyes::Angry, Mouth::Scream, Brows::Angry, Hat::Horns, "#E5383B");
        // Angry eyes use the iris only when its red channel exceeds 0.1, which this colour meets.
        scream.iris = Hex("#FF1F1F"), scream.tilt = -10, scream.mouthSize = 1.3f;
        auto& noodle = m["Noodlehead"] = Make(Head::Tall, "#F3D9A4", Eyes::Crossed, Mouth::Tongue, Brows::None, Hat::PartyHat, "#3A86FF");
        noodle.size = 0.95f;
        auto& sock = m["Sockface"] = Make(Head::Sock, "#ECECEC", Eyes::Googly, Mouth::Oh);
        // The sock reaches 1.25 radii above its centre, more than the other heads, and a smaller
        // size makes up for that.
        sock.size = 0.8f, sock.eyeSize = 1.3f, sock.look = 0.6f;
        auto& peek = m["Peekaboo"] = Make(Head::Triangle, "#8ECAE6", Eyes::Googly, Mouth::Oh, Brows::Raised, Hat::None, "", Extra::Sweat);
        peek.look = -1, peek.eyeSize = 0.9f, peek.mouthSize = 0.7f;
        auto& grum = m["Grumbles"] = Make(Head::Wide, "#8D9F5B", Eyes::Sleepy, Mouth::Frown, Brows::Unibrow, Hat::None, "", Extra::Scar, Nose::Big);
        grum.outline = 8;
        // No hat colour is given, since the painter draws crowns in a fixed gold.
        auto& jaw = m["Jawbreaker"] = Make(Head::Square, "#3A86FF", Eyes::Dots, Mouth::BigGrin, Brows::Angry, Hat::Crown);
        jaw.mouthSize = 1.55f, jaw.eyeSize = 1.4f;
        // Hollow eyes on a pumpkin head are painted as glowing triangles, not as ovals.
        auto& lump = m["Lumpkin"] = Make(Head::Pumpkin, "#F77F00", Eyes::Hollow, Mouth::Zigzag);
        lump.mouthSize = 1.3f, lump.outline = 7;
        auto& chin = m["Doublechin"] = Make(Head::Pear, "#FFB4A2", Eyes::Dots, Mouth::Smirk, Brows::Raised, Hat::None, "", Extra::Blush, Nose::Dot);
        chin.size = 0.95f;
        auto& squint = m["Squinty"] = Make(Head::Round, "#52B788", Eyes::Angry, Mouth::Wavy, Brows::None, Hat::None, "", Extra::Glasses);
        squint.eyeSize = 0.65f, squint.outline = 6;
        auto& hollow = m["Hollowgrin"] = Make(Head::Round, "#4A4E69", Eyes::Hollow, Mouth::BigGrin, Brows::Angry);
        hollow.mouthSize = 1.4f, hollow.eyeSize = 1.2f, hollow.size = 1.05f;
        auto& nose = m["BigNose"] = Make(Head::Round, "#DDA15E", Eyes::Googly, Mouth::Grin, Brows::Bushy, Hat::None, "", Extra::Glasses, Nose::Big);
        nose.eyeSize = 0.75f;
        return m;
    }();
    return designs;
}

// The count must follow the enum. The painter handles 10 heads and 12 eye styles, the numbers
// passed below, so a new style is drawn only once its count is raised.
template <typename E> E Pick(Rng& rng, int count) { return E(rng.Int(0, count)); }

} // namespace

FaceDesign DesignFor(const std::string& name) {
    if (auto it = Roster().find(name); it != Roster().end()) return it->second;
    // The draws below consume one random sequence, so adding, removing or moving one changes the
    // generated faces from that point on.
    Rng rng(HashName(name));
    FaceDesign d;
    d.head = Pick<Head>(rng, 10);
    const float hue = rng.Range(0, 6);
    auto channel = [&](float offset) {
        const float x = std::fmod(hue + offset, 6.0f);
        // Turns a hue from 0 to 6 into one colour channel between 0.25 and 1, so the skin does not
        // get too dark for ink features. Hue 0 gives 1, 0.25 and 0.25 for the offsets 0, 2 and 4,
        // a red; hue 1 gives 1, 0.25 and 1, a magenta.
        return std::clamp(std::abs(x - 3.0f) - 1.0f, 0.0f, 1.0f) * 0.75f + 0.25f;
    };
    d.skin = {channel(0), channel(2), channel(4), 1};
    d.size = rng.Range(0.85f, 1.05f);
    d.outline = rng.Range(3, 10);
    d.tilt = rng.Range(-12, 12);
    d.eyes = Pick<Eyes>(rng, 12);
    d.eyeSize = rng.Range(0.7f, 1.4f);
    d.eyeSpread = rng.Range(0.85f, 1.15f);
    d.look = rng.Signed();
    d.brows = Pick<Brows>(rng, 6);
    d.mouth = Pick<Mouth>(rng, 12);
    d.mouthSize = rng.Range(0.8f, 1.4f);
    d.nose = Pick<Nose>(rng, 5);
    d.hat = Pick<Hat>(rng, 10);
    // Braces evaluate their items from left to right, so red, green and blue take their draws in a
    // fixed order; function arguments would not promise that.
    d.hatColour = {rng.Range(0, 1), rng.Range(0, 1), rng.Range(0, 1), 1};
    d.extra = Pick<Extra>(rng, 10);
    return d;
}

} // namespace assetgen
