/*
 * Feeds a BluezObjectCache hand-built D-Bus property maps and checks the changes it hands back,
 * with no bus involved. Phone fills a property map and AsDevice wraps it under the Device1
 * interface. Tests pass single updates through AddInterfaces, ChangeDeviceProperties and
 * RemoveInterfaces, or a whole object list through Replace, then compare the returned Added and
 * Removed changes or query the cache.
 */
#include "platform/backends/bluez/BluezObjectCache.h"

#include <gtest/gtest.h>

namespace {

using Backends::Bluez::BluezObjectCache;
using Change = BluezObjectCache::Change;
using Kind = Change::Kind;

const std::string kPhone = "/org/bluez/hci0/dev_00_11_22_33_44_55";
// Lower case here; the pairing test sends the same UUID in upper case, and the device must still
// be listed.
const std::string kAudioSource = "0000110a-0000-1000-8000-00805f9b34fb";

// The defaults meet both conditions for listing, paired and offering kAudioSource, so
// Phone("Pixel") is listed at once. "Name" differs from the alias so that a mix-up of the two
// shows.
BluezObjectCache::Properties Phone(const std::string& alias, bool paired = true,
                                   std::vector<std::string> uuids = {kAudioSource}) {
    return {{"Alias", sdbus::Variant(alias)},
            {"Name", sdbus::Variant(std::string("remote name"))},
            {"Address", sdbus::Variant(std::string("00:11:22:33:44:55"))},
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
    // Replace takes the full list of objects; an unchanged device in it must not yield a second
    // Added.
    EXPECT_TRUE(cache.Replace({{sdbus::ObjectPath(kPhone), AsDevice(Phone("Pixel"))}}).empty());
}

TEST(ABluezObjectCache, RemovesWhatTheFirstReadNoLongerHas) {
    BluezObjectCache cache;
    cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel")));
    // An empty list means nothing exists any more. A Removed change carries an empty name.
    EXPECT_EQ(cache.Replace({}), (std::vector<Change>{{Kind::Removed, kPhone, ""}}));
    EXPECT_FALSE(cache.IsListed(kPhone));
}

TEST(ABluezObjectCache, ListsADeviceOnlyOncePairedAndOfferingTheAudioSourceProfile) {
    BluezObjectCache cache;
    EXPECT_TRUE(cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel", false, {}))).empty());
    EXPECT_TRUE(
        cache.ChangeDeviceProperties(kPhone, {{"Paired", sdbus::Variant(true)}}, {}).empty());
    // This update holds only the UUIDs, so the name "Pixel" and the paired state must come from
    // the earlier calls: updates merge into what is known.
    EXPECT_EQ(
        cache.ChangeDeviceProperties(kPhone,
                                     {{"UUIDs", sdbus::Variant(std::vector<std::string>{
                                                    "0000110A-0000-1000-8000-00805F9B34FB"})}},
                                     {}),
        (std::vector<Change>{{Kind::Added, kPhone, "Pixel"}}));
    // The last argument names properties that lost their value; without "Paired" the device counts
    // as unpaired and leaves the list.
    EXPECT_EQ(cache.ChangeDeviceProperties(kPhone, {}, {"Paired"}),
              (std::vector<Change>{{Kind::Removed, kPhone, ""}}));
}

// One row per step of the naming order: the alias wins, an empty alias gives way to the name, and
// with both empty the address set by Phone is used.
struct NameCase {
    const char* alias;
    const char* name;
    const char* listedAs;
};

TEST(ABluezObjectCache, NamesADeviceAsBluezDoes) {
    // BlueZ's own fallback for a device it knows no name of: the address, with dashes.
    for (const NameCase& c :
         {NameCase{"Kitchen phone", "Pixel 7", "Kitchen phone"}, NameCase{"", "Pixel 7", "Pixel 7"},
          NameCase{"", "", "00-11-22-33-44-55"}}) {
        SCOPED_TRACE(c.listedAs);
        BluezObjectCache cache;
        auto properties = Phone(c.alias);
        properties["Name"] = sdbus::Variant(std::string(c.name));
        cache.AddInterfaces(kPhone, AsDevice(properties));
        ASSERT_EQ(cache.ListedDevices().size(), 1u);
        EXPECT_EQ(cache.ListedDevices().front().name, c.listedAs);
    }
}

TEST(ABluezObjectCache, GivesANewLinkStampWhenTheDeviceDisconnectsOrGoesAndComesBack) {
    BluezObjectCache cache;
    cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel")));
    const auto first = cache.LinkEpoch(kPhone);
    // 0 is the answer for a device the cache doesn't have, as the check after the removal shows,
    // so a present one needs another value.
    EXPECT_NE(first, 0u);
    // Phone starts unconnected, so the link must come up first for the next change to be a
    // disconnect. Connecting alone keeps the stamp.
    cache.ChangeDeviceProperties(kPhone, {{"Connected", sdbus::Variant(true)}}, {});
    EXPECT_EQ(cache.LinkEpoch(kPhone), first);
    cache.ChangeDeviceProperties(kPhone, {{"Connected", sdbus::Variant(false)}}, {});
    const auto second = cache.LinkEpoch(kPhone);
    EXPECT_NE(second, first);

    cache.RemoveInterfaces(kPhone, {"org.bluez.Device1"});
    EXPECT_EQ(cache.LinkEpoch(kPhone), 0u);
    cache.AddInterfaces(kPhone, AsDevice(Phone("Pixel")));
    const auto back = cache.LinkEpoch(kPhone);
    EXPECT_NE(back, 0u);
    // Neither earlier stamp may return, or one kept from before the removal would seem to fit the
    // new link.
    EXPECT_NE(back, first);
    EXPECT_NE(back, second);
}

TEST(ABluezObjectCache, ForgetsTheObjectsThatBluezRemoves) {
    BluezObjectCache cache;
    cache.AddInterfaces("/org/bluez/hci0", {{"org.bluez.Adapter1", {}}});
    // The suffixes 0 to 99 give 100 distinct paths; with the adapter that makes 101 known objects.
    for (int i = 0; i < 100; ++i)
        cache.AddInterfaces(kPhone + std::to_string(i), AsDevice(Phone("Pixel")));
    ASSERT_EQ(cache.KnownObjects(), 101u);

    for (int i = 0; i < 100; ++i)
        cache.RemoveInterfaces(kPhone + std::to_string(i), {"org.bluez.Device1"});
    cache.RemoveInterfaces("/org/bluez/hci0", {"org.bluez.Adapter1"});

    EXPECT_EQ(cache.KnownObjects(), 0u);
    EXPECT_TRUE(cache.ListedDevices().empty());
    // An empty read after everything is gone has nothing left to report as Removed.
    EXPECT_TRUE(cache.Replace({}).empty());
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
