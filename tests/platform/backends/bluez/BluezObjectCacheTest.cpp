#include "platform/backends/bluez/BluezObjectCache.h"

#include <gtest/gtest.h>

namespace {

using Windows::Devices::Backend::Bluez::BluezObjectCache;
using Change = BluezObjectCache::Change;
using Kind = Change::Kind;

const std::string kPhone = "/org/bluez/hci0/dev_00_11_22_33_44_55";
const std::string kAudioSource = "0000110a-0000-1000-8000-00805f9b34fb";

BluezObjectCache::Properties Phone(const std::string& alias, bool paired = true,
                                   std::vector<std::string> uuids = {kAudioSource}) {
    return {{"Alias", sdbus::Variant(alias)},
            {"Name", sdbus::Variant(std::string("remote name"))},
            {"Paired", sdbus::Variant(paired)},
            {"Connected", sdbus::Variant(false)},
            {"UUIDs", sdbus::Variant(uuids)},
            {"Adapter", sdbus::Variant(sdbus::ObjectPath("/org/bluez/hci0"))}};
}

BluezObjectCache::Interfaces AsDevice(BluezObjectCache::Properties properties) {
    return {{"org.bluez.Device1", std::move(properties)}};
}

TEST(ABluezObjectCache, ReportsADeviceOnceWhenTheFirstReadRepeatsASignal) {
    BluezObjectCache cache;
    EXPECT_EQ(cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel"))),
              (std::vector<Change>{{Kind::Added, kPhone, "Pixel"}}));
    EXPECT_TRUE(cache.Replace({{sdbus::ObjectPath(kPhone), AsDevice(Phone("Pixel"))}}).empty());
}

TEST(ABluezObjectCache, RemovesWhatTheFirstReadNoLongerHas) {
    BluezObjectCache cache;
    cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel")));
    EXPECT_EQ(cache.Replace({}), (std::vector<Change>{{Kind::Removed, kPhone, ""}}));
    EXPECT_FALSE(cache.IsListed(kPhone));
}

TEST(ABluezObjectCache, ListsADeviceOnlyOncePairedAndOfferingTheAudioSourceProfile) {
    BluezObjectCache cache;
    EXPECT_TRUE(cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel", false, {}))).empty());
    EXPECT_TRUE(
        cache.ChangeDeviceProperties(kPhone, {{"Paired", sdbus::Variant(true)}}, {}).empty());
    EXPECT_EQ(
        cache.ChangeDeviceProperties(kPhone,
                                     {{"UUIDs", sdbus::Variant(std::vector<std::string>{
                                                    "0000110A-0000-1000-8000-00805F9B34FB"})}},
                                     {}),
        (std::vector<Change>{{Kind::Added, kPhone, "Pixel"}}));
    EXPECT_EQ(cache.ChangeDeviceProperties(kPhone, {}, {"Paired"}),
              (std::vector<Change>{{Kind::Removed, kPhone, ""}}));
}

TEST(ABluezObjectCache, NamesADeviceByItsAliasOrElseItsRemoteName) {
    BluezObjectCache cache;
    cache.AddInterfaces(kPhone, AsDevice(Phone("")));
    ASSERT_EQ(cache.ListedDevices().size(), 1u);
    EXPECT_EQ(cache.ListedDevices().front().name, "remote name");
}

TEST(ABluezObjectCache, CountsALostLinkWhenTheDeviceDisconnectsOrGoes) {
    BluezObjectCache cache;
    cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel")));
    const auto start = cache.LinkEpoch(kPhone);
    cache.ChangeDeviceProperties(kPhone, {{"Connected", sdbus::Variant(true)}}, {});
    EXPECT_EQ(cache.LinkEpoch(kPhone), start);
    cache.ChangeDeviceProperties(kPhone, {{"Connected", sdbus::Variant(false)}}, {});
    EXPECT_EQ(cache.LinkEpoch(kPhone), start + 1);
    cache.RemoveInterfaces(kPhone, {"org.bluez.Device1"});
    EXPECT_EQ(cache.LinkEpoch(kPhone), start + 2);
}

TEST(ABluezObjectCache, KnowsWhetherADevicesAdapterIsPresent) {
    BluezObjectCache cache;
    cache.AddInterfaces("/org/bluez/hci0", {{"org.bluez.Adapter1", {}}});
    cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel")));
    EXPECT_TRUE(cache.HasAdapter(kPhone));
    cache.RemoveInterfaces("/org/bluez/hci0", {"org.bluez.Adapter1"});
    EXPECT_FALSE(cache.HasAdapter(kPhone));
}

}  // namespace
