#include "platform/backends/bluez/BluezClient.h"

#include <condition_variable>
#include <iostream>

#include "platform/backends/bluez/BluezNames.h"
#include "platform/backends/bluez/BluezOpenStatus.h"
#include "platform/foundation/String.h"

namespace Windows::Devices::Backend::Bluez {

using Foundation::Ref;
using Media::Audio::AudioPlaybackConnectionOpenResult;
using Media::Audio::AudioPlaybackConnectionOpenResultStatus;

namespace {

// HRESULT_FROM_WIN32(ERROR_SERVICE_NOT_ACTIVE) and HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_AVAILABLE).
constexpr Foundation::HResult kServiceNotActive = static_cast<Foundation::HResult>(0x80070426);
constexpr Foundation::HResult kDeviceNotAvailable = static_cast<Foundation::HResult>(0x800710DF);

constexpr const char* kServiceNotRunning = "The Bluetooth service is not running.";

// Close waits this much longer than its call's own time-out, for the answer to cross threads.
constexpr std::chrono::milliseconds kCloseHandOver{500};
// The reply to ConnectProfile may come this late before the bus itself gives up; by then the
// opening has already ended through its own timer.
constexpr std::chrono::milliseconds kOpenReplyGrace{1000};

std::string MatchRule(const std::string& body) {
    return "type='signal'," + body;
}

struct Signal {
    std::mutex mutex;
    std::condition_variable changed;
    bool set = false;

    void Set() {
        {
            std::lock_guard lock(mutex);
            set = true;
        }
        changed.notify_all();
    }
    void WaitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, timeout, [&] { return set; });
    }
};

}  // namespace

BluezClient::BluezClient(BluezTimeouts timeouts) : timeouts_(timeouts) {}

BluezClient::~BluezClient() {
    Stop();
}

void BluezClient::Start() {
    loop_.Start([this] { Connect(); }, [this] { Teardown(); });
}

void BluezClient::Stop() {
    loop_.Stop();
}

void BluezClient::Watch(Foundation::WeakRef<Enumeration::DeviceWatcher> watcher) {
    loop_.Post([this, watcher = std::move(watcher)] {
        watchers_.push_back(watcher);
        std::vector<BluezObjectCache::Listed> listed;
        {
            std::lock_guard lock(cacheMutex_);
            listed = cache_.ListedDevices();
        }
        auto target = watcher.get();
        if (!target)
            return;
        for (const auto& device : listed)
            target->ReportAdded(Foundation::make<Enumeration::DeviceInformation>(
                Foundation::FromUtf8(device.path), Foundation::FromUtf8(device.name)));
    });
}

bool BluezClient::IsListed(const std::string& path) const {
    std::lock_guard lock(cacheMutex_);
    return cache_.IsListed(path);
}

bool BluezClient::IsOpenSince(const std::string& path, std::uint64_t epoch) const {
    std::lock_guard lock(cacheMutex_);
    return serviceUp_ && cache_.IsPresent(path) && cache_.LinkEpoch(path) == epoch;
}

void BluezClient::StartConnection(const std::string& path, Ref<Foundation::IAsyncAction> done) {
    const bool posted = loop_.Post([this, path, done] {
        bool adapter;
        {
            std::lock_guard lock(cacheMutex_);
            adapter = cache_.HasAdapter(path);
        }
        if (owner_.empty())
            done->Fail(kServiceNotActive, kServiceNotRunning);
        else if (!adapter)
            done->Fail(kDeviceNotAvailable, "The device or its Bluetooth adapter is gone.");
        else
            done->Complete();
    });
    if (!posted)
        Foundation::ThrowError(kServiceNotActive, "The device backend has stopped.");
}

