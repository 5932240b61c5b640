#pragma once

// The fake BlueZ (scripts/fake-bluez: python-dbusmock's bluez5 template) serving on a private
// bus, and the verbs a test scripts it with. Start and Stop may be repeated (the service
// vanishing and coming back); destruction stops it.

#include <sdbus-c++/sdbus-c++.h>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/bluez/ChildProcess.h"
#include "support/bluez/PrivateBus.h"
#include "support/bluez/ScriptPaths.h"

namespace Vantorel::Testing {

inline constexpr const char* kAudioSourceUuid = "0000110a-0000-1000-8000-00805f9b34fb";

class FakeBluez {
  public:
    using Properties = std::map<std::string, sdbus::Variant>;

    explicit FakeBluez(const PrivateBus& bus)
        : address_(bus.Address()),
          client_(sdbus::createSessionBusConnectionWithAddress(address_)) {}

    void Start(bool examples = false) {
        std::vector<std::string> argv{"/usr/bin/python3", FakeBluezDir() + "/fake_bluez.py",
                                      "--address", address_};
        if (examples)
            argv.push_back("--examples");
        service_ = std::make_unique<ChildProcess>(argv);
        auto line = service_->ReadLine(std::chrono::seconds(20));
        if (!line || *line != "ready")
            throw std::runtime_error("the fake BlueZ did not start");
    }
    void Stop() { service_.reset(); }

    std::string AddAdapter(const std::string& adapter = "hci0") {
        std::string path;
        auto reply =
            Call("/", "org.bluez.Mock", "AddAdapter", adapter, std::string("Test adapter"));
        reply >> path;
        return path;
    }
    // An unpaired device that offers nothing yet.
    std::string AddDevice(const std::string& address, const std::string& alias,
                          const std::string& adapter = "hci0") {
        std::string path;
        auto reply = Call("/", "org.bluez.Mock", "AddDevice", adapter, address, alias);
        reply >> path;
        return path;
    }
    // Paired, with a phone's UUIDs (Audio Source among them).
    void Pair(const std::string& address, const std::string& adapter = "hci0") {
        Call("/", "org.bluez.Mock", "PairDevice", adapter, address, std::int32_t{5898764});
    }
    void UpdateDevice(const std::string& path, const Properties& properties) {
        Call(path, "org.freedesktop.DBus.Mock", "UpdateProperties",
             std::string("org.bluez.Device1"), properties);
    }
    void RemoveDevice(const std::string& path, const std::string& adapter = "hci0") {
        Call("/org/bluez/" + adapter, "org.bluez.Adapter1", "RemoveDevice",
             sdbus::ObjectPath(path));
    }
    void RemoveAdapter(const std::string& adapter = "hci0") {
        Call("/", "org.bluez.Mock", "RemoveAdapter", adapter);
    }
    // ConnectProfile on the device answers after `delay`: an error when `errorName` is not
    // empty, otherwise success.
    void SetProfileAnswer(const std::string& path, const std::string& errorName,
                          const std::string& errorMessage, std::chrono::milliseconds delay) {
        Call("/", "org.bluez.Mock", "SetProfileAnswer", sdbus::ObjectPath(path), errorName,
             errorMessage, static_cast<std::uint32_t>(delay.count()));
    }
    // From now on the answers to the device's `method` (ConnectProfile or DisconnectProfile)
    // wait until ReleaseAnswers, which sends them in the order of their calls.
    void HoldAnswers(const std::string& path, const std::string& method) {
        Call("/", "org.bluez.Mock", "HoldAnswers", sdbus::ObjectPath(path), method);
    }
    void ReleaseAnswers(const std::string& path, const std::string& method) {
        Call("/", "org.bluez.Mock", "ReleaseAnswers", sdbus::ObjectPath(path), method);
    }
    // The device's Connected property as the fake holds it now: its answers to the calls that
    // reached it before this one have all been given.
    bool IsConnected(const std::string& path) {
        sdbus::Variant connected;
        auto reply = Call(path, "org.freedesktop.DBus.Properties", "Get",
                          std::string("org.bluez.Device1"), std::string("Connected"));
        reply >> connected;
        return connected.get<bool>();
    }
    // The test's own connection, which does not own org.bluez.
    sdbus::IConnection& Client() { return *client_; }

    // The first argument of each call of `method` on the device so far.
    std::vector<std::string> CallsOf(const std::string& path, const std::string& method) {
        std::vector<sdbus::Struct<std::uint64_t, std::vector<sdbus::Variant>>> calls;
        auto reply = Call(path, "org.freedesktop.DBus.Mock", "GetMethodCalls", method);
        reply >> calls;
        std::vector<std::string> out;
        for (auto& call : calls) {
            auto& args = std::get<1>(call);
            out.push_back(args.empty() ? std::string() : args.front().get<std::string>());
        }
        return out;
    }

  private:
    template <class... Args>
    sdbus::MethodReply Call(const std::string& path, const std::string& interface,
                            const std::string& method, const Args&... args) {
        auto& proxy = proxies_[path];
        if (!proxy)
            proxy = sdbus::createProxy(*client_, "org.bluez", path);
        auto call = proxy->createMethodCall(interface, method);
        (call << ... << args);
        return proxy->callMethod(call, std::chrono::seconds(10));
    }

    std::string address_;
    std::unique_ptr<sdbus::IConnection> client_;
    std::map<std::string, std::unique_ptr<sdbus::IProxy>> proxies_;
    std::unique_ptr<ChildProcess> service_;
};

}  // namespace Vantorel::Testing
