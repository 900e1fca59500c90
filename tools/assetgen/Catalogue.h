#pragma once
// What the generator makes: every picture and sound the configuration names,
// plus the fixed set the game's code asks for by name (weapons, effects,
// interface sounds).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Image.h"
#include "Synth.h"

namespace assetgen {

struct PictureJob {
    std::string name; // resource name, written to <assets>/<name>.png
    std::function<Image()> paint;
};
struct SoundJob {
    std::string name; // resource name, written to <assets>/<name>.wav
    std::function<synth::Wave()> render;
    bool loops;
};
struct Catalogue {
    std::vector<PictureJob> pictures;
    std::vector<SoundJob> sounds;
};

// Builds the list from the configuration document. Throws std::runtime_error
// naming the field when a field the generator needs is missing or mistyped.
Catalogue BuildCatalogue(const nlohmann::json& configuration);

} // namespace assetgen
