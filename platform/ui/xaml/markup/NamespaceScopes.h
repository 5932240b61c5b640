#pragma once

// The namespace declarations in force while the reader walks a document, kept as one chain of
// scopes: an element's declarations and ignorable namespaces come into force when it is
// entered and go again when it is left, so nothing is copied per element and a lookup costs
// the same however many declarations are in force. The texts are views into the document,
// which outlives the scopes.

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Windows::UI::Xaml::Markup {

class NamespaceScopes {
  public:
    // Undoes, when it ends, every declaration made since it began. Scopes end in the reverse
    // order of their beginning (they live on the reader's stack).
    class Scope {
      public:
        explicit Scope(NamespaceScopes& scopes)
            : scopes_(scopes),
              declared_(scopes.declared_.size()),
              ignored_(scopes.ignored_.size()) {}
        ~Scope() { scopes_.Restore(declared_, ignored_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        NamespaceScopes& scopes_;
        std::size_t declared_;
        std::size_t ignored_;
    };

    // Binds `prefix` ("" for the default namespace) to `uri` until the current scope ends; a
    // later binding of the same prefix wins.
    void Declare(std::string_view prefix, std::string_view uri);
    // Passes over `uri`'s elements and attributes until the current scope ends.
    void Ignore(std::string_view uri);

    // The namespace `prefix` stands for; nullopt when it is not declared.
    std::optional<std::string_view> Find(std::string_view prefix) const;
    bool IsIgnorable(std::string_view uri) const;

  private:
    void Restore(std::size_t declared, std::size_t ignored);

    // Per prefix, its bindings in force, the innermost last.
    std::unordered_map<std::string_view, std::vector<std::string_view>> byPrefix_;
    std::unordered_map<std::string_view, std::size_t> ignorable_;  // how many scopes ignore it
    // What each Declare and Ignore changed, in order, for undoing (the maps' values stay put).
    std::vector<std::vector<std::string_view>*> declared_;
    std::vector<std::size_t*> ignored_;
};

}  // namespace Windows::UI::Xaml::Markup
