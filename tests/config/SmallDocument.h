#pragma once
// A small configuration document that passes every load check, for tests
// to break one field at a time: 39 names ("Name00".."Name38"), 40 colours,
// 25 nextbots, the five maps, both sides, one skin and three milestones per
// ladder (None at 0, Gold "250" at 10, Map DeDust2 at 25 on the Human
// ladder and Skin at 25 on the Nextbot ladder).
#include <nlohmann/json.hpp>

nlohmann::json SmallDocument();
