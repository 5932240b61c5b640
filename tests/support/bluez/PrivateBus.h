#pragma once

// A dbus-daemon of the test's own, standing in for the system bus: while it lives,
// DBUS_SYSTEM_BUS_ADDRESS names it; destruction stops the daemon and restores the variable.

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/bluez/ChildProcess.h"
#include "support/bluez/ScriptPaths.h"

namespace Vantorel::Testing {

class PrivateBus {
  public:
    PrivateBus()
        : daemon_({"/usr/bin/dbus-daemon", "--nofork", "--print-address",
                   "--config-file=" + FakeBluezDir() + "/private-bus.conf"}) {
        auto address = daemon_.ReadLine(std::chrono::seconds(10));
        if (!address || address->empty())
            throw std::runtime_error("dbus-daemon did not start");
        address_ = *address;
        if (const char* previous = std::getenv("DBUS_SYSTEM_BUS_ADDRESS"))
            previous_ = previous;
        setenv("DBUS_SYSTEM_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~PrivateBus() {
        if (previous_)
            setenv("DBUS_SYSTEM_BUS_ADDRESS", previous_->c_str(), 1);
        else
            unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& Address() const { return address_; }

  private:
    ChildProcess daemon_;
    std::string address_;
    std::optional<std::string> previous_;
};

}  // namespace Vantorel::Testing
