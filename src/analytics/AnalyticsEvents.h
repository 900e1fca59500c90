#pragma once
// The payload records of the analytics hub's events: plain values passed by
// copy, so a subscriber that changes its copy changes nothing for the others.
#include <cstdint>
#include <string>

struct CurrencyGainedData {
    std::string Currency;
    std::string Source;
    std::int32_t Amount = 0;
    std::int32_t Count = 0;
};

struct CurrencySpentData {
    std::string Type;
    std::string Item;
    std::int32_t Price = 0;
    std::int32_t Count = 0;
};

struct LevelCompleteData {
    std::int32_t Level = 0;
    std::int32_t TimeSpent = 0; // seconds
};

struct LevelFailData {
    std::int32_t Level = 0;
    std::string Reason;
    std::int32_t TimeSpent = 0; // seconds
};
