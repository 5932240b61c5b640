/*
 * Plays a device system under script: the device list feeds watchers, and connection calls create
 * operations that a script verb or the auto-complete setting finishes later. Shared state is
 * guarded by mutex_, while reports and completions are posted to the platform thread, which runs
 * them in posting order. An operation goes into unfinished_ and, without auto-complete, into a
 * pending list, from which a verb takes it and queues its end. Stop cancels what is left. Reports
 * and completions run with mutex_ released, because the code they wake may call back in and the
 * mutex is not recursive.
 */
#include "platform/backends/simulated/SimulatedDeviceBackend.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/backends/simulated/SimulatedConnection.h"

namespace Backends::Simulated {

using Windows::Devices::Enumeration::DeviceInformation;
using Windows::Devices::Enumeration::DeviceInformationUpdate;
using Windows::Devices::Enumeration::DeviceWatcher;
using Windows::Foundation::AsyncInfo;
using Windows::Foundation::Error;
using Windows::Foundation::IAsyncAction;
using Windows::Foundation::make;
using Windows::Foundation::Ref;
using Windows::Media::Audio::AudioPlaybackConnectionOpenResult;
using Windows::Media::Audio::OpenResultOperation;

namespace {
std::string Utf8(const Windows::Foundation::hstring& text) {
    return Windows::Foundation::ToUtf8(text);
}
}  // namespace

SimulatedDeviceBackend::SimulatedDeviceBackend() = default;

SimulatedDeviceBackend::~SimulatedDeviceBackend() {
    // The thread's own destructor would also join, but without cancelling the unfinished
    // operations.
    Stop();
}

Windows::Foundation::hstring SimulatedDeviceBackend::AudioPlaybackSelector() const {
    return kSelector;
}

// One lock covers the copy of the list, the registration and the post, so no device is missed or
// reported twice. With A and B listed, this work item reports A and B; a C added afterwards comes
// in a later item of its own.
void SimulatedDeviceBackend::StartWatcher(const Ref<DeviceWatcher>& watcher) {
    std::lock_guard lock(mutex_);
    watcherSelectors_.push_back(watcher->Selector());
    // Watchers that have gone are pruned only here; elsewhere they are skipped.
    std::erase_if(watchers_, [](const WatcherRef& w) { return !w.get(); });
    watchers_.emplace_back(watcher);
    thread_.Post([weak = WatcherRef(watcher), present = listed_] {
        for (const Listed& device : present) {
            // Taken anew for each device, so a watcher released between two reports gets no more
            // of them.
            auto strong = weak.get();
            if (!strong)
                return;
            strong->ReportAdded(make<DeviceInformation>(device.id, device.name));
        }
    });
}

std::shared_ptr<Windows::Media::Audio::Backend::IConnection>
SimulatedDeviceBackend::TryCreateConnection(const hstring& deviceId) {
    std::lock_guard lock(mutex_);
    const auto support = supported_.find(deviceId);
    // An unsupported device uses up no serial: after one refusal, the first connection made is
    // still number 1.
    if (support == supported_.end() || !support->second) {
        calls_.push_back({Call::TryCreate, deviceId, 0});
        return nullptr;
    }
    const ConnectionSerial serial = ++lastSerial_;
    connections_.emplace(serial, ConnectionRecord{deviceId});
    calls_.push_back({Call::TryCreate, deviceId, serial});
    // Needs the backend to be held by a shared_ptr; otherwise the weak pointer is empty and the
    // connection acts as a stopped one.
    return std::make_shared<SimulatedConnection>(weak_from_this(), serial, deviceId);
}

void SimulatedDeviceBackend::Stop() {
    // Called without mutex_, which CancelUnfinished takes on the other thread while this one waits
    // in the join.
    thread_.Stop([this] { CancelUnfinished(); });
}

// Setting stopped_ and taking the list happen under one lock, so an operation is either in the
// list cancelled here or is cancelled by Track. The pending lists are emptied too, so finishing an
// operation by script after this raises std::logic_error.
void SimulatedDeviceBackend::CancelUnfinished() {
    std::vector<Ref<AsyncInfo>> unfinished;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        unfinished = std::move(unfinished_);
        pendingStarts_.clear();
        pendingOpens_.clear();
    }
    // Unlocked, since cancelling can resume waiting code that calls the backend again.
    for (const auto& operation : unfinished)
        operation->Cancel();
}

// ---- Devices and watcher reports ----

