/*
 * Turns each call into one on the backend, reached through a weak pointer and told which
 * connection is meant by the serial, so no playback state is kept here. Locking the pointer keeps
 * the backend alive until the call returns. When it has gone, callers still get an operation
 * object, already cancelled, rather than null.
 */
#include "platform/backends/simulated/SimulatedConnection.h"

#include <utility>

#include "platform/backends/simulated/SimulatedDeviceBackend.h"

namespace Backends::Simulated {

using Windows::Foundation::Ref;
using namespace Windows::Media::Audio;

SimulatedConnection::SimulatedConnection(std::weak_ptr<SimulatedDeviceBackend> backend,
                                         ConnectionSerial serial,
                                         Windows::Foundation::hstring deviceId)
    : backend_(std::move(backend)), serial_(serial), deviceId_(std::move(deviceId)) {}

Ref<Windows::Foundation::IAsyncAction> SimulatedConnection::StartAsync() {
    if (auto backend = backend_.lock())
        return backend->StartAsync(serial_);
    auto action = Windows::Foundation::make<Windows::Foundation::IAsyncAction>();
    action->Cancel();
    return action;
}

Ref<OpenResultOperation> SimulatedConnection::OpenAsync() {
    if (auto backend = backend_.lock())
        return backend->OpenAsync(serial_);
    auto operation = Windows::Foundation::make<OpenResultOperation>();
    operation->Cancel();
    return operation;
}

AudioPlaybackConnectionState SimulatedConnection::State() const {
    if (auto backend = backend_.lock())
        return backend->State(serial_);
    return AudioPlaybackConnectionState::Closed;
}

// An Error the backend raises for a scripted failure passes through to the caller.
void SimulatedConnection::Close() {
    if (auto backend = backend_.lock())
        backend->Close(serial_);
}

}  // namespace Backends::Simulated
