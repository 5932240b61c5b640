/*
 * Holds the known devices and adapters, and beside them the list of devices already reported. Each
 * update first changes the objects, then has Settle compare the touched paths with that list and
 * return the differences as changes. Link stamps come from one rising counter that outlives the
 * devices, so a device that returns gets a number not used before. Callers must lock around every
 * call.
 */
#include "platform/backends/bluez/BluezObjectCache.h"

#include <algorithm>
#include <cctype>

#include "platform/backends/bluez/BluezNames.h"

namespace Backends::Bluez {

namespace {

// A property that is absent or of another type gives nullopt, so an unexpected message leaves the
// field as it was and get is not tried on the wrong type.
template <class T>
std::optional<T> ValueOf(const BluezObjectCache::Properties& properties, const char* name) {
    auto it = properties.find(name);
    if (it == properties.end() || !it->second.containsValueOfType<T>())
        return std::nullopt;
    return it->second.get<T>();
}

}  // namespace

// Merges: properties that are not in the map keep their value. On a new Device that means the
// defaults, on an existing one the last known state.
void BluezObjectCache::Apply(Device& device, const Properties& properties) {
    if (auto v = ValueOf<bool>(properties, "Paired"))
        device.paired = *v;
    if (auto v = ValueOf<bool>(properties, "Connected"))
        device.connected = *v;
    if (auto v = ValueOf<std::vector<std::string>>(properties, "UUIDs"))
        device.uuids = *v;
    if (auto v = ValueOf<std::string>(properties, "Alias"))
        device.alias = *v;
    if (auto v = ValueOf<std::string>(properties, "Name"))
        device.name = *v;
    if (auto v = ValueOf<std::string>(properties, "Address"))
        device.address = *v;
    if (auto v = ValueOf<sdbus::ObjectPath>(properties, "Adapter"))
        device.adapter = *v;
}

bool BluezObjectCache::Matches(const Device& device) {
    if (!device.paired)
        return false;
    return std::any_of(device.uuids.begin(), device.uuids.end(), [](const std::string& uuid) {
        // The lengths must agree first, because std::equal takes its length from the uuid alone
        // and would run past the end of a shorter constant.
        if (uuid.size() != std::char_traits<char>::length(kAudioSourceUuid))
            return false;
        return std::equal(uuid.begin(), uuid.end(), kAudioSourceUuid, [](char a, char b) {
            // Only the device's side is lowered; this relies on the constant being written in
            // lower case.
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    });
}

// As BlueZ names a device itself when asked for its Alias: the alias set, else the remote
// name, else the address written with dashes.
std::string BluezObjectCache::DisplayName(const Device& device) {
    if (!device.alias.empty())
        return device.alias;
    if (!device.name.empty())
        return device.name;
    std::string address = device.address;
    std::replace(address.begin(), address.end(), ':', '-');
    return address;
}

void BluezObjectCache::Stamp(const Device* before, Device& now) {
    // The stamp changes for a new device and for a fall from connected to not connected; gaining a
    // link keeps it. With lastLink_ at 7, a device stamped 4 that drops its link gets 8, while one
    // that connects stays at 4.
    const bool kept = before && !(before->connected && !now.connected);
    now.link = kept ? before->link : ++lastLink_;
}

std::vector<BluezObjectCache::Change> BluezObjectCache::Settle(const std::set<std::string>& paths) {
    std::vector<Change> changes;
    for (const std::string& path : paths) {
        auto device = devices_.find(path);
        const bool matches = device != devices_.end() && Matches(device->second);
        const bool listed = listed_.count(path) != 0;
        // A device that is listed and still matches yields nothing, so a later change of alias is
        // not reported and listed_ keeps the name first given.
        if (matches && !listed) {
            std::string name = DisplayName(device->second);
            listed_.emplace(path, name);
            changes.push_back({Change::Kind::Added, path, std::move(name)});
        } else if (!matches && listed) {
            listed_.erase(path);
            changes.push_back({Change::Kind::Removed, path, {}});
        }
    }
    return changes;
}

std::vector<BluezObjectCache::Change> BluezObjectCache::Replace(const Objects& objects) {
    std::set<std::string> touched;
    // The old paths are included so that Settle also visits devices missing from the new snapshot
    // and reports them removed.
    for (const auto& [path, device] : devices_)
        touched.insert(path);
    for (const auto& [path, name] : listed_)
        touched.insert(path);
    // The old devices are set aside for Stamp to compare with, so a reread of unchanged objects
    // keeps open connections valid. listed_ stays untouched until Settle, which needs it to see
    // what was reported.
    std::map<std::string, Device> previous = std::move(devices_);
    devices_.clear();
    adapters_.clear();
    for (const auto& [path, interfaces] : objects) {
        if (interfaces.count(kAdapterInterface))
            adapters_.insert(path);
        auto found = interfaces.find(kDeviceInterface);
        if (found == interfaces.end())
            continue;
        Device& device = devices_[path];
        Apply(device, found->second);
        auto before = previous.find(path);
        Stamp(before == previous.end() ? nullptr : &before->second, device);
        touched.insert(path);
    }
    return Settle(touched);
}

std::vector<BluezObjectCache::Change> BluezObjectCache::AddInterfaces(
    const std::string& path, const Interfaces& interfaces) {
    if (interfaces.count(kAdapterInterface))
        adapters_.insert(path);
    auto found = interfaces.find(kDeviceInterface);
    if (found == interfaces.end())
        return {};
    // Built from defaults, not merged into the known device: a property that this message leaves
    // out does not survive from before. Only the link stamp can carry over.
    Device fresh;
    Apply(fresh, found->second);
    auto before = devices_.find(path);
    Stamp(before == devices_.end() ? nullptr : &before->second, fresh);
    devices_[path] = std::move(fresh);
    return Settle({path});
}

std::vector<BluezObjectCache::Change> BluezObjectCache::RemoveInterfaces(
    const std::string& path, const std::vector<std::string>& interfaces) {
    auto has = [&](const char* name) {
        return std::find(interfaces.begin(), interfaces.end(), name) != interfaces.end();
    };
    if (has(kAdapterInterface))
        adapters_.erase(path);
    // Losing the adapter alone reports no change; its devices stay listed, but HasAdapter turns
    // false for them.
    if (!has(kDeviceInterface))
        return {};
    // Erased before Settle, which then finds no match and reports the removal if the path was
    // listed.
    devices_.erase(path);
    return Settle({path});
}

std::vector<BluezObjectCache::Change> BluezObjectCache::ChangeDeviceProperties(
    const std::string& path, const Properties& changed,
    const std::vector<std::string>& invalidated) {
    auto device = devices_.find(path);
    if (device == devices_.end())
        return {};
    // Read before Apply overwrites it, since the device is updated in place and no earlier copy
    // exists to hand to Stamp.
    const bool wasConnected = device->second.connected;
    Apply(device->second, changed);
    // An invalidated property comes without its value, so these two, which decide whether the
    // device matches, fall back to not matching until a value arrives.
    for (const std::string& name : invalidated) {
        if (name == "Paired")
            device->second.paired = false;
        if (name == "UUIDs")
            device->second.uuids.clear();
    }
    if (wasConnected && !device->second.connected)
        device->second.link = ++lastLink_;
    return Settle({path});
}

std::vector<BluezObjectCache::Change> BluezObjectCache::Clear() {
    // An empty snapshot removes everything but leaves lastLink_ running, so stamps from before
    // stay out of use.
    return Replace({});
}

std::vector<BluezObjectCache::Listed> BluezObjectCache::ListedDevices() const {
    std::vector<Listed> out;
    for (const auto& [path, name] : listed_)
        out.push_back({path, name});
    return out;
}

bool BluezObjectCache::IsListed(const std::string& path) const {
    return listed_.count(path) != 0;
}

bool BluezObjectCache::HasAdapter(const std::string& path) const {
    auto device = devices_.find(path);
    return device != devices_.end() && adapters_.count(device->second.adapter) != 0;
}

std::uint64_t BluezObjectCache::LinkEpoch(const std::string& path) const {
    auto it = devices_.find(path);
    // 0 cannot be a real stamp, as the counter is raised before its first use and starts at 1.
    return it == devices_.end() ? 0 : it->second.link;
}

std::size_t BluezObjectCache::KnownObjects() const {
    return adapters_.size() + devices_.size();
}

}  // namespace Backends::Bluez
