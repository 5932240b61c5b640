#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/markup/PackageResources.h"

using namespace Windows::UI::Xaml;
using Windows::Foundation::make;
using Windows::Foundation::Uri;

namespace {

class BenchPage final : public Controls::Page {
  public:
    const char* GetRuntimeClassName() const noexcept override { return "Bench.Page"; }
};

// A page whose root declares `count` namespaces, all in force at each of `count` elements
// below it: the markup whose load time grew with declarations times elements while each
// element copied the declarations in force.
std::string ManyDeclarations(int count) {
    std::string markup = R"(<Page x:Class="Bench.Page" xmlns="urn:vantorel:ui")"
                         R"( xmlns:x="urn:vantorel:ui:markup")";
    for (int i = 0; i < count; ++i)
        markup += " xmlns:n" + std::to_string(i) + "=\"urn:bench:" + std::to_string(i) + "\"";
    markup += "><StackPanel>";
    for (int i = 0; i < count; ++i)
        markup += "<TextBlock/>";
    markup += "</StackPanel></Page>";
    return markup;
}

// Loads that page through LoadComponent: reading the package resource, reading and checking
// the markup, building the elements. Time per byte stays flat as the page grows when loading
// is linear in the markup's size.
void LoadMarkupWithManyDeclarations(benchmark::State& state) {
    auto dispatcher = Windows::UI::Core::CoreDispatcher::CreateForCurrentThread();
    const std::string markup = ManyDeclarations(static_cast<int>(state.range(0)));
    Markup::RegisterPackageResource(u"Bench/Page.xaml", markup);
    const auto locator = make<Uri>(u"ms-appx:///Bench/Page.xaml");
    for (auto _ : state) {
        auto page = make<BenchPage>();
        Application::LoadComponent(page, locator, ComponentResourceLocation::Application);
        benchmark::DoNotOptimize(page->Content());
    }
    const auto bytes = static_cast<double>(markup.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markup.size()));
    state.counters["kB"] = bytes / 1000;
    state.counters["time/byte"] = benchmark::Counter(
        bytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Markup::UnregisterPackageResource(u"Bench/Page.xaml");
    dispatcher->Shutdown();
    Windows::UI::Core::CoreDispatcher::ClearForCurrentThread();
}
BENCHMARK(LoadMarkupWithManyDeclarations)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
