/*
 * Checks that an observable vector reports each edit with the right kind and position, and that
 * failed edits leave no trace. The fixture fills a vector with items a, b and c, then subscribes a
 * handler that records every change. A table of edits drives one parameterised test, which
 * compares the record and the resulting names. Other tests cover range errors, the untyped view,
 * search by identity and unsubscribing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/ObservableVector.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Foundation;
using namespace Windows::Foundation::Collections;
using Vantorel::Testing::CodeRaisedBy;

namespace {
class Item final : public Object {
  public:
    explicit Item(std::string n) : name(std::move(n)) {}
    std::string name;
};

struct Change {
    CollectionChange kind;
    std::uint32_t index;
    // Lets whole lists of changes be compared with one EXPECT_EQ.
    friend bool operator==(const Change&, const Change&) = default;
};

class AnObservableVector : public ::testing::Test {
  protected:
    void SetUp() override {
        // Filled before the handler is added, so the list of changes is empty when a test starts.
        for (const char* name : {"a", "b", "c"})
            vector->Append(make<Item>(name));
        vector->VectorChanged([this](const Ref<IBindableObservableVector>& sender,
                                     const Ref<IVectorChangedEventArgs>& args) {
            // The sender must be the vector itself, though it arrives through the untyped
            // interface.
            EXPECT_EQ(sender.get(), vector.get());
            changes.push_back({args->CollectionChange(), args->Index()});
        });
    }

    // Joins the names in order, so contents and positions can be checked as one string, "abc" at
    // the start.
    std::string Names() const {
        std::string names;
        for (std::uint32_t i = 0; i < vector->Size(); ++i)
            names += vector->GetAt(i)->name;
        return names;
    }

    Ref<IObservableVector<Item>> vector = single_threaded_observable_vector<Item>();
    std::vector<Change> changes;
};

struct Edit {
    const char* name;
    // Gets the vector as an argument because the cases are built before any fixture exists.
    std::function<void(IObservableVector<Item>&)> apply;
    Change change;
    const char* after;
};

class AnEditOfAnObservableVector : public AnObservableVector,
                                   public ::testing::WithParamInterface<Edit> {};
}  // namespace

TEST_P(AnEditOfAnObservableVector, IsReportedOnceWithItsPosition) {
    GetParam().apply(*vector);
    // Compares with a list of one, so a missing report and a repeated one both fail.
    EXPECT_EQ(changes, std::vector<Change>{GetParam().change});
    EXPECT_EQ(Names(), GetParam().after);
}

// Positions refer to the list a, b, c. An insertion reports where the new item ends up, so Append
// gives 3 and "abcd"; a removal reports where the item was, so RemoveAtEnd gives 2 and "ab". Clear
// is a single Reset at 0 rather than three removals.
INSTANTIATE_TEST_SUITE_P(
    Edits, AnEditOfAnObservableVector,
    ::testing::Values(Edit{"Append",
                           [](auto& v) { v.Append(make<Item>("d")); },
                           {CollectionChange::ItemInserted, 3},
                           "abcd"},
                      Edit{"InsertAtFront",
                           [](auto& v) { v.InsertAt(0, make<Item>("d")); },
                           {CollectionChange::ItemInserted, 0},
                           "dabc"},
                      Edit{"InsertInTheMiddle",
                           [](auto& v) { v.InsertAt(2, make<Item>("d")); },
                           {CollectionChange::ItemInserted, 2},
                           "abdc"},
                      Edit{"InsertAtEnd",
                           [](auto& v) { v.InsertAt(3, make<Item>("d")); },
                           {CollectionChange::ItemInserted, 3},
                           "abcd"},
                      Edit{"RemoveFirst",
                           [](auto& v) { v.RemoveAt(0); },
                           {CollectionChange::ItemRemoved, 0},
                           "bc"},
                      Edit{"RemoveMiddle",
                           [](auto& v) { v.RemoveAt(1); },
                           {CollectionChange::ItemRemoved, 1},
                           "ac"},
                      Edit{"RemoveLast",
                           [](auto& v) { v.RemoveAt(2); },
                           {CollectionChange::ItemRemoved, 2},
                           "ab"},
                      Edit{"RemoveAtEnd",
                           [](auto& v) { v.RemoveAtEnd(); },
                           {CollectionChange::ItemRemoved, 2},
                           "ab"},
                      Edit{"Replace",
                           [](auto& v) { v.SetAt(1, make<Item>("d")); },
                           {CollectionChange::ItemChanged, 1},
                           "adc"},
                      Edit{"Clear", [](auto& v) { v.Clear(); }, {CollectionChange::Reset, 0}, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnObservableVector, RaisesEBoundsOutsideItsRangeAndChangesNothing) {
    // With three items, valid positions are 0 to 2. InsertAt also accepts 3, the end, so its first
    // bad position is 4.
    const std::function<void()> outOfRange[] = {
        [&] { vector->GetAt(3); },
        [&] { vector->GetObjectAt(7); },
        [&] { vector->InsertAt(4, make<Item>("x")); },
        [&] { vector->RemoveAt(3); },
        [&] { vector->SetAt(3, make<Item>("x")); },
    };
    for (const auto& call : outOfRange) {
        EXPECT_EQ(CodeRaisedBy(call), HResults::E_BOUNDS);
    }
    // The range must be checked before anything is changed or reported.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Names(), "abc");
}

TEST_F(AnObservableVector, ShowsItsItemsThroughTheUntypedView) {
    const Ref<IBindableObservableVector> view = vector;
    ASSERT_EQ(view->Size(), 3u);
    // Both views must give the same object, not a copy.
    EXPECT_EQ(view->GetObjectAt(1).get(), vector->GetAt(1).get());
}

TEST_F(AnObservableVector, FindsAnItemByIdentity) {
    // Starts at a value that is no position here, so the check below proves that IndexOf wrote to
    // it.
    std::uint32_t index = 99;
    EXPECT_TRUE(vector->IndexOf(vector->GetAt(2), index));
    EXPECT_EQ(index, 2u);
    // A new item with the name "a" is not found: objects are compared, not their names.
    EXPECT_FALSE(vector->IndexOf(make<Item>("a"), index));
}

TEST(AnEmptyObservableVector, RaisesEBoundsForRemoveAtEnd) {
    auto vector = single_threaded_observable_vector<Item>();
    // There is no last position to compute from a size of 0, so the call must fail rather than
    // wrap around.
    EXPECT_EQ(CodeRaisedBy([&] { vector->RemoveAtEnd(); }), HResults::E_BOUNDS);
}

TEST_F(AnObservableVector, StopsReportingToARemovedHandler) {
    int calls = 0;
    auto token = vector->VectorChanged([&](const auto&, const auto&) { ++calls; });
    // The same name subscribes when given a handler and unsubscribes when given a token.
    vector->VectorChanged(token);
    vector->RemoveAt(0);
    EXPECT_EQ(calls, 0);
    // The fixture's own handler still gets the change, so the token removed just the one it
    // belongs to.
    EXPECT_EQ(changes.size(), 1u);
}
