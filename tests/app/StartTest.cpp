// The start of the program: the starting thread's runtime initialisation decides whether the
// application starts at all, and a page that cannot be loaded ends the app with its message.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Start.h"
#include "page/PageFixture.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RoInitialize.h"
#include "platform/ui/xaml/UiBackend.h"
#include "platform/ui/xaml/Window.h"
#include "platform/ui/xaml/controls/Frame.h"
#include "platform/ui/xaml/markup/PackageResources.h"
#include "support/ErrorRaisedBy.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Windows::Foundation::Error;
using Windows::Foundation::HResult;
using Windows::Foundation::RO_INIT_TYPE;
namespace HResults = Windows::Foundation::HResults;

// A UI backend that only counts how often the application was started; it runs nothing, so
// Application::Start returns at once.
class CountingUi final : public Windows::UI::Xaml::IUiBackend {
  public:
    void Run(const std::function<void()>&, const std::function<void()>&) override { ++runs; }
    void ShowWindow(Windows::UI::Xaml::Window&) override {}
    // A plain int is enough with StartOnNewThread: the count is raised on the starting thread and
    // read after the join.
    int runs = 0;
};

// Runs StartProgram on a new starting thread after `prepare` ran there; gives what it raised.
std::exception_ptr StartOnNewThread(const std::function<void()>& prepare) {
    std::exception_ptr raised;
    // Each start gets a thread of its own because the apartment mode belongs to a thread: one left
    // initialised by an earlier case would change the result of the next. The exception is caught
    // inside the thread, since one that leaves a thread's function terminates the process.
    std::thread starting([&] {
        try {
            // The "NewlyInitialised" case passes null, and calling an empty std::function would
            // itself throw.
            if (prepare)
                prepare();
            std::string program = "vantorel";
            // Shaped like the arguments of main: writable text, one entry counted, and a null
            // pointer after it.
            char* argv[] = {program.data(), nullptr};
            StartProgram(1, argv);
        } catch (...) {
            raised = std::current_exception();
        }
    });
    // The join has to come before the return, as it makes the thread's write to the exception
    // pointer visible here.
    starting.join();
    return raised;
}

class TheStart : public ::testing::Test {
  public:
    // The counting backend is in place before a test body runs; the member it uses is built before
    // this constructor body, although it is declared further down.
    TheStart() { Windows::UI::Xaml::InstallUiBackend(ui); }
    ~TheStart() override {
        // A forced result outlasts the thread and the test that set it, so it is put back here;
        // otherwise the next test would start with it.
        Windows::Foundation::SetRoInitializeResultForTesting(HResults::S_OK);
        Windows::UI::Xaml::InstallUiBackend(nullptr);
    }

    std::shared_ptr<CountingUi> ui = std::make_shared<CountingUi>();
};

struct AcceptedCase {
    const char* name;
    std::function<void()> prepare;
};

class AnAcceptedInitialisation : public TheStart,
                                 public ::testing::WithParamInterface<AcceptedCase> {};

// Accepted means two things here: nothing is raised, and the application is started exactly once.
TEST_P(AnAcceptedInitialisation, StartsTheApplication) {
    EXPECT_EQ(StartOnNewThread(GetParam().prepare), nullptr);
    EXPECT_EQ(ui->runs, 1);
}

// The first three cases go through a real initialisation, on a fresh thread or on one that already
// has a mode. The last two force the result instead, so the start's reading of the code is tested
// apart from the thread's real state.
INSTANTIATE_TEST_SUITE_P(
    Results, AnAcceptedInitialisation,
    ::testing::Values(
        AcceptedCase{"NewlyInitialised", nullptr},
        AcceptedCase{
            "AlreadyMultithreaded",
            [] { Windows::Foundation::RoInitialize(RO_INIT_TYPE::RO_INIT_MULTITHREADED); }},
        AcceptedCase{
            "AlreadySingleThreaded",
            [] { Windows::Foundation::RoInitialize(RO_INIT_TYPE::RO_INIT_SINGLETHREADED); }},
        AcceptedCase{"ChangedModeReported",
                     [] {
                         // The code that RoInitialize gives when the thread already has the other
                         // mode, here without an earlier call on the thread.
                         Windows::Foundation::SetRoInitializeResultForTesting(
                             HResults::RPC_E_CHANGED_MODE);
                     }},
        AcceptedCase{"AnotherSuccessCode",
                     [] { Windows::Foundation::SetRoInitializeResultForTesting(2); }}),
    [](const auto& test) { return std::string(test.param.name); });

class AFailedInitialisation : public TheStart, public ::testing::WithParamInterface<HResult> {};

TEST_P(AFailedInitialisation, RaisesAnErrorNamingTheCallAndItsCodeWithoutStarting) {
    const HResult code = GetParam();
    const auto raised =
        StartOnNewThread([code] { Windows::Foundation::SetRoInitializeResultForTesting(code); });
    ASSERT_NE(raised, nullptr);
    // Throws the stored exception again on this thread, so that the helper can catch it and give
    // its code and text.
    const auto error = ErrorRaisedBy([&] { std::rethrow_exception(raised); });
    EXPECT_EQ(error.code(), code);
    EXPECT_THAT(error.what(), HasSubstr("RoInitialize"));
    EXPECT_THAT(error.what(), HasSubstr(Windows::Foundation::FormatHResult(code)));
    // The count of 0 shows that the failure stops the start before the backend is asked to run.
    EXPECT_EQ(ui->runs, 0);
}

