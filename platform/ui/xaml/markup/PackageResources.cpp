/*
 * Resolves a package locator to file content, looking first among embedded files held in memory
 * and then in an optional directory. One process-wide Package holds both sources, and its mutex
 * guards each access to them. ReadPackageResource checks the locator before it takes the lock, and
 * reads from disk after letting it go.
 */
#include "platform/ui/xaml/markup/PackageResources.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/foundation/Error.h"
#include "platform/ui/xaml/markup/MarkupValues.h"

namespace Windows::UI::Xaml::Markup {

namespace {
struct Package {
    std::mutex mutex;
    // The transparent comparer lets a string view be looked up without building a string.
    std::map<std::u16string, std::string, std::less<>> embedded;
    std::filesystem::path directory;
};

Package& ThePackage() {
    // Built on first use, so registrations made during static initialisation find it ready
    // whatever order the translation units run in.
    static Package package;
    return package;
}

constexpr std::string_view kScheme = "ms-appx:///";

// The package path a locator names, checked so that it cannot leave the package root.
std::u16string PackagePath(const Foundation::hstring& uri) {
    const std::string text = Foundation::ToUtf8(uri);
    if (!EqualsIgnoringCase(std::string_view(text).substr(0, kScheme.size()), kScheme))
        Foundation::ThrowInvalidArgument("\"" + text + "\" is not an ms-appx:/// locator.");
    // The size counts UTF-8 bytes but also fits the UTF-16 text, because the matched prefix is all
    // ASCII.
    std::u16string path = uri.substr(kScheme.size());
    if (path.empty() || path.front() == u'/' || path.back() == u'/' ||
        path.find(u'\\') != std::u16string::npos)
        Foundation::ThrowInvalidArgument("\"" + text + "\" does not name a package file.");
    std::size_t start = 0;
    // For "a/b" start goes 0, 2, 4 and the loop ends past the size of 3. Doubled slashes, as in
    // "a//b", give an empty segment and are refused.
    while (start <= path.size()) {
        const auto end = std::min(path.find(u'/', start), path.size());
        const auto segment = std::u16string_view(path).substr(start, end - start);
        if (segment.empty() || segment == u"." || segment == u"..")
            Foundation::ThrowInvalidArgument("\"" + text + "\" does not name a package file.");
        start = end + 1;
    }
    return path;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file gives an empty string, not nullopt: inserting nothing sets the fail bit on
    // content, which is not tested.
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}
}  // namespace

void RegisterPackageResource(std::u16string_view path, std::string_view content) {
    auto& package = ThePackage();
    std::lock_guard lock(package.mutex);
    package.embedded.insert_or_assign(std::u16string(path), std::string(content));
}

void UnregisterPackageResource(std::u16string_view path) {
    auto& package = ThePackage();
    std::lock_guard lock(package.mutex);
    if (auto it = package.embedded.find(path); it != package.embedded.end())
        package.embedded.erase(it);
}

void SetPackageDirectory(std::filesystem::path directory) {
    auto& package = ThePackage();
    std::lock_guard lock(package.mutex);
    package.directory = std::move(directory);
}

std::string ReadPackageResource(const Foundation::hstring& uri) {
    const std::u16string path = PackagePath(uri);
    std::filesystem::path directory;
    {
        auto& package = ThePackage();
        std::lock_guard lock(package.mutex);
        if (auto it = package.embedded.find(path); it != package.embedded.end())
            return it->second;
        // Copied under the lock so that slow file reading does not hold up other callers.
        directory = package.directory;
    }
    if (!directory.empty())
        if (auto content = ReadFile(directory / Foundation::ToUtf8(path)))
            return *content;
    Foundation::ThrowError(Foundation::HResults::E_FAIL,
                           Foundation::ToUtf8(uri) + ": the package has no such resource");
}

}  // namespace Windows::UI::Xaml::Markup
