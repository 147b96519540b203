/*
 * Encodes a recorded run into one block of bytes and decodes it again. The block is a header, then
 * sections of tag, length and payload, then a checksum over all before it. Frames pass through
 * FrameStream, which packs them as they are added and keeps state from frame to frame that
 * readFrames rebuilds in the same order. Each read function mirrors its write function field by
 * field, with no names or tags between fields, so the two must change together. Decoding checks
 * header, version and checksum before it looks at any section.
 */
#include "replay/ReplayFile.h"

#include "platform/store/AtomicFile.h"

#include <cstring>

namespace vt {

namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'T', 'R', 'P'};
// These values are stored in files, so a tag in use must keep its number.
enum Section : std::uint8_t { kStart = 1, kFrames = 2, kTrack = 3, kOutcome = 4 };
// Each frame byte has these flags in its low three bits. When all three are clear, the byte stands
// for a run of plain frames and its upper five bits hold the run's length less one.
enum FrameFlag : std::uint8_t { kDt = 1, kClock = 2, kEvents = 4, kFlagBits = 7 };
// Five bits hold 0 to 31, so 32 is the longest run: it is written as 31 << 3 = 248, and 33 would
// no longer fit the byte.
constexpr int kMaxPlainRun = 32;

// Comparing bits rather than values makes a NaN equal to itself and tells 0 from -0.
std::uint32_t bitsOf(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

std::uint64_t bitsOf(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The payload is built in a writer of its own because its length has to go out before it.
void writeSection(ByteWriter& out, Section tag, const ByteWriter& payload) {
    out.u8(tag);
    out.varint(payload.size());
    out.raw(payload.bytes());
}

void writeVec2(ByteWriter& w, Vec2 v) {
    w.f32(v.x);
    w.f32(v.y);
}

Vec2 readVec2(ByteReader& r) {
    const float x = r.f32();
    return {x, r.f32()};
}

void writeTexts(ByteWriter& w, const std::vector<std::string>& texts) {
    w.varint(texts.size());
    for (const auto& t : texts) w.text(t);
}

std::vector<std::string> readTexts(ByteReader& r) {
    // Each text takes at least its length byte, so count's default minimum bounds this allocation
    // by the bytes left. On damage the count is 0 and the list stays empty.
    std::vector<std::string> out(r.count());
    for (auto& t : out) t = r.text();
    return out;
}

void writeInput(ByteWriter& w, const InputState& s) {
    writeTexts(w, s.held);
    writeTexts(w, s.pressedSinceFrame);
    writeTexts(w, s.pressedThisFrame);
    writeVec2(w, s.stick);
    writeVec2(w, s.screenSize);
    w.u8(static_cast<std::uint8_t>(s.lastDevice));
    w.varint(s.axes.size());
    for (const auto& a : s.axes) {
        w.text(a.name);
        w.f32(a.tuning.keyRampPerSecond);
        w.f32(a.tuning.stickDeadZone);
        w.f32(a.tuning.keyStrength);
        w.f32(a.tuning.stickStrength);
        w.f32(a.state.target);
        w.f32(a.state.keys);
        w.f32(a.state.stick);
    }
    w.varint(s.pointers.size());
    for (const auto& p : s.pointers) {
        w.svarint(p.id);
        writeVec2(w, p.position);
        w.u8(p.hasPosition ? 1 : 0);
    }
}

InputDevice readDevice(ByteReader& r) {
    const std::uint8_t d = r.u8();
    // Reading goes on after a failure, with zeros from then on; decode sees the section's error
    // and drops the whole replay, so the odd value never gets out.
    if (d > static_cast<std::uint8_t>(InputDevice::GamePad)) r.fail("an unknown input device");
    return static_cast<InputDevice>(d);
}

bool readFlag(ByteReader& r) {
    const std::uint8_t b = r.u8();
    if (b > 1) r.fail("a yes-or-no byte is neither");
    return b == 1;
}

InputState readInput(ByteReader& r) {
    InputState s;
    s.held = readTexts(r);
    s.pressedSinceFrame = readTexts(r);
    s.pressedThisFrame = readTexts(r);
    s.stick = readVec2(r);
    s.screenSize = readVec2(r);
    s.lastDevice = readDevice(r);
    // 29 is the smallest axis: one byte for the length of an empty name and seven floats of four
    // bytes.
    s.axes.resize(r.count(29));
    for (auto& a : s.axes) {
        a.name = r.text();
        a.tuning.keyRampPerSecond = r.f32();
        a.tuning.stickDeadZone = r.f32();
        a.tuning.keyStrength = r.f32();
        a.tuning.stickStrength = r.f32();
        a.state.target = r.f32();
        a.state.keys = r.f32();
        a.state.stick = r.f32();
    }
    // 10 is the smallest pointer: one byte of id, eight of position and one flag.
    s.pointers.resize(r.count(10));
    for (auto& p : s.pointers) {
        p.id = r.int32();
        p.position = readVec2(r);
        p.hasPosition = readFlag(r);
    }
    return s;
}

void writeStart(ByteWriter& w, const ReplayStart& s) {
    w.text(s.gameVersion);
    w.u64(s.contentId);
    w.text(s.scene);
    w.svarint(s.buildIndex);
    w.text(s.recordedAt);
    w.f32(s.fixedStep);
    w.svarint(s.maxStepsPerFrame);
    w.u8(s.hasProgress ? 1 : 0);
    // The two values are in the file only when the flag before them is 1, so readStart has to read
    // the flag first and otherwise keeps the struct's defaults.
    if (s.hasProgress) {
        w.svarint(s.level);
        w.f32(s.yellowFlag);
    }
    w.svarint(s.clockSeconds);
    w.varint(s.preferences.size());
    for (const auto& e : s.preferences) {
        w.text(e.key);
        w.u8(static_cast<std::uint8_t>(e.type));
        switch (e.type) {
            case PreferenceStore::Entry::Type::Int: w.svarint(e.intValue); break;
            case PreferenceStore::Entry::Type::Float: w.f32(e.floatValue); break;
            case PreferenceStore::Entry::Type::Text: w.text(e.text); break;
        }
    }
    writeInput(w, s.input);
    w.f32(s.safeArea.left);
    w.f32(s.safeArea.top);
    w.f32(s.safeArea.right);
    w.f32(s.safeArea.bottom);
    w.u8(s.pauseReleasesInput ? 1 : 0);
}

ReplayStart readStart(ByteReader& r) {
    ReplayStart s;
    s.gameVersion = r.text();
    s.contentId = r.u64();
    s.scene = r.text();
    s.buildIndex = r.int32();
    s.recordedAt = r.text();
    s.fixedStep = r.f32();
    s.maxStepsPerFrame = r.int32();
    s.hasProgress = readFlag(r);
    if (s.hasProgress) {
        s.level = r.int32();
        s.yellowFlag = r.f32();
    }
    s.clockSeconds = r.svarint();
    // At least 3 bytes each: the key's length, the type, and one byte or more of value.
    s.preferences.resize(r.count(3));
    for (auto& e : s.preferences) {
        e.key = r.text();
        const std::uint8_t type = r.u8();
        if (type > 2) r.fail("a preference of an unknown type");
        e.type = static_cast<PreferenceStore::Entry::Type>(type);
        switch (e.type) {
            case PreferenceStore::Entry::Type::Int: e.intValue = r.int32(); break;
            case PreferenceStore::Entry::Type::Float: e.floatValue = r.f32(); break;
            case PreferenceStore::Entry::Type::Text: e.text = r.text(); break;
        }
    }
    s.input = readInput(r);
    s.safeArea.left = r.f32();
    s.safeArea.top = r.f32();
    s.safeArea.right = r.f32();
    s.safeArea.bottom = r.f32();
    s.pauseReleasesInput = readFlag(r);
    // The negated comparison also catches NaN, which is neither <= 0 nor < 1. After an earlier
    // failure the zeros read end up here too, but the reader keeps its first reason.
    if (s.fixedStep <= 0 || !(s.fixedStep < 1) || s.maxStepsPerFrame < 1 || s.maxStepsPerFrame > 1000)
        r.fail("the engine's step is out of range");
    return s;
}

void writePath(ByteWriter& w, const ObjectPath& p) {
    w.varint(p.steps.size());
    for (const auto& s : p.steps) {
        w.text(s.name);
        w.varint(s.index);
    }
}

ObjectPath readPath(ByteReader& r) {
    ObjectPath p;
    // A step takes at least two bytes, the name's length and the index.
    p.steps.resize(r.count(2));
    for (auto& s : p.steps) {
        s.name = r.text();
        const std::uint64_t index = r.varint();
        if (index > UINT32_MAX) r.fail("an object's place is out of range");
        s.index = static_cast<std::uint32_t>(index);
    }
    if (p.steps.empty()) r.fail("a press names no object");
    return p;
}

// `paths` collects the widget paths met so far in the whole section and must be the same list for
// all its events, since later presses refer to it by index.
ReplayEvent readEvent(ByteReader& r, std::vector<ObjectPath>& paths) {
    ReplayEvent e;
    InputEvent& in = e.input;
    const std::uint8_t kind = r.u8();
    // Checked before the switch because the kind decides which bytes follow; an unknown one leaves
    // no way to tell where the next event starts.
    if (kind > static_cast<std::uint8_t>(InputEvent::Kind::PressWidget)) {
        r.fail("an unknown kind of input event");
        return e;
    }
    in.kind = static_cast<InputEvent::Kind>(kind);
    switch (in.kind) {
        case InputEvent::Kind::Key:
            in.key = r.text();
            in.down = readFlag(r);
            break;
        case InputEvent::Kind::ReleaseAllKeys: break;
        case InputEvent::Kind::Stick:
        case InputEvent::Kind::ScreenSize: in.position = readVec2(r); break;
        case InputEvent::Kind::Device: in.device = readDevice(r); break;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
            in.pointer = r.int32();
            in.position = readVec2(r);
            break;
        case InputEvent::Kind::PointerUp: in.pointer = r.int32(); break;
        case InputEvent::Kind::PressWidget: {
            in.pointer = r.int32();
            const std::uint64_t index = r.varint();
            // An index one past the list means that a new path follows. The first widget pressed
            // is written as 0 and its path, a second press of it as 0 alone, and the next new
            // widget as 1 and its path. Anything beyond that refers to a path not given yet.
            if (index == paths.size()) paths.push_back(readPath(r));
            if (index >= paths.size()) {
                r.fail("a press names a widget not named before");
                break;
            }
            e.widgetPath = paths[static_cast<std::size_t>(index)];
            break;
        }
    }
    return e;
}

std::vector<ReplayFrame> readFrames(ByteReader& r) {
    // A minimum of 0 turns off count's own check, which would refuse packed runs; the check below
    // takes its place. With 10 bytes left, up to 320 frames pass.
    const std::size_t count = r.count(0);
    std::vector<ReplayFrame> frames;
    // Plain frames take less than a byte each: the count is checked against what the bytes hold.
    if (count > r.left() * kMaxPlainRun) {
        r.fail("the frame count is larger than the frames section can hold");
        return frames;
    }
    frames.reserve(count);
    std::vector<ObjectPath> paths;
    // Carried over from frame to frame: a frame without kDt repeats the last time read.
    float dt = 0;
    while (frames.size() < count && r.ok()) {
        const std::uint8_t flags = r.u8();
        if ((flags & kFlagBits) == 0) {
            // A byte of 16 gives 2 + 1 = 3 frames.
            const std::size_t run = static_cast<std::size_t>(flags >> 3) + 1;
            // A run cannot come first, as there is no frame time to repeat yet; FrameStream::add
            // gives the first frame its time for this reason.
            if (frames.empty() || frames.size() + run > count) {
                r.fail("a run of frames does not fit the frame count");
                break;
            }
            for (std::size_t i = 0; i < run; ++i) frames.push_back(ReplayFrame{dt, 0, {}});
            continue;
        }
        // With a flag set, the five upper bits must be zero.
        if (flags & ~kFlagBits) {
            r.fail("a frame has unknown flags");
            break;
        }
        ReplayFrame f;
        // Time, clock and events come in this order, the one in which FrameStream::add writes
        // them.
        if (flags & kDt) dt = r.f32();
        f.dt = dt;
        if (flags & kClock) f.clockStep = r.svarint();
        if (flags & kEvents) {
            // The smallest event is its kind byte alone, as for ReleaseAllKeys.
            f.events.resize(r.count(1));
            for (auto& e : f.events) e = readEvent(r, paths);
        }
        frames.push_back(std::move(f));
    }
    // The count and the bytes must run out together.
    if (r.ok() && !r.atEnd()) r.fail("bytes follow the last frame");
    return frames;
}

void writeTrack(ByteWriter& w, const RunTrack& t) {
    w.varint(t.samples.size());
    RunTrack::Sample last;
    for (const auto& s : t.samples) {
        // Samples are stored as changes from the one before, the first from all zeros. Steps must
        // not go down: 10 followed by 9 would wrap to 4294967295, which readTrack refuses as out
        // of range.
        w.varint(s.step - last.step);
        // Widened first, as the difference of two 32-bit places may not fit 32 bits.
        w.svarint(static_cast<std::int64_t>(s.x) - last.x);
        w.svarint(static_cast<std::int64_t>(s.y) - last.y);
        w.svarint(static_cast<std::int64_t>(s.z) - last.z);
        last = s;
    }
}

RunTrack readTrack(ByteReader& r) {
    RunTrack t;
    // Four numbers of at least one byte each.
    t.samples.resize(r.count(4));
    RunTrack::Sample last;
    // Each change is bounded before it is added, so that no sum can overflow.
    constexpr std::int64_t kMaxChange = std::int64_t{1} << 33;
    auto inRange = [](std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    for (auto& s : t.samples) {
        const std::uint64_t stepChange = r.varint();
        const std::int64_t dx = r.svarint(), dy = r.svarint(), dz = r.svarint();
        // Two 32-bit places differ by less than 2^32, so the bound of 2^33 turns down no change
        // that writeTrack can produce. It only keeps the sums below in 64 bits; whether the
        // resulting place fits is checked after adding.
        const bool small = stepChange <= UINT32_MAX && dx > -kMaxChange && dx < kMaxChange && dy > -kMaxChange &&
                           dy < kMaxChange && dz > -kMaxChange && dz < kMaxChange;
        const std::uint64_t step = last.step + (small ? stepChange : 0);
        const std::int64_t x = last.x + (small ? dx : 0), y = last.y + (small ? dy : 0), z = last.z + (small ? dz : 0);
        if (!small || step > UINT32_MAX || !inRange(x) || !inRange(y) || !inRange(z)) {
            r.fail("a point of the van's line is out of range");
            break;
        }
        s = {static_cast<std::uint32_t>(step), static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
             static_cast<std::int32_t>(z)};
        last = s;
    }
    return t;
}

void writeOutcome(ByteWriter& w, const ReplayOutcome& o) {
    w.u8(static_cast<std::uint8_t>(o.end));
    w.text(o.cause);
    w.varint(o.frames);
    w.f64(o.time);
    w.svarint(o.flags);
    w.f32(o.health);
    w.f32(o.distance);
    w.u8(o.hasProgress ? 1 : 0);
    // As in the start record, the two values follow only when the flag is set.
    if (o.hasProgress) {
        w.svarint(o.level);
        w.f32(o.yellowFlag);
    }
}

ReplayOutcome readOutcome(ByteReader& r) {
    ReplayOutcome o;
    const std::uint8_t end = r.u8();
    if (end > static_cast<std::uint8_t>(ReplayOutcome::End::ShotDown)) r.fail("an unknown end of a run");
    o.end = static_cast<ReplayOutcome::End>(end);
    o.cause = r.text();
    const std::uint64_t frames = r.varint();
    if (frames > UINT32_MAX) r.fail("the frame count is out of range");
    o.frames = static_cast<std::uint32_t>(frames);
    o.time = r.f64();
    o.flags = r.int32();
    o.health = r.f32();
    o.distance = r.f32();
    o.hasProgress = readFlag(r);
    if (o.hasProgress) {
        o.level = r.int32();
        o.yellowFlag = r.f32();
    }
    return o;
}

}  // namespace

// ---- frames ----

void FrameStream::writeEvent(const ReplayEvent& e) {
    ByteWriter& out = out_;
    const InputEvent& in = e.input;
    // The bytes after the kind must match what readEvent takes for it, case by case.
    out.u8(static_cast<std::uint8_t>(in.kind));
    switch (in.kind) {
        case InputEvent::Kind::Key:
            out.text(in.key);
            out.u8(in.down ? 1 : 0);
            break;
        case InputEvent::Kind::ReleaseAllKeys: break;
        case InputEvent::Kind::Stick:
        case InputEvent::Kind::ScreenSize: writeVec2(out, in.position); break;
        case InputEvent::Kind::Device: out.u8(static_cast<std::uint8_t>(in.device)); break;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
            out.svarint(in.pointer);
            writeVec2(out, in.position);
            break;
        case InputEvent::Kind::PointerUp: out.svarint(in.pointer); break;
        case InputEvent::Kind::PressWidget: {
            out.svarint(in.pointer);
            // Looks for the path among those already written. If the search runs off the end, the
            // index equals the list's size, which tells the reader that the path itself comes
            // next.
            std::size_t index = 0;
            while (index < paths_.size() && !(paths_[index] == e.widgetPath)) ++index;
            out.varint(index);
            if (index == paths_.size()) {
                writePath(out, e.widgetPath);
                paths_.push_back(e.widgetPath);
            }
            break;
        }
    }
}

// Packs one frame after those already added. A frame with the same time as the last, no clock step
// and no events is plain and is only counted in plainRun_; its byte goes out when the run is full
// or another kind of frame arrives.
void FrameStream::add(const ReplayFrame& f) {
    ++count_;
    const std::uint32_t dtBits = bitsOf(f.dt);
    std::uint8_t flags = 0;
    // The first frame writes its time whatever previousDtBits_ starts as, since the reader has
    // nothing to repeat.
    if (dtBits != previousDtBits_ || count_ == 1) flags |= kDt;
    if (f.clockStep != 0) flags |= kClock;
    if (!f.events.empty()) flags |= kEvents;
    if (flags == 0) {
        // A full run goes out at once, so plainRun_ stays below 32 between calls.
        if (++plainRun_ == kMaxPlainRun) {
            out_.u8(static_cast<std::uint8_t>((plainRun_ - 1) << 3));
            plainRun_ = 0;
        }
        return;
    }
    // The waiting run comes before this frame and must be written first, or the frames would
    // change order. Three plain frames give 2 << 3 = 16.
    if (plainRun_ > 0) {
        out_.u8(static_cast<std::uint8_t>((plainRun_ - 1) << 3));
        plainRun_ = 0;
    }
    out_.u8(flags);
    if (flags & kDt) out_.f32(f.dt);
    if (flags & kClock) out_.svarint(f.clockStep);
    if (flags & kEvents) {
        out_.varint(f.events.size());
        for (const auto& e : f.events) writeEvent(e);
    }
    previousDtBits_ = dtBits;
}

// A run still waiting is added to the copy only. The stream itself stays as it was, so frames can
// be added afterwards and go on filling the same run.
std::vector<std::uint8_t> FrameStream::bytes() const {
    std::vector<std::uint8_t> out = out_.bytes();
    if (plainRun_ > 0) out.push_back(static_cast<std::uint8_t>((plainRun_ - 1) << 3));
    return out;
}

// ---- files ----

std::vector<std::uint8_t> ReplayFile::encode(const ReplayStart& start, const FrameStream& frames, const RunTrack& track,
                                             const ReplayOutcome& outcome) {
    ByteWriter out;
    for (std::uint8_t b : kMagic) out.u8(b);
    out.u16(kFormatVersion);
    // Must be zero: decode refuses any other value here.
    out.u16(0);
    ByteWriter s;
    writeStart(s, start);
    writeSection(out, kStart, s);
    ByteWriter f;
    // The count goes ahead of the packed frames because readFrames stops by it.
    f.varint(frames.count());
    f.raw(frames.bytes());
    writeSection(out, kFrames, f);
    ByteWriter t;
    writeTrack(t, track);
    writeSection(out, kTrack, t);
    ByteWriter o;
    writeOutcome(o, outcome);
    writeSection(out, kOutcome, o);
    // Has to come last: it covers the header and all the sections, and decode looks for it in the
    // final four bytes.
    out.u32(crc32Of(out.bytes().data(), out.size()));
    // bytes() returns a reference, so without the move the whole block would be copied.
    return std::move(out.bytes());
}

std::vector<std::uint8_t> ReplayFile::encode(const Replay& replay) {
    // Packs the frames through a fresh stream, the same way as frames added one by one during a
    // run.
    FrameStream frames;
    for (const auto& f : replay.frames) frames.add(f);
    return encode(replay.start, frames, replay.track, replay.outcome);
}

// Fills `out` only when everything has passed; on failure `out` is left alone and `error` says
// why. Any part but Whole leaves the frames empty, though their section must still be there.
bool ReplayFile::decode(const std::vector<std::uint8_t>& bytes, Replay& out, std::string& error, Part part) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = "not a replay file";
        return false;
    }
    ByteReader head(bytes.data() + 4, 4, 4);
    const std::uint16_t version = head.u16();
    // Tested before the checksum and the sections, so that a newer file is reported as newer and
    // not as damaged.
    if (version > kFormatVersion) {
        error = "made by a newer version of the game (replay format " + std::to_string(version) + "; this one reads " +
                std::to_string(kFormatVersion) + ")";
        return false;
    }
    if (version == 0 || head.u16() != 0) {
        error = "damaged: its header is not one this game writes";
        return false;
    }
    // Eight bytes of header and four of checksum; anything shorter would make the sizes below wrap
    // round.
    if (bytes.size() < 12) {
        error = "damaged: the file ends early";
        return false;
    }
    const std::size_t body = bytes.size() - 4;
    ByteReader crcReader(bytes.data() + body, 4, body);
    if (crcReader.u32() != crc32Of(bytes.data(), body)) {
        error = "damaged: its checksum does not match (cut short or changed)";
        return false;
    }
    Replay replay;
    bool haveStart = false, haveFrames = false, haveOutcome = false;
    // The last argument makes error offsets count from the start of the file rather than of the
    // sections.
    ByteReader r(bytes.data() + 8, body - 8, 8);
    while (r.ok() && !r.atEnd()) {
        const std::uint8_t tag = r.u8();
        const std::uint64_t length = r.varint();
        // Compared while still 64 bits wide, before the cast to size_t. If the tag or length
        // itself could not be read, fail keeps that earlier reason.
        if (!r.ok() || length > r.left()) {
            r.fail("a section runs past the end");
            break;
        }
        // Moves r past the section at once, so a section that is skipped or only partly read does
        // not upset the next one.
        ByteReader s = r.sub(static_cast<std::size_t>(length));
        switch (tag) {
            case kStart:
                replay.start = readStart(s);
                haveStart = true;
                break;
            case kFrames:
                if (part == Part::Whole) replay.frames = readFrames(s);
                haveFrames = true;
                break;
            case kTrack:
                // The one known section that may be absent: no flag is kept for it, and the line
                // is then empty.
                replay.track = readTrack(s);
                if (s.ok() && !s.atEnd()) s.fail("bytes follow the van's line");
                break;
            case kOutcome:
                replay.outcome = readOutcome(s);
                haveOutcome = true;
                break;
            default: continue;  // a later addition this game does not know
        }
        if (!s.ok()) {
            error = "damaged: " + s.error();
            return false;
        }
    }
    if (!r.ok()) {
        error = "damaged: " + r.error();
        return false;
    }
    if (!haveStart || !haveFrames || !haveOutcome) {
        error = std::string("damaged: it has no ") + (!haveStart ? "start" : !haveFrames ? "frames" : "outcome");
        return false;
    }
    // Can only be checked when the frames were read; otherwise the list is empty whatever the
    // outcome counts.
    if (part == Part::Whole && replay.frames.size() != replay.outcome.frames) {
        error = "damaged: it holds " + std::to_string(replay.frames.size()) + " frames but its outcome counts " +
                std::to_string(replay.outcome.frames);
        return false;
    }
    out = std::move(replay);
    return true;
}

