/*
 * Lets a test see both what a row shows and what it was told. RowTemplate owns a DataTemplate
 * whose factory builds a row, ties a RecordingRowBinding to it and counts it; the items control
 * under test then calls the binding, which logs each call and copies string items into the row's
 * text. Tests go from a row back to its log with BindingOf and to its text with TextOf. MakeItems
 * supplies the observable list that feeds the control.
 */
#pragma once

// A small row template for items-control tests: each instance is a StackPanel root holding a
// TextBlock, with a binding object registered the way the app's row connector registers its
// own. The binding object records what the items control asks of it.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/ObservableVector.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/xaml/DataTemplate.h"
#include "platform/ui/xaml/controls/IDataTemplateExtension.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "platform/ui/xaml/markup/IDataTemplateComponent.h"
#include "platform/ui/xaml/markup/XamlBindingHelper.h"

namespace Vantorel::Testing {

using Windows::Foundation::IStringValue;
using Windows::Foundation::Object;
using Windows::Foundation::Ref;

// One logged call. Arguments that a call does not have keep their defaults, so index 0 or phase 0
// is meaningful only where the call named in what passes one. The item is a strong reference: a
// log that is not cleared keeps removed items alive.
struct RowCall {
    explicit RowCall(std::string w, Ref<Object> i = nullptr, std::int32_t x = 0,
                     std::uint32_t p = 0)
        : what(std::move(w)), item(std::move(i)), index(x), phase(p) {}
    std::string what;  // "DataContextChanged", "ProcessBindings", "Recycle", ...
    Ref<Object> item;
    std::int32_t index;
    std::uint32_t phase;
};

class RecordingRowBinding final : public Windows::UI::Xaml::IDataTemplateExtension,
                                  public Windows::UI::Xaml::Markup::IDataTemplateComponent {
  public:
    explicit RecordingRowBinding(Ref<Windows::UI::Xaml::Controls::TextBlock> text)
        : text_(std::move(text)) {}

    // Belongs to neither interface; the handler that MakeRow puts on the root forwards the event
    // here.
    void OnDataContextChanged(const Ref<Object>& newValue) {
        calls.emplace_back("DataContextChanged", newValue);
    }
    void ResetTemplate() override { calls.emplace_back("ResetTemplate"); }
    // Logs before it raises, so a call leaves its trace even if the caller swallows the error.
    bool ProcessBinding(std::uint32_t phase) override {
        calls.emplace_back("ProcessBinding", nullptr, 0, phase);
        Windows::Foundation::ThrowNotImplemented();
    }
    std::int32_t ProcessBindings(
        const Ref<Windows::UI::Xaml::Controls::ContainerContentChangingEventArgs>& args) override {
        calls.emplace_back("ProcessBindings", args->Item(), args->ItemIndex(), args->Phase());
        // An item that is no string leaves the old text standing. A reused row therefore shows its
        // previous text until a string item is bound.
        if (auto value = Windows::Foundation::unbox_string(args->Item()))
            text_->Text(*value);
        return -1;
    }
    void Recycle() override { calls.emplace_back("Recycle"); }
    // Logged under a name of its own, so that Count can tell this overload from the one that takes
    // event arguments. Like that one, it answers -1 for the next phase.
    void ProcessBindings(const Ref<Object>& item, std::int32_t itemIndex, std::int32_t phase,
                         std::int32_t& nextPhase) override {
        calls.emplace_back("ComponentProcessBindings", item, itemIndex,
                           static_cast<std::uint32_t>(phase));
        nextPhase = -1;
    }

    std::size_t Count(const std::string& what) const {
        std::size_t n = 0;
        for (const auto& call : calls)
            n += call.what == what;
        return n;
    }

    // Public so that tests can clear it between steps and count only what follows.
    std::vector<RowCall> calls;

  private:
    Ref<Windows::UI::Xaml::Controls::TextBlock> text_;
};

class RowTemplate {
  public:
    RowTemplate() : template_(Windows::Foundation::make<Windows::UI::Xaml::DataTemplate>()) {
        // The factory keeps this, so the RowTemplate must still exist, at the same address,
        // whenever its template is asked for a row.
        template_->SetFactory([this] { return MakeRow(); });
    }

    const Ref<Windows::UI::Xaml::DataTemplate>& Template() const { return template_; }
    int InstancesMade() const { return made_; }

    // The row's binding object; a row without one fails the test by raising.
    static Ref<RecordingRowBinding> BindingOf(const Ref<Windows::UI::Xaml::FrameworkElement>& row) {
        auto binding = Windows::Foundation::try_as<RecordingRowBinding>(
            Windows::UI::Xaml::DataTemplate::GetExtensionInstance(row));
        if (!binding)
            throw std::logic_error("not a row of this template");
        return binding;
    }
    // Reads the text the row really shows, not its item. On a foreign row it records a failure and
    // returns an empty string, so the test goes on, whereas BindingOf raises.
    static std::u16string TextOf(const Ref<Windows::UI::Xaml::FrameworkElement>& row) {
        using namespace Windows::UI::Xaml::Controls;
        auto* root = dynamic_cast<StackPanel*>(row.get());
        if (root && !root->Children().empty())
            if (auto* text = dynamic_cast<TextBlock*>(root->Children().front().get()))
                return text->Text();
        ADD_FAILURE() << "not a row of this template";
        return {};
    }

  private:
    Ref<Windows::UI::Xaml::FrameworkElement> MakeRow() {
        using namespace Windows::UI::Xaml;
        auto root = Windows::Foundation::make<Controls::StackPanel>();
        auto text = Windows::Foundation::make<Controls::TextBlock>();
        root->AppendChild(text);
        auto binding = Windows::Foundation::make<RecordingRowBinding>(text);
        // Subscribed before the row is handed out, so the very first data context is logged. The
        // weak reference means the handler does not keep the binding alive, and it does nothing
        // once the binding is gone.
        root->DataContextChanged([weak = Windows::Foundation::WeakRef<RecordingRowBinding>(
                                      binding)](const auto&, const auto& args) {
            if (auto strong = weak.get())
                strong->OnDataContextChanged(args->NewValue());
        });
        // The same object is registered in both places: BindingOf finds it through this one, and
        // the log shows which of its two interfaces a control used.
        DataTemplate::SetExtensionInstance(root, binding);
        Markup::XamlBindingHelper::SetDataTemplateComponent(root, binding);
        // Counts rows built, not rows bound: a recycled row that serves another item leaves this
        // unchanged, which is how tests detect reuse.
        ++made_;
        return root;
    }

    Ref<Windows::UI::Xaml::DataTemplate> template_;
    int made_ = 0;
};

using Items = Windows::Foundation::Collections::IObservableVector<IStringValue>;

// Each value becomes an item object of its own, even when texts repeat. The list is filled before
// it is returned, so no observer sees these insertions.
inline Ref<Items> MakeItems(const std::vector<std::u16string>& values) {
    auto items =
        Windows::Foundation::Collections::single_threaded_observable_vector<IStringValue>();
    for (const auto& value : values)
        items->Append(Windows::Foundation::make<IStringValue>(value));
    return items;
}

}  // namespace Vantorel::Testing
