/*
 * Checks that a DataTemplate builds a new instance on each load, refuses to load without content,
 * and that an extension and a component registered on an instance root can be read back from it.
 * RowTemplate supplies a template that counts the instances it made.
 */
#include <gtest/gtest.h>

#include "platform/ui/xaml/RowTemplateFixture.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;
using namespace Windows::UI::Xaml::Markup;
using namespace Vantorel::Testing;

namespace {

TEST(ADataTemplate, WithoutContentRefusesToLoadIt) {
    auto empty = make<DataTemplate>();
    EXPECT_EQ(CodeRaisedBy([&] { empty->LoadContent(); }), HResults::E_ILLEGAL_METHOD_CALL);
}

TEST(ADataTemplate, LoadsANewInstanceEachTime) {
    RowTemplate rows;
    auto first = rows.Template()->LoadContent();
    auto second = rows.Template()->LoadContent();
    EXPECT_NE(first, second);
    EXPECT_EQ(rows.InstancesMade(), 2);
}

TEST(ADataTemplate, KeepsTheRegistrationsOnTheInstanceRoot) {
    auto root = make<StackPanel>();
    auto text = make<TextBlock>();
    auto binding = make<RecordingRowBinding>(text);

    DataTemplate::SetExtensionInstance(root, binding);
    XamlBindingHelper::SetDataTemplateComponent(root, binding);

    // The binding implements both interfaces, so each getter is compared with a cast to its own
    // interface.
    EXPECT_EQ(DataTemplate::GetExtensionInstance(root).get(),
              static_cast<IDataTemplateExtension*>(binding.get()));
    EXPECT_EQ(XamlBindingHelper::GetDataTemplateComponent(root).get(),
              static_cast<IDataTemplateComponent*>(binding.get()));
    // A registration belongs to the one object it was set on; another panel yields null.
    EXPECT_EQ(DataTemplate::GetExtensionInstance(make<StackPanel>()), nullptr);
}

TEST(ABindingHelper, RefusesAComponentForAnObjectThatIsNoElement) {
    auto notAnElement = make<DataTemplate>();
    auto binding = make<RecordingRowBinding>(make<TextBlock>());
    EXPECT_EQ(
        CodeRaisedBy([&] { XamlBindingHelper::SetDataTemplateComponent(notAnElement, binding); }),
        HResults::E_NOINTERFACE);
    // Reading is more lenient than writing: the setter raises an error for such an object, the
    // getter gives null.
    EXPECT_EQ(XamlBindingHelper::GetDataTemplateComponent(notAnElement), nullptr);
}

}  // namespace
