#pragma once

// What this backend knows of BlueZ's objects: adapters and devices, built from
// GetManagedObjects and kept current from InterfacesAdded, InterfacesRemoved and
// PropertiesChanged. Each update returns the devices that came to match the selector (paired,
// offering the Audio Source profile) or stopped matching, so a device is reported once however
// the snapshot and the signals overlap. Not synchronised: its owner locks it.

#include <sdbus-c++/Types.h>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Windows::Devices::Backend::Bluez {

class BluezObjectCache {
  public:
    using Properties = std::map<std::string, sdbus::Variant>;
    using Interfaces = std::map<std::string, Properties>;
    using Objects = std::map<sdbus::ObjectPath, Interfaces>;

    struct Change {
        enum class Kind { Added, Removed };
        Kind kind;
        std::string path;
        std::string name;  // of an added device
        bool operator==(const Change&) const = default;
    };
    struct Listed {
        std::string path;
        std::string name;
    };

    // The whole of BlueZ's state, replacing what was known.
    std::vector<Change> Replace(const Objects& objects);
    std::vector<Change> AddInterfaces(const std::string& path, const Interfaces& interfaces);
    std::vector<Change> RemoveInterfaces(const std::string& path,
                                         const std::vector<std::string>& interfaces);
    std::vector<Change> ChangeDeviceProperties(const std::string& path, const Properties& changed,
                                               const std::vector<std::string>& invalidated);
    // BlueZ has gone: every listed device is removed.
    std::vector<Change> Clear();

    // The matching devices, in path order, with the names they were reported with.
    std::vector<Listed> ListedDevices() const;
    bool IsListed(const std::string& path) const;
    // The device is known and its adapter is present.
    bool HasAdapter(const std::string& path) const;
    // Counts the device's losses of its link (disconnected, or gone); a connection opened at one
    // count is still open while the count stays the same.
    std::uint64_t LinkEpoch(const std::string& path) const;
    bool IsPresent(const std::string& path) const;

  private:
    struct Device {
        bool paired = false;
        bool connected = false;
        std::vector<std::string> uuids;
        std::string alias;
        std::string name;
        std::string adapter;
    };

    static void Apply(Device& device, const Properties& properties);
    static bool Matches(const Device& device);
    static std::string DisplayName(const Device& device);
    void DeviceGone(const std::string& path);
    // Compares what is listed with what now matches, for the given paths, and records the result.
    std::vector<Change> Settle(const std::set<std::string>& paths);

    std::map<std::string, Device> devices_;
    std::set<std::string> adapters_;
    std::map<std::string, std::string> listed_;  // path -> name reported
    std::map<std::string, std::uint64_t> epochs_;
};

}  // namespace Windows::Devices::Backend::Bluez
