// Each map's background loop: 6 s, seamless.
#include "Sounds.h"

namespace assetgen {

using namespace synth;

namespace {

// The slow swings below fit this length in whole cycles: the wind once, the tube flicker three
// times, the maze drone's swell twice. They therefore meet at the seam, and a new length or rate
// has to keep that.
constexpr float kLoopSeconds = 6.0f;

// Wind: noise through a band-pass whose centre and level drift slowly.
float Wind(float t, Biquad& bp, Biquad& lp, Rng& rng, float centreHz, float gust) {
    // drift runs between 0 and 1, so the centre moves from 0.7 to 1.3 times centreHz and the level
    // from 1 - gust to 1. For the city that is 350 to 650 Hz and 0.6 to 1.
    const float drift = 0.5f + 0.5f * std::sin(float(kTau) * t / kLoopSeconds);
    bp.BandPass(centreHz * (0.7f + 0.6f * drift), 0.6f);
    lp.LowPass(2200, 0.7f);
    return lp.Process(bp.Process(rng.Signed())) * (1.0f - gust + gust * drift);
}

// The buzz of fluorescent tubes: the mains hum at 120 Hz with bright harmonics,
// a ballast whine and a faint crackle.
Wave FluorescentHum(Rng& rng) {
    // Kept outside the lambda because a filter carries its state from one sample to the next.
    Biquad crackle;
    return Render(kLoopSeconds + 0.3f, [&](float t) {
        float hum = 0;
        for (auto [m, g] : {std::pair{1.0f, 1.0f}, {2.0f, 0.55f}, {3.0f, 0.35f}, {4.0f, 0.2f}, {6.0f, 0.12f}})
            hum += g * std::sin(float(kTau) * 120.0f * m * t);
        const float whine = 0.05f * std::sin(float(kTau) * 7820.0f * t);
        crackle.HighPass(3000, 0.7f);
        // About 2 samples in 1000 pass at full strength as crackles; the others stay as a faint
        // hiss at 0.08.
        const float c = crackle.Process(rng.Signed()) * (rng.Unit() < 0.002 ? 1.0f : 0.08f);
        const float flicker = 0.92f + 0.08f * std::sin(float(kTau) * 0.5f * t);
        return (Drive(hum * 0.6f, 1.6f) + whine + 0.3f * c) * flicker;
    });
}

Wave City(Rng& rng) {
    Biquad rumble, wind, windLp, horn;
    Phase engine;
    return Render(kLoopSeconds + 0.3f, [&](float t) {
        rumble.LowPass(180, 0.7f);
        const float traffic = rumble.Process(rng.Signed()) * 2.5f;
        const float air = Wind(t, wind, windLp, rng, 500, 0.4f) * 0.4f;
        // A car passing by in the distance, once per loop.
        const float pass = std::exp(-std::pow((t - 3.0f) / 0.9f, 2.0f));
        // pass is 1 at 3 s and about 0.00001 at 0 and 6 s, so the car is inaudible at the seam.
        // Its engine rises from 55 to 67 Hz as it comes near.
        horn.BandPass(220 + 40 * pass, 2);
        const float car = horn.Process(SawWave(engine.Step(55 + 12 * pass))) * pass * 0.5f;
        return traffic + air + car;
    });
}

Wave Desert(Rng& rng) {
    Biquad bp, lp, sand;
    return Render(kLoopSeconds + 0.3f, [&](float t) {
        sand.HighPass(4000, 0.7f);
        const float hiss = sand.Process(rng.Signed()) * 0.08f;
        return Wind(t, bp, lp, rng, 380, 0.7f) + hiss;
    });
}

Wave Maze(Rng& rng) {
    Biquad bp, lp;
    Phase drone;
    return Render(kLoopSeconds + 0.3f, [&](float t) {
        const float low = 0.25f * SineWave(drone.Step(55)) * (0.8f + 0.2f * std::sin(float(kTau) * t / 3));
        return Wind(t, bp, lp, rng, 260, 0.5f) * 0.8f + low;
    });
}

Wave Town(Rng& rng) {
    Biquad bp, lp;
    Phase chirp;
    return Render(kLoopSeconds + 0.3f, [&](float t) {
        // A bird twice a loop over a light breeze.
        float bird = 0;
        // The calls end at 1.55 s and 4.45 s, clear of the loop's ends and of each other, so one
        // phase can serve both.
        for (float at : {1.2f, 4.1f}) {
            const float lt = t - at;
            if (lt < 0 || lt > 0.35f) continue;
            const float hz = 3200 + 900 * std::sin(float(kTau) * 9 * lt);
            bird += SineWave(chirp.Step(hz)) * Gate(lt, 0.35f, 0.02f, 0.1f) * (0.6f + 0.4f * std::sin(float(kTau) * 28 * lt));
        }
        return Wind(t, bp, lp, rng, 600, 0.5f) * 0.6f + 0.15f * bird;
    });
}

} // namespace

Wave AmbienceLoop(const std::string& map) {
    // Seeding from the map's name makes the noise independent of the order in which maps are
    // rendered.
    Rng rng(HashName(map));
    Wave w;
    // A name without a branch of its own gets the maze sound and raises no error.
    if (map == "Backrooms") w = FluorescentHum(rng);
    else if (map == "BigCity") w = City(rng);
    else if (map == "DeDust2") w = Desert(rng);
    else if (map == "Lloydminster") w = Town(rng);
    else w = Maze(rng);
    Wave loop = MakeLoop(w, kLoopSeconds);
    Level(loop, 0.12f, 0.9f);
    return loop;
}

} // namespace assetgen
