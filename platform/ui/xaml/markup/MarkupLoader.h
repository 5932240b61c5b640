#pragma once

// The markup loader behind Application::LoadComponent. On the UI thread it:
//   1. reads the package resource the locator names (PackageResources);
//   2. reads and checks the whole document (MarkupReader): the root is a Page whose x:Class is
//      the component's runtime class, and the component is a Page;
//   3. builds the element tree into the component (ElementBuilder): the page's content, panels'
//      children, layout values; item templates stay templates;
//   4. hands the page scope's connected elements over in document order
//      (ConnectionHandOver): per element GetBindingConnector, the component's Connect, then the
//      Connect of the scope's binding connector.
// A list row built later from a template goes through steps 3 and 4 for its own scope, with
// the same component. Any fault of steps 1 and 2 raises an Error naming the resource before
// anything is built or handed over; an error raised by a connector propagates unchanged.

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::UI::Xaml::Markup {

void LoadMarkup(const Foundation::Ref<Foundation::Object>& component,
                const Foundation::hstring& resourceLocator);

}  // namespace Windows::UI::Xaml::Markup
