/*
 * Checks what Frame::Navigate makes of a page type's name, from the lookup in the application
 * through the factory to the shown content. The AFrame fixture registers the factories, puts the
 * frame into the current window and records NavigationFailed. Errors take three routes: a page
 * that cannot be created raises NavigationFailed, an error of a Loaded handler goes to the
 * unhandled-error path, and an error of a NavigationFailed handler leaves Navigate itself.
 * Standard error is captured around the navigations that are meant to fail, as the frame writes
 * the cause there.
 */
#include <gtest/gtest.h>

#include <string>

#include "FixtureApp.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/Window.h"
#include "platform/ui/xaml/controls/Frame.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "support/ErrorRaisedBy.h"
#include "support/RecordingHandler.h"
#include "support/UnhandledErrorRecorder.h"

namespace Vantorel::Testing {
namespace {

using Windows::Foundation::Error;
using Windows::Foundation::HResult;
using Windows::Foundation::make;
using Windows::UI::Xaml::Window;
using Windows::UI::Xaml::Controls::Frame;
using Windows::UI::Xaml::Navigation::NavigationFailedEventArgs;
namespace HResults = Windows::Foundation::HResults;

class FixturePage final : public Windows::UI::Xaml::Controls::Page {
  public:
    const char* GetRuntimeClassName() const noexcept override { return "Tests.Page"; }
};

class RaisingPage final : public Windows::UI::Xaml::Controls::Page {
  public:
    // Throws while make is still constructing the page, so the factory returns nothing and the
    // error passes out through ActivateInstance.
    RaisingPage() { throw Error(HResults::E_FAIL, "the page's markup did not load"); }
};

class AFrame : public ::testing::Test {
  protected:
    AFrame() {
        // The four names stand for four outcomes of a factory: a page, an exception, a null
        // reference, and an object that is not a UI element.
        app->AddType(u"Tests.Page", [] { return Ref<Object>(make<FixturePage>()); });
        app->AddType(u"Tests.RaisingPage", [] { return Ref<Object>(make<RaisingPage>()); });
        app->AddType(u"Tests.Nothing", [] { return Ref<Object>(); });
        app->AddType(u"Tests.NotAnElement",
                     [] { return Ref<Object>(make<LaunchArgs>(u"", false)); });
        Window::SetCurrent(window);
        // The frame is in the window's tree before the first navigation, so a page it shows can be
        // loaded within Navigate.
        window->Content(frame);
        frame->NavigationFailed(failed.Handler());
    }
    ~AFrame() override {
        // Takes this test's window out of its place as the current one, so that the next test on
        // the same thread does not start with it.
        Window::SetCurrent(nullptr);
        dispatcher->Shutdown();
    }

