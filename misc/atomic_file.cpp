#include "atomic_file.h"

#include "misc.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The temporary files open at a time, for the interruption handler: a path it may unlink
// only once the path is completely written (state Armed). Fixed storage, so the handler
// reads nothing that could be moving.
constexpr int SlotCount = 16;
enum : int { Free = 0, Claimed = 1, Armed = 2 };
std::atomic<int> SlotState[SlotCount];
char SlotPath[SlotCount][PATH_MAX];

int ArmSlot(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < SlotCount; ++i) {
        int expected = Free;
        if (SlotState[i].compare_exchange_strong(expected, Claimed)) {
            std::memcpy(SlotPath[i], path.c_str(), path.size() + 1);
            SlotState[i].store(Armed);
            return i;
        }
    }
    return -1; // more writers than slots: that file is left to the rest of the cleanup
}

void FreeSlot(int slot) {
    if (slot >= 0) SlotState[slot].store(Free);
}

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (int i = 0; i < SlotCount; ++i)
        if (SlotState[i].load() == Armed) ::unlink(SlotPath[i]);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// The process named by a temporary file's name ".NAME.PID-N.tmp" of the target NAME, or 0 when
// the name is not one of ours for that target.
pid_t WriterOf(const std::string& entry, const std::string& target) {
    const std::string head = "." + target + ".";
    if (!entry.starts_with(head) || !entry.ends_with(".tmp")) return 0;
    const std::string middle = entry.substr(head.size(), entry.size() - head.size() - 4);
    const std::size_t dash = middle.find('-');
    const auto digits = [](const std::string& d) {
        return !d.empty() && d.size() <= 9 &&
               d.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(middle.substr(0, dash)) ||
        !digits(middle.substr(dash + 1)))
        return 0;
    return pid_t(std::stol(middle.substr(0, dash)));
}

// A writer killed outright (SIGKILL, a power cut) leaves its complete temporary file beside
// the target. The next save of that target removes those whose process is no longer running;
// one whose process still runs (another save under way), or that cannot be asked about, is
// left alone, and so is anything under such a name that is not a plain file.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& target) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const pid_t pid = WriterOf(entry, target);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue; // running, or not ours to ask
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(it->path().c_str());
    }
}

} // namespace

tAtomicFile::tAtomicFile(const std::string& path) : Path(path), Target(path) {
    using tKind = EFileWriteError::tKind;
    std::error_code ec;
    // Replace the file a link points to, not the link.
    if (fs::is_symlink(Target, ec)) {
        const fs::path resolved = fs::weakly_canonical(Target, ec);
        if (!ec) Target = resolved.string();
    }
    const fs::path target(Target);
    if (target.filename().empty())
        throw EFileWriteError(tKind::CannotCreate, Quoted(path) + ": the name names no file.");
    struct stat old {};
    const bool replacing = ::stat(Target.c_str(), &old) == 0;
    // Only a regular file is ever replaced: a folder, a device or a pipe is refused by name.
    if (replacing && !S_ISREG(old.st_mode))
        throw EFileWriteError(tKind::NotAFile, NotARegularFile(Target));
    // A file without write permission is not replaced behind its owner's back, not even by
    // a user whom the system would let.
    if (replacing &&
        (::access(Target.c_str(), W_OK) != 0 || (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0))
        throw EFileWriteError(tKind::CannotCreate, Quoted(path) + " is read-only.");

    // Beside the target, so the final rename stays on one file system and is atomic; created
    // exclusively, so nothing planted under the name (a link, a pipe, a file) is followed,
    // opened or destroyed.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    RemoveStaleTemporaries(folder, target.filename().string());
    static std::atomic<unsigned> counter = 0;
    for (int attempt = 0; attempt < 100 && Fd < 0; ++attempt) {
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) of a literal + string.
        std::string name = ".";
        name += target.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(++counter);
        name += ".tmp";
        Temporary = (folder / name).string();
        Fd = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (Fd < 0 && errno != EEXIST)
            throw EFileWriteError(tKind::CannotCreate,
                                  Quoted(path) + " cannot be created: " + std::strerror(errno) +
                                      ".");
    }
    if (Fd < 0)
        throw EFileWriteError(tKind::CannotCreate,
                              Quoted(path) + " cannot be created: no free temporary name.");
    Slot = ArmSlot(Temporary);
    if (replacing) ::fchmod(Fd, old.st_mode & 07777); // a replaced file keeps its permissions
}

tAtomicFile::~tAtomicFile() {
    if (Fd >= 0) ::close(Fd);
    if (!Committed) ::unlink(Temporary.c_str());
    FreeSlot(Slot);
}

void tAtomicFile::Fail(const char* what, int error) {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
    ::unlink(Temporary.c_str());
    FreeSlot(Slot);
    Slot = -1;
    throw EFileWriteError(EFileWriteError::tKind::WriteFailed,
                          Quoted(Path) + ": " + what + " (" + std::strerror(error) +
                              "). The previous file is unchanged.");
}

void tAtomicFile::Flush() {
    if (Fd < 0) Fail("writing failed", EBADF);
    std::size_t written = 0;
    while (written < Buffer.size()) {
        const ssize_t n = ::write(Fd, Buffer.data() + written, Buffer.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("writing failed", errno);
        }
        written += static_cast<std::size_t>(n);
    }
    Buffer.clear();
}

void tAtomicFile::Write(std::string_view bytes) {
    constexpr std::size_t BufferSize = 1 << 16;
    if (Buffer.size() + bytes.size() > BufferSize) Flush();
    if (bytes.size() >= BufferSize) {
        Buffer.assign(bytes);
        Flush();
    } else {
        Buffer.append(bytes);
    }
}

void tAtomicFile::Commit() {
    Flush();
    if (::fsync(Fd) != 0) Fail("flushing to disk failed", errno);
    const int closed = ::close(Fd);
    Fd = -1;
    if (closed != 0) Fail("closing failed", errno);
    if (::rename(Temporary.c_str(), Target.c_str()) != 0) Fail("replacing the file failed", errno);
    Committed = true;
    FreeSlot(Slot);
    Slot = -1;
    // Make the rename itself durable; a failure here loses nothing already written.
    const fs::path folder = fs::path(Target).parent_path();
    const int directory =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    tAtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

void RemoveTemporaryFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        // A signal the caller's shell ignores (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}
