#pragma once

// An in-process, scriptable device backend for tests and the demo host. A test scripts what the
// system does (a device appears, goes, an opening succeeds or fails) with explicit verbs, then
// calls Drain; nothing here sleeps or depends on timing.
//
// Threads. The backend owns one thread of its own, the platform thread. Every watcher report
// and every completion of StartAsync/OpenAsync runs there, in the order the test scripted it;
// never on the scripting (test) thread nor on the UI thread. The script API below is for the
// test thread; IDeviceBackend and the connection calls come from the UI thread; all of them may
// run at the same time.
//
// Ownership. Create it with std::make_shared (connections hold it weakly; a connection outliving
// the backend behaves as after Stop). Watchers are held weakly: a watcher that has gone is
// skipped. Connections are numbered (ConnectionSerial) and their records kept for the life of
// the backend, so a test can ask about a connection the code under test has dropped.
//
// Shutdown. Stop (or the destructor) drops the reports and completions still queued, cancels
// every operation not yet finished (on the platform thread, so each waiting coroutine resumes
// or, refused by a shut-down dispatcher, is destroyed: no frame leaks), and joins the thread.
// After Stop, scripted reports go nowhere and new operations are cancelled at once.
//
// Misuse by the test (completing an operation that is not pending, removing a device that is not
// listed) raises std::logic_error at the call, so a wrong script fails loudly.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/simulated/BackendThread.h"
#include "platform/backends/simulated/CallRecord.h"
#include "platform/devices/DeviceBackend.h"

