// A close that fails, whether the Close button or the device's removal asked for it: the page
// forgets the connection all the same and reports the error on the unhandled-error path.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "page/PageFixture.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAreArray;
using Windows::Foundation::HResults::E_ACCESSDENIED;

enum class CloseTrigger { CloseButton, DeviceRemoval };

struct FailedCloseCase {
    const char* name;
    CloseTrigger trigger;
    std::vector<hstring> rowsAfter;
};

void PrintTo(const FailedCloseCase& c, std::ostream* os) {
    *os << c.name;
}

class AFailedClose : public PageFixture<::testing::TestWithParam<FailedCloseCase>> {
  protected:
    // Asks the page to close the connection of device "a", listed first.
    void TriggerClose() {
        switch (GetParam().trigger) {
            case CloseTrigger::CloseButton:
                app.Select(0);
                ASSERT_TRUE(app.PressClose());
                break;
            case CloseTrigger::DeviceRemoval:
                devices().RemoveDevice(u"a");
                app.Drain();
                break;
        }
    }
};

TEST_P(AFailedClose, ForgetsTheConnectionAndReportsTheError) {
    Report(u"a", u"A");
    Report(u"b", u"B");
    Connect(0, u"a");
    const ConnectionSerial opened = NewestConnectionOf(u"a");
    devices().FailClose(u"a", E_ACCESSDENIED, "Close refused.");
    expectUnhandledErrors = true;

    TriggerClose();

    ASSERT_EQ(app.UnhandledErrors().size(), 1u);
    EXPECT_EQ(app.UnhandledErrors()[0].code, E_ACCESSDENIED);
    EXPECT_EQ(app.UnhandledErrors()[0].message, "Close refused.");
    EXPECT_EQ(devices().CloseCount(opened), 1u);
    EXPECT_THAT(app.RowTexts(), ElementsAreArray(GetParam().rowsAfter));
    // Forgotten: a removal report for the device, which closes a stored connection, closes
    // nothing more.
    devices().ReportRemoval(u"a");
    app.Drain();
    EXPECT_EQ(devices().CloseCount(opened), 1u);
    EXPECT_EQ(app.UnhandledErrors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, AFailedClose,
    ::testing::Values(FailedCloseCase{"CloseButton", CloseTrigger::CloseButton, {u"A", u"B"}},
                      FailedCloseCase{"DeviceRemoval", CloseTrigger::DeviceRemoval, {u"B"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace Vantorel::Testing