    // Members are built in this order and destroyed in reverse: the dispatcher exists before the
    // window and the frame are made and outlives them both.
    Ref<Windows::UI::Core::CoreDispatcher> dispatcher =
        Windows::UI::Core::CoreDispatcher::CreateForCurrentThread();
    Vantorel::Testing::UnhandledErrorRecorder unhandled;
    Ref<FixtureApp> app = make<FixtureApp>();
    Ref<Window> window = make<Window>();
    Ref<Frame> frame = make<Frame>();
    Vantorel::Testing::RecordingHandler<const Ref<Object>&, const Ref<NavigationFailedEventArgs>&>
        failed;
};

TEST_F(AFrame, ShowsTheCreatedPageAndLoadsItInTheShownTree) {
    EXPECT_TRUE(frame->Navigate({u"Tests.Page"}, nullptr));
    auto page = Windows::Foundation::try_as<FixturePage>(frame->Content());
    // An ASSERT, since page is dereferenced next; a frame with no content, or with content of
    // another type, would give null here.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Parent(), Ref<Windows::UI::Xaml::UIElement>(frame));
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_EQ(failed.Count(), 0u);
}

TEST_F(AFrame, SendsAnErrorOfTheShownPagesLoadedHandlerToTheUnhandledErrorPath) {
    app->AddType(u"Tests.FailingLoaded", [] {
        auto page = make<FixturePage>();
        // Attached inside the factory, before the frame receives the page, so the handler is
        // already there when the page loads during Navigate.
        page->Loaded([](const Ref<Object>&, const Ref<Windows::UI::Xaml::RoutedEventArgs>&) {
            throw Error(HResults::E_ACCESSDENIED, "watcher refused");
        });
        return Ref<Object>(page);
    });
    // The navigation still counts as a success, because the page was created and shown before its
    // handler threw.
    EXPECT_TRUE(frame->Navigate({u"Tests.FailingLoaded"}, nullptr));
    ASSERT_EQ(unhandled.Entries().size(), 1u);
    EXPECT_EQ(unhandled.Entries()[0].code, HResults::E_ACCESSDENIED);
    EXPECT_EQ(failed.Count(), 0u);
}

// A type name to navigate to, the code that the failure must carry, and the beginning of the cause
// that must be written.
struct FailureCase {
    const char* name;
    const char16_t* type;
    HResult code;
    const char* cause;
};

// Found by gtest through argument-dependent lookup. Without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class AFrameNavigatingToAPageItCannotShow : public AFrame,
                                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AFrameNavigatingToAPageItCannotShow, WritesTheCauseAndRaisesNavigationFailedWithTheType) {
    ::testing::internal::CaptureStderr();
    const bool navigated = frame->Navigate({GetParam().type}, nullptr);
    // Ends the capture. Each CaptureStderr needs this partner, since gtest allows only one capture
    // of the stream at a time.
    const std::string written = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(navigated);
    EXPECT_EQ(frame->Content(), nullptr);
    // An ASSERT, because LastArg has nothing to give unless the handler was called.
    ASSERT_EQ(failed.Count(), 1u);
    EXPECT_EQ(failed.LastArg<0>(), Ref<Object>(frame));
    EXPECT_EQ(failed.LastArg<1>()->SourcePageType().Name, GetParam().type);
    EXPECT_EQ(failed.LastArg<1>()->Exception(), GetParam().code);
    const std::string expected = "vantorel: navigation to " +
                                 Windows::Foundation::ToUtf8(GetParam().type) +
                                 " failed: " + GetParam().cause;
    // With position 0, rfind can match only at the very start, so this is a prefix test. For
    // UnknownType the text must begin with "vantorel: navigation to Tests.Unknown failed: " and
    // the cause; what follows the cause is left open, apart from the code in brackets checked
    // below.
    EXPECT_EQ(written.rfind(expected, 0), 0u) << written;
    // A std::string first: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + std::string&&.
    EXPECT_NE(
        written.find(std::string("(") + Windows::Foundation::FormatHResult(GetParam().code) + ")"),
        std::string::npos)
        << written;
}

// Each case stops at a later step than the one before: no type is found, the factory throws, the
// factory gives null, and the object turns out not to be an element. The closing lambda ends the
// test's name with the case's name, which gtest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Failures, AFrameNavigatingToAPageItCannotShow,
    ::testing::Values(FailureCase{"UnknownType", u"Tests.Unknown", HResults::E_INVALIDARG,
                                  "The application has no type information for \"Tests.Unknown\"."},
                      FailureCase{"RaisingConstructor", u"Tests.RaisingPage", HResults::E_FAIL,
                                  "the page's markup did not load"},
                      FailureCase{"NoObject", u"Tests.Nothing", HResults::E_FAIL,
                                  "Creating \"Tests.Nothing\""},
                      FailureCase{"NotAnElement", u"Tests.NotAnElement", HResults::E_NOINTERFACE,
                                  "Invalid cast"}),
    [](const ::testing::TestParamInfo<FailureCase>& c) { return std::string(c.param.name); });

TEST_F(AFrame, LetsAnErrorOfANavigationFailedHandlerOutOfNavigate) {
    // Throws while the frame is raising NavigationFailed. The message checked below is this
    // handler's own, not the cause of the failed navigation.
    failed.Then([](const Ref<Object>&, const Ref<NavigationFailedEventArgs>& e) {
        throw Error(HResults::E_FAIL,
                    "Failed to load Page " + Windows::Foundation::ToUtf8(e->SourcePageType().Name));
    });
    ::testing::internal::CaptureStderr();
    EXPECT_STREQ(ErrorRaisedBy([&] { frame->Navigate({u"Tests.Unknown"}, nullptr); }).what(),
                 "Failed to load Page Tests.Unknown");
    ::testing::internal::GetCapturedStderr();
}

TEST_F(AFrame, FailsEveryNavigationWhenTheApplicationGivesNoTypeInformation) {
    // With the application gone there is nobody to ask for types, so even "Tests.Page", which the
    // fixture registered, cannot be found.
    app.reset();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(frame->Navigate({u"Tests.Page"}, nullptr));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed.Count(), 1u);
}

}  // namespace
}  // namespace Vantorel::Testing
