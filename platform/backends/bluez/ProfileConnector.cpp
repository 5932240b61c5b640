/*
 * Keeps a queue of connect and disconnect steps for each device path, with the front step being
 * the one under way on the bus. Open and Close append to the queue; an answer or the open timer
 * ends the front step, and Advance pops it and begins the next. Replies and timers carry the path
 * and a serial instead of a pointer, and Find drops those whose step has already ended. Results
 * are handed over only after the queue has moved on, so code they reach meets a consistent state.
 */
#include "platform/backends/bluez/ProfileConnector.h"

#include <algorithm>

#include "platform/backends/bluez/BluezErrors.h"
#include "platform/backends/bluez/BluezNames.h"
#include "platform/backends/bluez/BluezOpenStatus.h"

namespace Backends::Bluez {

using Windows::Foundation::HResult;
using Windows::Foundation::Ref;
using Windows::Media::Audio::AudioPlaybackConnectionOpenResult;
using Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus;
using Windows::Media::Audio::OpenResultOperation;
namespace HResults = Windows::Foundation::HResults;

namespace {

// The reply to ConnectProfile may come this late before the bus itself gives up; by then the
// opening has already ended through its own timer.
constexpr std::chrono::milliseconds kOpenReplyGrace{1000};

void Finish(OpenResultOperation& result, AudioPlaybackConnectionOpenResultStatus status,
            HResult extendedError) {
    result.Complete(
        Windows::Foundation::make<AudioPlaybackConnectionOpenResult>(status, extendedError));
}

}  // namespace

ProfileConnector::ProfileConnector(sdbus::IConnection& bus, BusLoop& loop,
                                   const BluezTimeouts& timeouts, LinkStamp stamp)
    : bus_(bus), loop_(loop), timeouts_(timeouts), stamp_(std::move(stamp)) {}

// Timers and reply handlers capture `this`, so they are cancelled before the members go.
ProfileConnector::~ProfileConnector() {
    Abandon("The device backend stopped.");
}

void ProfileConnector::Open(const std::string& path, Ref<OpenResultOperation> result,
                            Opened opened) {
    busThread_.Check();
    Enqueue(path, Step{Step::Kind::Connect, std::move(result), std::move(opened), {}});
}

void ProfileConnector::Close(const std::string& path) {
    busThread_.Check();
    auto it = devices_.find(path);
    // The front step is already sent, so only a disconnect behind it counts as waiting. With
    // [Connect, Disconnect] another Close adds nothing; with [Disconnect] alone, or [Connect,
    // Disconnect, Connect], it is queued.
    if (it != devices_.end() && it->second.steps.size() > 1 &&
        it->second.steps.back().kind == Step::Kind::Disconnect)
        return;
    Enqueue(path, Step{Step::Kind::Disconnect, nullptr, nullptr, timeouts_.close});
}

void ProfileConnector::Abandon(const std::string& why) {
    busThread_.Check();
    loop_.CancelTimer(std::exchange(sweep_, 0));
    // The map is emptied before any result fails: an Open made from code that Fail reaches would
    // start a fresh entry instead of changing the map being walked.
    auto devices = std::exchange(devices_, {});
    for (auto& [path, device] : devices) {
        loop_.CancelTimer(device.timer);
        device.call.cancel();
        // Disconnect steps carry a null result, so only openings can be failed.
        for (Step& step : device.steps)
            if (step.kind == Step::Kind::Connect)
                step.result->Fail(kServiceNotActive, why);
    }
}

void ProfileConnector::Stop(const std::string& why) {
    busThread_.Check();
    for (auto& [path, device] : devices_) {
        const bool closeWaits =
            std::any_of(std::next(device.steps.begin()), device.steps.end(),
                        [](const Step& step) { return step.kind == Step::Kind::Disconnect; });
        if (!closeWaits || !device.proxy)
            continue;
        try {
            // Written to the bus at once; nothing is left to wait for its answer.
            auto call = device.proxy->createMethodCall(kDeviceInterface, "DisconnectProfile");
            call << std::string(kAudioSourceUuid);
            call.dontExpectReply();
            device.proxy->callMethod(call);
        } catch (const sdbus::Error&) {
            // A device or service that is gone counts as closed.
        }
    }
    Abandon(why);
}

void ProfileConnector::Enqueue(const std::string& path, Step step) {
    // Creates the entry on first use. A device that ran out of steps but is not swept yet is
    // reused with its proxy, and Sweep then spares it.
    Device& device = devices_[path];
    device.steps.push_back(std::move(step));
    // A size of one means nothing was under way; otherwise Advance begins this step when its turn
    // comes.
    if (device.steps.size() == 1)
        Begin(path);
}

void ProfileConnector::Begin(const std::string& path) {
    Device& device = devices_.at(path);
    // Serials are shared by all devices and start at 1. Taking a new one before sending makes
    // whatever still arrives for the previous step fail the match in Find.
    device.serial = ++nextSerial_;
    try {
        if (!device.proxy)
            device.proxy = sdbus::createProxy(bus_, kBluezService, path);
        if (device.steps.front().kind == Step::Kind::Connect)
            BeginConnect(path, device);
        else
            BeginDisconnect(path, device);
    } catch (const sdbus::Error& error) {
        // A call that cannot even be sent fails its own step, not the bus thread.
        Step step = Advance(path);
        if (step.kind == Step::Kind::Connect)
            step.result->Fail(HResults::E_FAIL, error.getMessage());
    }
}

void ProfileConnector::BeginConnect(const std::string& path, Device& device) {
    const std::uint64_t serial = device.serial;
    // Read before the call is sent, so it describes the link as it was before this attempt could
    // change it.
    device.stamp = stamp_(path);
    // The handler copies the path and serial because the device entry may be gone when the reply
    // arrives.
    device.call = device.proxy->callMethodAsync("ConnectProfile")
                      .onInterface(kDeviceInterface)
                      .withTimeout(timeouts_.open + kOpenReplyGrace)
                      .withArguments(std::string(kAudioSourceUuid))
                      .uponReplyInvoke([this, path, serial](const sdbus::Error* error) {
                          Answered(path, serial, error);
                      });
    // Armed last: when sending throws, no timer exists yet, and Advance can simply leave the id at
    // 0.
    device.timer = loop_.AddTimer(timeouts_.open, [this, path, serial] { TimedOut(path, serial); });
}

// Sets no loop timer, so device.timer stays 0. The limit comes from the step itself: the close
// time-out for one asked for through Close, the cancel time-out for one put in by TimedOut.
void ProfileConnector::BeginDisconnect(const std::string& path, Device& device) {
    const std::uint64_t serial = device.serial;
    // The bus's own time-out answers with an error when BlueZ does not.
    device.call = device.proxy->callMethodAsync("DisconnectProfile")
                      .onInterface(kDeviceInterface)
                      .withTimeout(device.steps.front().timeout)
                      .withArguments(std::string(kAudioSourceUuid))
                      .uponReplyInvoke([this, path, serial](const sdbus::Error* error) {
                          Answered(path, serial, error);
                      });
}

void ProfileConnector::Answered(const std::string& path, std::uint64_t serial,
                                const sdbus::Error* error) {
    busThread_.Check();
    Device* device = Find(path, serial);
    if (!device)
        return;
    // Copied before Advance, which may begin a queued opening at once and overwrite the device's
    // stamp with that opening's own.
    const std::uint64_t stamp = device->stamp;
    // Must come before Advance, which clears the id and may arm the next step's timer in its
    // place.
    loop_.CancelTimer(device->timer);
    Step step = Advance(path);
    // A disconnect's answer, error or not, only lets the queue move on.
    if (step.kind != Step::Kind::Connect)
        return;
    const auto status = error ? OpenStatusFromBluezAnswer(error->getName(), error->getMessage())
                              : OpenStatusFromBluezAnswer({}, {});
    // Judged by the mapped status and not by whether an error came, so the callback and the result
    // code agree with the status reported.
    const bool success = status == AudioPlaybackConnectionOpenResultStatus::Success;
    if (success)
        step.opened(stamp);
    Finish(*step.result, status, success ? HResults::S_OK : HResults::E_FAIL);
}

void ProfileConnector::TimedOut(const std::string& path, std::uint64_t serial) {
    busThread_.Check();
    Device* device = Find(path, serial);
    if (!device)
        return;
    // This timer has just fired, so its id is cleared and nobody cancels it later.
    device->timer = 0;
    device->call.cancel();
    // The disconnect replaces the front step instead of joining the back: [Connect A, Connect B]
    // becomes [Disconnect, Connect B], so B is sent only once the cancelling call has ended.
    Step step = std::move(device->steps.front());
    // Cancels BlueZ's attempt for this profile only, so no half-open link stays behind.
    device->steps.front() = Step{Step::Kind::Disconnect, nullptr, nullptr, timeouts_.cancel};
    Begin(path);
    // Comes last because the caller may react by calling Open or Close, which then queue behind
    // the disconnect.
    Finish(*step.result, OpenStatusFromBluezAnswer(kOwnTimeoutErrorName, {}),
           HResults::ERROR_TIMEOUT);
}

// Needs a step under way, and a caller that has dealt with its timer, since the id is only cleared
// here. The ended step is returned by value, so its result outlives the queue entry and can be
// completed after the next step has begun.
ProfileConnector::Step ProfileConnector::Advance(const std::string& path) {
    Device& device = devices_.at(path);
    Step step = std::move(device.steps.front());
    device.steps.pop_front();
    device.timer = 0;
    if (!device.steps.empty())
        Begin(path);
    else if (!sweep_)
        // Not at once: this may run inside the reply handler of the device's own proxy.
        sweep_ = loop_.AddTimer(BusLoop::Clock::duration::zero(), [this] { Sweep(); });
    return step;
}

void ProfileConnector::Sweep() {
    sweep_ = 0;
    // A device that was given a new step since the sweep was scheduled is kept.
    std::erase_if(devices_, [](const auto& entry) { return entry.second.steps.empty(); });
}

// If a connect with serial 7 times out, its disconnect gets serial 8 and a late answer for 7 finds
// nothing. The check for empty steps is needed too, as a device waiting for the sweep still has
// its last serial.
ProfileConnector::Device* ProfileConnector::Find(const std::string& path, std::uint64_t serial) {
    auto it = devices_.find(path);
    if (it == devices_.end() || it->second.steps.empty() || it->second.serial != serial)
        return nullptr;
    return &it->second;
}

}  // namespace Backends::Bluez
