// The application object's answers to the framework's type-information queries, asked of the
// running app.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "page/MainPage.h"
#include "platform/foundation/Cast.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/markup/IXamlMetadataProvider.h"
#include "support/ErrorRaisedBy.h"
#include "support/HeadlessApp.h"

namespace Vantorel::Testing {
namespace {

using ::testing::IsEmpty;
using Windows::Foundation::hstring;
using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using Windows::UI::Xaml::Interop::TypeKind;
using Windows::UI::Xaml::Interop::TypeName;
using Windows::UI::Xaml::Markup::IXamlMetadataProvider;
using Windows::UI::Xaml::Markup::IXamlType;

// These names serve both as the lookup key and as the expected answer, so a description must give
// back exactly the text it was found by.
constexpr char16_t kPageName[] = u"Windows.UI.Xaml.Controls.Page";
constexpr char16_t kUserControlName[] = u"Windows.UI.Xaml.Controls.UserControl";

class TheTypeInformation : public ::testing::Test {
  public:
    // The application object itself answers the queries. The cast gives null if it does not
    // implement the interface, which the first test checks before using it.
    Ref<IXamlMetadataProvider> provider() {
        return app.OnUi([] {
            return try_as<IXamlMetadataProvider>(Windows::UI::Xaml::Application::Current());
        });
    }

