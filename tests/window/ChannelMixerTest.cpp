// The mixer behind the sound device: channels of shared mono clips summed into 16-bit stereo.
#include "app/window/ChannelMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

namespace vt {
namespace {

using Clip = ChannelMixer::Clip;

// The default 64 samples outlast the few frames most tests here mix, so a one-shot holds its value
// throughout and doesn't run out part way.
std::shared_ptr<const Clip> steady(std::int16_t value, std::size_t length = 64) {
    return std::make_shared<const Clip>(length, value);
}

// The left channel of `frames` mixed frames; fails the test where the right one differs.
std::vector<int> mixLeft(ChannelMixer& mixer, std::size_t frames) {
    // The buffer starts at 1234 rather than 0, so a mixer that added to it, or left frames
    // untouched, would show up in the result.
    std::vector<std::int16_t> stereo(2 * frames, 1234);
    mixer.mix(stereo.data(), frames);
    std::vector<int> left(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = stereo[2 * i];
        EXPECT_EQ(stereo[2 * i + 1], stereo[2 * i]) << "the mono mix in both channels, frame " << i;
    }
    return left;
}

TEST(ChannelMixerTest, ChannelsSumAndTheSumIsClampedOnce) {
    struct Case {
        std::int16_t a, b, c;
        int heard;
    } cases[] = {
        {10000, 20000, 0, 30000},
        {20000, 20000, 0, 32767},
        {-20000, -20000, 0, -32768},
        {30000, 30000, -30000, 30000},  // over full scale part way, back under by the end
    };
    // The last case tells one clamp at the end from a clamp after each channel: 30000 + 30000 -
    // 30000 is 30000, but held to 32767 half way it would come out as 2767.
    for (const Case& k : cases) {
        ChannelMixer mixer(4);
        for (std::int16_t v : {k.a, k.b, k.c}) ASSERT_GE(mixer.play(steady(v), 1, false), 0);
        EXPECT_EQ(mixLeft(mixer, 8), std::vector<int>(8, k.heard)) << k.a << " + " << k.b << " + " << k.c;
    }
    ChannelMixer idle(4);
    EXPECT_EQ(mixLeft(idle, 4), std::vector<int>(4, 0)) << "nothing playing: silence, not what the buffer held";
}

TEST(ChannelMixerTest, VolumeIsALinearGainClampedToFullAndChangesWhilePlaying) {
    struct Case {
        float volume;
        int heard;
    } cases[] = {{1, 10000}, {0.5f, 5000}, {0.25f, 2500}, {0, 0}, {2, 10000}, {-1, 0}};
    // Gains outside 0 to 1 are held to the nearer end, so 2 sounds like 1 and -1 like 0, without
    // turning the wave over.
    for (const Case& k : cases) {
        ChannelMixer mixer(1);
        ASSERT_EQ(mixer.play(steady(10000), k.volume, true), 0);
        EXPECT_EQ(mixLeft(mixer, 2), std::vector<int>(2, k.heard)) << k.volume;
    }
    ChannelMixer mixer(1);
    const int channel = mixer.play(steady(10000), 1, true);
    // This comes before the first mix, so the new gain replaces the one given to play: 10000 * 0.1
    // is 1000 from the very first frame.
    mixer.setVolume(channel, 0.1f);
    EXPECT_EQ(mixLeft(mixer, 2), std::vector<int>(2, 1000));
}

TEST(ChannelMixerTest, ALoopWrapsAndAOneShotEndsAndFreesItsChannel) {
    // Longer than the mixer's working block, so that both wrap inside a block and across blocks.
    auto ramp = std::make_shared<Clip>(300);
    // The samples run from 1 to 300, so each value gives away the position it was read from, and
    // none can be mistaken for silence.
    std::iota(ramp->begin(), ramp->end(), std::int16_t{1});
    ChannelMixer mixer(2);
    const int loop = mixer.play(ramp, 1, true);
    const int once = mixer.play(ramp, 1, false);
    ASSERT_EQ(loop, 0);
    ASSERT_EQ(once, 1);
    // 1000 frames take the loop round three times and 100 samples into a fourth, while the
    // one-shot ends within the same call.
    const std::vector<int> heard = mixLeft(mixer, 1000);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // At frame 299 both channels give 300, so 600 is heard; at frame 300 the loop is back at 1
        // and the one-shot adds nothing.
        const int looped = int(i % 300) + 1, oneShot = i < 300 ? int(i) + 1 : 0;
        ASSERT_EQ(heard[i], looped + oneShot) << "frame " << i;
    }
    EXPECT_TRUE(mixer.playing(loop));
    EXPECT_FALSE(mixer.playing(once)) << "the one-shot has ended";
    EXPECT_EQ(mixer.play(steady(5), 1, false), once) << "its channel is free again";
    EXPECT_EQ(ramp.use_count(), 2) << "the loop shares the clip; the ended one-shot let go of it";
}

TEST(ChannelMixerTest, PausedChannelsAreSilentAndGoOnWhereTheyWereWhileNewOnesPlay) {
    auto ramp = std::make_shared<Clip>(10);
    std::iota(ramp->begin(), ramp->end(), std::int16_t{1});
    ChannelMixer mixer(2);
    const int channel = mixer.play(ramp, 1, false);
    EXPECT_EQ(mixLeft(mixer, 3), (std::vector<int>{1, 2, 3}));
    mixer.pauseAll(true);
    // 20 frames are more than the whole clip of 10, so a pause that only muted the channel while
    // its position ran on would have ended it by now.
    EXPECT_EQ(mixLeft(mixer, 20), std::vector<int>(20, 0));
    EXPECT_TRUE(mixer.playing(channel)) << "paused, not stopped";
    // The pause holds the channels that were playing when it was called, not the mixer as a whole.
    // This clip has two samples, so the third frame is silent and its channel is free again.
    const int during = mixer.play(steady(100, 2), 1, false);
    EXPECT_EQ(mixLeft(mixer, 3), (std::vector<int>{100, 100, 0})) << "a clip started while paused plays";
    EXPECT_FALSE(mixer.playing(during));
    mixer.pauseAll(false);
    EXPECT_EQ(mixLeft(mixer, 3), (std::vector<int>{4, 5, 6}));
}

TEST(ChannelMixerTest, WithEveryChannelBusyPlayGivesMinusOneAndBadChannelsAreIgnored) {
    ChannelMixer mixer(2);
    EXPECT_EQ(mixer.play(steady(1), 1, true), 0);
    EXPECT_EQ(mixer.play(steady(2), 1, true), 1);
    EXPECT_EQ(mixer.play(steady(3), 1, true), -1);
    mixer.stop(0);
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_EQ(mixer.play(steady(4), 1, true), 0) << "the lowest free channel";
    // Channel 0 now gives 4 instead of its old 1, and the refused clip of 3 is not heard.
    EXPECT_EQ(mixLeft(mixer, 2), std::vector<int>(2, 4 + 2));

    EXPECT_EQ(mixer.play(nullptr, 1, false), -1);
    EXPECT_EQ(mixer.play(std::make_shared<const Clip>(), 1, true), -1) << "an empty clip plays nothing";
    // With two channels, -1 and 2 lie just outside the valid range on either side.
    for (int bad : {-1, 2, 99}) {
        mixer.setVolume(bad, 0);
        mixer.stop(bad);
        EXPECT_FALSE(mixer.playing(bad)) << bad;
    }
    // Both channels loop and would never end by themselves.
    mixer.stopAll();
    EXPECT_FALSE(mixer.playing(0) || mixer.playing(1));
}

}  // namespace
}  // namespace vt