void BluezClient::Open(const std::string& path, Ref<Media::Audio::OpenResultOperation> result,
                       std::function<void(std::uint64_t)> opened) {
    const bool posted = loop_.Post([this, path, result, opened = std::move(opened)]() mutable {
        if (owner_.empty()) {
            result->Fail(kServiceNotActive, kServiceNotRunning);
            return;
        }
        const std::uint64_t id = ++nextOpening_;
        Opening opening{path, std::move(result), std::move(opened), {}, 0};
        try {
            opening.call = DeviceProxy(path)
                               .callMethodAsync("ConnectProfile")
                               .onInterface(kDeviceInterface)
                               .withTimeout(timeouts_.open + kOpenReplyGrace)
                               .withArguments(std::string(kAudioSourceUuid))
                               .uponReplyInvoke([this, id](const sdbus::Error* error) {
                                   if (error)
                                       FinishOpening(id, error->getName(), error->getMessage());
                                   else
                                       FinishOpening(id, {}, {});
                               });
        } catch (const sdbus::Error& error) {
            // A call that cannot even be sent fails this opening, not the bus thread.
            opening.result->Fail(Foundation::HResults::E_FAIL, error.getMessage());
            return;
        }
        opening.timer = loop_.AddTimer(timeouts_.open, [this, id] { OpeningTimedOut(id); });
        openings_.emplace(id, std::move(opening));
    });
    if (!posted)
        Foundation::ThrowError(kServiceNotActive, "The device backend has stopped.");
}

void BluezClient::Close(const std::string& path) {
    if (loop_.IsLoopThread()) {
        if (owner_.empty() || !bus_)
            return;
        try {
            DeviceProxy(path)
                .callMethod("DisconnectProfile")
                .onInterface(kDeviceInterface)
                .withTimeout(timeouts_.close)
                .withArguments(std::string(kAudioSourceUuid));
        } catch (const sdbus::Error&) {
            // A device or service that is gone counts as closed.
        }
        return;
    }
    auto answered = std::make_shared<Signal>();
    const bool posted = loop_.Post([this, path, answered] {
        if (owner_.empty() || !bus_) {
            answered->Set();
            return;
        }
        DisconnectProfile(path, timeouts_.close, [answered] { answered->Set(); });
    });
    if (posted)
        answered->WaitFor(timeouts_.close + kCloseHandOver);
}

// ---- loop thread ----

void BluezClient::Connect() {
    try {
        bus_ = sdbus::createSystemBusConnection();
        bus_->setMethodCallTimeout(timeouts_.call);
        busProxy_ = sdbus::createProxy(*bus_, kBusService, kBusPath);
        managerProxy_ = sdbus::createProxy(*bus_, kBluezService, kBluezRootPath);
        Subscribe();
    } catch (const sdbus::Error&) {
        matches_.clear();
        managerProxy_.reset();
        busProxy_.reset();
        bus_.reset();
        TellNoService();
        return;
    }
    loop_.Attach(*bus_, [this] { BusLost(); });
    AskForOwner();
}

void BluezClient::Subscribe() {
    const std::string fromBluez = std::string("sender='") + kBluezService + "',";
    matches_.push_back(bus_->addMatch(
        MatchRule(std::string("sender='") + kBusService + "',interface='" + kBusInterface +
                  "',member='NameOwnerChanged',arg0='" + kBluezService + "'"),
        [this](sdbus::Message& message) { OnOwnerChanged(message); }));
    matches_.push_back(
        bus_->addMatch(MatchRule(fromBluez + "interface='" + kObjectManagerInterface + "'"),
                       [this](sdbus::Message& message) { OnObjectManagerSignal(message); }));
    matches_.push_back(
        bus_->addMatch(MatchRule(fromBluez + "interface='" + kPropertiesInterface +
                                 "',member='PropertiesChanged',arg0='" + kDeviceInterface + "'"),
                       [this](sdbus::Message& message) { OnPropertiesChanged(message); }));
}

