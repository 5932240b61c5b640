/*
 * Checks the results of RoInitialize for sequences of calls and for a result forced by a test. A
 * table gives each sequence with its expected results; RunOnNewThread makes the calls on a new
 * thread and returns what came back, and the comparison is made on the test's own thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/foundation/RoInitialize.h"

namespace Vantorel::Testing {
namespace {

using Windows::Foundation::HResult;
using Windows::Foundation::RO_INIT_TYPE;
using Windows::Foundation::RoInitialize;
namespace HResults = Windows::Foundation::HResults;

constexpr auto kMta = RO_INIT_TYPE::RO_INIT_MULTITHREADED;
constexpr auto kSta = RO_INIT_TYPE::RO_INIT_SINGLETHREADED;

// What to expect depends on the calls before this one in the same sequence, not on the type alone.
struct Call {
    RO_INIT_TYPE type;
    HResult expected;
};

struct Sequence {
    const char* name;
    std::vector<Call> calls;
};

void PrintTo(const Sequence& s, std::ostream* out) {
    *out << s.name;
}

// Each sequence runs on a thread of its own: initialisation is per thread.
std::vector<HResult> RunOnNewThread(const std::vector<Call>& calls) {
    std::vector<HResult> results;
    // The lambda may hold results and calls by reference, because join makes this function wait
    // until the thread has finished with them.
    std::thread([&] {
        for (const auto& call : calls)
            results.push_back(RoInitialize(call.type));
    }).join();
    return results;
}

class RoInitializeOnAThread : public ::testing::TestWithParam<Sequence> {};

TEST_P(RoInitializeOnAThread, GivesTheResultOfEachCallInTurn) {
    std::vector<HResult> expected;
    for (const auto& call : GetParam().calls)
        expected.push_back(call.expected);
    EXPECT_EQ(RunOnNewThread(GetParam().calls), expected);
}

// The first accepted call settles the thread's mode and gives S_OK; the same mode again gives
// S_FALSE. The other mode is refused and changes nothing, which the third call of
// OtherModeAfterSingle shows: single-threaded still gives S_FALSE. A type outside the enumeration
// leaves the thread uninitialised, so the call after it gets S_OK.
INSTANTIATE_TEST_SUITE_P(
    Results, RoInitializeOnAThread,
    ::testing::Values(
        Sequence{"FirstCall", {{kMta, HResults::S_OK}}},
        Sequence{"SameModeAgain",
                 {{kMta, HResults::S_OK}, {kMta, HResults::S_FALSE}, {kMta, HResults::S_FALSE}}},
        Sequence{"OtherModeAfterMulti",
                 {{kMta, HResults::S_OK}, {kSta, HResults::RPC_E_CHANGED_MODE}}},
        Sequence{"OtherModeAfterSingle",
                 {{kSta, HResults::S_OK},
                  {kMta, HResults::RPC_E_CHANGED_MODE},
                  {kSta, HResults::S_FALSE}}},
        Sequence{"UnknownType",
                 {{static_cast<RO_INIT_TYPE>(7), HResults::E_INVALIDARG}, {kMta, HResults::S_OK}}}),
    [](const ::testing::TestParamInfo<Sequence>& c) { return std::string(c.param.name); });

TEST(RoInitializeForcedByATest, GivesTheForcedResultWithoutInitialisingUntilRestored) {
    std::vector<HResult> results;
    std::thread([&] {
        Windows::Foundation::SetRoInitializeResultForTesting(HResults::E_OUTOFMEMORY);
        results.push_back(RoInitialize(kMta));
        results.push_back(RoInitialize(kSta));
        // Setting S_OK ends the forcing, so the next call does the real work.
        Windows::Foundation::SetRoInitializeResultForTesting(HResults::S_OK);
        results.push_back(RoInitialize(kSta));
    }).join();
    // The final S_OK proves that the forced calls did not initialise the thread: a mode left
    // behind by either of them would have turned it into RPC_E_CHANGED_MODE or S_FALSE.
    EXPECT_EQ(results, (std::vector<HResult>{HResults::E_OUTOFMEMORY, HResults::E_OUTOFMEMORY,
                                             HResults::S_OK}));
}

}  // namespace
}  // namespace Vantorel::Testing