void SimulatedDeviceBackend::QueueReport(std::function<void(DeviceWatcher&)> report) {
    // The targets are fixed when the report is scripted. A watcher started later learns of the
    // device from its own copy of the list, not from this report as well.
    std::vector<WatcherRef> targets = watchers_;
    thread_.Post([targets = std::move(targets), report = std::move(report)] {
        for (const WatcherRef& weak : targets)
            if (auto watcher = weak.get())
                report(*watcher);
    });
}

void SimulatedDeviceBackend::AddDevice(const hstring& id, const hstring& name) {
    std::lock_guard lock(mutex_);
    listed_.push_back({id, name});
    // Leaves an existing entry alone, so an earlier SetSupported(id, false) outlasts the adding.
    supported_.try_emplace(id, true);
    QueueReport([id, name](DeviceWatcher& watcher) {
        watcher.ReportAdded(make<DeviceInformation>(id, name));
    });
}

// Support is left as it was, so a connection to an unlisted device can still be created. With an
// id listed twice, one removal leaves one entry, though watchers are told it was removed.
void SimulatedDeviceBackend::RemoveDevice(const hstring& id) {
    std::lock_guard lock(mutex_);
    const auto entry =
        std::find_if(listed_.begin(), listed_.end(), [&](const Listed& d) { return d.id == id; });
    if (entry == listed_.end())
        throw std::logic_error("RemoveDevice: \"" + Utf8(id) + "\" is not listed");
    listed_.erase(entry);
    QueueReport(
        [id](DeviceWatcher& watcher) { watcher.ReportRemoved(make<DeviceInformationUpdate>(id)); });
}

void SimulatedDeviceBackend::ReportRemoval(const hstring& id) {
    std::lock_guard lock(mutex_);
    QueueReport(
        [id](DeviceWatcher& watcher) { watcher.ReportRemoved(make<DeviceInformationUpdate>(id)); });
}

// Looked up only when a connection is created; existing connections are unaffected.
void SimulatedDeviceBackend::SetSupported(const hstring& id, bool supported) {
    std::lock_guard lock(mutex_);
    supported_[id] = supported;
}

// ---- Finishing operations ----

void SimulatedDeviceBackend::QueueFinish(std::function<void()> finish) {
    // Refused only while stopping; the operation is among the unfinished ones that Stop cancels.
    thread_.Post(std::move(finish));
}

// New operations go to the end and erasing keeps the order, so the first match is the oldest. With
// A#1, B#2 and A#3 pending, taking A gives #1 and leaves B#2 and A#3. The operation stays in
// unfinished_, so Stop still cancels it if its queued completion is dropped.
template <class Op>
SimulatedDeviceBackend::Pending<Op> SimulatedDeviceBackend::TakePending(
    std::vector<Pending<Op>>& pending, const hstring& deviceId, const char* what) {
    const auto entry = std::find_if(pending.begin(), pending.end(),
                                    [&](const Pending<Op>& p) { return p.deviceId == deviceId; });
    if (entry == pending.end())
        throw std::logic_error(std::string(what) + ": no pending operation for \"" +
                               Utf8(deviceId) + "\"");
    Pending<Op> taken = std::move(*entry);
    pending.erase(entry);
    return taken;
}

void SimulatedDeviceBackend::QueueStartCompletion(Ref<IAsyncAction> action) {
    QueueFinish([action] { action->Complete(); });
}

// The state changes before the completion, so code resumed by it already sees Opened. The inner
// scope frees mutex_ first, as that code may ask for the state at once. A status other than
// Success leaves the state as it was.
void SimulatedDeviceBackend::QueueOpenCompletion(ConnectionSerial serial,
                                                 Ref<OpenResultOperation> op, OpenStatus status) {
    QueueFinish([this, serial, op, status] {
        if (status == OpenStatus::Success) {
            std::lock_guard lock(mutex_);
            RecordOf(serial).state = ConnectionState::Opened;
        }
        op->Complete(make<AudioPlaybackConnectionOpenResult>(status));
    });
}

// The action leaves the pending list now but finishes later, on the platform thread; PendingStarts
// drops before the waiting code resumes.
void SimulatedDeviceBackend::CompleteStart(const hstring& deviceId) {
    std::lock_guard lock(mutex_);
    QueueStartCompletion(TakePending(pendingStarts_, deviceId, "CompleteStart").operation);
}

void SimulatedDeviceBackend::FailStart(const hstring& deviceId, HResult code,
                                       const std::string& message) {
    std::lock_guard lock(mutex_);
    auto action = TakePending(pendingStarts_, deviceId, "FailStart").operation;
    QueueFinish([action, code, message] { action->Fail(code, message); });
}

