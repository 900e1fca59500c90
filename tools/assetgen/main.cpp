// assetgen: draws and synthesizes the game's pictures and sounds into an
// assets folder, from the names in its Configuration.json. The output is the
// same on every run.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Pictures.h"

// Runs one pass from command line to assets folder: parse the options, read the JSON
// configuration, let BuildCatalogue turn it into picture and sound jobs, drop the skipped ones,
// then carry out each remaining job and save its result under its resource name. The jobs are
// closures, so nothing kept in the catalogue is drawn or synthesized until the loops call it.
// Failures inside the try block are thrown as exceptions and end in one handler, which prints the
// message and returns 1.
int main(int argc, char** argv) {
    CLI::App app{"Generates the game's pictures (PNG) and sounds (WAV) into an assets folder."};
    std::string assets;
    std::string config;
    std::vector<std::string> skip;
    std::string appIcons;
    bool quiet = false;
    app.add_option("assets", assets, "assets folder to write into")->required();
    app.add_option("--app-icons", appIcons, "also write the game's icons for the web page (icon-192.png, icon-512.png) into this folder");
    app.add_option("--config", config, "configuration file naming the assets (default: <assets>/Configuration.json)");
    app.add_option("--skip", skip, "leave out resource names starting with this (repeatable), e.g. Textures/Maps/");
    app.add_flag("-q,--quiet", quiet, "print only errors");
    // This macro returns from main itself on --help or a bad option, so nothing below runs with
    // options that were not parsed.
    CLI11_PARSE(app, argc, argv);

    namespace fs = std::filesystem;
    const fs::path root(assets);
    const fs::path configFile = config.empty() ? root / "Configuration.json" : fs::path(config);
    try {
        std::ifstream in(configFile);
        if (!in) throw std::runtime_error("cannot read " + configFile.string());
        // With exceptions turned off, bad JSON comes back as a discarded value, so the error can
        // name the file.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) throw std::runtime_error(configFile.string() + ": malformed JSON");
        assetgen::Catalogue catalogue;
        try {
            catalogue = assetgen::BuildCatalogue(doc);
        } catch (const std::runtime_error& e) {
            // Puts the file name before the message. Other exception types go to the outer handler
            // as they are.
            throw std::runtime_error(configFile.string() + ": " + e.what());
        }

        // rfind with position 0 matches only at the start of the name. An empty prefix therefore
        // skips everything.
        auto skipped = [&](const std::string& name) {
            for (const std::string& prefix : skip)
                if (name.rfind(prefix, 0) == 0) return true;
            return false;
        };
        // Erasing before the loops also keeps skipped jobs out of the totals printed at the end.
        std::erase_if(catalogue.pictures, [&](const auto& job) { return skipped(job.name); });
        std::erase_if(catalogue.sounds, [&](const auto& job) { return skipped(job.name); });

        const auto start = std::chrono::steady_clock::now();
        std::uintmax_t pictureBytes = 0, soundBytes = 0;
        for (const auto& job : catalogue.pictures) {
            // The name carries its own folders: "Textures/Interface/Coin" becomes
            // Textures/Interface/Coin.png below the root, so the parent folders must exist before
            // saving.
            const fs::path file = root / (job.name + ".png");
            fs::create_directories(file.parent_path());
            job.paint().SavePng(file);
            pictureBytes += fs::file_size(file);
        }
        for (const auto& job : catalogue.sounds) {
            const fs::path file = root / (job.name + ".wav");
            fs::create_directories(file.parent_path());
            assetgen::synth::WriteWav(file, job.render());
            soundBytes += fs::file_size(file);
        }
        // The icons go to their own folder, unaffected by --skip and not counted in the summary.
        if (!appIcons.empty()) {
            fs::create_directories(appIcons);
            for (const int size : {192, 512}) assetgen::PaintAppIcon(size).SavePng(fs::path(appIcons) / ("icon-" + std::to_string(size) + ".png"));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!quiet)
            std::printf("assetgen: %zu pictures (%.0f KiB), %zu sounds (%.0f KiB) in %s, %.1f s\n", catalogue.pictures.size(),
                        double(pictureBytes) / 1024.0, catalogue.sounds.size(), double(soundBytes) / 1024.0,
                        root.string().c_str(), seconds);
    } catch (const std::exception& e) {
        // Printed even with --quiet. Files written before the failure stay on disk.
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
