#pragma once

// What this backend knows of BlueZ's objects: adapters and devices, built from
// GetManagedObjects and kept current from InterfacesAdded, InterfacesRemoved and
// PropertiesChanged. Each update returns the devices that came to match the selector (paired,
// offering the Audio Source profile) or stopped matching, so a device is reported once however
// the snapshot and the signals overlap. An object that BlueZ removes is forgotten entirely.
// Not synchronised: its owner locks it.

#include <sdbus-c++/Types.h>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Backends::Bluez {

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
    // A stamp for the device's current link: a new one, never given before, whenever the device
    // appears or loses its link; 0 for a device that is not known. A connection opened under one
    // stamp is still open while the device keeps it, so an answer that comes after the device
    // went (or went and came back) finds its stamp gone.
    std::uint64_t LinkEpoch(const std::string& path) const;
    // How many objects it knows of, adapters and devices (what it holds memory for).
    std::size_t KnownObjects() const;

  private:
    struct Device {
        bool paired = false;
        bool connected = false;
        std::vector<std::string> uuids;
        std::string alias;
        std::string name;
        std::string address;
        std::string adapter;
        std::uint64_t link = 0;
    };

    static void Apply(Device& device, const Properties& properties);
    static bool Matches(const Device& device);
    static std::string DisplayName(const Device& device);
    // Gives `now` its link stamp: that of `before` while the link lasts, otherwise a new one.
    void Stamp(const Device* before, Device& now);
    // Compares what is listed with what now matches, for the given paths, and records the result.
    std::vector<Change> Settle(const std::set<std::string>& paths);

    std::map<std::string, Device> devices_;
    std::set<std::string> adapters_;
    std::map<std::string, std::string> listed_;  // path -> name reported
    std::uint64_t lastLink_ = 0;
};

}  // namespace Backends::Bluez
