/*
 * Checks the two casts between reference-counted types on a small hierarchy of test classes. Both
 * pass null through and return the same object on a match; on a mismatch as raises an error, while
 * try_as gives null.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Cast.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Foundation;
using Vantorel::Testing::ErrorRaisedBy;

namespace {
class Base : public Object {
  public:
    const char* GetRuntimeClassName() const noexcept override { return "Test.Base"; }
};
// Inherits the class name, so a Derived object also calls itself "Test.Base".
class Derived final : public Base {};
class Other final : public Object {};
}  // namespace

TEST(ATypeTest, PassesNullAsNull) {
    Ref<Object> none;
    EXPECT_EQ(as<Base>(none), nullptr);
    EXPECT_EQ(try_as<Base>(none), nullptr);
    EXPECT_EQ(as<Base>(static_cast<Object*>(nullptr)), nullptr);
}

TEST(ATypeTest, GivesTheSameObjectAsTheRequestedType) {
    Ref<Object> object = make<Derived>();
    EXPECT_EQ(as<Base>(object).get(), object.get());
    EXPECT_EQ(as<Derived>(object.get()).get(), object.get());
    EXPECT_EQ(try_as<Derived>(object).get(), object.get());
}

TEST(ATypeTest, RaisesAnInvalidCastNamingTheObjectsClassForAnotherType) {
    Ref<Object> object = make<Base>();
    const auto e = ErrorRaisedBy([&] { as<Other>(object); });
    EXPECT_EQ(e.code(), HResults::E_NOINTERFACE);
    // The message must name the class the object really has, not the one asked for.
    EXPECT_NE(e.message().find("Test.Base"), std::string::npos) << e.message();
    EXPECT_EQ(try_as<Derived>(object), nullptr);
    EXPECT_EQ(try_as<Other>(object.get()), nullptr);
}

TEST(ATypeTest, KeepsTheObjectAliveThroughTheResult) {
    // The source reference is a temporary that is gone after this statement, so the result must
    // hold a reference of its own.
    auto result = as<Base>(Ref<Object>(make<Derived>()));
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetRuntimeClassName(), "Test.Base");
}
