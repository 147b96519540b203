#pragma once
// The replay file: small, versioned, checked, and free of anything particular to a platform (a
// replay made in a browser plays natively). All numbers are little-endian.
//
//   "VTRP"          magic
//   u16 format      kFormatVersion; a reader refuses a newer one by name
//   u16 0           reserved
//   sections        each: u8 tag, varint length, payload; unknown tags are skipped
//     1 start       the game version, content id, scene, engine step, progress record, clock,
//                   every preference, the input's state and the safe area
//     2 frames      varint count, then frames: one byte of flags (1: the frame time follows as an
//                   f32, 2: the clock's step in seconds as a zigzag varint, 4: a count of input
//                   events and the events); a byte without those flags stands for (byte >> 3) + 1
//                   frames like the one before with no clock step and no events. A pressed
//                   widget is named by its place in a table of the names used so far: a varint
//                   index, and when it is the next new one, its path after it
//     3 track       varint count, then per sample a varint step after the last one and the
//                   position's change in millimetres as three zigzag varints
//     4 outcome     how the run ended, when, the flags, health, distance and progress record
//   u32 crc         CRC-32 of every byte before it
//
// Varints are LEB128; texts are a varint length and UTF-8 bytes; floats their IEEE 754 bits, so
// that a replay holds the very numbers the engine was given.
#include "replay/Replay.h"
#include "replay/ReplayBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// Frames encoded as they come, so that a recording keeps only its bytes.
class FrameStream {
public:
    void add(const ReplayFrame& frame);
    std::uint32_t count() const { return count_; }
    // Bytes so far, give or take the run of plain frames still open.
    std::size_t size() const { return out_.size(); }
    // The encoded frames, the open run closed.
    std::vector<std::uint8_t> bytes() const;

private:
    void writeEvent(const ReplayEvent& e);
    ByteWriter out_;
    std::vector<ObjectPath> paths_;
    std::uint32_t count_ = 0;
    std::uint32_t previousDtBits_ = 0;
    int plainRun_ = 0;
};

class ReplayFile {
public:
    static constexpr std::uint16_t kFormatVersion = 1;
    // No replay file is larger: a run too long for it is not kept.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    static std::vector<std::uint8_t> encode(const ReplayStart& start, const FrameStream& frames, const RunTrack& track,
                                            const ReplayOutcome& outcome);
    static std::vector<std::uint8_t> encode(const Replay& replay);

    // What to read: the frames are most of a file, and lists of replays need only the rest.
    enum class Part { Whole, WithoutFrames };
    // False with the reason ("not a replay file", "made by a newer version of the game", "damaged:
    // ...") when the bytes do not hold a sound replay.
    static bool decode(const std::vector<std::uint8_t>& bytes, Replay& out, std::string& error,
                       Part part = Part::Whole);
    // The same from a file; the reason then names the file.
    static bool read(const std::string& path, Replay& out, std::string& error, Part part = Part::Whole);
};

}  // namespace vt
