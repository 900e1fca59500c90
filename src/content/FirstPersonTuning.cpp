/*
 * Reads the first-person section of the template tuning into a plain struct, checking each number
 * as it is read. The permitted keys are declared first, then each field is fetched by name with
 * its limits, and the full struct is returned by value. The limits repeat those in the header's
 * field comments, so change both together.
 */
#include "content/FirstPersonTuning.h"

#include <string>

#include "config/JsonFieldReader.h"
#include "content/TuningChecks.h"

using namespace TuningChecks;

FirstPersonTuning FirstPersonTuning::Parse(const JsonFieldReader& f) {
    // A new tunable needs its name in this list as well as a read below.
    f.ExpectObject({"fieldOfView", "nearPlane", "farPlane", "recoilBack", "recoilUp", "recoilPitch", "recoilAimed", "reloadDip",
                    "reloadTilt", "reloadMagazineDrop", "inspectYaw", "inspectRoll", "unholsterDrop", "unholsterPitch",
                    "bobAmount", "bobFrequency", "swayRoll", "swayBack", "breathAmount", "flashParticles",
                    "flashLifetime", "flashSize"});
    // The braces zero the struct, so a field without a read below would be 0 rather than garbage.
    FirstPersonTuning t{};
    t.fieldOfView = InRange(f.Field("fieldOfView"), 20, 120);
    t.nearPlane = InRange(f.Field("nearPlane"), 0.001f, 0.1f);
    t.farPlane = InRange(f.Field("farPlane"), 0.002f, 100);
    // The two ranges overlap, so they cannot ensure the order: 0.05 for both planes passes each
    // range but stops here.
    if (t.farPlane <= t.nearPlane) f.Field("farPlane").Fail("must be greater than nearPlane");
    t.recoilBack = InRange(f.Field("recoilBack"), 0, 0.3f);
    t.recoilUp = InRange(f.Field("recoilUp"), 0, 0.3f);
    t.recoilPitch = InRange(f.Field("recoilPitch"), 0, 45);
    t.recoilAimed = InRange(f.Field("recoilAimed"), 0, 1);
    t.reloadDip = InRange(f.Field("reloadDip"), 0, 0.5f);
    t.reloadTilt = InRange(f.Field("reloadTilt"), 0, 90);
    t.reloadMagazineDrop = InRange(f.Field("reloadMagazineDrop"), 0, 0.5f);
    t.inspectYaw = InRange(f.Field("inspectYaw"), 0, 120);
    t.inspectRoll = InRange(f.Field("inspectRoll"), 0, 90);
    t.unholsterDrop = InRange(f.Field("unholsterDrop"), 0, 1);
    t.unholsterPitch = InRange(f.Field("unholsterPitch"), 0, 90);
    t.bobAmount = InRange(f.Field("bobAmount"), 0, 0.1f);
    t.bobFrequency = InRange(f.Field("bobFrequency"), 0.1f, 5);
    t.swayRoll = InRange(f.Field("swayRoll"), 0, 30);
    t.swayBack = InRange(f.Field("swayBack"), 0, 0.1f);
    t.breathAmount = InRange(f.Field("breathAmount"), 0, 0.02f);
    t.flashParticles = f.Field("flashParticles").Int32();
    // A whole number, so its limits are checked here by hand.
    if (t.flashParticles < 1 || t.flashParticles > 64) f.Field("flashParticles").Fail("must be from 1 to 64");
    t.flashLifetime = InRange(f.Field("flashLifetime"), 0.01f, 0.5f);
    t.flashSize = InRange(f.Field("flashSize"), 0.005f, 0.5f);
    return t;
}
