/*
 * Synthesises the game's effect sounds from a few building blocks: filtered noise, sines that fall
 * in pitch, sung vowels and plain tones. Blocks are layered with Mixed and finished by OneShot,
 * which fades the ends, sets the loudness and marks the sound as not looping. The jetpack takes
 * its own path through MakeLoop, because it has to repeat. Noise is drawn from generators with
 * fixed seeds, given a different number for each sound so that they do not share one pattern.
 */
#include "Sounds.h"

#include <string>

namespace assetgen {

using namespace synth;

namespace {

// A burst of filtered noise with an exponential tail.
Wave NoiseHit(float seconds, float lowHz, float highHz, float decay, std::uint64_t seed, float sweep = 0) {
    Rng rng(seed);
    // The filters live outside the lambda because they carry state between samples; inside, just
    // their settings are renewed.
    Biquad lp, hp;
    return Render(seconds, [&](float t) {
        // sweep closes the low-pass steadily over the sound: 9000 Hz with a sweep of 0.8 ends at
        // 1800 Hz. It must stay below 1, or the cutoff would reach zero.
        lp.LowPass(highHz * (1 - sweep * std::min(1.0f, t / seconds)), 0.7f);
        hp.HighPass(lowHz, 0.7f);
        return hp.Process(lp.Process(rng.Signed())) * Pluck(t, 0.001f, decay);
    });
}

// A sine that drops in pitch: the body of thumps and booms.
Wave Thump(float seconds, float fromHz, float toHz, float drop, float decay) {
    // Counted in cycles and added up sample by sample. Since hz changes all the time, sin(hz * t)
    // would give the wrong pitch.
    float phase = 0;
    return Render(seconds, [&](float t) {
        // After drop seconds about 37% of the way is left: from 160 to 45 Hz with a drop of 0.03,
        // the pitch is near 87 Hz at 0.03 s.
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / drop);
        phase += hz / kRate;
        return std::sin(float(kTau) * phase) * Pluck(t, 0.002f, decay);
    });
}

// The result is as long as the longest part, and shorter ones simply end earlier. The parts are
// passed by pointer to avoid copying, so they must stay alive during the call.
Wave Mixed(std::initializer_list<std::pair<const Wave*, float>> parts) {
    std::size_t n = 0;
    for (auto& [w, g] : parts) n = std::max(n, w->size());
    Wave out(n, 0.0f);
    for (auto& [w, g] : parts)
        for (std::size_t i = 0; i < w->size(); ++i) out[i] += (*w)[i] * g;
    return out;
}

// A simple echo: copies delayed by `delay`, each `feedback` as loud.
void Echo(Wave& w, float delay, float feedback, int taps) {
    const std::size_t d = Samples(delay);
    // Each pass runs from the end backwards, so the sample it reads has not yet been changed by
    // that pass; forwards, the echo would feed on itself. Later passes do pick up copies added by
    // earlier ones. The wave keeps its length, so whatever would ring past its end is lost.
    for (int k = 1; k <= taps; ++k)
        for (std::size_t i = w.size(); i-- > d * std::size_t(k);) w[i] += w[i - d * std::size_t(k)] * std::pow(feedback, float(k)) * 0.5f;
}

// body and crack are decay times, for the low boom and the noise. Both layers go through Drive as
// one mix, so they are shaped together.
Wave Gunshot(float seconds, float body, float crack, std::uint64_t seed) {
    const Wave noise = NoiseHit(seconds, 300, 9000, crack, seed, 0.8f);
    const Wave boom = Thump(seconds, 160, 45, 0.03f, body);
    Wave w = Mixed({{&noise, 1.0f}, {&boom, 0.8f}});
    for (float& s : w) s = Drive(s * 2, 2);
    return w;
}

Wave Shout(float seconds, float fromHz, float toHz, Vowel a, Vowel b, std::uint64_t seed, float breath) {
    Voice v;
    Rng rng(seed);
    return Render(seconds, [&](float t) {
        // k goes from 0 to 1 and moves pitch and vowel together. From 420 to 220 Hz the middle is
        // 320 Hz, with a vibrato of 4% either way, seven times a second.
        const float k = t / seconds;
        const float hz = (fromHz + (toHz - fromHz) * k) * (1 + 0.04f * std::sin(float(kTau) * 7 * t));
        return v.Next(hz, Lerp(a, b, k), breath, rng) * Gate(t, seconds, 0.02f, seconds * 0.4f);
    });
}

Wave Tones(const std::vector<std::pair<float, float>>& notes, float noteSeconds, float decay, float harmonics) {
    // notes: (semitones from A4, start time)
    float end = 0;
    // The length follows the note that ends last, whatever the order of the list: a last start of
    // 0.18 s with notes of 0.15 s gives 0.33 s.
    for (auto& [n, at] : notes) end = std::max(end, at + noteSeconds);
    return Render(end, [&](float t) {
        float out = 0;
        for (auto& [n, at] : notes) {
            // Time is counted from the note's own start, so each one has its full attack and
            // decay. Overlapping notes add up.
            const float lt = t - at;
            if (lt < 0 || lt > noteSeconds) continue;
            const float hz = NoteHz(n);
            out += (std::sin(float(kTau) * hz * lt) + harmonics * std::sin(float(kTau) * hz * 2 * lt) +
                    harmonics * 0.5f * std::sin(float(kTau) * hz * 3 * lt)) *
                   Pluck(lt, 0.003f, decay) * Gate(lt, noteSeconds, 0.001f, 0.02f);
        }
        return out;
    });
}

EffectSound OneShot(std::string name, Wave w, float rms = 0.2f) {
    // The fades come before Level, so that the loudness is set on the wave as it will be kept.
    FadeEnds(w, 0.002f, 0.02f);
    Level(w, rms, 0.95f);
    return {std::move(name), std::move(w), false};
}

} // namespace

