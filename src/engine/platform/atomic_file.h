#pragma once
// Whole-file writes that survive a crash or a kill at any moment: readers see either the old
// file or the complete new one, never a torn mix.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes a new file next to `path`, checks every write, flushes it to disk, renames it over the
// old file and flushes the folder. On failure returns false with the reason in `error`; the old
// file stays as it was, unless only the last folder flush failed (the rename is then done but
// not known to be durable). A failed flush is reported, never retried: after a failed fsync the
// kernel may already have dropped the dirty pages, so a retry could falsely succeed.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

// Writes a new file under the first of the names name(1) .. name(names) that is free, never
// replacing a file: the file appears whole under its name or not at all, and nothing else is
// left in the folder when it fails. Returns the path, or nullopt with the reason in `error`.
// When only the final folder flush failed, the path is returned, `error` says so and
// `flushFailed` is set.
std::optional<std::filesystem::path> WriteNewFileAtomically(const std::filesystem::path& folder,
                                                            const std::function<std::string(int)>& name, int names,
                                                            std::span<const std::uint8_t> bytes,
                                                            std::string* error = nullptr, bool* flushFailed = nullptr);

// The system calls whole-file writes go through. The game always uses the real ones; tests put in
// their own to make a write, a flush or the final rename fail the way a failing or full disk does.
struct FileWriteCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
// Gives the file `from` the name `to` unless a file has that name already (EEXIST then), never
// replacing one. Returns 0 or an errno value. Where the file system has no such rename, a hard
// link takes the name and the old one goes; should that last step fail, the file keeps both names.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

FileWriteCalls RealFileWriteCalls();
// Replaces the calls until set back, and returns the ones it replaced. Not while writes run.
FileWriteCalls SetFileWriteCallsForTesting(const FileWriteCalls& calls);

// The whole file, or nothing if it is absent or cannot be read (a folder, no permission).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// A write killed half-way leaves its temporary file behind. Removes those left next to `path`
// whose writing process has ended, at once, and any older than `minAge` (a process of the same
// number may be another program). A writer this process cannot see (another process-number
// space) still holds a lock on its file, which keeps it. Returns how many were removed.
int RemoveStaleTempFiles(const std::filesystem::path& path, std::chrono::seconds minAge = std::chrono::minutes(10));
// The same for every target in `folder` (not below it) whose file name passes `wanted`; all
// targets without one. Returns the targets whose temporary files were removed.
std::vector<std::filesystem::path> RemoveStaleTempFilesIn(
    const std::filesystem::path& folder, const std::function<bool(std::string_view target)>& wanted = {},
    std::chrono::seconds minAge = std::chrono::minutes(10));

}  // namespace engine