void SimulatedDeviceBackend::CancelStart(const hstring& deviceId) {
    std::lock_guard lock(mutex_);
    auto action = TakePending(pendingStarts_, deviceId, "CancelStart").operation;
    QueueFinish([action] { action->Cancel(); });
}

void SimulatedDeviceBackend::CompleteOpen(const hstring& deviceId, OpenStatus status) {
    std::lock_guard lock(mutex_);
    // The whole entry is kept, not just the operation: the completion needs the serial to find the
    // record to mark as opened.
    auto pending = TakePending(pendingOpens_, deviceId, "CompleteOpen");
    QueueOpenCompletion(pending.connection, std::move(pending.operation), status);
}

void SimulatedDeviceBackend::FailOpen(const hstring& deviceId, HResult code,
                                      const std::string& message) {
    std::lock_guard lock(mutex_);
    auto op = TakePending(pendingOpens_, deviceId, "FailOpen").operation;
    QueueFinish([op, code, message] { op->Fail(code, message); });
}

void SimulatedDeviceBackend::CancelOpen(const hstring& deviceId) {
    std::lock_guard lock(mutex_);
    auto op = TakePending(pendingOpens_, deviceId, "CancelOpen").operation;
    QueueFinish([op] { op->Cancel(); });
}

std::size_t SimulatedDeviceBackend::PendingStarts(const hstring& deviceId) const {
    std::lock_guard lock(mutex_);
    return std::count_if(pendingStarts_.begin(), pendingStarts_.end(),
                         [&](const auto& p) { return p.deviceId == deviceId; });
}

std::size_t SimulatedDeviceBackend::PendingOpens(const hstring& deviceId) const {
    std::lock_guard lock(mutex_);
    return std::count_if(pendingOpens_.begin(), pendingOpens_.end(),
                         [&](const auto& p) { return p.deviceId == deviceId; });
}

// One failure is held per device: scripting a second before the first is used replaces it. It hits
// whichever connection to the device starts next.
void SimulatedDeviceBackend::FailNextStartAtCall(const hstring& deviceId, HResult code,
                                                 const std::string& message) {
    std::lock_guard lock(mutex_);
    nextStartFailure_[deviceId] = {code, message};
}

void SimulatedDeviceBackend::FailNextOpenAtCall(const hstring& deviceId, HResult code,
                                                const std::string& message) {
    std::lock_guard lock(mutex_);
    nextOpenFailure_[deviceId] = {code, message};
}

// Unlike the failures at call, this entry is not used up by a call; it stays until erased.
void SimulatedDeviceBackend::FailClose(const hstring& deviceId, HResult code,
                                       const std::string& message) {
    std::lock_guard lock(mutex_);
    closeFailure_[deviceId] = {code, message};
}

void SimulatedDeviceBackend::StopFailingClose(const hstring& deviceId) {
    std::lock_guard lock(mutex_);
    closeFailure_.erase(deviceId);
}

// Read when an operation is created, so a completion already queued keeps the status it was given.
void SimulatedDeviceBackend::SetAutoComplete(std::optional<OpenStatus> status) {
    std::lock_guard lock(mutex_);
    autoComplete_ = status;
}

// ---- The connection side ----

void SimulatedDeviceBackend::Log(Call call, ConnectionSerial serial) {
    // An unknown serial raises here, before anything is logged.
    calls_.push_back({call, RecordOf(serial).deviceId, serial});
}

// The reference stays valid while other connections are added: a std::map does not move its
// elements, and records are never erased.
SimulatedDeviceBackend::ConnectionRecord& SimulatedDeviceBackend::RecordOf(
    ConnectionSerial serial) {
    const auto record = connections_.find(serial);
    if (record == connections_.end())
        throw std::logic_error("no simulated connection #" + std::to_string(serial));
    return record->second;
}

const SimulatedDeviceBackend::ConnectionRecord& SimulatedDeviceBackend::RecordOf(
    ConnectionSerial serial) const {
    return const_cast<SimulatedDeviceBackend*>(this)->RecordOf(serial);
}

// Called before a completion is queued or the operation becomes pending, so Stop can reach it in
// either case.
void SimulatedDeviceBackend::Track(Ref<AsyncInfo> operation) {
    if (stopped_) {
        operation->Cancel();
        return;
    }
    // Finished operations are dropped at each new one, which keeps the list from growing with
    // every call.
    std::erase_if(unfinished_, [](const Ref<AsyncInfo>& op) { return op->IsFinished(); });
    unfinished_.push_back(std::move(operation));
}

