/*
 * Carries out Windows-style file and folder calls on a POSIX host: paths go through HostPath, and
 * results come back as 1 or 0 with a Win32 number kept in g_lastError. Writes that must not leave
 * a half-written file go to a temporary beside the target, which is synced and then renamed over
 * it. When the commit writer is on, that last step is handed to a background thread, and the
 * caller gets success as soon as the file is queued. Calls that look at, replace or remove a file
 * therefore first wait until no commit of that file is outstanding, while listings and folder
 * removal wait for the whole queue.
 */
#include "platform/win/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/paths.h"
#include "platform/win/text_util.h"
#include "platform/win/textfile.h"

namespace win {

namespace {

// The writer thread leaves this plain variable alone: FinishHanded reports on stderr instead of
// going through Fail.
unsigned g_lastError = 0;

// Returns 0 so that callers can write `return Fail(e)`. errno is set again because clean-up calls
// such as close and unlink may have changed it since the error; callers save it before cleaning
// up. Fail(EEXIST), for example, leaves 183 in g_lastError and EEXIST in errno.
int Fail(int err)
{
    g_lastError = ErrorFromErrno(err);
    errno = err;
    return 0;
}

// errno is not cleared here, so it tells something only after a failed call.
int Ok()
{
    g_lastError = ERROR_SUCCESS;
    return 1;
}

// A written temporary file still to be synced and placed at its target.
struct Handed {
    // Used only while fp is null. When fp is set it owns the descriptor, and fd stays -1.
    int fd = -1;
    FILE* fp = nullptr;   // when the bytes went through stdio
    std::string temp;
    std::string target;
};

// The mutex guards queue, busy and started. `work` wakes the writer thread, `settled` wakes those
// waiting for a commit to end. pending changes only under the mutex, but is atomic so that a
// waiter can see zero without locking.
struct CommitWriter {
    std::mutex m;
    std::condition_variable work;
    std::condition_variable settled;
    std::deque<Handed> queue;
    // Holds one entry per commit, so a target queued twice is listed twice, and a waiter for it
    // goes on waiting until both are done.
    std::vector<std::string> busy;   // targets queued or in hand, case folded
    std::atomic<int> pending{0};
    bool started = false;
};

// Reached through a pointer and not deleted: the detached thread can still be blocked on it while
// the process exits, and a forked child can switch to a new one.
CommitWriter* g_writer = new CommitWriter();

// Windows names ignore case: a file is waited for however it is spelt.
std::string Folded(const std::string& host)
{
    std::string k = host;
    for (char& c : k) c = AsciiLower(c);
    return k;
}
// While this is set, CommitAtomic and replacing copies return before the file is at its target.
std::atomic<bool> g_writerOn{false};

void FinishHanded(Handed& h);

// One thread takes the queue in order, so two commits of the same target land in the order they
// were handed over. The state comes in as a parameter and not from g_writer.
void WriterLoop(CommitWriter* w)
{
    for (;;) {
        Handed h;
        {
            std::unique_lock<std::mutex> lk(w->m);
            w->work.wait(lk, [w] { return !w->queue.empty(); });
            h = std::move(w->queue.front());
            w->queue.pop_front();
        }
        // Runs without the lock, so other threads can queue files and check for theirs during a
        // slow disk sync.
        FinishHanded(h);
        {
            std::lock_guard<std::mutex> lk(w->m);
            // The entry goes only after the file is placed or given up. A failed commit is removed
            // as well, or its waiters would wait forever.
            auto it = std::find(w->busy.begin(), w->busy.end(), Folded(h.target));
            if (it != w->busy.end()) w->busy.erase(it);
            w->pending.fetch_sub(1);
        }
        // Wakes all waiters, because each may be waiting for a different file.
        w->settled.notify_all();
    }
}

// Also registered to run at exit, since the detached writer ends with the process and would leave
// queued files unplaced.
void WaitForAll()
{
    CommitWriter* w = g_writer;
    if (w->pending.load() == 0) return;
    std::unique_lock<std::mutex> lk(w->m);
    w->settled.wait(lk, [w] { return w->pending.load() == 0; });
}

// A forked child has no writer thread: it starts afresh (what the parent
// handed over is the parent's to finish).
void ForkPrepare() { g_writer->m.lock(); }
// The mutex is held across the fork, so the child's memory is not copied in the middle of a change
// to the queue.
void ForkParent() { g_writer->m.unlock(); }
// The new state has an empty queue and `started` false, so the child's first Hand starts a thread
// of its own.
void ForkChild() { g_writer = new CommitWriter(); }

// Takes over the open file and its temporary: the caller must not close, write or unlink them
// afterwards. The thread is started at the first file handed over.
void Hand(Handed h)
{
    CommitWriter* w = g_writer;
    {
        std::lock_guard<std::mutex> lk(w->m);
        if (!w->started) {
            w->started = true;
            // Registration happens once per process, while `started` belongs to one CommitWriter.
            // A child forked later inherits the handlers and must not add them again.
            static std::once_flag once;
            std::call_once(once, [] {
                pthread_atfork(ForkPrepare, ForkParent, ForkChild);
                std::atexit(WaitForAll);
            });
            std::thread(WriterLoop, w).detach();
        }
        // The name has to be folded before h is moved into the queue. All three changes happen
        // under one lock, so the writer cannot finish a file that is not yet counted.
        w->busy.push_back(Folded(h.target));
        w->pending.fetch_add(1);
        w->queue.push_back(std::move(h));
    }
    w->work.notify_one();
}

// Before a file is looked at: a commit of it still in the writer's hands is
// finished first.
void WaitFor(const std::string& host)
{
    // Compares whole host paths apart from ASCII case: a commit of "/d/Save.txt" holds up a caller
    // asking for "/d/save.TXT". An empty path returns at once.
    CommitWriter* w = g_writer;
    if (w->pending.load() == 0 || host.empty()) return;
    const std::string key = Folded(host);
    std::unique_lock<std::mutex> lk(w->m);
    w->settled.wait(lk, [&] { return std::find(w->busy.begin(), w->busy.end(), key) == w->busy.end(); });
}

// Follows symbolic links, so a link to a file counts as that file in IsRegular and a link to a
// folder as a folder in IsFolder.
bool StatOf(const std::string& host, struct stat* st) { return !host.empty() && stat(host.c_str(), st) == 0; }

bool IsRegular(const std::string& host)
{
    struct stat st;
    return StatOf(host, &st) && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& host)
{
    struct stat st;
    return StatOf(host, &st) && S_ISDIR(st.st_mode);
}

// Uses lstat, so a link whose target is missing still counts: its name is taken all the same.
bool Present(const std::string& host)
{
    struct stat st;
    return !host.empty() && lstat(host.c_str(), &st) == 0;
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string FolderOf(const std::string& host)
{
    size_t s = host.find_last_of('/');
    if (s == std::string::npos) return ".";
    if (s == 0) return "/";
    return host.substr(0, s);
}

std::string NameOf(const std::string& host)
{
    size_t s = host.find_last_of('/');
    return s == std::string::npos ? host : host.substr(s + 1);
}

// mkstemp creates files as 0600, so the final mode has to be worked out: that of the file being
// replaced, or else 0666 less the umask. The umask can only be read by setting it, hence the two
// calls. With 022 a new file gets 0644.
mode_t NewFileMode(const std::string& existing)
{
    struct stat st;
    if (StatOf(existing, &st)) return st.st_mode & 07777;
    mode_t m = umask(0);
    umask(m);
    return 0666 & ~m;
}

// A new temporary file beside `target`; -1 and errno on failure.
int MakeTempBeside(const std::string& target, std::string* tempOut)
{
    // The temporary has to be in the target's own folder, because rename works only within one
    // filesystem. "/d/save.txt" gives "/d/.save.txt.skhtmp." plus six characters that mkstemp
    // fills in, which is why the template is a writable buffer.
    std::string name = NameOf(target);
    if (name.empty()) { errno = EINVAL; return -1; }
    std::string tmpl = FolderOf(target) + "/." + name + ".skhtmp.XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    int fd = mkstemp(buf.data());
    if (fd < 0) return -1;
    *tempOut = buf.data();
    return fd;
}

// A rename is sure to outlast a power loss only once the folder itself is synced. This is done as
// far as it goes: a failure is not reported.
void SyncFolderOf(const std::string& host)
{
    int d = open(FolderOf(host).c_str(), O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        fsync(d);
        close(d);
    }
}

// The data is synced before the rename, so a crash cannot leave the target's name on contents that
// never reached the disk. The first error is the one kept, and the file is closed even after a
// failed sync. On failure the old target stays as it was; the caller has long been told of
// success, so stderr gets the message.
void FinishHanded(Handed& h)
{
    bool ok = true;
    int e = 0;
    if (h.fp) {
        if (fsync(fileno(h.fp)) != 0) { ok = false; e = errno; }
        if (std::fclose(h.fp) != 0 && ok) { ok = false; e = errno; }
    } else {
        if (fsync(h.fd) != 0) { ok = false; e = errno; }
        if (close(h.fd) != 0 && ok) { ok = false; e = errno; }
    }
    if (ok && rename(h.temp.c_str(), h.target.c_str()) != 0) { ok = false; e = errno; }
    if (!ok) {
        unlink(h.temp.c_str());
        std::fprintf(stderr, "%s was not written: %s\n", h.target.c_str(), std::strerror(e));
        return;
    }
    SyncFolderOf(h.target);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
// interrupted by a signal is tried again.
bool WriteAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Copies the whole of `src` into `dst`; false with errno on failure.
bool CopyFd(int src, int dst)
{
    char buf[65536];
    for (;;) {
        ssize_t r = read(src, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) return true;
        if (!WriteAll(dst, buf, size_t(r))) return false;
    }
}

// Places `temp` at `target`: replacing it, or failing with EEXIST when
// `noReplace` and something is already there.
int PlaceTemp(const std::string& temp, const std::string& target, bool noReplace)
{
    if (!noReplace) return rename(temp.c_str(), target.c_str());
    // link refuses an existing name in one step, which rename does not, so nothing can appear
    // between the test and the placing. Removing the temporary name then leaves the file with one
    // name.
    if (link(temp.c_str(), target.c_str()) == 0) {
        unlink(temp.c_str());
        return 0;
    }
    if (errno == EEXIST) return -1;
    // Filesystems without hard links: test, then rename.
    if (Present(target)) { errno = EEXIST; return -1; }
    return rename(temp.c_str(), target.c_str());
}

// Copies a regular file to a temporary beside `to` and places it there.
int CopyHost(const std::string& from, const std::string& to, bool noReplace)
{
    // A backup is only taken of a file read whole, and never over one refused.
    if (HostFileRefused(from) || HostFileRefused(to)) return Fail(EACCES);
    // The source may have newer contents in the queue, and an earlier commit of the target must
    // not land on top of this copy.
    WaitFor(from);
    WaitFor(to);
    int src = open(from.c_str(), O_RDONLY);
    if (src < 0) return Fail(errno);
    struct stat st;
    if (fstat(src, &st) != 0) {
        int e = errno;
        close(src);
        return Fail(e);
    }
    if (!S_ISREG(st.st_mode)) {
        close(src);
        return Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    // Spares copying for nothing. PlaceTemp tests again, because the target can appear during the
    // copy.
    if (noReplace && Present(to)) {
        close(src);
        return Fail(EEXIST);
    }
    if (IsFolder(to)) {
        close(src);
        return Fail(EISDIR);
    }
    std::string temp;
    int dst = MakeTempBeside(to, &temp);
    if (dst < 0) {
        int e = errno;
        close(src);
        return Fail(e);
    }
    bool ok = CopyFd(src, dst);
    int e = errno;
    if (ok) {
        fchmod(dst, st.st_mode & 07777);
        // Windows keeps the source's last-write time on a copy.
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        // Has to come after the last write, which would set the time anew.
        futimens(dst, times);
        // A copy that must not replace stays on this thread: FinishHanded places files with a
        // plain rename, and the caller needs to learn that the target exists.
        if (!noReplace && g_writerOn.load()) {
            close(src);
            Handed h;
            h.fd = dst;
            h.temp = temp;
            h.target = to;
            Hand(std::move(h));
            return Ok();
        }
        if (fsync(dst) != 0) { ok = false; e = errno; }
    }
    close(src);
    if (close(dst) != 0 && ok) { ok = false; e = errno; }
    if (ok && PlaceTemp(temp, to, noReplace) != 0) { ok = false; e = errno; }
    if (!ok) {
        unlink(temp.c_str());
        return Fail(e);
    }
    SyncFolderOf(to);
    return Ok();
}

// A text file that came in with a byte-order mark goes back in its
// encoding: the temporary file's bytes are put into it before they land.
bool Reencode(FILE* fp, TextEncoding encoding)
{
    // Needs the stream flushed, since it reads the file through the descriptor. That works even
    // for a stream opened "w", because mkstemp opens for reading and writing.
    if (encoding == TextPlain) return true;
    const int fd = fileno(fp);
    std::string text;
    char block[8192];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(fd, block, sizeof block, at);
        if (n < 0) return false;
        if (n == 0) break;
        text.append(block, static_cast<size_t>(n));
        at += n;
    }
    const std::string bytes = EncodeText(text, encoding);
    // Emptied first, so that a shorter encoding leaves no old bytes at the end.
    if (ftruncate(fd, 0) != 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    // Puts the stream's position at the new end, as the length changed behind its back.
    return fseeko(fp, static_cast<off_t>(bytes.size()), SEEK_SET) == 0;
}

// fopen's mode without the Windows-only parts.
std::string HostMode(const char* mode)
{
    // Stops at a comma and drops unknown letters: "rt, ccs=UTF-8" becomes "r". A null mode gives
    // an empty string, which callers refuse with EINVAL.
    std::string m;
    for (const char* p = mode; p && *p && *p != ','; ++p)
        if (*p == 'r' || *p == 'w' || *p == 'a' || *p == '+' || *p == 'b' || *p == 'x') m += *p;
    return m;
}

// Case is ignored for ASCII letters. After a mismatch the latest '*' takes one more character and
// matching resumes behind it. With "*.txt" and "a.b.txt", the first '.' matches but 't' fails
// against 'b'; the star grows to "a.b" and the rest fits.
bool WildMatch(const char* p, const char* n)
{
    // Iterative '*' matching with one back-track point.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*p == '?' || (*p && *p != '*' && AsciiLower(*p) == AsciiLower(*n))) {
            ++p;
            ++n;
        } else if (*p == '*') {
            star = p++;
            resume = n;
        } else if (star) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

// Adds the DOS habits for dots. "*.*" also matches "README", since a final ".*" may be dropped,
// leaving "*". "*." matches names without a dot, so "README" but not "a.txt".
bool DosMatch(const std::string& pat, const std::string& name)
{
    if (WildMatch(pat.c_str(), name.c_str())) return true;
    size_t n = pat.size();
    if (n >= 2 && pat[n - 2] == '.' && pat[n - 1] == '*')
        return WildMatch(pat.substr(0, n - 2).c_str(), name.c_str());
    if (n >= 2 && pat[n - 1] == '.' && name.find('.') == std::string::npos)
        return WildMatch(pat.substr(0, n - 1).c_str(), name.c_str());
    return false;
}

} // namespace

unsigned GetLastError() { return g_lastError; }
void SetLastError(unsigned code) { g_lastError = code; }

// A missing folder along a path gives ENOENT on the host too, so it comes out as 2 and not 3.
// Unlisted values become ERROR_INVALID_PARAMETER.
unsigned ErrorFromErrno(int err)
{
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_INVALID_PARAMETER;
    }
}

FILE* OpenFile(const char* winPath, const char* mode)
{
    // A file kept as missing from its unchanged folder cannot be opened for
    // reading: no open is tried (unless the writer may still be making it).
    const std::string m = HostMode(mode);
    // Only plain reading takes the short way; "r+" goes to the real open.
    if (!m.empty() && m[0] == 'r' && m.find('+') == std::string::npos && g_writer->pending.load() == 0) {
        bool missing = false;
        const std::string host = HostPath(winPath, &missing);
        if (missing) {
            Fail(ENOENT);
            return nullptr;
        }
        return OpenHostFile(host, mode);
    }
    return OpenHostFile(HostPath(winPath), mode);
}

// Takes a host path already resolved. A writing mode opens the target itself, without a temporary,
// and the caller closes the returned stream.
FILE* OpenHostFile(const std::string& host, const char* mode)
{
    WaitFor(host);
    std::string m = HostMode(mode);
    if (host.empty() || m.empty()) {
        Fail(host.empty() ? ENOENT : EINVAL);
        return nullptr;
    }
    FILE* fp = std::fopen(host.c_str(), m.c_str());
    if (!fp) {
        Fail(errno);
        return nullptr;
    }
    // The host opens a folder for reading; Windows does not, and callers use
    // a successful open as proof that a file is there.
    struct stat st;
    if (fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(fp);
        Fail(EACCES);
        return nullptr;
    }
    Ok();
    return fp;
}

// A folder gives 0. The last error is left unchanged.
int FileExists(const char* winPath)
{
    const std::string host = HostPath(winPath);
    WaitFor(host);
    return IsRegular(host) ? 1 : 0;
}

// Needs no wait, as the writer places files and creates no folders.
int FolderExists(const char* winPath) { return IsFolder(HostPath(winPath)) ? 1 : 0; }

int DeleteFile(const char* winPath)
{
    std::string host = HostPath(winPath);
    if (host.empty()) return Fail(ENOENT);
    // Without the wait, a queued rename could bring the file back after it was deleted.
    WaitFor(host);
    if (IsFolder(host)) return Fail(EACCES);
    return unlink(host.c_str()) == 0 ? Ok() : Fail(errno);
}

// Does not replace an existing target, except that a change of case alone is carried out as a
// plain rename.
int MoveFile(const char* from, const char* to)
{
    std::string src = HostPath(from);
    std::string dst = HostPath(to);
    WaitFor(src);
    WaitFor(dst);
    if (!Present(src)) return Fail(ENOENT);
    if (dst.empty()) return Fail(ENOENT);
    if (dst == src) {
        // A rename that changes only the case of the name: the target
        // resolved to the source itself, so use the new spelling as given.
        std::string given = FullPathName(to);
        // With "Save.dat" on disk and "SAVE.DAT" asked for, both paths resolve to "Save.dat"; the
        // last part of the given name supplies the new spelling.
        size_t s = given.find_last_of('\\');
        dst = FolderOf(src) + "/" + given.substr(s + 1);
        if (dst == src) return Ok();
        return rename(src.c_str(), dst.c_str()) == 0 ? Ok() : Fail(errno);
    }
    // Refuses an existing target in one step. EINVAL or ENOSYS means that the filesystem or kernel
    // lacks the flag, and then a test followed by a rename takes its place.
    if (renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return Ok();
    int e = errno;
    if (e == EINVAL || e == ENOSYS) {
        if (Present(dst)) return Fail(EEXIST);
        if (rename(src.c_str(), dst.c_str()) == 0) return Ok();
        e = errno;
    }
    if (e == EXDEV && IsRegular(src)) {
        // Across host folders on different devices, as Win32 does for files.
        if (!CopyHost(src, dst, true)) return 0;
        // The copy is already at its target here, since a copy that must not replace is not
        // queued.
        unlink(src.c_str());
        return Ok();
    }
    return Fail(e);
}

int MoveFileReplace(const char* from, const char* to)
{
    std::string src = HostPath(from);
    std::string dst = HostPath(to);
    if (HostFileRefused(dst)) return Fail(EACCES);
    WaitFor(src);
    WaitFor(dst);
    if (!Present(src) || dst.empty()) return Fail(ENOENT);
    // Replaces an existing file in one step. Only a regular file is copied instead when the two
    // paths are on different devices.
    if (rename(src.c_str(), dst.c_str()) == 0) return Ok();
    int e = errno;
    if (e == EXDEV && IsRegular(src)) {
        if (!CopyHost(src, dst, false)) return 0;
        unlink(src.c_str());
        return Ok();
    }
    return Fail(e);
}

int CopyFile(const char* from, const char* to, int failIfExists)
{
    std::string src = HostPath(from);
    std::string dst = HostPath(to);
    if (src.empty() || dst.empty()) return Fail(ENOENT);
    // Copying a file onto itself fails without touching it: as existing with failIfExists,
    // otherwise as a sharing violation (32).
    int r = src == dst ? (failIfExists ? Fail(EEXIST) : Fail(EBUSY)) : CopyHost(src, dst, failIfExists != 0);
    // An existing target is reported as 80 for a copy, while MoveFile keeps 183.
    if (!r && failIfExists && g_lastError == ERROR_ALREADY_EXISTS) g_lastError = ERROR_FILE_EXISTS;
    return r;
}

// Creates one level only: a missing parent gives 2, an existing name 183.
int CreateDirectory(const char* winPath)
{
    std::string host = HostPath(winPath);
    if (host.empty()) return Fail(ENOENT);
    return mkdir(host.c_str(), 0777) == 0 ? Ok() : Fail(errno);
}

int CreateDirectories(const char* winPath)
{
    std::string host = HostPath(winPath);
    if (host.empty()) return Fail(ENOENT);
    // HostPath already found the existing levels in their on-disk case;
    // the rest are created with the given spelling.
    for (size_t i = 1; i <= host.size(); ++i) {
        // Acts at each slash and at the end. For "/a/b" the levels are "/a" and "/a/b"; starting
        // at 1 skips the leading slash, so no empty level is tried.
        if (i != host.size() && host[i] != '/') continue;
        std::string level = host.substr(0, i);
        if (IsFolder(level)) continue;
        // EEXIST is passed over because another process may just have made the level. If a file
        // holds the last name, the check after the loop reports it as 3.
        if (mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) return Fail(errno);
    }
    return IsFolder(host) ? Ok() : Fail(ENOTDIR);
}

int RemoveDirectory(const char* winPath)
{
    // A temporary still to be placed would make the folder count as not empty.
    WaitForAll();
    std::string host = HostPath(winPath);
    if (host.empty()) return Fail(ENOENT);
    return rmdir(host.c_str()) == 0 ? Ok() : Fail(errno);
}

// Gives -1 for a missing file or a folder, and does not set the last error.
int64_t FileSize(const char* winPath)
{
    struct stat st;
    std::string host = HostPath(winPath);
    WaitFor(host);
    if (!StatOf(host, &st) || !S_ISREG(st.st_mode)) return -1;
    return int64_t(st.st_size);
}

int GetFileLastWriteUtc(const char* winPath, SystemTime* out)
{
    struct stat st;
    const std::string host = HostPath(winPath);
    WaitFor(host);
    if (!out || !StatOf(host, &st)) return Fail(ENOENT);
    struct tm tm;
    time_t t = st.st_mtim.tv_sec;
    gmtime_r(&t, &tm);
    // struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    out->wYear = uint16_t(tm.tm_year + 1900);
    out->wMonth = uint16_t(tm.tm_mon + 1);
    out->wDayOfWeek = uint16_t(tm.tm_wday);
    out->wDay = uint16_t(tm.tm_mday);
    out->wHour = uint16_t(tm.tm_hour);
    out->wMinute = uint16_t(tm.tm_min);
    out->wSecond = uint16_t(tm.tm_sec);
    out->wMilliseconds = uint16_t(st.st_mtim.tv_nsec / 1000000);
    return Ok();
}

int WriteFileAtomic(const char* winPath, const std::string& content)
{
    AtomicFile f;
    if (!BeginAtomic(winPath, &f, "wb")) return 0;
    // "wb" made BeginAtomic clear this flag. Setting it lets CommitAtomic put the content into the
    // target's encoding.
    f.text = true;
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f.fp) != content.size()) {
        int e = errno;
        AbortAtomic(&f);
        return Fail(e ? e : EIO);
    }
    return CommitAtomic(&f);
}

// Until CommitAtomic the target is untouched. After success the caller must end with CommitAtomic
// or AbortAtomic, or the stream and the temporary stay behind. Only "w" and "a" modes are taken:
// "r+" gives EINVAL, and a null mode counts as "w".
int BeginAtomic(const char* winPath, AtomicFile* out, const char* mode)
{
    if (!out) return Fail(EINVAL);
    *out = AtomicFile{};
    std::string m = HostMode(mode ? mode : "w");
    bool append = !m.empty() && m[0] == 'a';
    if (m.empty() || (m[0] != 'w' && !append)) return Fail(EINVAL);
    std::string target = HostPath(winPath);
    if (target.empty() || target.back() == '/') return Fail(ENOENT);
    if (HostFileRefused(target)) return Fail(EACCES);
    // Both the mode and, when appending, the contents are taken from the target, so an earlier
    // commit has to land first.
    WaitFor(target);
    if (!IsFolder(FolderOf(target))) return Fail(ENOENT);
    if (IsFolder(target)) return Fail(EISDIR);

    std::string temp;
    int fd = MakeTempBeside(target, &temp);
    if (fd < 0) return Fail(errno);
    fchmod(fd, NewFileMode(target));
    if (append) {
        // Appending keeps what the file holds: start the copy from it.
        int src = open(target.c_str(), O_RDONLY);
        if (src >= 0) {
            bool ok = CopyFd(src, fd);
            int e = errno;
            close(src);
            if (!ok) {
                close(fd);
                unlink(temp.c_str());
                return Fail(e);
            }
        }
    }
    bool plus = m.find('+') != std::string::npos;
    FILE* fp = fdopen(fd, append ? (plus ? "a+" : "a") : (plus ? "w+" : "w"));
    if (!fp) {
        int e = errno;
        // fdopen takes over the descriptor only when it succeeds, so here it is closed by hand.
        close(fd);
        unlink(temp.c_str());
        return Fail(e);
    }
    out->fp = fp;
    out->tempHost = temp;
    out->targetHost = target;
    out->text = std::strchr(mode ? mode : "w", 'b') == nullptr;
    return Ok();
}

int CommitAtomic(AtomicFile* f)
{
    if (!f || !f->fp) return Fail(EINVAL);
    FILE* fp = f->fp;
    // Cleared first, so that a later AbortAtomic does not close the stream a second time.
    f->fp = nullptr;
    // ferror also catches an earlier write whose failure the caller did not notice.
    bool ok = std::fflush(fp) == 0 && !std::ferror(fp);
    int e = ok ? 0 : (errno ? errno : EIO);
    // Comes after the flush, which brings the whole text into the file, and before the sync, which
    // must cover the encoded bytes.
    if (ok && f->text && !Reencode(fp, HostFileEncoding(f->targetHost))) {
        ok = false;
        e = errno ? errno : EIO;
    }
    if (ok && g_writerOn.load()) {
        Handed h;
        h.fp = fp;
        h.temp = std::move(f->tempHost);
        h.target = f->targetHost;
        // The temporary now belongs to the writer; with the name cleared, AbortAtomic cannot
        // unlink it.
        f->tempHost.clear();
        Hand(std::move(h));
        return Ok();
    }
    if (ok && fsync(fileno(fp)) != 0) { ok = false; e = errno; }
    if (std::fclose(fp) != 0 && ok) { ok = false; e = errno; }
    if (ok && rename(f->tempHost.c_str(), f->targetHost.c_str()) != 0) { ok = false; e = errno; }
    if (!ok) {
        unlink(f->tempHost.c_str());
        f->tempHost.clear();
        return Fail(e);
    }
    SyncFolderOf(f->targetHost);
    f->tempHost.clear();
    return Ok();
}

// Does nothing on null, after a commit or when called again, so it can serve as general clean-up.
void AbortAtomic(AtomicFile* f)
{
    if (!f) return;
    if (f->fp) {
        std::fclose(f->fp);
        f->fp = nullptr;
    }
    if (!f->tempHost.empty()) {
        unlink(f->tempHost.c_str());
        f->tempHost.clear();
    }
}

// A snapshot taken by FindFirstFile: later changes to the folder do not show in the search.
struct FindState {
    std::vector<FindData> entries;
    size_t next = 0;
};

FindHandle FindFirstFile(const char* winPattern, FindData* out)
{
    WaitForAll();   // a listing shows no temporary file still to be placed
    if (!winPattern || !out) {
        Fail(EINVAL);
        return nullptr;
    }
    std::string full = FullPathName(winPattern);
    size_t cut = full.find_last_of('\\');
    // The folder keeps its backslash: "C:\data\*.txt" splits into "C:\data\" and "*.txt".
    std::string folder = full.substr(0, cut + 1);
    std::string pattern = full.substr(cut + 1);
    if (pattern.empty()) {
        Fail(ENOENT);
        return nullptr;
    }
    // A drive root is "X:\" (3 characters); it has no "." or ".." entries.
    bool root = folder.size() == 3 && folder[1] == ':';
    std::string host = HostPath(folder.c_str());
    DIR* d = opendir(host.c_str());
    if (!d) {
        Fail(errno);
        return nullptr;
    }
    auto* state = new FindState;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        // A name that does not fit is left out, since a shortened one would name no file.
        if (name.size() >= sizeof(out->cFileName)) continue;
        if (root && (name == "." || name == "..")) continue;
        if (!DosMatch(pattern, name)) continue;
        FindData fd{};
        name.copy(fd.cFileName, name.size());
        fd.cFileName[name.size()] = '\0';
        // A folder (not a link to one) needs no stat; anything else is
        // looked up beside the listing, not along its whole path again.
        struct stat st;
        if (e->d_type == DT_DIR) {
            // Where the filesystem reports no type, a folder goes through the stat below. The
            // second fstatat is for a link whose target is missing: it describes the link itself.
            fd.isDirectory = 1;
        } else if (fstatat(dirfd(d), e->d_name, &st, 0) == 0 ||
                   fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            fd.isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
            fd.size = fd.isDirectory ? 0 : int64_t(st.st_size);
        }
        state->entries.push_back(fd);
    }
    closedir(d);
    // readdir gives no fixed order, so sorting makes listings repeatable. The exact spelling
    // decides between names such as "A.txt" and "a.txt", which can stand side by side on the host.
    std::sort(state->entries.begin(), state->entries.end(), [](const FindData& a, const FindData& b) {
        std::string la = LowerAscii(a.cFileName), lb = LowerAscii(b.cFileName);
        if (la != lb) return la < lb;
        return std::string(a.cFileName) < std::string(b.cFileName);
    });
    if (state->entries.empty()) {
        delete state;
        g_lastError = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    *out = state->entries[0];
    state->next = 1;
    Ok();
    return state;
}

int FindNextFile(FindHandle h, FindData* out)
{
    if (!h || !out) return Fail(EINVAL);
    if (h->next >= h->entries.size()) {
        // Set directly because ErrorFromErrno gives this number for no errno value. It marks the
        // normal end of a search.
        g_lastError = ERROR_NO_MORE_FILES;
        return 0;
    }
    *out = h->entries[h->next++];
    return Ok();
}

void FindClose(FindHandle h) { delete h; }

void UseCommitWriter(bool on)
{
    // Queued commits are finished before the switch, so files handed over earlier are not left
    // waiting in the background.
    if (!on) WaitForAll();
    g_writerOn.store(on);
}

bool CommitWriterOn() { return g_writerOn.load(); }

void WaitForCommits() { WaitForAll(); }

void WaitForHostFile(const std::string& hostPath) { WaitFor(hostPath); }

} // namespace win