bool ReplayFile::read(const std::string& path, Replay& out, std::string& error, Part part) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!AtomicFile::readWhole(path, bytes, &why, kMaxBytes)) {
        error = path + ": " + why;
        return false;
    }
    // Both kinds of failure put the path before the reason, so the message can be shown as it is.
    if (!decode(bytes, out, why, part)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

// ---- outcomes ----

const char* endName(ReplayOutcome::End end) {
    switch (end) {
        case ReplayOutcome::End::Finished: return "finished";
        case ReplayOutcome::End::Crashed: return "crashed";
        case ReplayOutcome::End::ShotDown: return "shot down";
        case ReplayOutcome::End::Left: return "left";
    }
    return "left";
}

bool ReplayOutcome::sameAs(const ReplayOutcome& o, std::string* what) const {
    // Notes the field's name when it differs. The chain of || below stops at the first difference,
    // so no later field overwrites it, and `what` stays untouched when all are equal.
    auto differs = [&](bool same, const char* field) {
        if (!same && what) *what = field;
        return !same;
    };
    // Picks the float or the double form of bitsOf by the type of the field.
    auto bits = [](auto a, auto b) { return bitsOf(a) == bitsOf(b); };
    return !(differs(end == o.end, "how it ended") || differs(cause == o.cause, "what ended it") ||
             differs(frames == o.frames, "its frame count") || differs(bits(time, o.time), "its time") ||
             differs(flags == o.flags, "its flags") || differs(bits(health, o.health), "the health left") ||
             differs(bits(distance, o.distance), "its distance") ||
             differs(hasProgress == o.hasProgress && level == o.level && bits(yellowFlag, o.yellowFlag),
                     "the progress record it left"));
}

}  // namespace vt
