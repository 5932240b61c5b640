#pragma once

// A connection that makes this computer the audio sink of one remote source device. Made by
// TryCreateFromId (no object when the device cannot be a playback source), started with
// StartAsync, opened with OpenAsync, closed with Close. StartAsync and OpenAsync complete on a
// platform thread (or have finished when they return), or raise at the call. Close is
// synchronous: the connection is closed when it returns, without waiting on a remote service;
// it never raises for a device or service that has gone. A connection that was never opened is
// simply released.

#include <cstdint>
#include <memory>

#include "platform/foundation/Async.h"
#include "platform/foundation/IClosable.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::Media::Audio {

enum class AudioPlaybackConnectionOpenResultStatus : std::int32_t {
    Success = 0,
    RequestTimedOut = 1,
    DeniedBySystem = 2,
    UnknownFailure = 3,
};

enum class AudioPlaybackConnectionState : std::int32_t { Closed = 0, Opened = 1 };

class AudioPlaybackConnectionOpenResult final : public Foundation::Object {
  public:
    explicit AudioPlaybackConnectionOpenResult(AudioPlaybackConnectionOpenResultStatus status,
                                               Foundation::HResult extendedError = 0)
        : status_(status), extendedError_(extendedError) {}
    AudioPlaybackConnectionOpenResultStatus Status() const noexcept { return status_; }
    Foundation::HResult ExtendedError() const noexcept { return extendedError_; }
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Media.Audio.AudioPlaybackConnectionOpenResult";
    }

  private:
    AudioPlaybackConnectionOpenResultStatus status_;
    Foundation::HResult extendedError_;
};

using OpenResultOperation =
    Foundation::IAsyncOperation<Foundation::Ref<AudioPlaybackConnectionOpenResult>>;

namespace Backend {
class IConnection;
}

class AudioPlaybackConnection final : public Foundation::Object, public Foundation::IClosable {
  public:
    explicit AudioPlaybackConnection(std::shared_ptr<Backend::IConnection> backend);
    ~AudioPlaybackConnection() override;

    static Foundation::hstring GetDeviceSelector();
    static Foundation::Ref<AudioPlaybackConnection> TryCreateFromId(const Foundation::hstring& id);

    const Foundation::hstring& DeviceId() const noexcept;
    Foundation::Ref<Foundation::IAsyncAction> StartAsync();
    Foundation::Ref<OpenResultOperation> OpenAsync();
    AudioPlaybackConnectionState State() const;
    void Close() override;

    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Media.Audio.AudioPlaybackConnection";
    }

  private:
    std::shared_ptr<Backend::IConnection> backend_;
};

}  // namespace Windows::Media::Audio
