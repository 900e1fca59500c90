#pragma once
// Nextbot faces: bold cartoon heads on a transparent 256x256 picture, built
// from a handful of parts so that every nextbot looks different.
#include <string>

#include "Image.h"

namespace assetgen {

enum class Head { Round, Tall, Wide, Square, Blob, Pumpkin, Sock, Pear, Moon, Triangle };
enum class Eyes { Googly, Angry, Spiral, Hollow, Dots, Crossed, Stare, Sleepy, Wink, Teary, Mismatched, Cyclops };
enum class Brows { None, Angry, Raised, Unibrow, Bushy, Worried };
enum class Mouth { Grin, BigGrin, Scream, Tongue, Flat, Wavy, Frown, Oh, Zigzag, GapTooth, Buck, Smirk };
enum class Nose { None, Dot, Big, Triangle, Pig };
enum class Hat { None, TopHat, PartyHat, Horns, Antenna, CatEars, Crown, Beanie, Bow, Hair };
enum class Extra { None, Glasses, Sunglasses, Blush, Mustache, Freckles, Scar, Monocle, Tears, Sweat };

struct FaceDesign {
    Head head = Head::Round;
    Rgba skin = Hex("#FFD25A");
    float size = 1;        // head radius scale, 0.8..1.1
    float outline = 6;     // pixels, 2..12
    float tilt = 0;        // degrees
    Eyes eyes = Eyes::Googly;
    float eyeSize = 1;     // 0.6..1.6
    float eyeSpread = 1;   // 0.7..1.3
    Rgba iris = Hex("#000000");
    float look = 0;        // pupils: -1 left .. 1 right
    Brows brows = Brows::None;
    Mouth mouth = Mouth::Grin;
    float mouthSize = 1;   // 0.6..1.5
    Nose nose = Nose::None;
    Hat hat = Hat::None;
    Rgba hatColour = Hex("#303030");
    Extra extra = Extra::None;
};

// The design of a nextbot by name: hand-picked for the roster's names, made up
// from the name's hash for any other.
FaceDesign DesignFor(const std::string& name);

Image PaintFace(const FaceDesign& design, int size = 256);

} // namespace assetgen
