/*
 * Checks the debug options from the outside: they are looked up in the shared option registry by
 * category and name, then invoked or read as a panel would, and the effect is compared with the
 * kill counts in the saves. The fixture resets the saves before it runs the startup registration,
 * and resets them again afterwards. The last test leaves the registry aside and exercises change
 * notification directly, ending with a subscription race on a standalone event.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/debug/DebugOptionRegistry.h"
#include "save/Saves.h"
#include "tools/DebugOptions.h"

namespace {

using arena::debug::Option;
using arena::debug::OptionRegistry;

class DebugOptionsTest : public ::testing::Test {
protected:
    DebugOptionsTest() {
        Orvik::Saves::ResetForTests();
        DebugOptions::OnStartup();
    }
    ~DebugOptionsTest() override { Orvik::Saves::ResetForTests(); }
    // A failed ASSERT returns from this helper only, so the calling test carries on and its later
    // count checks still run. The ASSERT macros also need a void function, which is why Read
    // signals failure by value instead.
    static void Press(const char* category, const char* name) {
        const Option* o = OptionRegistry::Instance().Find(category, name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_EQ(o->kind, Option::Kind::Action);
        o->invoke();
    }
    // Gives -1 for an option that is missing or is not a number, so a comparison with an expected
    // count of zero or more fails without dereferencing null.
    static double Read(const char* category, const char* name) {
        const Option* o = OptionRegistry::Instance().Find(category, name);
        return o && o->kind == Option::Kind::Number ? o->read() : -1;
    }
};

TEST_F(DebugOptionsTest, StartupRegistersTheEightOptionsOnceUnderTheirTwoCategories) {
    DebugOptions::OnStartup(); // a second call changes nothing
    ASSERT_NE(DebugOptions::Current(), nullptr);
    const auto& categories = OptionRegistry::Instance().Categories();
    // Fatal on a mismatch, because the lines below index both categories.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].name, "Player Human");
    EXPECT_EQ(categories[1].name, "Player Nextbot");
    const std::vector<std::string> human = {"H_Score", "H_Add_1_Score", "H_Add_10_Score", "H_Add_100_Score"};
    ASSERT_EQ(categories[0].options.size(), 4u);
    for (std::size_t i = 0; i < human.size(); ++i) EXPECT_EQ(categories[0].options[i].name, human[i]);
    EXPECT_EQ(categories[1].options.size(), 4u);
    EXPECT_EQ(categories[0].options[0].kind, Option::Kind::Number);
}

TEST_F(DebugOptionsTest, TheButtonsRaiseOnlyTheirSidesCountAndTheNumbersShowIt) {
    // Counts are compared with these starting values, so the test does not depend on what a reset
    // leaves.
    const int human = Orvik::Saves::PlayerHumanKills(), nextbot = Orvik::Saves::PlayerNextbotKills();
    Press("Player Human", "H_Add_100_Score");
    Press("Player Human", "H_Add_100_Score");
    EXPECT_EQ(Orvik::Saves::PlayerHumanKills(), human + 200);
    EXPECT_EQ(Orvik::Saves::PlayerNextbotKills(), nextbot);
    Press("Player Nextbot", "N_Add_1_Score");
    Press("Player Nextbot", "N_Add_10_Score");
    // One press of each button: 1 + 10 = 11.
    EXPECT_EQ(Orvik::Saves::PlayerNextbotKills(), nextbot + 11);
    EXPECT_EQ(Read("Player Human", "H_Score"), human + 200);
    EXPECT_EQ(Read("Player Nextbot", "N_Score"), nextbot + 11);
}

TEST_F(DebugOptionsTest, TheChangeNotificationReachesBothFormsAndConcurrentSubscriptionsAreKept) {
    DebugOptions& options = *DebugOptions::Current();
    std::vector<std::string> plain, standard;
    const auto a = options.SubscribePropertyChanged([&](const DebugOptions& sender, const std::string& name) {
        EXPECT_EQ(&sender, &options);
        plain.push_back(name);
    });
    const auto b = options.AddPropertyChanged([&](const void* sender, const arena::debug::PropertyChangedEventArgs& e) {
        EXPECT_EQ(sender, &options);
        standard.push_back(e.PropertyName);
    });
    options.OnPropertyChanged("H_Score");
    // Comparing whole vectors also proves that the handler ran exactly once.
    EXPECT_EQ(plain, std::vector<std::string>{"H_Score"});
    EXPECT_EQ(standard, std::vector<std::string>{"H_Score"});
    // The buttons themselves notify nothing.
    options.H_Add_1_Score();
    EXPECT_EQ(plain.size(), 1u);
    // The handlers hold references to this test's local vectors, so both are removed before those
    // go out of scope.
    EXPECT_TRUE(options.UnsubscribePropertyChanged(a));
    EXPECT_TRUE(options.RemovePropertyChanged(b));
    options.OnPropertyChanged("N_Score");
    EXPECT_EQ(plain.size(), 1u);

    arena::debug::ConcurrentEvent<int> event;
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) event.Subscribe([](int) {});
        });
    for (std::thread& t : threads) t.join();
    // 8 threads x 200 subscriptions = 1600; one lost to a race would leave the count short. The
    // joins above make the count final.
    EXPECT_EQ(event.Count(), static_cast<std::size_t>(kThreads * kEach));
}

} // namespace
