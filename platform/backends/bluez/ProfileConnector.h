#pragma once

// Connects and disconnects the Audio Source profile of BlueZ's devices. Each device's calls run
// one at a time, in the order they were asked for: a disconnect asked for before an opening has
// been answered (or has timed out) before that opening's ConnectProfile is sent, so it never
// takes down the link the opening sets up. An opening ends with BlueZ's answer or with its own
// time-out; a timed-out one is cancelled with a DisconnectProfile, which the device's next call
// waits for too. A device with no call pending is forgotten.
//
// Bus thread only: it is made, used and destroyed there, and checks so where thread checks are
// built in.

#include <sdbus-c++/sdbus-c++.h>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/backends/bluez/BluezTimeouts.h"
#include "platform/backends/bluez/BusLoop.h"
#include "platform/foundation/ThreadAffinity.h"
#include "platform/media/audio/AudioPlaybackConnection.h"

namespace Backends::Bluez {

class ProfileConnector {
  public:
    // The device's link stamp now (BluezObjectCache::LinkEpoch).
    using LinkStamp = std::function<std::uint64_t(const std::string& path)>;
    // Runs with the link stamp the device had when its ConnectProfile was sent, just before a
    // successful result is handed over.
    using Opened = std::function<void(std::uint64_t stamp)>;

    ProfileConnector(sdbus::IConnection& bus, BusLoop& loop, const BluezTimeouts& timeouts,
                     LinkStamp stamp);
    ~ProfileConnector();
    ProfileConnector(const ProfileConnector&) = delete;
    ProfileConnector& operator=(const ProfileConnector&) = delete;

    // `result` finishes here, on the bus thread: with BlueZ's answer as an open status, with
    // RequestTimedOut when the open time-out passes first, or failed when the call cannot be
    // sent or the service goes.
    void Open(const std::string& path,
              Windows::Foundation::Ref<Windows::Media::Audio::OpenResultOperation> result,
              Opened opened);
    // Disconnects the profile once the device's earlier calls are done. A close asked for while
    // another is still waiting its turn adds nothing.
    void Close(const std::string& path);
    // The service has gone: every opening fails with `why`; nothing that waits is sent.
    void Abandon(const std::string& why);
    // The backend stops: disconnects that wait their turn are sent at once, unanswered; then as
    // Abandon.
    void Stop(const std::string& why);

  private:
    struct Step {
        enum class Kind { Connect, Disconnect };
        Kind kind;
        Windows::Foundation::Ref<Windows::Media::Audio::OpenResultOperation> result;  // Connect
        Opened opened;                                                                // Connect
        std::chrono::milliseconds timeout{};                                          // Disconnect
    };
    // The steps of one device; the first one is under way.
    struct Device {
        std::unique_ptr<sdbus::IProxy> proxy;
        std::deque<Step> steps;
        sdbus::PendingAsyncCall call;
        BusLoop::TimerId timer = 0;
        std::uint64_t serial =
            0;                    // of the step under way: a late answer to an ended one is dropped
        std::uint64_t stamp = 0;  // the link stamp when the opening under way was sent
    };

    void Enqueue(const std::string& path, Step step);
    void Begin(const std::string& path);
    void BeginConnect(const std::string& path, Device& device);
    void BeginDisconnect(const std::string& path, Device& device);
    void Answered(const std::string& path, std::uint64_t serial, const sdbus::Error* error);
    void TimedOut(const std::string& path, std::uint64_t serial);
    // Ends the step under way and begins the next, or forgets the device.
    Step Advance(const std::string& path);
    // Forgets the devices that have nothing left to do.
    void Sweep();
    Device* Find(const std::string& path, std::uint64_t serial);

    sdbus::IConnection& bus_;
    BusLoop& loop_;
    const BluezTimeouts timeouts_;
    LinkStamp stamp_;
    std::map<std::string, Device> devices_;
    std::uint64_t nextSerial_ = 0;
    BusLoop::TimerId sweep_ = 0;
    Windows::Foundation::ThreadAffinity busThread_;
};

}  // namespace Backends::Bluez