Ref<IAsyncAction> SimulatedDeviceBackend::StartAsync(ConnectionSerial serial) {
    std::unique_lock lock(mutex_);
    Log(Call::Start, serial);
    const hstring& deviceId = RecordOf(serial).deviceId;
    // Extracting removes the entry, which makes the failure happen once. The node now belongs to
    // this call, so its code and message can still be read after unlocking.
    if (auto failure = nextStartFailure_.extract(deviceId)) {
        lock.unlock();
        throw Error(failure.mapped().code, failure.mapped().message);
    }
    auto action = make<IAsyncAction>();
    Track(action);
    // Track has already cancelled the action; making it pending would let a script finish it a
    // second time.
    if (stopped_)
        return action;
    if (autoComplete_)
        QueueStartCompletion(action);
    else
        pendingStarts_.push_back({serial, deviceId, action});
    return action;
}

// Works as StartAsync does, and does not check that the connection was started or is closed.
Ref<OpenResultOperation> SimulatedDeviceBackend::OpenAsync(ConnectionSerial serial) {
    std::unique_lock lock(mutex_);
    Log(Call::Open, serial);
    const hstring& deviceId = RecordOf(serial).deviceId;
    if (auto failure = nextOpenFailure_.extract(deviceId)) {
        lock.unlock();
        throw Error(failure.mapped().code, failure.mapped().message);
    }
    auto op = make<OpenResultOperation>();
    Track(op);
    if (stopped_)
        return op;
    if (autoComplete_)
        QueueOpenCompletion(serial, op, *autoComplete_);
    else
        pendingOpens_.push_back({serial, deviceId, op});
    return op;
}

// Asking is itself logged, so it shows up in Calls; StateOf reads the same value without a trace.
SimulatedDeviceBackend::ConnectionState SimulatedDeviceBackend::State(ConnectionSerial serial) {
    std::lock_guard lock(mutex_);
    Log(Call::State, serial);
    return RecordOf(serial).state;
}

void SimulatedDeviceBackend::Close(ConnectionSerial serial) {
    std::unique_lock lock(mutex_);
    Log(Call::Close, serial);
    ConnectionRecord& record = RecordOf(serial);
    // Counted before the failure is looked up. For an opened connection with a scripted failure,
    // the first Close gives count 1 and stays Opened; after StopFailingClose, the next gives count
    // 2 and Closed.
    ++record.closeCount;
    const auto failure = closeFailure_.find(record.deviceId);
    if (failure == closeFailure_.end()) {
        record.state = ConnectionState::Closed;
        return;
    }
    // Copied while locked, because StopFailingClose may erase the entry once the mutex is free.
    const Error error(failure->second.code, failure->second.message);
    lock.unlock();
    throw error;
}

// ---- Records ----

std::vector<CallRecord> SimulatedDeviceBackend::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Empties the log only: serials go on counting, and close counts and states are kept.
void SimulatedDeviceBackend::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<ConnectionSerial> SimulatedDeviceBackend::ConnectionsOf(const hstring& deviceId) const {
    std::lock_guard lock(mutex_);
    std::vector<ConnectionSerial> serials;
    // The map is ordered by serial, and serials only grow, so this order is oldest first.
    for (const auto& [serial, record] : connections_)
        if (record.deviceId == deviceId)
            serials.push_back(serial);
    return serials;
}

std::size_t SimulatedDeviceBackend::CloseCount(ConnectionSerial connection) const {
    std::lock_guard lock(mutex_);
    return RecordOf(connection).closeCount;
}

SimulatedDeviceBackend::ConnectionState SimulatedDeviceBackend::StateOf(
    ConnectionSerial connection) const {
    std::lock_guard lock(mutex_);
    return RecordOf(connection).state;
}

std::vector<Windows::Foundation::hstring> SimulatedDeviceBackend::StartedWatcherSelectors() const {
    std::lock_guard lock(mutex_);
    return watcherSelectors_;
}

// ---- The platform thread ----

void SimulatedDeviceBackend::Drain() const {
    // Waits without mutex_: queued work may need it, and holding it here would block both threads
    // for good.
    thread_.Drain();
}

bool SimulatedDeviceBackend::IsIdle() const {
    return thread_.IsIdle();
}

std::uint64_t SimulatedDeviceBackend::WorkItemsRun() const {
    // One report to several watchers is one item, and starting a watcher is an item even with no
    // device listed. The cancelling done by Stop is not counted.
    return thread_.ItemsRun();
}

}  // namespace Backends::Simulated
