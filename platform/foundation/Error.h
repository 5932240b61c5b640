#pragma once

// Errors of the platform: each carries a result code and a message, the way the platform's
// operations report failure. Helpers raise the common ones.

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace Windows::Foundation {

using HResult = std::int32_t;

namespace HResults {
inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;  // RoInitialize: already initialised in this apartment
inline constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001);
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002);  // invalid cast
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003);
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005);
inline constexpr HResult E_UNEXPECTED = static_cast<HResult>(0x8000FFFF);
inline constexpr HResult E_ACCESSDENIED = static_cast<HResult>(0x80070005);
inline constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000E);
inline constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057);
inline constexpr HResult E_BOUNDS = static_cast<HResult>(0x8000000B);
inline constexpr HResult E_ILLEGAL_METHOD_CALL = static_cast<HResult>(0x8000000E);
inline constexpr HResult ERROR_CANCELLED = static_cast<HResult>(0x800704C7);
inline constexpr HResult ERROR_TIMEOUT = static_cast<HResult>(0x800705B4);
inline constexpr HResult ERROR_NOT_FOUND = static_cast<HResult>(0x80070490);
inline constexpr HResult RPC_E_CHANGED_MODE = static_cast<HResult>(0x80010106);
inline constexpr HResult RPC_E_DISCONNECTED = static_cast<HResult>(0x80010108);  // shut down
inline constexpr HResult RPC_E_WRONG_THREAD = static_cast<HResult>(0x8001010E);
}  // namespace HResults

constexpr bool Succeeded(HResult hr) noexcept {
    return hr >= 0;
}

// The platform's standard text for a result code ("Unspecified error." for E_FAIL), or the code
// itself written out when it has none.
std::string DefaultMessage(HResult code);

class Error : public std::runtime_error {
  public:
    // An empty message takes the code's standard text.
    Error(HResult code, const std::string& message)
        : std::runtime_error(message.empty() ? DefaultMessage(code) : message), code_(code) {}
    explicit Error(HResult code) : Error(code, {}) {}
    HResult code() const noexcept { return code_; }
    std::string message() const { return what(); }

  private:
    HResult code_;
};

// "0x80004005", the way result codes are written in messages.
std::string FormatHResult(HResult code);

// `actual` names the runtime class of the object that failed the type test.
[[noreturn]] void ThrowInvalidCast(const char* actual = nullptr);
[[noreturn]] void ThrowInvalidArgument(const std::string& message = "The parameter is incorrect.");
[[noreturn]] void ThrowNotImplemented(const std::string& message = {});
[[noreturn]] void ThrowError(HResult code, const std::string& message = {});

// The result code of an exception: an Error's own, E_OUTOFMEMORY for bad_alloc, E_INVALIDARG for
// invalid_argument, E_BOUNDS for out_of_range, E_FAIL otherwise; S_OK for no exception.
HResult CodeOf(const std::exception_ptr& e) noexcept;
// The exception's message; empty for no exception.
std::string MessageOf(const std::exception_ptr& e);

}  // namespace Windows::Foundation