TEST_P(AFailedInitialisation, EndsTheProgramWithAFailureStatusAndSaysWhy) {
    // RunProgram is called directly on the test's thread, so the result is forced here without a
    // helper thread. Unlike StartProgram, it turns the error into an exit status and a message.
    Windows::Foundation::SetRoInitializeResultForTesting(GetParam());
    std::string program = "vantorel";
    char* argv[] = {program.data(), nullptr};
    ::testing::internal::CaptureStderr();
    const int status = RunProgram(1, argv);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, EXIT_FAILURE);
    EXPECT_THAT(said, StartsWith("vantorel: "));
    EXPECT_THAT(said, HasSubstr("RoInitialize"));
    EXPECT_THAT(said, HasSubstr(Windows::Foundation::FormatHResult(GetParam())));
    EXPECT_EQ(ui->runs, 0);
}

// Both tests of the suite run with each code: 2 tests times 5 codes give 10 runs.
INSTANTIATE_TEST_SUITE_P(Results, AFailedInitialisation,
                         ::testing::Values(HResults::E_FAIL, HResults::E_OUTOFMEMORY,
                                           HResults::E_INVALIDARG, HResults::E_ACCESSDENIED,
                                           HResults::RPC_E_WRONG_THREAD),
                         [](const auto& test) {
                             // GoogleTest takes letters, digits and underscores in these names and
                             // wants them unique, so the formatted codes have to keep to that.
                             return Windows::Foundation::FormatHResult(test.param);
                         });

// The whole app, started with a package whose page markup cannot make the page.
struct BrokenPackage {
    const char* name;
    std::function<void()> install;
};

void RegisterMarkup(const char* text) {
    Windows::UI::Xaml::Markup::RegisterPackageResource(u"MainPage.xaml", text);
}

// Three ways to fail: no markup under the page's name, markup whose elements are not closed, and
// well-formed markup that declares an element with another type.
const BrokenPackage kBrokenPackages[] = {
    {"MarkupMissing",
     [] { Windows::UI::Xaml::Markup::UnregisterPackageResource(u"MainPage.xaml"); }},
    {"MarkupMalformed", [] { RegisterMarkup("<Page x:Class=\"Vantorel.MainPage\"><Grid>"); }},
    {"StatusLineIsAButton",
     [] {
         RegisterMarkup(
             "<Page x:Class=\"Vantorel.MainPage\" x:ConnectionId=\"1\""
             " xmlns=\"urn:vantorel:ui\""
             " xmlns:x=\"urn:vantorel:ui:markup\">"
             "<Grid x:Name=\"MainGrid\" x:ConnectionId=\"2\">"
             "<Button x:Name=\"ConnectionState\" x:ConnectionId=\"9\"/>"
             "</Grid></Page>");
     }},
};

HeadlessApp::Options WithPackage(const BrokenPackage& package, bool record) {
    HeadlessApp::Options options;
    // Copies the install function into the callback, so the options do not depend on the package
    // they were made from.
    options.beforeStart = [install = package.install](auto&) { install(); };
    // When true, unhandled errors are collected for the test to read; when false, they take the
    // default path, which ends the process.
    options.recordUnhandledErrors = record;
    return options;
}

class AFailedNavigation : public ::testing::TestWithParam<BrokenPackage> {};

TEST_P(AFailedNavigation, EndsTheAppWithTheMessageNamingThePage) {
    ::testing::internal::CaptureStderr();
    // The page fails to load while the app is being constructed, so the capture of stderr has to
    // begin before this line.
    HeadlessApp app(WithPackage(GetParam(), true));
    const auto errors = app.UnhandledErrors();
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Failed to load Page Vantorel.MainPage");
    EXPECT_FALSE(app.OnUi([] {
        const auto frame = Windows::Foundation::try_as<Windows::UI::Xaml::Controls::Frame>(
            Windows::UI::Xaml::Window::Current()->Content());
        // False both when the window holds no frame and when the frame is empty; either way no
        // page is shown.
        return frame && frame->Content();
    }));
    EXPECT_TRUE(app.Devices().StartedWatcherSelectors().empty());
    // Closed before the capture ends, so that output written during closing is caught as well.
    app.Close();
    ::testing::internal::GetCapturedStderr();
}

TEST_P(AFailedNavigation, EndsTheProcessWithAFailureStatusOnTheDefaultPath) {
    // Forks without running the test program again, which also works where the tests run
    // under an emulator; the app's threads start only in the child.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Constructing the app is enough to end the child process with the failure status. The pattern
    // leaves the error code open, and its escaped dot matches a literal dot in the page's name.
    EXPECT_EXIT({ HeadlessApp app(WithPackage(GetParam(), false)); },
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "vantorel: unhandled error .*: Failed to load Page Vantorel\\.MainPage");
}

INSTANTIATE_TEST_SUITE_P(Packages, AFailedNavigation, ::testing::ValuesIn(kBrokenPackages),
                         [](const auto& test) { return std::string(test.param.name); });

// A start on a thread already initialised in the other apartment goes on to the page.
TEST(TheWholeStart, GoesOnToThePageOnAThreadInitialisedSingleThreaded) {
    HeadlessApp::Options options;
    // The hook is needed because initialising the test's own thread would leave the starting
    // thread's mode untouched.
    options.onStartingThread = [] {
        Windows::Foundation::RoInitialize(RO_INIT_TYPE::RO_INIT_SINGLETHREADED);
    };
    HeadlessApp app(options);
    ASSERT_TRUE(app.Page());
    app.Devices().AddDevice(u"a", u"A");
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"A"));
    app.Close();
    // Asked after the close, because the start returns when the app has ended; the next line then
    // checks that it returned without an exception.
    EXPECT_TRUE(app.StartReturned());
    EXPECT_EQ(app.StartError(), nullptr);
}

}  // namespace
}  // namespace Vantorel::Testing
