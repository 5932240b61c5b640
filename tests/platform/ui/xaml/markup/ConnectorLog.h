#pragma once

// A page for loader tests that records every connector call it receives, with the connectors of
// its scopes: the page's binding connector (for id 1) and one per template instance (for id 7).
// A call is written "<who>.<call> <id> <target's class>", for example
// "page.GetBindingConnector 1 Tests.FixturePage" or "row1.Connect 8
// Windows.UI.Xaml.Controls.TextBlock".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/markup/IComponentConnector.h"

namespace Vantorel::Testing {

using Windows::Foundation::Object;
using Windows::Foundation::Ref;

using CallLog = std::shared_ptr<std::vector<std::string>>;

inline std::string Describe(const std::string& who, const char* call, std::int32_t id,
                            const Ref<Object>& target) {
    return who + "." + call + " " + std::to_string(id) + " " +
           (target ? target->GetRuntimeClassName() : "null");
}

class ScopeConnector final : public Windows::UI::Xaml::Markup::IComponentConnector {
  public:
    ScopeConnector(std::string name, CallLog log) : name_(std::move(name)), log_(std::move(log)) {}
    void Connect(std::int32_t id, const Ref<Object>& target) override {
        log_->push_back(Describe(name_, "Connect", id, target));
    }

  private:
    std::string name_;
    CallLog log_;
};

class FixturePage final : public Windows::UI::Xaml::Controls::Page,
                          public Windows::UI::Xaml::Markup::IComponentConnector,
                          public Windows::UI::Xaml::Markup::IComponentConnector2 {
  public:
    const char* GetRuntimeClassName() const noexcept override { return "Tests.FixturePage"; }

    void Connect(std::int32_t id, const Ref<Object>& target) override {
        log->push_back(Describe("page", "Connect", id, target));
        if (onConnect)
            onConnect(id, target);
    }
    Ref<Windows::UI::Xaml::Markup::IComponentConnector> GetBindingConnector(
        std::int32_t id, const Ref<Object>& target) override {
        log->push_back(Describe("page", "GetBindingConnector", id, target));
        if (id == 1)
            return Windows::Foundation::make<ScopeConnector>("bindings", log);
        if (id == 7)
            return Windows::Foundation::make<ScopeConnector>("row" + std::to_string(++rows), log);
        return nullptr;
    }

    CallLog log = std::make_shared<std::vector<std::string>>();
    std::function<void(std::int32_t, const Ref<Object>&)> onConnect;
    int rows = 0;
};

}  // namespace Vantorel::Testing
