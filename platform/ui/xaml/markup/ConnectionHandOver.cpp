/*
 * Walks a scope's elements once, offering each to the component first and then to the latest
 * binding connector.
 */
#include "platform/ui/xaml/markup/ConnectionHandOver.h"

#include "platform/foundation/Cast.h"
#include "platform/ui/xaml/markup/IComponentConnector.h"

namespace Windows::UI::Xaml::Markup {

using Foundation::Object;
using Foundation::Ref;

void HandOverConnectedElements(const Ref<Object>& component,
                               const std::vector<ConnectedElement>& scope) {
    const auto connector = Foundation::try_as<IComponentConnector>(component);
    const auto bindingSource = Foundation::try_as<IComponentConnector2>(component);
    Ref<IComponentConnector> scopeConnector;
    for (const auto& [id, element] : scope) {
        const Ref<Object> target(element);
        // A null result keeps the earlier connector: if only id 1 of 1, 2, 3 returns one, that
        // connector is given all three elements.
        if (bindingSource)
            if (auto binding = bindingSource->GetBindingConnector(id, target))
                scopeConnector = std::move(binding);
        if (connector)
            connector->Connect(id, target);
        if (scopeConnector)
            scopeConnector->Connect(id, target);
    }
}

}  // namespace Windows::UI::Xaml::Markup