// The catalogue looks effects up by name and keeps the first of a repeated one, so the names here
// must be unique. They lack the "Sounds/" prefix, which the catalogue adds.
std::vector<EffectSound> EffectSounds() {
    std::vector<EffectSound> out;

    // Weapons.
    out.push_back(OneShot("Weapons/Rifle_Fire", Gunshot(0.35f, 0.06f, 0.04f, 1), 0.22f));
    {
        Wave w = Gunshot(0.8f, 0.12f, 0.07f, 2);
        // The copies fall at 0.11, 0.22 and 0.33 s, well inside the 0.8 s of the shot.
        Echo(w, 0.11f, 0.45f, 3);
        out.push_back(OneShot("Weapons/SniperRifle_Fire", std::move(w), 0.22f));
    }
    {
        Rng rng(3);
        Biquad bp;
        Wave whoosh = Render(1.2f, [&](float t) {
            // The centre climbs from 300 to 2800 Hz in the first 0.8 s and then stays there.
            bp.BandPass(300 + 2500 * std::min(1.0f, t / 0.8f), 2);
            return bp.Process(rng.Signed()) * Gate(t, 1.2f, 0.03f, 0.7f) * 2;
        });
        const Wave boom = Thump(1.2f, 120, 40, 0.05f, 0.15f);
        out.push_back(OneShot("Weapons/RocketLauncher_Fire", Mixed({{&whoosh, 1.0f}, {&boom, 0.9f}})));
    }
    {
        const Wave thoomp = Thump(0.5f, 220, 60, 0.04f, 0.1f);
        const Wave puff = NoiseHit(0.5f, 100, 1500, 0.05f, 4);
        out.push_back(OneShot("Weapons/GrenadeLauncher_Fire", Mixed({{&thoomp, 1.0f}, {&puff, 0.6f}})));
    }
    {
        const Wave a = NoiseHit(0.05f, 1500, 8000, 0.01f, 5);
        const Wave b = NoiseHit(0.05f, 800, 5000, 0.012f, 6);
        Wave w(Samples(0.6f), 0.0f);
        // Places two clicks at 0.05 s and 0.42 s. Both are 0.05 s long, so one index serves both,
        // and the second ends at 0.47 s, inside the 0.6 s buffer.
        for (std::size_t i = 0; i < a.size(); ++i) w[i + Samples(0.05f)] += a[i], w[i + Samples(0.42f)] += b[i] * 1.2f;
        out.push_back(OneShot("Weapons/Reload", std::move(w), 0.12f));
    }
    out.push_back(OneShot("Weapons/FireEmpty", NoiseHit(0.08f, 2000, 9000, 0.008f, 7), 0.1f));

    // Explosions and effects.
    {
        const Wave rumble = NoiseHit(1.2f, 30, 1200, 0.3f, 8, 0.6f);
        const Wave sub = Thump(1.2f, 90, 30, 0.15f, 0.35f);
        Rng rng(9);
        // Single loud samples that grow rarer: the chance for each falls from 0.004 at the start
        // to about 0.0001 at 1.2 s.
        Wave crackle = Render(1.2f, [&](float t) { return rng.Unit() < 0.004 * std::exp(-t * 3) ? rng.Signed() * 4 : 0.0f; });
        Wave w = Mixed({{&rumble, 1.0f}, {&sub, 1.0f}, {&crackle, 0.4f}});
        for (float& s : w) s = Drive(s * 1.5f, 2);
        out.push_back(OneShot("Effects/Explosion", std::move(w), 0.25f));
    }
    {
        float phase = 0;
        out.push_back(OneShot("Effects/NextbotDeath", Render(0.7f, [&](float t) {
            // Falls from about 980 Hz to about 135 Hz at 0.7 s, wobbling by 40 Hz thirty times a
            // second. The constant 80 keeps the pitch above zero through the wobble.
            const float hz = 900 * std::exp(-t * 4) + 80 + 40 * std::sin(float(kTau) * 30 * t);
            phase += hz / kRate;
            return SquareWave(phase, 0.5f) * 0.5f * Pluck(t, 0.005f, 0.25f);
        }), 0.15f));
    }
    // A rising C major chord: C5, E5, G5 and C6.
    out.push_back(OneShot("Effects/PickUp", Tones({{3, 0}, {7, 0.06f}, {10, 0.12f}, {15, 0.18f}}, 0.15f, 0.08f, 0.3f), 0.15f));
    {
        Rng rng(10);
        Biquad bp, lp;
        // Renders 0.15 s more than the loop needs. The wobbles at 3 and 17 Hz make 6 and 34 whole
        // cycles in 2 s and so meet at the seam; other rates should be multiples of 0.5 Hz.
        Wave w = Render(2.0f + 0.15f, [&](float t) {
            bp.BandPass(700 + 150 * std::sin(float(kTau) * 3 * t), 0.8f);
            lp.LowPass(3000, 0.7f);
            const float flutter = 0.8f + 0.2f * std::sin(float(kTau) * 17 * t);
            return lp.Process(bp.Process(rng.Signed())) * flutter;
        });
        Wave loop = MakeLoop(w, 2.0f);
        Level(loop, 0.14f, 0.9f);
        // Added directly, because the end fades of OneShot would leave a dip at every repeat.
        out.push_back({"Effects/Jetpack", std::move(loop), true});
    }

    // Bullet impacts by surface.
    {
        const Wave tick = Thump(0.15f, 900, 300, 0.01f, 0.02f);
        const Wave grit = NoiseHit(0.15f, 1200, 7000, 0.025f, 11);
        out.push_back(OneShot("Impacts/Concrete", Mixed({{&grit, 1.0f}, {&tick, 0.4f}}), 0.15f));
    }
    out.push_back(OneShot("Impacts/Metal", Render(0.45f, [](float t) {
        float s = 0;
        // The upper partials are not whole multiples of 1240 Hz, which makes the ring sound like
        // struck metal and not like a musical note.
        for (auto [hz, g] : {std::pair{1240.0f, 1.0f}, {2710.0f, 0.6f}, {4130.0f, 0.4f}, {5320.0f, 0.25f}}) s += g * std::sin(float(kTau) * hz * t);
        return s * Pluck(t, 0.0005f, 0.09f);
    }), 0.15f));
    out.push_back(OneShot("Impacts/Dirt", NoiseHit(0.15f, 60, 900, 0.03f, 12), 0.15f));
    {
        Rng rng(13);
        Biquad bp;
        out.push_back(OneShot("Impacts/Blood", Render(0.2f, [&](float t) {
            bp.BandPass(250 + 500 * std::exp(-t * 20) + 120 * std::sin(float(kTau) * 25 * t), 3);
            return bp.Process(rng.Signed()) * Pluck(t, 0.002f, 0.05f);
        }), 0.15f));
    }

    // Players.
    out.push_back(OneShot("Players/HumanDead_1", Shout(0.8f, 420, 220, kA, kO, 21, 0.3f)));
    out.push_back(OneShot("Players/HumanDead_2", Shout(0.9f, 560, 300, kE, kA, 22, 0.4f)));
    out.push_back(OneShot("Players/HumanDead_3", Shout(0.7f, 330, 180, kO, kU, 23, 0.25f)));
    {
        const Wave oof = Shout(0.35f, 180, 120, kU, kO, 24, 0.2f);
        // The falling notes start at 0.3 s, just before the shout ends at 0.35 s, and run on to
        // 1.15 s.
        const Wave fall = Tones({{-5, 0.3f}, {-9, 0.55f}, {-14, 0.8f}}, 0.35f, 0.25f, 0.5f);
        out.push_back(OneShot("Players/PlayerDead", Mixed({{&oof, 1.0f}, {&fall, 0.5f}})));
    }
    out.push_back(OneShot("Players/PlayerHurt", Shout(0.3f, 240, 170, kA, kU, 25, 0.3f), 0.18f));

    // Footsteps by surface, three of each so that a walk does not repeat.
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        // Concrete uses the seeds 40 to 42 and dirt 50 to 52, so no two steps share their noise.
        // The metal steps use none and differ by pitch: 520, 590 and 660 Hz.
        const std::uint64_t seed = 40 + std::uint64_t(k);
        {
            // A heel on concrete: a short dull knock and a scrape of grit.
            const Wave knock = Thump(0.16f, 260 + 25.0f * float(k), 110, 0.012f, 0.025f);
            const Wave grit = NoiseHit(0.16f, 900, 5000 + 600.0f * float(k), 0.018f, seed);
            out.push_back(OneShot("Footsteps/Concrete_" + n, Mixed({{&knock, 1.0f}, {&grit, 0.5f}}), 0.16f));
        }
        {
            // A boot on a metal plate: a knock with a short ring.
            const float base = 520 + 70.0f * float(k);
            const Wave knock = Thump(0.3f, 300, 140, 0.01f, 0.02f);
            const Wave ring = Render(0.3f, [base](float t) {
                float r = 0;
                for (auto [m, g] : {std::pair{1.0f, 1.0f}, {2.76f, 0.5f}, {5.4f, 0.25f}}) r += g * std::sin(float(kTau) * base * m * t);
                return r * Pluck(t, 0.001f, 0.06f);
            });
            out.push_back(OneShot("Footsteps/Metal_" + n, Mixed({{&knock, 1.0f}, {&ring, 0.35f}}), 0.16f));
        }
        {
            // Soft ground: low crunchy noise, no ring.
            const Wave crunch = NoiseHit(0.2f, 80, 1400 + 200.0f * float(k), 0.04f, seed + 10);
            const Wave thud = Thump(0.2f, 140, 70, 0.02f, 0.03f);
            out.push_back(OneShot("Footsteps/Dirt_" + n, Mixed({{&crunch, 1.0f}, {&thud, 0.6f}}), 0.15f));
        }
    }

    // Interface.
    out.push_back(OneShot("Interface/Click", Thump(0.04f, 2200, 1200, 0.005f, 0.008f), 0.1f));
    out.push_back(OneShot("Interface/Coins", Tones({{19, 0}, {26, 0.08f}, {31, 0.08f}}, 0.45f, 0.12f, 0.2f), 0.15f));
    out.push_back(OneShot("Interface/Countdown", Tones({{12, 0}}, 0.15f, 0.2f, 0.4f), 0.15f));
    // An octave above the countdown's tone and longer, so the start stands out from the ticks
    // before it.
    out.push_back(OneShot("Interface/RoundStart", Tones({{24, 0}}, 0.5f, 0.3f, 0.4f), 0.18f));
    {
        // An air horn: a bright detuned saw chord through a gentle low-pass.
        Phase a, b, c;
        Biquad lp;
        out.push_back(OneShot("Interface/RoundEnd", Render(1.2f, [&](float t) {
            lp.LowPass(2500, 0.7f);
            // C4, E4 and G4, with the middle one 0.3% sharp to make the chord beat slightly. Each
            // voice needs its own phase; a shared one would advance by all three steps.
            const float s = SawWave(a.Step(NoteHz(-9))) + SawWave(b.Step(NoteHz(-5) * 1.003f)) + SawWave(c.Step(NoteHz(-2)));
            return lp.Process(s) * Gate(t, 1.2f, 0.03f, 0.25f);
        }), 0.2f));
    }
    return out;
}

} // namespace assetgen