namespace Backends::Simulated {

class SimulatedConnection;

class SimulatedDeviceBackend final : public Windows::Devices::Backend::IDeviceBackend,
                                     public std::enable_shared_from_this<SimulatedDeviceBackend> {
  public:
    using hstring = Windows::Foundation::hstring;
    using HResult = Windows::Foundation::HResult;
    using OpenStatus = Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus;
    using ConnectionState = Windows::Media::Audio::AudioPlaybackConnectionState;

    // The selector AudioPlaybackSelector gives.
    static constexpr char16_t kSelector[] = u"System.Devices.Simulated.AudioPlaybackSource:=True";

    // Starts the platform thread.
    SimulatedDeviceBackend();
    // Stops (see Stop).
    ~SimulatedDeviceBackend() override;

    // ---- IDeviceBackend (the platform calls these on the UI thread) ----

    hstring AudioPlaybackSelector() const override;
    // Reports every listed device to `watcher`, in listing order, then every report scripted
    // from now on. Records the watcher's selector.
    void StartWatcher(const Windows::Foundation::Ref<Windows::Devices::Enumeration::DeviceWatcher>&
                          watcher) override;
    // A connection when the device is supported (see SetSupported), else null. Logged as
    // Call::TryCreate with the new serial, or 0 when none was made. Never blocks.
    std::shared_ptr<Windows::Media::Audio::Backend::IConnection> TryCreateConnection(
        const hstring& deviceId) override;
    // Any thread but the platform thread. Idempotent.
    void Stop() override;

    // ---- Devices and watcher reports (test thread) ----

    // Lists the device and queues an Added report with a new DeviceInformation(id, name) to
    // every started watcher. Adding an id already listed lists it again and reports it again.
    // The device becomes supported unless SetSupported said otherwise.
    void AddDevice(const hstring& id, const hstring& name);
    // Unlists the oldest entry with this id and queues a Removed report with its id to every
    // started watcher. Raises std::logic_error when the id is not listed.
    void RemoveDevice(const hstring& id);
    // Queues a Removed report for `id` to every started watcher without changing the list: for
    // an id never reported, or a removal reported twice.
    void ReportRemoval(const hstring& id);

    // ---- Connections (test thread) ----

    // Whether TryCreateConnection gives a connection for the id. Default: true for an id ever
    // added, false for any other.
    void SetSupported(const hstring& id, bool supported);

    // StartAsync and OpenAsync give operations that stay pending until the test finishes them
    // with one of these. Each picks the oldest pending operation of that kind for a connection
    // to `deviceId` (std::logic_error when there is none) and finishes it on the platform thread
    // after what is queued before it:
    void CompleteStart(const hstring& deviceId);
    // The operation fails with Error(code, message); raised where it is awaited.
    void FailStart(const hstring& deviceId, HResult code,
                   const std::string& message = "Start failed.");
    // The operation is cancelled; awaiting it raises ERROR_CANCELLED.
    void CancelStart(const hstring& deviceId);
    // Completes with an AudioPlaybackConnectionOpenResult of `status`; with Success the
    // connection's State is Opened (before the waiting code resumes) until it is closed.
    void CompleteOpen(const hstring& deviceId, OpenStatus status);
    void FailOpen(const hstring& deviceId, HResult code,
                  const std::string& message = "Open failed.");
    void CancelOpen(const hstring& deviceId);
    // Operations started or opened but not yet finished by the test, for connections to the id.
    std::size_t PendingStarts(const hstring& deviceId) const;
    std::size_t PendingOpens(const hstring& deviceId) const;

    // The next StartAsync (OpenAsync) of a connection to the device raises Error(code, message)
    // at the call, on the calling thread, and gives no operation. Once; the call is logged.
    void FailNextStartAtCall(const hstring& deviceId, HResult code,
                             const std::string& message = "Start refused.");
    void FailNextOpenAtCall(const hstring& deviceId, HResult code,
                            const std::string& message = "Open refused.");

    // From now on Close of a connection to the device raises Error(code, message) and leaves the
    // state as it was (the call is still logged and counted), until StopFailingClose.
    void FailClose(const hstring& deviceId, HResult code,
                   const std::string& message = "Close failed.");
    void StopFailingClose(const hstring& deviceId);

    // For a demo host: with a status, every StartAsync completes and every OpenAsync completes
    // with that status, on the platform thread, without a script. nullopt turns it off
    // (operations already pending stay pending). Raise-at-call scripts still apply.
    void SetAutoComplete(std::optional<OpenStatus> status);

    // ---- Records (any thread) ----

    // Every connection call so far, in call order.
    std::vector<CallRecord> Calls() const;
    void ClearCalls();
    // The serials of the connections made for the device, oldest first.
    std::vector<ConnectionSerial> ConnectionsOf(const hstring& deviceId) const;
    // How many times Close ran on the connection (failing ones included); its current state.
    // std::logic_error for an unknown serial.
    std::size_t CloseCount(ConnectionSerial connection) const;
    ConnectionState StateOf(ConnectionSerial connection) const;
    // The selectors of the watchers started, in order.
    std::vector<hstring> StartedWatcherSelectors() const;

    // ---- The platform thread ----

    // Returns when the platform thread has nothing queued or running: every scripted report has
    // been delivered and the handlers it ran have returned. Raises std::logic_error when called
    // on the platform thread. Returns at once after Stop.
    void Drain() const;
    bool IsIdle() const;
    // Work items the platform thread has run so far: a drain over several threads can tell
    // whether this one did anything meanwhile.
    std::uint64_t WorkItemsRun() const;
    std::thread::id ThreadId() const noexcept { return thread_.Id(); }

  private:
    friend class SimulatedConnection;
    struct Failure {
        HResult code;
        std::string message;
    };
    template <class Op>
    struct Pending {
        ConnectionSerial connection;
        hstring deviceId;
        Windows::Foundation::Ref<Op> operation;
    };
    struct ConnectionRecord {
        hstring deviceId;
        ConnectionState state = ConnectionState::Closed;
        std::size_t closeCount = 0;
    };
    struct Listed {
        hstring id;
        hstring name;
    };
    using WatcherRef = Windows::Foundation::WeakRef<Windows::Devices::Enumeration::DeviceWatcher>;

    // The connection side, called by SimulatedConnection on the UI thread.
    Windows::Foundation::Ref<Windows::Foundation::IAsyncAction> StartAsync(ConnectionSerial serial);
    Windows::Foundation::Ref<Windows::Media::Audio::OpenResultOperation> OpenAsync(
        ConnectionSerial serial);
    ConnectionState State(ConnectionSerial serial);
    void Close(ConnectionSerial serial);

    // Under mutex_.
    void Log(Call call, ConnectionSerial serial);
    ConnectionRecord& RecordOf(ConnectionSerial serial);
    const ConnectionRecord& RecordOf(ConnectionSerial serial) const;
    void QueueReport(std::function<void(Windows::Devices::Enumeration::DeviceWatcher&)> report);
    void Track(Windows::Foundation::Ref<Windows::Foundation::AsyncInfo> operation);
    void QueueStartCompletion(Windows::Foundation::Ref<Windows::Foundation::IAsyncAction> action);
    void QueueOpenCompletion(
        ConnectionSerial serial,
        Windows::Foundation::Ref<Windows::Media::Audio::OpenResultOperation> op, OpenStatus status);
    template <class Op>
    Pending<Op> TakePending(std::vector<Pending<Op>>& pending, const hstring& deviceId,
                            const char* what);

    // Runs `finish` on the platform thread, after what is queued.
    void QueueFinish(std::function<void()> finish);
    // On the platform thread, last.
    void CancelUnfinished();

    mutable std::mutex mutex_;
    bool stopped_ = false;
    std::vector<WatcherRef> watchers_;
    std::vector<hstring> watcherSelectors_;
    std::vector<Listed> listed_;
    std::map<hstring, bool> supported_;
    std::map<hstring, Failure> nextStartFailure_;
    std::map<hstring, Failure> nextOpenFailure_;
    std::map<hstring, Failure> closeFailure_;
    std::optional<OpenStatus> autoComplete_;
    std::vector<CallRecord> calls_;
    std::map<ConnectionSerial, ConnectionRecord> connections_;
    ConnectionSerial lastSerial_ = 0;
    std::vector<Pending<Windows::Foundation::IAsyncAction>> pendingStarts_;
    std::vector<Pending<Windows::Media::Audio::OpenResultOperation>> pendingOpens_;
    std::vector<Windows::Foundation::Ref<Windows::Foundation::AsyncInfo>> unfinished_;
    // Last member: its thread stops before the state above goes.
    BackendThread thread_;
};

}  // namespace Backends::Simulated
