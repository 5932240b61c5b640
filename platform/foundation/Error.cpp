/*
 * Maps result codes to text, raises the platform's errors, and turns caught exceptions back into
 * codes and messages. The Throw functions build an Error, whose constructor asks DefaultMessage
 * for a text when the message is empty; that falls back on FormatHResult for a code it has no text
 * for. CodeOf and MessageOf go the other way, rethrowing a stored exception to read it in a catch
 * clause. No state is kept between calls.
 */
#include "platform/foundation/Error.h"

#include <cstdio>
#include <new>

namespace Windows::Foundation {

std::string FormatHResult(HResult code) {
    char buf[16];
    // The cast to unsigned prints the bit pattern of a negative code, so E_FAIL gives 0x80004005.
    // Ten characters and the terminator fit the buffer.
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(code));
    return buf;
}

std::string DefaultMessage(HResult code) {
    using namespace HResults;
    switch (code) {
        case S_OK:
            return "The operation completed successfully.";
        case E_NOTIMPL:
            return "Not implemented.";
        case E_NOINTERFACE:
            return "No such interface supported.";
        case E_POINTER:
            return "Invalid pointer.";
        case E_FAIL:
            return "Unspecified error.";
        case E_UNEXPECTED:
            return "Catastrophic failure.";
        case E_ACCESSDENIED:
            return "Access is denied.";
        case E_OUTOFMEMORY:
            return "Not enough memory resources are available to complete this operation.";
        case E_INVALIDARG:
            return "The parameter is incorrect.";
        case E_BOUNDS:
            return "The operation attempted to access data outside the valid range.";
        case E_ILLEGAL_METHOD_CALL:
            return "A method was called at an unexpected time.";
        case ERROR_CANCELLED:
            return "The operation was canceled by the user.";
        case ERROR_TIMEOUT:
            return "This operation returned because the timeout period expired.";
        case ERROR_NOT_FOUND:
            return "Element not found.";
        case RPC_E_CHANGED_MODE:
            return "Cannot change thread mode after it is set.";
        case RPC_E_DISCONNECTED:
            return "The object invoked has disconnected from its clients.";
        case RPC_E_WRONG_THREAD:
            return "The application called an interface that was marshalled for a different "
                   "thread.";
        default:
            // S_FALSE has no case above, for example, and gives "Error 0x00000001.".
            return "Error " + FormatHResult(code) + ".";
    }
}

void ThrowInvalidCast(const char* actual) {
    // A null name must not reach the string concatenation, so it selects the shorter text.
    throw Error(HResults::E_NOINTERFACE,
                actual ? std::string("Invalid cast: the object is a ") + actual + "."
                       : std::string("Invalid cast."));
}

void ThrowInvalidArgument(const std::string& message) {
    throw Error(HResults::E_INVALIDARG, message);
}

void ThrowNotImplemented(const std::string& message) {
    throw Error(HResults::E_NOTIMPL, message);
}

void ThrowError(HResult code, const std::string& message) {
    throw Error(code, message);
}

HResult CodeOf(const std::exception_ptr& e) noexcept {
    if (!e)
        return HResults::S_OK;
    try {
        // Rethrowing recovers the type behind the pointer. The catch-all below keeps everything
        // inside this noexcept function, where an escaping exception would end the program.
        std::rethrow_exception(e);
    } catch (const Error& err) {
        return err.code();
    } catch (const std::bad_alloc&) {
        return HResults::E_OUTOFMEMORY;
    } catch (const std::invalid_argument&) {
        return HResults::E_INVALIDARG;
    } catch (const std::out_of_range&) {
        return HResults::E_BOUNDS;
    } catch (...) {
        return HResults::E_FAIL;
    }
}

std::string MessageOf(const std::exception_ptr& e) {
    if (!e)
        return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& err) {
        return err.what();
    } catch (...) {
        // Reached when the thrown object does not derive from std::exception, an int for example,
        // and so has no what().
        return "Unknown error.";
    }
}

}  // namespace Windows::Foundation
