#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the
// target's folder, is synced, and is renamed over the target, so the target holds either its
// old bytes or the new ones at every moment, whatever interrupts the write.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vt {

class AtomicFile {
public:
    // The points a write passes, in order; the step hook is called after each one.
    enum class Step {
        CreatedTemp,   // the temporary file exists, empty
        WrotePart,     // the first half of the bytes is in the temporary file
        WroteAll,      // every byte is in the temporary file
        SyncedFile,    // the temporary file's data is on the device
        ClosedTemp,    // the temporary file is closed
        Renamed,       // the temporary file has replaced the target
        SyncedFolder,  // the rename is on the device
    };
    enum class HookAction {
        Continue,  // go on as normal
        Fail,      // act as if the next operation failed: clean up and report the failure
        Crash,     // stop dead, leaving the files as they are, as a killed process would
    };
    using StepHook = std::function<HookAction(Step)>;

    // Writes bytes as the whole new content of path. On failure the target is left as it was,
    // the temporary file is removed, and error (when given) receives the reason. A symbolic link
    // is written through: its target gets the bytes and the link stays (see resolveTarget).
    static bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

    // Reads the whole file into out. Fails (with a reason) for a missing or unreadable file,
    // for anything that is not a regular file, and for a file longer than maxBytes. The open
    // never blocks, so a FIFO or a device at path is refused instead of hanging the reader.
    static bool readWhole(const std::string& path, std::vector<uint8_t>& out, std::string* error,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    // The file a write of path replaces: path itself, or the file a symbolic link at path leads
    // to (through any chain of links). Fails, with a reason, when a link leads nowhere or in a
    // loop, or when what is there is not a regular file (a folder, a FIFO, a device).
    static bool resolveTarget(const std::string& path, std::string& target, std::string* error);

    // Whether anything exists at path.
    static bool exists(const std::string& path);

    // For tests: observe or interrupt writes. An empty hook removes it.
    static void setStepHook(StepHook hook);
    // The storage seam for benchmarks and tests: what syncs a file or folder to the device
    // (::fsync unless set; an empty function restores it). Set it while no write runs.
    using SyncFunction = std::function<int(int fd)>;
    static void setSyncFunction(SyncFunction sync);

    static const char* stepName(Step step);
};

}  // namespace vt