void BluezClient::AskForOwner() {
    busProxy_->callMethodAsync("GetNameOwner")
        .onInterface(kBusInterface)
        .withTimeout(timeouts_.call)
        .withArguments(std::string(kBluezService))
        .uponReplyInvoke([this](const sdbus::Error* error, std::string owner) {
            // A NameOwnerChanged that came first already knows better.
            if (!owner_.empty())
                return;
            if (error || owner.empty()) {
                TellNoService();
                return;
            }
            owner_ = std::move(owner);
            ReadObjects();
        });
}

void BluezClient::ReadObjects() {
    const std::uint64_t generation = ++readGeneration_;
    managerProxy_->callMethodAsync("GetManagedObjects")
        .onInterface(kObjectManagerInterface)
        .withTimeout(timeouts_.call)
        .uponReplyInvoke(
            [this, generation](const sdbus::Error* error, BluezObjectCache::Objects objects) {
                if (generation != readGeneration_ || owner_.empty())
                    return;
                if (error) {
                    std::cerr << "Vantorel: the Bluetooth service did not list its devices ("
                              << error->getName() << ").\n";
                    return;
                }
                {
                    std::lock_guard lock(cacheMutex_);
                    serviceUp_ = true;
                }
                Apply([&](BluezObjectCache& cache) { return cache.Replace(objects); });
            });
}

bool BluezClient::FromService(sdbus::Message& message) const {
    return !owner_.empty() && message.getSender() == owner_;
}

void BluezClient::OnOwnerChanged(sdbus::Message& message) {
    if (message.getSender() != kBusService)
        return;
    std::string name, oldOwner, newOwner;
    try {
        message >> name >> oldOwner >> newOwner;
    } catch (const sdbus::Error&) {
        return;
    }
    if (name != kBluezService)
        return;
    if (!owner_.empty())
        ServiceLost();
    if (newOwner.empty())
        return;
    owner_ = std::move(newOwner);
    ReadObjects();
}

void BluezClient::OnObjectManagerSignal(sdbus::Message& message) {
    if (!FromService(message))
        return;
    try {
        const std::string member = message.getMemberName();
        sdbus::ObjectPath path;
        if (member == "InterfacesAdded") {
            BluezObjectCache::Interfaces interfaces;
            message >> path >> interfaces;
            Apply([&](BluezObjectCache& cache) { return cache.AddInterfaces(path, interfaces); });
        } else if (member == "InterfacesRemoved") {
            std::vector<std::string> interfaces;
            message >> path >> interfaces;
            Apply(
                [&](BluezObjectCache& cache) { return cache.RemoveInterfaces(path, interfaces); });
        }
    } catch (const sdbus::Error&) {
        // A signal that does not have the documented shape changes nothing.
    }
}

void BluezClient::OnPropertiesChanged(sdbus::Message& message) {
    if (!FromService(message))
        return;
    try {
        std::string interface;
        BluezObjectCache::Properties changed;
        std::vector<std::string> invalidated;
        message >> interface >> changed >> invalidated;
        if (interface != kDeviceInterface)
            return;
        const std::string path = message.getPath();
        Apply([&](BluezObjectCache& cache) {
            return cache.ChangeDeviceProperties(path, changed, invalidated);
        });
    } catch (const sdbus::Error&) {
    }
}

void BluezClient::ServiceLost() {
    owner_.clear();
    ++readGeneration_;
    {
        std::lock_guard lock(cacheMutex_);
        serviceUp_ = false;
    }
    Apply([](BluezObjectCache& cache) { return cache.Clear(); });
    FailOpenings("The Bluetooth service stopped.");
}

void BluezClient::BusLost() {
    ServiceLost();
    TellNoService();
}

void BluezClient::TellNoService() {
    if (std::exchange(toldNoService_, true))
        return;
    std::cerr << "Vantorel: no Bluetooth service (BlueZ) is running on the system bus, so no "
                 "devices are listed.\n";
}

