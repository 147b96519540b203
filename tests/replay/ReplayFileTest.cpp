// The replay file: what is written is read back to the bit, plain frames take next to nothing,
// and damaged, cut short, foreign and newer files are refused with a reason instead of read.
#include "replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

namespace vt {
namespace {

// An event with its kind set and the rest at its defaults, for the caller to fill in what that
// kind uses.
ReplayEvent event(InputEvent::Kind kind) {
    ReplayEvent e;
    e.input.kind = kind;
    return e;
}

// A replay that puts something in nearly every part of the format, with values that break careless
// encodings: negative numbers, a NaN, a 64-bit id and times beyond 32 bits. Tests depend on its
// frame order: the eventful first frame, 70 plain ones, a press at index 71 and a backward clock
// step at 72, 73 in all.
Replay sample() {
    Replay r;
    ReplayStart& s = r.start;
    s.gameVersion = "0.1.0";
    s.contentId = 0x1234567890abcdefull;
    s.scene = "Level2";
    s.buildIndex = 2;
    s.recordedAt = "2025-01-04 11:55:40";
    s.maxStepsPerFrame = 8;
    s.hasProgress = true;
    s.level = 3;
    s.yellowFlag = 125.5f;
    s.clockSeconds = 63871113600;
    // One entry of each type, with the value in that type's own slot and the other slots left at
    // zero or empty.
    s.preferences = {
        {"GameLevel", PreferenceStore::Entry::Type::Int, -4, 0, ""},
        {"Settings_master", PreferenceStore::Entry::Type::Float, 0, std::numeric_limits<float>::quiet_NaN(), ""},
        {"Vantrek_GiftClaimTime", PreferenceStore::Entry::Type::Text, 0, 0, "63871113000"}};
    s.input.held = {"a", "left shift"};
    s.input.pressedThisFrame = {"a"};
    s.input.stick = {0.25f, -1};
    s.input.screenSize = {1280, 720};
    s.input.lastDevice = InputDevice::Touch;
    s.input.axes = {{"Horizontal", AxisTuning{}, {-1, -0.3f, 0}}};
    s.input.pointers = {{7, {10, 20}, true}};
    s.safeArea = {0, 60, 0, 40};
    s.pauseReleasesInput = true;

    ReplayFrame first{1.0f / 60, 0, {}};
    ReplayEvent key = event(InputEvent::Kind::Key);
    key.input.key = "left";
    key.input.down = true;
    ReplayEvent down = event(InputEvent::Kind::PointerDown);
    down.input.pointer = 1;
    down.input.position = {100.5f, 600};
    ReplayEvent press = event(InputEvent::Kind::PressWidget);
    press.input.pointer = 41;
    // A widget is named by the steps down to it, each a name and an index; the index of 2 must
    // survive as well as the name.
    press.widgetPath.steps = {{"Canvas", 0}, {"LeftButton", 2}};
    ReplayEvent device = event(InputEvent::Kind::Device);
    device.input.device = InputDevice::GamePad;
    ReplayEvent screen = event(InputEvent::Kind::ScreenSize);
    screen.input.position = {800, 600};
    first.events = {key, down, press, device, screen, event(InputEvent::Kind::ReleaseAllKeys)};
    r.frames.push_back(first);
    for (int i = 0; i < 70; ++i) r.frames.push_back({1.0f / 60, 0, {}});  // more than one run of plain frames
    r.frames.push_back({0.0333f, 1, {press, event(InputEvent::Kind::PointerUp)}});
    r.frames.push_back({0.0333f, -3600, {}});
    r.track.samples = {{0, 0, 500, 0}, {5, -120, 500, 1200}, {10, -2000, 480, 2450}};
    r.outcome.end = ReplayOutcome::End::Crashed;
    r.outcome.cause = "a boulder";
    // Taken from the list, so the count in the outcome agrees with the frames held.
    r.outcome.frames = static_cast<std::uint32_t>(r.frames.size());
    r.outcome.time = 1.25;
    r.outcome.flags = 7;
    r.outcome.health = -2;
    r.outcome.distance = 12.5f;
    r.outcome.hasProgress = true;
    r.outcome.level = 3;
    r.outcome.yellowFlag = 132.5f;
    return r;
}

// Compares the stored bits, as == would let 0 equal -0 and call a NaN different from itself.
// Copying with memcpy is the defined way to see a float's bits.
bool sameBits(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

TEST(ReplayFile, ReadsBackWhatItWroteToTheBit) {
    const Replay written = sample();
    const std::vector<std::uint8_t> bytes = ReplayFile::encode(written);
    Replay read;
    std::string error;
    ASSERT_TRUE(ReplayFile::decode(bytes, read, error)) << error;
    // Written again, it is the same file: every field came back.
    EXPECT_EQ(ReplayFile::encode(read), bytes);

    EXPECT_EQ(read.start.scene, "Level2");
    EXPECT_EQ(read.start.contentId, written.start.contentId);
    ASSERT_EQ(read.start.preferences.size(), 3u);
    // A NaN is unequal to everything, so it cannot be checked by value; the comparison of the
    // bytes above covers its bits.
    EXPECT_TRUE(std::isnan(read.start.preferences[1].floatValue));
    EXPECT_EQ(read.start.preferences[2].text, "63871113000");
    EXPECT_EQ(read.start.input.lastDevice, InputDevice::Touch);
    EXPECT_TRUE(read.start.pauseReleasesInput);
    ASSERT_EQ(read.frames.size(), written.frames.size());
    // Index 40 lies among the plain frames, so this time comes back out of a packed run.
    EXPECT_TRUE(sameBits(read.frames[40].dt, 1.0f / 60));
    EXPECT_EQ(read.frames.back().clockStep, -3600);
    // After the first frame and the 70 plain ones.
    const ReplayFrame& pressed = read.frames[71];
    ASSERT_EQ(pressed.events.size(), 2u);
    EXPECT_EQ(pressed.events[0].input.kind, InputEvent::Kind::PressWidget);
    EXPECT_EQ(pressed.events[0].input.pointer, 41);
    ASSERT_EQ(pressed.events[0].widgetPath.steps.size(), 2u);
    EXPECT_EQ(pressed.events[0].widgetPath.steps[1].name, "LeftButton");
    EXPECT_EQ(pressed.events[0].widgetPath.steps[1].index, 2u);
    EXPECT_EQ(read.track.samples[2], written.track.samples[2]);
    EXPECT_TRUE(read.outcome.sameAs(written.outcome));
}

TEST(ReplayFile, PlainFramesTakeAFewBytesPerHundred) {
    Replay r = sample();
    const std::size_t before = ReplayFile::encode(r).size();
    // The same frame time as the sample's last frame, over and over, with no events and no clock
    // step.
    for (int i = 0; i < 6000; ++i) r.frames.push_back({0.0333f, 0, {}});
    r.outcome.frames = static_cast<std::uint32_t>(r.frames.size());
    // 200 bytes for 6000 frames is about 3.3 per hundred, less than the four bytes a single float
    // takes, so alike frames have to be stored as runs.
    EXPECT_LT(ReplayFile::encode(r).size() - before, 200u);
}

TEST(ReplayFile, ListsNeedNotReadTheFrames) {
    Replay read;
    std::string error;
    // Leaving the frames out must not lose the outcome, which a list of replays shows.
    ASSERT_TRUE(ReplayFile::decode(ReplayFile::encode(sample()), read, error, ReplayFile::Part::WithoutFrames));
    EXPECT_TRUE(read.frames.empty());
    EXPECT_EQ(read.outcome.cause, "a boulder");
}

// Sets the checksum again, as a file changed by hand (or by another program) would have it.
void resealed(std::vector<std::uint8_t>& bytes) {
    // The checksum is the last four bytes and covers all before them, so the buffer must hold at
    // least four or the subtraction wraps round.
    const std::uint32_t crc = crc32Of(bytes.data(), bytes.size() - 4);
    // Lowest byte first, whatever the machine's own order.
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// Where the payload of the section with this tag begins.
std::size_t payloadOf(const std::vector<std::uint8_t>& b, std::uint8_t tag) {
    // Sections start after an 8-byte header. Each is a tag byte, a varint length and the payload,
    // and the walk goes from one to the next until the tag matches, so the tag must be one the
    // file has.
    std::size_t at = 8;
    for (;;) {
        // The reader starts just past the tag and is told its place in the file, so offset()
        // counts from the file's start and not from the reader's.
        ByteReader r(b.data() + at + 1, b.size() - at - 1, at + 1);
        const auto length = static_cast<std::size_t>(r.varint());
        if (b[at] == tag) return r.offset();
        // Past this section's payload, to the next tag.
        at = r.offset() + length;
    }
}

TEST(ReplayFile, RefusesWhatItCannotTrustWithAReason) {
    const std::vector<std::uint8_t> good = ReplayFile::encode(sample());
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a replay file"},
        {"a picture", [](auto& b) { b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13}; },
         "not a replay file"},
        {"a newer format",
         [](auto& b) {
             // Byte 4 holds the format number. The checksum is set again so that it matches and
             // the version is what the reader objects to.
             b[4] = 2;
             resealed(b);
         },
         "made by a newer version of the game (replay format 2"},
        {"one byte changed", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "checksum does not match"},
        {"cut short", [](auto& b) { b.resize(b.size() - 30); }, "checksum does not match"},
        {"cut to its header", [](auto& b) { b.resize(9); }, "ends early"},
        {"more frames counted than held",
         [](auto& b) {
             // The section with tag 2 begins with its frame count. Both 73 and 127 fit a varint of
             // one byte, so nothing after it shifts.
             b[payloadOf(b, 2)] = 0x7f;  // 127 frames counted, 73 held
             resealed(b);
         },
         "damaged: the file ends early"},
        {"a section running past the end",
         [](auto& b) {
             // The first section's tag is at 8 and its length follows; these two bytes make that
             // length far greater than what is left of the file.
             b[9] = 0xff;
             b[10] = 0x7f;
             resealed(b);
         },
         "damaged: a section runs past the end"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so no damage carries over to the next.
        std::vector<std::uint8_t> bytes = good;
        c.change(bytes);
        Replay read;
        std::string error;
        EXPECT_FALSE(ReplayFile::decode(bytes, read, error)) << c.what;
        // Looks for the case's own reason, since a file refused for another one would mean the
        // intended check was not reached.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayFile, AFileThatCannotBeReadIsNamedInTheReason) {
    Replay read;
    std::string error;
    EXPECT_FALSE(ReplayFile::read("/nonexistent/replay.vtr", read, error));
    // The path has to be in the message, so that a failure among many replays says which file it
    // was.
    EXPECT_NE(error.find("/nonexistent/replay.vtr"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt
