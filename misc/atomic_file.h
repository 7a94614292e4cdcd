// Writing a file whole or not at all: every output of the program (project files, reports,
// sheets, pictures, sweep tables) goes through a temporary file created exclusively beside
// the target and renamed over it only once every byte is written and flushed to disk. A full
// disk, a file-size limit or an interruption leaves the old file as it was and no temporary
// file behind. Plain C++ (POSIX), so the engine's tools and the window share it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Why a file was not written. The message names the file and the cause and reads as the end
// of a sentence after "Cannot write " or "Error while saving ".
class EFileWriteError : public std::runtime_error {
public:
    enum class tKind {
        NotAFile,     // a folder, pipe, device or socket is there: left as it is
        CannotCreate, // no such folder, a folder without write permission, a read-only file
        WriteFailed,  // a write, the flush to disk, the close or the rename failed
    };
    EFileWriteError(tKind kind, const std::string& message)
        : std::runtime_error(message), Kind(kind) {}
    tKind Kind;
};

class tAtomicFile {
public:
    // Creates the temporary file ".NAME.PID-N.tmp" beside `path`; a link is followed, so the
    // file it points to is what gets replaced. Temporary files of the same target left by a
    // process that is no longer running (one killed outright) are removed first. Throws
    // EFileWriteError.
    explicit tAtomicFile(const std::string& path);
    // Removes the temporary file unless Commit succeeded.
    ~tAtomicFile();
    tAtomicFile(const tAtomicFile&) = delete;
    tAtomicFile& operator=(const tAtomicFile&) = delete;

    // Appends bytes (buffered); throws EFileWriteError (WriteFailed) when a write fails.
    void Write(std::string_view bytes);
    // Writes what is buffered, flushes to disk, closes and renames over the target, which
    // keeps its permissions. Throws EFileWriteError (WriteFailed); the old file is unchanged.
    void Commit();

    const std::string& TemporaryPath() const { return Temporary; }

private:
    void Flush();
    [[noreturn]] void Fail(const char* what, int error);

    std::string Path;      // as given, for messages
    std::string Target;    // the file replaced (a link resolved)
    std::string Temporary; // beside Target
    int Fd = -1;
    int Slot = -1; // the entry of the interruption cleanup
    bool Committed = false;
    std::string Buffer;
};

// The whole of `bytes` into `path` through a tAtomicFile.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// For a command-line program: SIGINT, SIGTERM and SIGHUP first remove the temporary files of
// the writers still open, then end the process as the signal would have; SIGXFSZ is ignored,
// so a write past the file-size limit fails with an error that is reported instead of
// killing the process with the temporary file left behind.
void RemoveTemporaryFilesOnSignals();
