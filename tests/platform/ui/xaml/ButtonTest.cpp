/*
 * Checks that Press on an enabled Button returns true and raises Click with the button as sender,
 * and that on a disabled one it returns false and calls no handler. An error thrown by a handler
 * comes back out of Press.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Error.h"
#include "platform/ui/xaml/controls/Button.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;

namespace {

TEST(AButton, RaisesClickForAPressOnlyWhileEnabled) {
    struct Case {
        bool enabled;
        bool clicks;
    };
    for (const auto c : {Case{true, true}, Case{false, false}}) {
        auto button = make<Button>();
        int clicks = 0;
        Ref<Object> sender;
        Ref<RoutedEventArgs> args;
        button->Click([&](const auto& s, const auto& e) {
            ++clicks;
            sender = s;
            args = e;
        });
        button->IsEnabled(c.enabled);

        EXPECT_EQ(button->Press(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        if (c.clicks) {
            // The sender arrives as an Object, so the button's pointer is converted to that base
            // before the two are compared.
            EXPECT_EQ(sender.get(), static_cast<Object*>(button.get()));
            EXPECT_NE(args, nullptr);
        }
    }
}

TEST(AButton, HandsAClickHandlersErrorToThePresser) {
    auto button = make<Button>();
    button->Click([](const auto&, const auto&) { ThrowError(HResults::E_FAIL, "handler"); });
    EXPECT_THROW(button->Press(), Error);
}

}  // namespace