    // Each test builds its own running app, so descriptions made in one test are not carried into
    // another.
    HeadlessApp app;
};

TEST_F(TheTypeInformation, GivesThePageOneDescriptionByNameAndByType) {
    const auto types = provider();
    ASSERT_TRUE(types);
    const auto byName = types->GetXamlType(hstring(u"Vantorel.MainPage"));
    ASSERT_TRUE(byName);
    // Mixes lookups by name and by type and repeats both. Equal references mean that either route
    // leads to one shared description, whichever was asked first.
    EXPECT_EQ(types->GetXamlType(MainPage::TypeName()), byName);
    EXPECT_EQ(types->GetXamlType(hstring(u"Vantorel.MainPage")), byName);
    EXPECT_EQ(types->GetXamlType(MainPage::TypeName()), byName);
    EXPECT_EQ(byName->FullName(), u"Vantorel.MainPage");
    EXPECT_EQ(byName->UnderlyingType(), MainPage::TypeName());
}

TEST_F(TheTypeInformation, DescribesThePageAsAConstructibleLocalTypeBasedOnPage) {
    const auto types = provider();
    const auto page = types->GetXamlType(hstring(u"Vantorel.MainPage"));
    ASSERT_TRUE(page);
    // The base type has to be the same object that a direct lookup gives, not a second description
    // with an equal name.
    EXPECT_EQ(page->BaseType(), types->GetXamlType(hstring(kPageName)));
    EXPECT_TRUE(page->IsConstructible());
    EXPECT_FALSE(page->IsArray());
    EXPECT_FALSE(page->IsCollection());
    EXPECT_FALSE(page->IsDictionary());
    EXPECT_FALSE(page->IsMarkupExtension());
    EXPECT_FALSE(page->IsBindable());
    EXPECT_FALSE(page->ContentProperty());
    EXPECT_FALSE(page->ItemType());
    EXPECT_FALSE(page->KeyType());
    EXPECT_FALSE(page->BoxedType());
    // An unknown member of the page gives null; the base types below raise an error for the same
    // question.
    EXPECT_FALSE(page->GetMember(u"devices"));

    // Creating an instance builds a new page with its constructor (on the UI thread, as the
    // frame does).
    const auto shown = app.Page();
    // Activates twice, because a single instance could not tell a constructor call from a page
    // that is kept and handed out again. The page on show is compared too, as it must not be the
    // one returned.
    const auto [first, second] = app.OnUi([&] {
        return std::pair{try_as<MainPage>(page->ActivateInstance()),
                         try_as<MainPage>(page->ActivateInstance())};
    });
    ASSERT_TRUE(first);
    EXPECT_NE(first, second);
    EXPECT_NE(Ref<Windows::UI::Xaml::Controls::Page>(first), shown);
}

class ABaseTypeDescription : public TheTypeInformation,
                             public ::testing::WithParamInterface<const char16_t*> {};

// The base types are described just far enough to be identified: name and underlying type answer,
// while the questions listed below raise "not implemented".
TEST_P(ABaseTypeDescription, GivesItsNameAndTypeAndRefusesEveryOtherQuestion) {
    const auto types = provider();
    const auto base = types->GetXamlType(hstring(GetParam()));
    ASSERT_TRUE(base);
    EXPECT_EQ(types->GetXamlType(hstring(GetParam())), base);
    EXPECT_EQ(base->FullName(), GetParam());
    EXPECT_EQ(base->UnderlyingType().Name, GetParam());
    // Goes the full circle: name to description, description to type, and type back to the same
    // description.
    EXPECT_EQ(types->GetXamlType(base->UnderlyingType()), base);

    // Each question is wrapped in a function, so that the loop can run them one at a time and
    // catch the error of each.
    const std::function<void()> questions[] = {
        [&] { base->BaseType(); },
        [&] { base->ContentProperty(); },
        [&] { base->IsArray(); },
        [&] { base->IsCollection(); },
        [&] { base->IsConstructible(); },
        [&] { base->IsDictionary(); },
        [&] { base->IsMarkupExtension(); },
        [&] { base->IsBindable(); },
        [&] { base->ItemType(); },
        [&] { base->KeyType(); },
        [&] { base->BoxedType(); },
        [&] { base->ActivateInstance(); },
        [&] { base->CreateFromString(u"x"); },
        [&] { base->GetMember(u"Content"); },
        [&] { base->AddToVector(nullptr, nullptr); },
        [&] { base->AddToMap(nullptr, nullptr, nullptr); },
        [&] { base->RunInitializer(); },
    };
    for (std::size_t i = 0; i < std::size(questions); ++i) {
        // The printed index is the position in the list above: 0 is BaseType and 11 is
        // ActivateInstance, so a new question is best added at the end.
        EXPECT_EQ(CodeRaisedBy(questions[i]), Windows::Foundation::HResults::E_NOTIMPL)
            << "question " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BaseTypes, ABaseTypeDescription,
                         ::testing::Values(kPageName, kUserControlName), [](const auto& test) {
                             // Depends on the order of the values above. The type names cannot be
                             // used themselves, since GoogleTest does not take dots in test names.
                             return std::string(test.index == 0 ? "Page" : "UserControl");
                         });

TEST_F(TheTypeInformation, DescribesNothingElse) {
    const auto types = provider();
    // Names match exactly: other case, a missing namespace, an empty name and a trailing space all
    // miss. Grid shows that a framework type is not described merely because it exists.
    for (const char16_t* name :
         {u"vantorel.mainpage", u"VANTOREL.MAINPAGE", u"MainPage", u"", u"Vantorel.MainPage ",
          u"Windows.UI.Xaml.Controls.page", u"Windows.UI.Xaml.Controls.Grid", u"Vantorel.App"}) {
        // The message puts the name in quotes, so that the empty one and the one with a trailing
        // space can be told apart.
        EXPECT_FALSE(types->GetXamlType(hstring(name)))
            << "name \"" << Windows::Foundation::ToUtf8(name) << "\"";
    }
    // A lookup by type also answers an unknown or empty name with null, not with an error.
    EXPECT_FALSE(types->GetXamlType(TypeName{u"Vantorel.OtherPage", TypeKind::Custom}));
    EXPECT_FALSE(types->GetXamlType(TypeName{u"", TypeKind::Custom}));
    EXPECT_THAT(types->GetXmlnsDefinitions(), IsEmpty());
}

}  // namespace
}  // namespace Vantorel::Testing
