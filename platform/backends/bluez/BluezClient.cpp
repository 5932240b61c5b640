/*
 * Keeps a cache of Bluetooth devices in step with BlueZ over D-Bus and reports additions and
 * removals to device watchers. Bus work runs on the loop's thread: Connect subscribes, AskForOwner
 * finds the service, ReadObjects fills the cache, and later signals change it through Apply and
 * Report. Other threads either post to the loop, as Watch, Open and Close do, or read the cache
 * and serviceUp_ under cacheMutex_. An empty owner_ means that no running service is known, and
 * signals from BlueZ are then ignored.
 */
#include "platform/backends/bluez/BluezClient.h"

#include <iostream>

#include "platform/backends/bluez/BluezErrors.h"
#include "platform/backends/bluez/BluezNames.h"
#include "platform/foundation/String.h"

namespace Backends::Bluez {

using Windows::Devices::Enumeration::DeviceInformation;
using Windows::Devices::Enumeration::DeviceInformationUpdate;
using Windows::Devices::Enumeration::DeviceWatcher;
using Windows::Foundation::FromUtf8;
using Windows::Foundation::IAsyncAction;
using Windows::Foundation::make;
using Windows::Foundation::Ref;
using Windows::Foundation::WeakRef;
using Windows::Media::Audio::OpenResultOperation;

namespace {

// The body must begin with a key and not a comma, as the prefix already ends in one.
std::string MatchRule(const std::string& body) {
    return "type='signal'," + body;
}

}  // namespace

BluezClient::BluezClient(BluezTimeouts timeouts) : timeouts_(timeouts) {}

// Posted tasks and bus callbacks capture this, so the loop has to stop before the members they use
// are destroyed.
BluezClient::~BluezClient() {
    Stop();
}

void BluezClient::Start() {
    loop_.Start([this] { Connect(); }, [this] { Teardown(); });
}

void BluezClient::Stop() {
    loop_.Stop();
}

// Joining the list and getting the current devices happen in one loop task. Cache changes are also
// made and reported on the loop, so none can slip in between and be missed or told twice.
void BluezClient::Watch(WeakRef<DeviceWatcher> watcher) {
    loop_.Post([this, watcher = std::move(watcher)] {
        loopThread_.Check();
        watchers_.push_back(watcher);
        std::vector<BluezObjectCache::Listed> listed;
        {
            // The listing is copied under the lock and reported after it is released, so a watcher
            // may call IsListed while it is being told.
            std::lock_guard lock(cacheMutex_);
            listed = cache_.ListedDevices();
        }
        auto target = watcher.get();
        // A watcher that is already gone leaves an expired entry behind, which Report removes
        // later.
        if (!target)
            return;
        for (const auto& device : listed)
            target->ReportAdded(
                make<DeviceInformation>(FromUtf8(device.path), FromUtf8(device.name)));
    });
}

bool BluezClient::IsListed(const std::string& path) const {
    std::lock_guard lock(cacheMutex_);
    return cache_.IsListed(path);
}

bool BluezClient::IsOpenSince(const std::string& path, std::uint64_t stamp) const {
    std::lock_guard lock(cacheMutex_);
    // The stamp must equal the path's current link epoch, so one from an earlier epoch gives
    // false. A stamp of 0 means no link and is refused before the comparison, even if the epoch is
    // 0 as well.
    return serviceUp_ && stamp != 0 && cache_.LinkEpoch(path) == stamp;
}

// Answers from the cached state without asking the bus, so the returned action is already
// finished. A stopping loop is the one case that throws; a missing service or adapter comes back
// as a failed action.
Ref<IAsyncAction> BluezClient::StartConnection(const std::string& path) const {
    if (loop_.IsStopping())
        Windows::Foundation::ThrowError(kServiceNotActive, kBackendStopped);
    // Both answers are read under one lock, so they describe the same moment.
    bool up, adapter;
    {
        std::lock_guard lock(cacheMutex_);
        up = serviceUp_;
        adapter = cache_.HasAdapter(path);
    }
    auto done = make<IAsyncAction>();
    if (!up)
        done->Fail(kServiceNotActive, kServiceNotRunning);
    else if (!adapter)
        done->Fail(kDeviceNotAvailable, "The device or its Bluetooth adapter is gone.");
    else
        done->Complete();
    return done;
}

void BluezClient::Open(const std::string& path, Ref<OpenResultOperation> result,
                       ProfileConnector::Opened opened) {
    const bool posted = loop_.Post([this, path, result, opened = std::move(opened)]() mutable {
        loopThread_.Check();
        // Tested when the task runs and not when it is posted, since the service can vanish in
        // between. connector_ is null if the bus could not be reached.
        if (owner_.empty() || !connector_)
            result->Fail(kServiceNotActive, kServiceNotRunning);
        else
            connector_->Open(path, std::move(result), std::move(opened));
    });
    // A refused post means the task will never run and finish the result, so the caller is told by
    // an exception.
    if (!posted)
        Windows::Foundation::ThrowError(kServiceNotActive, kBackendStopped);
}

void BluezClient::Close(const std::string& path) noexcept {
    try {
        // Unlike in Open, a refused post is ignored: the loop is then stopping, and Teardown stops
        // the connector itself.
        loop_.Post([this, path] {
            loopThread_.Check();
            if (!owner_.empty() && connector_)
                connector_->Close(path);
        });
    } catch (const std::exception&) {
        // Out of memory for the post: the link stays up, which the user can still end in the
        // system's Bluetooth settings.
    }
}

// ---- loop thread ----

void BluezClient::Connect() {
    // Has to come before Subscribe and AskForOwner, which both check that they are on the loop's
    // thread.
    loopThread_.Rebind();
    try {
        bus_ = sdbus::createSystemBusConnection();
        bus_->setMethodCallTimeout(timeouts_.call);
        busProxy_ = sdbus::createProxy(*bus_, kBusService, kBusPath);
        managerProxy_ = sdbus::createProxy(*bus_, kBluezService, kBluezRootPath);
        Subscribe();
    } catch (const sdbus::Error&) {
        // Subscribe may have failed halfway, so some matches can exist. They and the proxies use
        // the connection and are dropped before it. connector_ stays null, which makes a later
        // Open fail cleanly.
        matches_.clear();
        managerProxy_.reset();
        busProxy_.reset();
        bus_.reset();
        TellNoService();
        return;
    }
    // The connector's callback takes cacheMutex_, so the connector must never be called while this
    // class holds that lock.
    connector_ = std::make_unique<ProfileConnector>(*bus_, loop_, timeouts_,
                                                    [this](const std::string& path) {
                                                        std::lock_guard lock(cacheMutex_);
                                                        return cache_.LinkEpoch(path);
                                                    });
    loop_.Attach(*bus_, [this] { BusLost(); });
    // Comes after Subscribe, so a service that starts while the question is on its way is still
    // noticed through its signal.
    AskForOwner();
}

void BluezClient::Subscribe() {
    loopThread_.Check();
    // Ends in a comma, so that further keys can be appended directly.
    const std::string fromBluez = std::string("sender='") + kBluezService + "',";
    // arg0 narrows the signal to BlueZ's own name; without it, every client joining or leaving the
    // bus would wake the loop.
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
    loopThread_.Check();
    busProxy_->callMethodAsync("GetNameOwner")
        .onInterface(kBusInterface)
        .withTimeout(timeouts_.call)
        .withArguments(std::string(kBluezService))
        .uponReplyInvoke([this](const sdbus::Error* error, std::string owner) {
            // A NameOwnerChanged that came first already knows better.
            if (!owner_.empty())
                return;
            // A bus without the service answers with an error, so this is the ordinary path when
            // BlueZ is not running. A later NameOwnerChanged can still bring it up.
            if (error || owner.empty()) {
                TellNoService();
                return;
            }
            owner_ = std::move(owner);
            ReadObjects();
        });
}

void BluezClient::ReadObjects() {
    loopThread_.Check();
    // Marks this request, so that a reply is used only if no newer read or loss of service came
    // after it. If this is read 1 and the service is lost and returns, the counter goes to 2 and
    // then 3, and the late reply carrying 1 is dropped.
    const std::uint64_t generation = ++readGeneration_;
    managerProxy_->callMethodAsync("GetManagedObjects")
        .onInterface(kObjectManagerInterface)
        .withTimeout(timeouts_.call)
        .uponReplyInvoke(
            [this, generation](const sdbus::Error* error, BluezObjectCache::Objects objects) {
                if (generation != readGeneration_ || owner_.empty())
                    return;
                // serviceUp_ stays false after a failed listing, so StartConnection goes on
                // answering that the service is not running.
                if (error) {
                    std::cerr << "vantorel: the Bluetooth service did not list its devices ("
                              << error->getName() << ").\n";
                    return;
                }
                {
                    // In its own block because Apply takes the same mutex. The flag is set first,
                    // so watchers told of new devices already find the service up.
                    std::lock_guard lock(cacheMutex_);
                    serviceUp_ = true;
                }
                Apply([&](BluezObjectCache& cache) { return cache.Replace(objects); });
            });
}

bool BluezClient::FromService(sdbus::Message& message) const {
    loopThread_.Check();
    // Messages carry the sender's unique bus name, so it is compared with the owner found earlier
    // and not with the well-known name.
    return !owner_.empty() && message.getSender() == owner_;
}

void BluezClient::OnOwnerChanged(sdbus::Message& message) {
    loopThread_.Check();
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
    // A change straight from one owner to another is treated as a loss followed by a start: the
    // old devices are removed and open work is abandoned before the new owner's objects are read.
    if (!owner_.empty())
        ServiceLost();
    if (newOwner.empty())
        return;
    owner_ = std::move(newOwner);
    ReadObjects();
}

void BluezClient::OnObjectManagerSignal(sdbus::Message& message) {
    loopThread_.Check();
    if (!FromService(message))
        return;
    try {
        const std::string member = message.getMemberName();
        sdbus::ObjectPath path;
        if (member == "InterfacesAdded") {
            BluezObjectCache::Interfaces interfaces;
            // Reading happens before Apply, so a message that fails to parse leaves the cache as
            // it was.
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
    loopThread_.Check();
    if (!FromService(message))
        return;
    try {
        std::string interface;
        BluezObjectCache::Properties changed;
        std::vector<std::string> invalidated;
        message >> interface >> changed >> invalidated;
        // The cache method below handles device properties only, so changes to another interface
        // stop here.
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
    loopThread_.Check();
    // Cleared first, so that signals still queued from the old owner no longer pass FromService;
    // raising the generation does the same for a pending object listing.
    owner_.clear();
    ++readGeneration_;
    {
        std::lock_guard lock(cacheMutex_);
        serviceUp_ = false;
    }
    // Clearing through Apply turns the loss into ordinary removals, so watchers need no special
    // case for it. serviceUp_ is already false by then.
    Apply([](BluezObjectCache& cache) { return cache.Clear(); });
    if (connector_)
        connector_->Abandon("The Bluetooth service stopped.");
}

// Without the bus no owner change can arrive, so the loss is handled here directly and then
// announced.
void BluezClient::BusLost() {
    ServiceLost();
    TellNoService();
}

void BluezClient::TellNoService() {
    loopThread_.Check();
    // exchange returns the old value, so the message is printed once in the life of this object,
    // even if the service goes missing again.
    if (std::exchange(toldNoService_, true))
        return;
    std::cerr << "vantorel: no Bluetooth service (BlueZ) is running on the system bus, so no "
                 "devices are listed.\n";
}

// The one way the cache is changed: the update runs under the lock and returns what changed, and
// the report follows once the lock is free. Reporting under the lock could block a watcher that
// asks this client about a device.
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
    loopThread_.Check();
    if (changes.empty())
        return;
    // Expired watchers are cleared out when there is something to report, so the list does not
    // grow with each watcher ever registered.
    std::erase_if(watchers_, [](const auto& watcher) { return !watcher.get(); });
    for (const auto& change : changes) {
        const auto id = FromUtf8(change.path);
        for (const auto& weak : watchers_) {
            // Tested again because the last owner may let go on another thread after the clean-up
            // above; the strong reference then keeps the watcher alive during the call.
            auto watcher = weak.get();
            if (!watcher)
                continue;
            if (change.kind == BluezObjectCache::Change::Kind::Added)
                watcher->ReportAdded(make<DeviceInformation>(id, FromUtf8(change.name)));
            else
                watcher->ReportRemoved(make<DeviceInformationUpdate>(id));
        }
    }
}

// Takes things down in order of use: the connector works on the bus and the loop, and the proxies
// and matches belong to the connection, so bus_ goes last.
void BluezClient::Teardown() {
    loopThread_.Check();
    if (connector_)
        connector_->Stop("The device backend stopped.");
    connector_.reset();
    watchers_.clear();
    managerProxy_.reset();
    busProxy_.reset();
    matches_.clear();
    bus_.reset();
}

}  // namespace Backends::Bluez
