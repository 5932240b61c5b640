// The four display states as the running page shows them: each flow that sets one leaves
// exactly its captions, enabling and status text, for any label.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "page/PageFixture.h"

namespace Vantorel::Testing {
namespace {

enum class State { Connected, Disconnected, Connecting, NotSupported, AttemptFailed };

const char* NameOf(State state) {
    switch (state) {
        case State::Connected:
            return "Connected";
        case State::Disconnected:
            return "Disconnected";
        case State::Connecting:
            return "Connecting";
        case State::NotSupported:
            return "NotSupported";
        case State::AttemptFailed:
            return "AttemptFailed";
    }
    return "?";
}

// Drives a page that lists device "d" in row 0 into a display state.
template <class Base>
void Reach(PageFixture<Base>& page, State state) {
    auto finishOpening = [&](OpenStatus status) {
        page.app.Select(0);
        ASSERT_TRUE(page.app.PressOpen());
        page.app.Devices().CompleteStart(u"d");
        page.app.Drain();
        page.app.Devices().CompleteOpen(u"d", status);
        page.app.Drain();
    };
    switch (state) {
        case State::Connected:
            finishOpening(OpenStatus::Success);
            break;
        case State::Disconnected:
            page.app.Select(0);
            break;
        case State::Connecting:
            page.app.Select(0);
            ASSERT_TRUE(page.app.PressOpen());
            break;
        case State::NotSupported:
            page.app.Devices().SetSupported(u"d", false);
            page.app.Select(0);
            break;
        case State::AttemptFailed:
            finishOpening(OpenStatus::DeniedBySystem);
            break;
    }
}

struct LiteralCase {
    State state;
    Display shown;
};

class TheDisplay : public PageFixture<::testing::TestWithParam<LiteralCase>> {};

TEST_P(TheDisplay, ShowsTheStatesCaptionsEnablingAndText) {
    Report(u"d", u"Phone");
    Reach(*this, GetParam().state);
    EXPECT_EQ(app.ReadDisplay(), GetParam().shown);
}

// Written out in full: a wrong suffix, a missing space or an ellipsis character shows here.
const LiteralCase kLiteralCases[] = {
    {State::Connected,
     {u"Open Connection", false, u"Close Connection", true, u"[Phone] Connected"}},
    {State::Disconnected,
     {u"Open Connection", true, u"Close Connection", false, u"[Phone] Disconnected"}},
    {State::Connecting,
     {u"Connecting...", false, u"Close Connection", false, u"[Phone] Connecting..."}},
    {State::NotSupported,
     {u"Open Connection", true, u"Close Connection", false,
      u"[Phone] Error: device not supported"}},
    {State::AttemptFailed,
     {u"Open Connection", true, u"Close Connection", false, u"[Phone] Error: attempt failed"}},
};

INSTANTIATE_TEST_SUITE_P(States, TheDisplay, ::testing::ValuesIn(kLiteralCases),
                         [](const auto& test) { return std::string(NameOf(test.param.state)); });

class TheDisplayLabel : public PageFixture<::testing::TestWithParam<std::tuple<State, hstring>>> {};

Display Expected(State state, const hstring& name) {
    switch (state) {
        case State::Connected:
            return ConnectedState(name);
        case State::Disconnected:
            return DisconnectedState(name);
        case State::Connecting:
            return ConnectingState(name);
        case State::NotSupported:
            return ErrorState(name, u"device not supported");
        case State::AttemptFailed:
            return ErrorState(name, u"attempt failed");
    }
    return {};
}

TEST_P(TheDisplayLabel, IsTheDeviceNameUnchangedBetweenTheBrackets) {
    const auto& [state, name] = GetParam();
    Report(u"d", name);
    Reach(*this, state);
    EXPECT_EQ(app.ReadDisplay(), Expected(state, name));
}

// Empty, bracketed, padded, punctuated like a status text, combining marks and a character
// beyond the basic plane: nothing is trimmed, escaped or normalised.
const hstring kLabels[] = {
    u"", u"[x] y", u"  spaced  ", u"a] Error: b[", u"e\u0301 \U0001F3A7",
};

INSTANTIATE_TEST_SUITE_P(
    Labels, TheDisplayLabel,
    ::testing::Combine(::testing::Values(State::Connected, State::Disconnected, State::Connecting,
                                         State::NotSupported, State::AttemptFailed),
                       ::testing::ValuesIn(kLabels)),
    [](const auto& test) {
        return std::string(NameOf(std::get<0>(test.param))) + "_label" +
               std::to_string(test.index % std::size(kLabels));
    });

class ThePageBeforeAnyState : public APage {};

TEST_F(ThePageBeforeAnyState, ListsNothingAndKeepsTheMarkupsLookWhenNoDeviceIsPresent) {
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ::testing::IsEmpty());
    EXPECT_EQ(app.ReadDisplay(), (Display{u"Open Connection", false, u"Close Connection", false,
                                          u"Select a device."}));
    EXPECT_FALSE(app.PressOpen());
    EXPECT_FALSE(app.PressClose());
    EXPECT_THAT(devices().Calls(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Vantorel::Testing
