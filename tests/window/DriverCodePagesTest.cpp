// Giving a GL driver's compiler pages back: which mappings are chosen, and that a mapping given
// back still reads the same.
#include "app/window/DriverCodePages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vt {
namespace {

// The text has the form of Linux's /proc/self/maps: address range, permissions, offset, device,
// inode and path. Each line that must be passed over fails in its own way: writable, unreadable,
// the name only in a directory, no file behind it, or addresses that don't parse.
TEST(DriverCodePagesTest, OnlyTheLibrarysReadOnlyMappingsAreChosen) {
    const std::string maps =
        "7f0000000000-7f0000010000 r--p 00000000 08:01 11 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0000010000-7f0000800000 r-xp 00010000 08:01 11 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0000800000-7f0000900000 rw-p 00800000 08:01 11 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0000900000-7f0000901000 ---p 00900000 08:01 11 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0001000000-7f0001001000 r-xp 00000000 08:01 12 /opt/libLLVM/lib/libother.so\n"
        "7f0002000000-7f0002001000 r--p 00000000 00:00 0 \n"
        "7f0003000000-7f0003002000 r-xp 00000000 00:00 0 [vdso]\n"
        "7f0004000000-7f0004003000 r-xp 00000000 08:01 13 /tmp/a folder/libLLVM.so.17 (deleted)\n"
        "not a mapping line\n"
        "zz-yy r-xp 00000000 08:01 14 /usr/lib/libLLVM-16.so\n"
        "7ffffffde000-7ffffffff000 r--p 00000000 08:01 15 /usr/lib/libLLVM-14.so";
    const auto ranges = DriverCodePages::readOnlyRanges(maps, "libLLVM");
    // Each length is end minus start, as in 0x7f0000800000 - 0x7f0000010000 = 0x7f0000. The first
    // two ranges touch but stay separate. A space in the path, a "(deleted)" suffix or a missing
    // final newline does not rule a mapping out.
    const std::vector<std::pair<std::size_t, std::size_t>> want = {
        {0x7f0000000000, 0x10000}, {0x7f0000010000, 0x7f0000}, {0x7f0004000000, 0x3000}, {0x7ffffffde000, 0x21000}};
    ASSERT_EQ(ranges.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(ranges[i].start, want[i].first) << i;
        EXPECT_EQ(ranges[i].length, want[i].second) << i;
    }
    EXPECT_TRUE(DriverCodePages::readOnlyRanges(maps, "libGLX").empty());
}

TEST(DriverCodePagesTest, AMappingGivenBackReadsTheSame) {
    // The process id keeps test runs side by side from sharing a file.
    const std::string name = "libvtpagestest-" + std::to_string(getpid()) + ".bin";
    const std::string path = testing::TempDir() + name;
    std::vector<unsigned char> bytes(std::size_t{1} << 20);
    // i * 131 alone repeats every 256 bytes, which would make all pages alike. Adding the page
    // number makes each of the 256 pages differ, so a page read back from the wrong place is
    // noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 131 + i / 4096);
    {
        // The inner scope closes the stream, so all bytes are written out before the file is
        // mapped.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* map = mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, fd, 0);
    // A mapping stays valid after its descriptor is closed.
    close(fd);
    ASSERT_NE(map, MAP_FAILED);
    const auto* mapped = static_cast<const unsigned char*>(map);
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4096) sum += mapped[i];  // every page resident
    EXPECT_GT(sum, 0U);

    const std::size_t advised = DriverCodePages::release(name);
    EXPECT_EQ(DriverCodePages::release("libvtnotloaded"), 0U);
    bool same = true;
    for (std::size_t i = 0; i < bytes.size() && same; ++i) same = mapped[i] == bytes[i];
    EXPECT_TRUE(same) << "the pages read back from the file";
    // The clean-up comes before the skip below, which returns from the test at once.
    munmap(map, bytes.size());
    std::remove(path.c_str());
#if defined(MADV_PAGEOUT)
    if (advised == 0) GTEST_SKIP() << "this kernel cannot page mappings out";
    EXPECT_EQ(advised, bytes.size());
#else
    EXPECT_EQ(advised, 0U);
#endif
}

}  // namespace
}  // namespace vt
