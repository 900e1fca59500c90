/*
 * Turns the "sound" object of the tuning document into a SoundTuning, passing each number through
 * a range check as it is read, so a value out of range ends the parse instead of reaching the
 * mixer or the footsteps.
 */
#include "content/SoundTuning.h"

#include "content/TuningChecks.h"

using namespace TuningChecks;

SoundTuning SoundTuning::Parse(const JsonFieldReader& s) {
    // The floats have no default values, so a field added to the struct stays indeterminate until
    // a line below reads it.
    SoundTuning t;
    s.ExpectObject({"categoryVolumes", "occlusionInterval", "occludedGain", "occludedGainHF", "footsteps", "ambienceVolume",
                    "clickVolume"});
    const JsonFieldReader c = s.Field("categoryVolumes");
    // The names are listed by index while the loop runs to Count, so a new category needs an entry
    // here too.
    c.ExpectObject({SoundCategories::Names[0], SoundCategories::Names[1], SoundCategories::Names[2],
                    SoundCategories::Names[3], SoundCategories::Names[4]});
    for (int i = 0; i < SoundCategories::Count; ++i) t.categoryVolumes[i] = InRange(c.Field(SoundCategories::Names[i]), 0, 1);
    t.occlusionInterval = InRange(s.Field("occlusionInterval"), 0.05f, 2);
    t.occludedGain = InRange(s.Field("occludedGain"), 0, 0.5f);
    t.occludedGainHF = InRange(s.Field("occludedGainHF"), 0, 1);
    const JsonFieldReader f = s.Field("footsteps");
    f.ExpectObject({"stride", "minSpeed", "volume", "maxDistance"});
    t.footsteps.stride = Positive(f.Field("stride"));
    t.footsteps.minSpeed = NonNegative(f.Field("minSpeed"));
    t.footsteps.volume = InRange(f.Field("volume"), 0, 1);
    t.footsteps.maxDistance = Positive(f.Field("maxDistance"));
    // Positive alone would let 0.5 through; here 1 is still refused and 1.5 passes.
    if (t.footsteps.maxDistance <= 1) f.Field("maxDistance").Fail("must be greater than 1 (the full-volume distance)");
    t.ambienceVolume = InRange(s.Field("ambienceVolume"), 0, 1);
    t.clickVolume = InRange(s.Field("clickVolume"), 0, 1);
    return t;
}
