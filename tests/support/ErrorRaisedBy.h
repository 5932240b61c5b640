#pragma once

// What a call raises, for tests of the platform's failures: the error itself, or just its result
// code. A call that returns fails the test; an exception that is not a platform error goes on
// to the test body, which fails the test too.
//
//   EXPECT_EQ(CodeRaisedBy([&] { list->Select(7); }), HResults::E_BOUNDS);
//   EXPECT_STREQ(ErrorRaisedBy([&] { ui->Invoke(f); }).what(), "from the UI thread");

#include <gtest/gtest.h>

#include <utility>

#include "platform/foundation/Error.h"

namespace Vantorel::Testing {

// The platform error `call` raises; when it raises none, an error with S_OK.
template <class F>
Windows::Foundation::Error ErrorRaisedBy(F&& call) {
    try {
        call();
    } catch (const Windows::Foundation::Error& error) {
        return error;
    }
    ADD_FAILURE() << "the call raised no error";
    return Windows::Foundation::Error(Windows::Foundation::HResults::S_OK);
}

// The result code of the platform error `call` raises; S_OK when it raises none.
template <class F>
Windows::Foundation::HResult CodeRaisedBy(F&& call) {
    return ErrorRaisedBy(std::forward<F>(call)).code();
}

}  // namespace Vantorel::Testing
