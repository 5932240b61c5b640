/*
 * Checks how result codes, Error objects and C++ exceptions map onto one another. Most tests walk
 * a table of cases, covering code to text, helper to raised code, and exception to code and
 * message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "platform/foundation/Error.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Foundation;
using Vantorel::Testing::ErrorRaisedBy;

// Leading zeros are kept, so S_FALSE, which is 1, becomes "0x00000001".
TEST(AResultCode, IsWrittenAsEightHexDigits) {
    const struct {
        HResult code;
        const char* text;
    } cases[] = {
        {HResults::S_OK, "0x00000000"},         {HResults::S_FALSE, "0x00000001"},
        {HResults::E_FAIL, "0x80004005"},       {HResults::RPC_E_CHANGED_MODE, "0x80010106"},
        {HResults::E_INVALIDARG, "0x80070057"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHResult(c.code), c.text);
}

TEST(AnError, CarriesItsCodeAndMessage) {
    const Error error(HResults::E_ACCESSDENIED, "No entry.");
    EXPECT_EQ(error.code(), HResults::E_ACCESSDENIED);
    EXPECT_EQ(error.message(), "No entry.");
    EXPECT_FALSE(Succeeded(error.code()));
    // Success does not mean zero: S_FALSE is 1 and still counts as a success, because failure
    // codes have the top bit set.
    EXPECT_TRUE(Succeeded(HResults::S_FALSE));
}

TEST(AnError, WithoutAMessageTakesTheCodesStandardText) {
    EXPECT_EQ(Error(HResults::E_FAIL).message(), "Unspecified error.");
    // An empty message is treated like a missing one.
    EXPECT_EQ(Error(HResults::E_INVALIDARG, "").message(), "The parameter is incorrect.");
    // A code without a standard text falls back to its hex form, so the message is not empty even
    // then.
    EXPECT_EQ(Error(static_cast<HResult>(0x80001234)).message(), "Error 0x80001234.");
}

TEST(TheRaisingHelpers, RaiseTheirCodes) {
    const struct {
        std::function<void()> raise;
        HResult code;
    } cases[] = {
        {[] { ThrowInvalidCast(); }, HResults::E_NOINTERFACE},
        {[] { ThrowInvalidArgument(); }, HResults::E_INVALIDARG},
        {[] { ThrowNotImplemented(); }, HResults::E_NOTIMPL},
        {[] { ThrowError(HResults::RPC_E_CHANGED_MODE, "Mode."); }, HResults::RPC_E_CHANGED_MODE},
    };
    for (const auto& c : cases) {
        const auto e = ErrorRaisedBy(c.raise);
        EXPECT_EQ(e.code(), c.code);
        EXPECT_FALSE(e.message().empty());
    }
}

// The more specific standard exceptions get codes of their own, and runtime_error falls back to
// E_FAIL. The thrown int 17 is not a std::exception and has no text to offer, so it gets a fixed
// message. A null exception_ptr means that nothing went wrong: S_OK and an empty message.
TEST(TheCodeOfAnException, FollowsItsKind) {
    const struct {
        std::exception_ptr error;
        HResult code;
        // Null skips the message check, as for bad_alloc, whose what() text differs between
        // standard libraries.
        const char* message;
    } cases[] = {
        {std::make_exception_ptr(Error(HResults::ERROR_TIMEOUT, "Slow.")), HResults::ERROR_TIMEOUT,
         "Slow."},
        {std::make_exception_ptr(std::bad_alloc()), HResults::E_OUTOFMEMORY, nullptr},
        {std::make_exception_ptr(std::invalid_argument("bad")), HResults::E_INVALIDARG, "bad"},
        {std::make_exception_ptr(std::out_of_range("far")), HResults::E_BOUNDS, "far"},
        {std::make_exception_ptr(std::runtime_error("odd")), HResults::E_FAIL, "odd"},
        {std::make_exception_ptr(17), HResults::E_FAIL, "Unknown error."},
        {nullptr, HResults::S_OK, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeOf(c.error), c.code) << FormatHResult(c.code);
        if (c.message) {
            EXPECT_EQ(MessageOf(c.error), c.message);
        }
    }
}