void BluezClient::Apply(
    const std::function<std::vector<BluezObjectCache::Change>(BluezObjectCache&)>& update) {
    std::vector<BluezObjectCache::Change> changes;
    {
        std::lock_guard lock(cacheMutex_);
        changes = update(cache_);
    }
    Report(changes);
}

void BluezClient::Report(const std::vector<BluezObjectCache::Change>& changes) {
    if (changes.empty())
        return;
    std::erase_if(watchers_, [](const auto& watcher) { return !watcher.get(); });
    for (const auto& change : changes) {
        const auto id = Foundation::FromUtf8(change.path);
        for (const auto& weak : watchers_) {
            auto watcher = weak.get();
            if (!watcher)
                continue;
            if (change.kind == BluezObjectCache::Change::Kind::Added)
                watcher->ReportAdded(Foundation::make<Enumeration::DeviceInformation>(
                    id, Foundation::FromUtf8(change.name)));
            else
                watcher->ReportRemoved(Foundation::make<Enumeration::DeviceInformationUpdate>(id));
        }
    }
}

void BluezClient::FinishOpening(std::uint64_t id, const std::string& errorName,
                                const std::string& errorMessage) {
    auto it = openings_.find(id);
    if (it == openings_.end())
        return;
    Opening opening = std::move(it->second);
    openings_.erase(it);
    loop_.CancelTimer(opening.timer);
    const auto status = OpenStatusFromBluezAnswer(errorName, errorMessage);
    if (status == AudioPlaybackConnectionOpenResultStatus::Success) {
        std::uint64_t epoch;
        {
            std::lock_guard lock(cacheMutex_);
            epoch = cache_.LinkEpoch(opening.path);
        }
        opening.opened(epoch);
    }
    opening.result->Complete(Foundation::make<AudioPlaybackConnectionOpenResult>(
        status, status == AudioPlaybackConnectionOpenResultStatus::Success
                    ? Foundation::HResults::S_OK
                    : Foundation::HResults::E_FAIL));
}

void BluezClient::OpeningTimedOut(std::uint64_t id) {
    auto it = openings_.find(id);
    if (it == openings_.end())
        return;
    Opening opening = std::move(it->second);
    openings_.erase(it);
    opening.call.cancel();
    // Cancels BlueZ's attempt for this profile only, so no half-open link stays behind.
    DisconnectProfile(opening.path, timeouts_.cancel, [] {});
    const auto status = OpenStatusFromBluezAnswer(kOwnTimeoutErrorName, {});
    opening.result->Complete(Foundation::make<AudioPlaybackConnectionOpenResult>(
        status, Foundation::HResults::ERROR_TIMEOUT));
}

void BluezClient::FailOpenings(const std::string& why) {
    auto openings = std::exchange(openings_, {});
    for (auto& [id, opening] : openings) {
        loop_.CancelTimer(opening.timer);
        opening.call.cancel();
        opening.result->Fail(kServiceNotActive, why);
    }
}

void BluezClient::DisconnectProfile(const std::string& path, std::chrono::milliseconds timeout,
                                    std::function<void()> answered) {
    try {
        DeviceProxy(path)
            .callMethodAsync("DisconnectProfile")
            .onInterface(kDeviceInterface)
            .withTimeout(timeout)
            .withArguments(std::string(kAudioSourceUuid))
            .uponReplyInvoke([answered = std::move(answered)](const sdbus::Error*) { answered(); });
    } catch (const sdbus::Error&) {
        answered();
    }
}

sdbus::IProxy& BluezClient::DeviceProxy(const std::string& path) {
    auto& proxy = deviceProxies_[path];
    if (!proxy)
        proxy = sdbus::createProxy(*bus_, kBluezService, path);
    return *proxy;
}

void BluezClient::Teardown() {
    FailOpenings("The device backend stopped.");
    watchers_.clear();
    deviceProxies_.clear();
    managerProxy_.reset();
    busProxy_.reset();
    matches_.clear();
    bus_.reset();
}

}  // namespace Windows::Devices::Backend::Bluez
