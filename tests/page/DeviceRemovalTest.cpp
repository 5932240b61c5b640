// Removal reports: the first listed device with exactly the reported Id leaves the list, a
// connection stored under that Id is closed once and forgotten, and the display stays.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "page/PageFixture.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ARemoval : public APage {};

TEST_F(ARemoval, TakesOutOnlyTheFirstOfTwoEntriesWithTheId) {
    Report(u"dup", u"First");
    Report(u"x", u"X");
    Report(u"dup", u"Second");
    devices().ReportRemoval(u"dup");
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"X", u"Second"));
    devices().ReportRemoval(u"dup");
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"X"));
}

TEST_F(ARemoval, ClosesTheStoredConnectionOnceAtTheFirstReport) {
    Report(u"dup", u"First");
    Report(u"dup", u"Second");
    Connect(0, u"dup");
    const ConnectionSerial opened = NewestConnectionOf(u"dup");
    devices().ClearCalls();
    devices().ReportRemoval(u"dup");
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"Second"));
    EXPECT_THAT(devices().Calls(), ElementsAre(CallRecord{Call::Close, u"dup", opened}));

    devices().ReportRemoval(u"dup");
    app.Drain();
    EXPECT_THAT(app.RowTexts(), IsEmpty());
    EXPECT_EQ(devices().CloseCount(opened), 1u);
}

TEST_F(ARemoval, OfTheSelectedConnectedDeviceLeavesTheDisplayAsItWas) {
    Report(u"a", u"A");
    Report(u"b", u"B");
    Connect(0, u"a");
    const Display before = app.ReadDisplay();
    ASSERT_EQ(before, ConnectedState(u"A"));
    devices().RemoveDevice(u"a");
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"B"));
    EXPECT_EQ(app.SelectedIndex(), -1);
    EXPECT_EQ(app.ReadDisplay(), before);
    EXPECT_EQ(devices().CloseCount(NewestConnectionOf(u"a")), 1u);
}

TEST_F(ARemoval, ForAnIdNeitherListedNorStoredChangesNothing) {
    Report(u"a", u"A");
    Connect(0, u"a");
    const Display before = app.ReadDisplay();
    devices().ClearCalls();
    devices().ReportRemoval(u"unknown");
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"A"));
    EXPECT_EQ(app.ReadDisplay(), before);
    EXPECT_THAT(devices().Calls(), IsEmpty());
}

TEST_F(ARemoval, ReportedRightAfterTheAdditionFindsTheDeviceListed) {
    Report(u"keep", u"Keep");
    WithUiThreadBusy([&] {
        devices().AddDevice(u"brief", u"Brief");
        devices().RemoveDevice(u"brief");
        devices().Drain();
    });
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"Keep"));
}

// Ids match only when their UTF-16 code units are the same: no case folding, no Unicode
// normalisation, no trimming.
struct NearMiss {
    const char* name;
    hstring listed;
    hstring reported;
};

const NearMiss kNearMisses[] = {
    {"LetterCase", u"dev-A", u"dev-a"},
    {"PrecomposedAgainstCombining", u"caf\u00e9", u"cafe\u0301"},
    {"CombiningAgainstPrecomposed", u"cafe\u0301", u"caf\u00e9"},
    {"CompatibilityForm", u"\ufb01le", u"file"},
    {"TrailingSpace", u"dev", u"dev "},
};

class ANearMissId : public PageFixture<::testing::TestWithParam<NearMiss>> {};

TEST_P(ANearMissId, NeitherRemovesTheListedDeviceNorClosesItsConnection) {
    Report(GetParam().listed, u"Listed");
    Connect(0, GetParam().listed);
    const ConnectionSerial opened = NewestConnectionOf(GetParam().listed);
    devices().ReportRemoval(GetParam().reported);
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"Listed"));
    EXPECT_EQ(devices().CloseCount(opened), 0u);
}

TEST_P(ANearMissId, IsNotTakenForAStoredDevice) {
    Report(GetParam().listed, u"Listed");
    Report(GetParam().reported, u"Other");
    Connect(0, GetParam().listed);
    devices().ClearCalls();
    app.Select(1);
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"Other"));
    EXPECT_EQ(CallsOf(Call::TryCreate).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ids, ANearMissId, ::testing::ValuesIn(kNearMisses),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace Vantorel::Testing
