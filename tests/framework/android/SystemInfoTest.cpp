// [framework][android] The blur test on the graphics device, and the network interfaces the MAC
// address comes from.

#include <gtest/gtest.h>

#include "framework/android/NetworkInterfaces.h"
#include "framework/android/SystemInfoUtil.h"
#include "tests/framework/android/FakeInterfaces.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;

// For an Adreno name that ends in a number, the number decides: 500 and up passes, 430 fails even
// with 4096 MB. Other names need at least 1024 MB, so 1024 passes and 1023 fails. An empty name
// fails whatever the memory.
TEST(SystemInfoUtil, BlurNeedsAnAdreno500OrAGigabyteOfGraphicsMemory) {
    struct Case {
        const char* name;
        int memory;
        bool blur;
    } cases[] = {
        {"Adreno (TM) 640", 256, true},
        {"Adreno (TM) 500", 0, true},
        {"Adreno (TM) 430", 4096, false},  // the series decides, whatever the memory
        {"Adreno (TM) +530", 0, true},
        {"Adreno (TM)", 2048, true},  // no number at the end: the memory decides
        {"Adreno 6xx", 512, false},
        {"Mali-G78", 2048, true},
        {"Mali-G78", 1024, true},
        {"Mali-G78", 512, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1023, false},
        {"", 4096, false},
        {"Adreno (TM) 99999999999999999999", 0, false},  // not an int: the memory decides
    };
    for (const auto& c : cases) {
        SystemInfoUtil::SetGraphicsDevice(c.name, c.memory);
        EXPECT_EQ(SystemInfoUtil::IsGpuSupportBlur(), c.blur) << c.name << " / " << c.memory;
    }
    SystemInfoUtil::SetGraphicsDevice("Adreno (TM) 640", 0);
    // The capture starts after the device is set, so the exact comparison covers just what the
    // query itself logs.
    bftest::LogCapture log;
    SystemInfoUtil::IsGpuSupportBlur();
    EXPECT_EQ(log.lines(engine::LogChannel::Info),
              std::vector<std::string>{"[SystemInfoUtil] graphicsDeviceName:Adreno (TM) 640"});

    SystemInfoUtil::ClearGraphicsDevice();  // no renderer running
    EXPECT_EQ(SystemInfoUtil::graphicsDeviceName(), "");
    EXPECT_EQ(SystemInfoUtil::graphicsMemorySize(), 0);
    EXPECT_FALSE(SystemInfoUtil::IsGpuSupportBlur());
}

// The order is by ifindex as a number: 1, 2, 3, 4, 10. That puts wlan0 at position 3; sorted as
// text, 10 would come before 2 and eth0 would stand there.
TEST(NetworkInterfaces, FirstPhysicalInterfaceWithAnAddressInIndexOrder) {
    androidtest::FakeInterfaces net;
    net.Add("lo", 1, "00:00:00:00:00:00", false);
    net.Add("docker0", 2, "02:42:ac:11:00:01", false);  // virtual, comes first
    net.Add("wlan0", 4, "a4:5e:60:d1:22:33", true);
    net.Add("eth0", 3, "00:00:00:00:00:00", true);  // physical but no address
    net.Add("enp1s0", 10, "3c:52:82:00:00:01", true);
    auto all = NetworkInterfaces::List(net.root());
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].name, "lo");
    // An all-zero address is read as no address.
    EXPECT_EQ(all[0].address, "");
    EXPECT_EQ(all[3].name, "wlan0");
    // lo and docker0 are not physical and eth0 has no address, so wlan0 with index 4 wins over
    // enp1s0 with index 10.
    EXPECT_EQ(NetworkInterfaces::FirstRealMac(net.root()), "a4:5e:60:d1:22:33");
    EXPECT_EQ(NetworkInterfaces::CompactUpper("a4:5e:60:d1:22:33"), "A45E60D12233");

    // With no physical interface the answer is empty, and a missing folder gives an empty list
    // instead of an error.
    androidtest::FakeInterfaces none;
    none.Add("lo", 1, "00:00:00:00:00:00", false);
    EXPECT_EQ(NetworkInterfaces::FirstRealMac(none.root()), "");
    EXPECT_TRUE(NetworkInterfaces::List(none.root() / "missing").empty());
}
