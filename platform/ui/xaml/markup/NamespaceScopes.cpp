/*
 * Keeps a stack of bindings per prefix and a count per ignorable namespace, and logs a pointer to
 * each one changed, so that Restore can undo changes newest first until the logs are back to the
 * sizes a Scope noted.
 */
#include "platform/ui/xaml/markup/NamespaceScopes.h"

namespace Windows::UI::Xaml::Markup {

void NamespaceScopes::Declare(std::string_view prefix, std::string_view uri) {
    auto& bindings = byPrefix_[prefix];
    bindings.push_back(uri);
    declared_.push_back(&bindings);
}

void NamespaceScopes::Ignore(std::string_view uri) {
    auto& count = ignorable_[uri];
    ++count;
    ignored_.push_back(&count);
}

std::optional<std::string_view> NamespaceScopes::Find(std::string_view prefix) const {
    const auto it = byPrefix_.find(prefix);
    // Restore empties a prefix's stack but keeps its map entry, so a found key can still be
    // undeclared.
    if (it == byPrefix_.end() || it->second.empty())
        return std::nullopt;
    return it->second.back();
}

bool NamespaceScopes::IsIgnorable(std::string_view uri) const {
    const auto it = ignorable_.find(uri);
    return it != ignorable_.end() && it->second > 0;
}

void NamespaceScopes::Restore(std::size_t declared, std::size_t ignored) {
    for (; declared_.size() > declared; declared_.pop_back())
        declared_.back()->pop_back();
    for (; ignored_.size() > ignored; ignored_.pop_back())
        --*ignored_.back();
}

}  // namespace Windows::UI::Xaml::Markup
