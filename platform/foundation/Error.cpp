#include "platform/foundation/Error.h"

#include <cstdio>
#include <new>

namespace Windows::Foundation {

std::string FormatHResult(HResult code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(code));
    return buf;
}

void ThrowInvalidCast(const char* to) {
    throw Error(HResults::E_NOINTERFACE,
                to ? std::string("Invalid cast to ") + to + "." : "Invalid cast.");
}

void ThrowInvalidArgument(const std::string& message) {
    throw Error(HResults::E_INVALIDARG, message);
}

void ThrowNotImplemented(const std::string& message) {
    throw Error(HResults::E_NOTIMPL, message);
}

void ThrowError(HResult code, const std::string& message) { throw Error(code, message); }

HResult CodeOf(const std::exception_ptr& e) noexcept {
    try {
        std::rethrow_exception(e);
    } catch (const Error& err) {
        return err.code();
    } catch (const std::bad_alloc&) {
        return HResults::E_OUTOFMEMORY;
    } catch (...) {
        return HResults::E_FAIL;
    }
}

std::string MessageOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& err) {
        return err.what();
    } catch (...) {
        return "Unknown error.";
    }
}

}  // namespace Windows::Foundation
