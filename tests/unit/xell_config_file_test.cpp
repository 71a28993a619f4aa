// The file itself: the lock protocol, the atomic write-back and its
// failures, concurrent processes, and what survives write-backs.

#include "config_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <numeric>
#include <string_view>

namespace {

// A file with a single record, WWN ...:01. It is the IOC that `change_speed` and `fc_ioc(1)` refer
// to.
const std::string one_fc = "xel0-port-wwn = \"20:00:00:00:00:00:00:01\";\n";

// Records the waits of the lock; optionally releases a lock held by the
// test at a given wait.
class WaitingSys : public RootedSys {
public:
    using RootedSys::RootedSys;
    // This replaces real sleeping, so the test can record every wait of the lock loop without time
    // passing. At wait number `release_at` (counted from 1), it drops the lock the test holds on
    // `held_fd`, so the next retry can take it.
    void sleep_ms(unsigned ms) override
    {
        waits.push_back(ms);
        if (static_cast<int>(waits.size()) == release_at)
            ::flock(held_fd, LOCK_UN);
    }
    std::vector<unsigned> waits;
    // -1 never matches a wait count, so by default the test's lock is never released.
    int release_at = -1;
    int held_fd = -1;
};

// Fails, or dies in, the n-th call of a write-back once armed: a write
// that dies puts half its bytes down first.
class StepSys : public RootedSys {
public:
    enum class Fault { fail, kill };
    // `step` is the 1-based number of the intercepted call that fails or dies, counted only while
    // armed. `err` is the errno a failing call leaves.
    StepSys(std::string root, Fault fault, int step, int err = EIO)
        : RootedSys(std::move(root)), fault_(fault), step_(step), err_(err)
    {
    }
    bool armed = false;
    // This advances only while armed, so the calls made by load are never counted.
    int calls = 0;

    int open(const char *path, int flags, mode_t mode) override
    {
        return hit() ? -1 : RootedSys::open(path, flags, mode);
    }
    ssize_t write(int fd, const void *buf, size_t count) override
    {
        // A dying write first puts down half its bytes through the real call. `hit` then kills the
        // process, which leaves a torn file behind.
        if (armed && calls + 1 == step_ && fault_ == Fault::kill)
            RootedSys::write(fd, buf, count / 2);
        return hit() ? -1 : RootedSys::write(fd, buf, count);
    }
    off_t lseek(int fd, off_t offset, int whence) override
    {
        return hit() ? -1 : RootedSys::lseek(fd, offset, whence);
    }
    int fsync(int fd) override { return hit() ? -1 : RootedSys::fsync(fd); }
    int close(int fd) override
    {
        // A close chosen to fail still closes the descriptor, so only the reported result differs.
        if (hit()) {
            RootedSys::close(fd);
            return -1;
        }
        return RootedSys::close(fd);
    }
    int ftruncate(int fd, off_t length) override { return hit() ? -1 : RootedSys::ftruncate(fd, length); }
    int fallocate(int fd, off_t offset, off_t length) override
    {
        return hit() ? -1 : RootedSys::fallocate(fd, offset, length);
    }
    int unlink(const char *path) override { return hit() ? -1 : RootedSys::unlink(path); }

private:
    // Because of short-circuit evaluation, `calls` is not incremented while disarmed.
    bool hit()
    {
        if (!armed || ++calls != step_)
            return false;
        if (fault_ == Fault::kill)
            ::raise(SIGKILL);
        // The failing wrapper returns -1 with this errno, as the real call would.
        errno = err_;
        return true;
    }
    Fault fault_;
    int step_;
    int err_;
};

// Another process's write-back replaces the file between our open and our lock.
class ReplacingSys : public RootedSys {
public:
    ReplacingSys(std::string root, std::string replacement)
        : RootedSys(std::move(root)), replacement_(std::move(replacement))
    {
    }
    // Before the first exclusive lock, this writes the replacement beside the file and renames it
    // over `/etc/xel.conf`. The descriptor being locked then refers to the old, unlinked file, and
    // the code under test must notice this and lock the new one. It acts only once, so the retry
    // locks normally.
    int flock(int fd, int operation) override
    {
        if ((operation & LOCK_EX) && !replaced_) {
            replaced_ = true;
            std::string conf = host_path("/etc/xel.conf");
            std::ofstream(conf + ".other") << replacement_;
            ::rename((conf + ".other").c_str(), conf.c_str());
        }
        return RootedSys::flock(fd, operation);
    }

private:
    std::string replacement_;
    bool replaced_ = false;
};

TEST_F(ConfigTest, OneLoadAtATimeInAProcess)
{
    write_file(one_fc);
    // With nothing loaded, the sync must fail and leave the file exactly as written.
    EXPECT_EQ(sync(), XEL_STATUS_FAILED); // nothing loaded: the file must not be clobbered
    EXPECT_EQ(read_file(), one_fc);
    ASSERT_EQ(load(), XEL_STATUS_OK);
    // A second load while one is active is refused. The loaded record count is unchanged, and only
    // after an unload does a load succeed again.
    EXPECT_EQ(load(), XEL_STATUS_FAILED);
    EXPECT_EQ(xell_config_ioc_get_num(), 1);
    xell_config_unload();
    EXPECT_EQ(load(), XEL_STATUS_OK);
}

TEST_F(ConfigTest, ACommandWaitsSixtySecondsForTheLockInAllAndSaysSo)
{
    write_file(one_fc);
    // flock locks belong to an open file description, so the library's own open conflicts with
    // this one even within the same process.
    int held = ::open(conf_path().c_str(), O_RDWR);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    auto sum = [](const std::vector<unsigned> &waits) {
        return std::accumulate(waits.begin(), waits.end(), 0U);
    };

    // Keep a raw pointer to the fake system before `install` takes ownership of it.
    auto sys = std::make_unique<WaitingSys>(root_);
    WaitingSys *waiting = sys.get();
    install(std::move(sys));
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(), XEL_STATUS_EFOPEN);
    // The waits total 60000 ms, or 60 seconds, with no single wait over a second. The first wait
    // is short.
    EXPECT_EQ(sum(waiting->waits), 60000U);
    EXPECT_LE(*std::max_element(waiting->waits.begin(), waiting->waits.end()), 1000U);
    EXPECT_LT(waiting->waits.front(), 100U); // a lock released soon is taken soon
    // A second load of the same command does not wait again.
    waiting->waits.clear();
    EXPECT_EQ(load(), XEL_STATUS_EFOPEN);
    EXPECT_TRUE(waiting->waits.empty());
    // Two messages appear: one when the wait begins, and one when it gives up.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Waiting for the lock on /etc/xel.conf, which another process holds\n"
              "Gave up waiting for the lock on /etc/xel.conf: another process has held it for 60 seconds\n");
    EXPECT_FALSE(xell_config_is_loaded());

    // The next command waits afresh; a lock released within the first
    // second is taken without a word.
    xell_config_command_begin();
    waiting->held_fd = held;
    waiting->release_at = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(), XEL_STATUS_OK);
    // The lock is dropped at the third wait, so the fourth attempt takes it, and exactly three
    // waits are recorded.
    EXPECT_EQ(waiting->waits.size(), 3U);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ::close(held);
}

TEST_F(ConfigTest, ALockOnAReplacedFileIsTakenAgainOnTheNewOne)
{
    write_file(one_fc);
    // The load must read the replacement text, not the file first opened. Speed 8 belongs to that
    // text, and the replaced WWN record is gone.
    install(std::make_unique<ReplacingSys>(root_, "xel5-port-speed = 8;\n"));
    ASSERT_EQ(load(), XEL_STATUS_OK);
    EXPECT_EQ(xell_config_ioc_get(5)->speed, 8);
    EXPECT_EQ(xell_config_ioc_get_num(), 0);
}

TEST_F(ConfigTest, AMissingFileIsCreatedEmptyWithMode0600)
{
    // The restrictive umask is restored at once, so later tests create files under the usual mask.
    mode_t old = ::umask(077);
    EXPECT_EQ(load(), XEL_STATUS_OK);
    ::umask(old);
    EXPECT_EQ(xell_config_ioc_get_num(), 0);
    EXPECT_EQ(file_stat().st_mode & 07777, 0600U);
    EXPECT_EQ(read_file(), "");
}

// The change every write-back test makes: record 0 (WWN ...:01) to speed 8.
void change_speed()
{
    xell_t fc = fc_ioc(1);
    xell_config_speed(&fc, 8);
}

TEST_F(ConfigTest, WriteBackKeepsTheFileItsOwnerModeAndLinks)
{
    struct Layout {
        const char *name;
        std::vector<std::pair<std::string, std::string>> links; // link, target
        std::string file;                                       // the file the links lead to
    };
    // Each layout checks a different way /etc/xel.conf can reach the real file: directly, through
    // a relative or absolute symlink, or through a chain of two.
    std::string etc = root_ + "/etc/";
    const std::vector<Layout> layouts = {
        {"plain", {}, "xel.conf"},
        {"relative", {{"xel.conf", "xel.conf.real"}}, "xel.conf.real"},
        {"absolute", {{"xel.conf", etc + "xel.conf.real"}}, "xel.conf.real"},
        {"chained", {{"xel.conf", "xel.conf.l2"}, {"xel.conf.l2", etc + "xel.conf.real"}}, "xel.conf.real"},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Each layout starts from an empty /etc, so no entry of the previous one is counted below.
        std::filesystem::remove_all(etc);
        std::filesystem::create_directory(etc);
        std::string file = etc + layout.file;
        std::ofstream(file) << one_fc;
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
        // This hard link outside /etc makes the link count 2. A write-back that renamed a new file
        // into place would get a new inode with one link, so the checks below prove the file was
        // rewritten in place.
        ASSERT_EQ(::link(file.c_str(), (root_ + "/hard").c_str()), 0);
        for (const auto &[link, target] : layout.links)
            ASSERT_EQ(::symlink(target.c_str(), (etc + link).c_str()), 0);
        struct stat before = {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        ASSERT_EQ(load(), XEL_STATUS_OK);
        change_speed();
        ASSERT_EQ(sync(), XEL_STATUS_OK);

        struct stat after = {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, 1234U);
        EXPECT_EQ(after.st_gid, 5678U);
        EXPECT_EQ(after.st_mode & 07777, 0640U);
        EXPECT_EQ(after.st_nlink, 2U);
        for (const auto &[link, target] : layout.links) {
            char buf[4096] = {};
            // The link must still read its original target, meaning it was not replaced by a
            // regular file.
            EXPECT_EQ(std::string(buf, static_cast<size_t>(::readlink((etc + link).c_str(), buf, sizeof buf))), target);
        }
        EXPECT_EQ(body_lines(read_file()).back(), "xel0-port-speed = 8;");
        // /etc may hold only the links and the real file. No temporary file or journal may be left
        // behind.
        auto entries = std::distance(std::filesystem::directory_iterator(etc), std::filesystem::directory_iterator());
        EXPECT_EQ(entries, static_cast<std::ptrdiff_t>(layout.links.size() + 1)); // nothing left beside
        // The hard link is removed so that the next layout can create it again.
        std::filesystem::remove(root_ + "/hard");
    }
}

TEST_F(ConfigTest, ADanglingLinkGetsItsTargetCreated)
{
    // The symlink points at a file that does not yet exist. Load and sync must create the target,
    // keep the link, and give the new file mode 0600.
    ASSERT_EQ(::symlink("xel.conf.real", conf_path().c_str()), 0);
    ASSERT_EQ(load(), XEL_STATUS_OK);
    xell_config_ioc_add(test_wwn(1));
    ASSERT_EQ(sync(), XEL_STATUS_OK);
    struct stat st = {};
    ASSERT_EQ(::lstat(conf_path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat((root_ + "/etc/xel.conf.real").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600U);
    // The body holds exactly the one record line, matching `one_fc` without its final newline.
    EXPECT_EQ(body_lines(read_file()), std::vector<std::string>{one_fc.substr(0, one_fc.size() - 1)});
}

TEST_F(ConfigTest, AFailedStepOfTheWriteBackLeavesTheOldFileAndNothingBeside)
{
    // The exact text a successful sync of the speed change produces, used as the "new" text below.
    const std::string after = changed(one_fc, change_speed);

    // The step keeps rising until a sync finishes before reaching it. At that point every
    // intercepted call of a write-back has had its turn to fail.
    for (int step = 1;; step++) {
        SCOPED_TRACE(step);
        write_file(one_fc);
        // Odd steps fail with EIO and even ones with ENOSPC.
        auto sys = std::make_unique<StepSys>(root_, StepSys::Fault::fail, step, step % 2 ? EIO : ENOSPC);
        StepSys *faulty = sys.get();
        install(std::move(sys));
        ASSERT_EQ(load(), XEL_STATUS_OK);
        change_speed();
        // Arming only around the sync keeps the load's calls out of the step count.
        faulty->armed = true;
        xel_status_t status = sync();
        faulty->armed = false;
        if (faulty->calls < step) {
            EXPECT_EQ(status, XEL_STATUS_OK);
            EXPECT_EQ(read_file(), after);
            // A successful write-back makes more than five intercepted calls, so reaching this
            // point with a small step would mean calls went unchecked.
            EXPECT_GT(step, 5);
            break;
        }
        // A write-back either failed with the old bytes in place, or had
        // already put the new text down whole when a later step failed.
        EXPECT_EQ(read_file(), status == XEL_STATUS_OK ? after : one_fc);
        // A sync that reports a failure leaves nothing loaded.
        EXPECT_FALSE(xell_config_is_loaded());
        // This reload runs the recovery of the file and any journal left behind. It must leave the
        // same text and remove the journal.
        ASSERT_EQ(load(), XEL_STATUS_OK);
        xell_config_unload();
        EXPECT_EQ(read_file(), status == XEL_STATUS_OK ? after : one_fc);
        EXPECT_FALSE(std::filesystem::exists(conf_path() + ".journal"));
    }
}

TEST_F(ConfigTest, AWriterKilledAtAnyStepLeavesTheOldOrTheNewTextWhole)
{
    const std::string after = changed(one_fc, change_speed);

    // Each step runs in a forked child, because a fault of the kill kind takes down the whole
    // process.
    for (int step = 1;; step++) {
        SCOPED_TRACE(step);
        write_file(one_fc);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            StepSys dying(root_, StepSys::Fault::kill, step);
            xell_os_install(&dying);
            if (xell_config_load(xell_get_cfg_path()) == XEL_STATUS_OK) {
                change_speed();
                dying.armed = true;
                xell_config_sync(xell_get_cfg_path());
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // If the child exits normally, no intercepted call reached the step, and the last
        // write-back has put down the new text.
        if (WIFEXITED(status)) {
            EXPECT_EQ(read_file(), after);
            EXPECT_GT(step, 5);
            break;
        }
        // The next load sees one text or the other, whole, and leaves
        // nothing beside the file.
        ASSERT_EQ(load(), XEL_STATUS_OK);
        std::string seen = xell_config_text();
        xell_config_unload();
        std::string file = read_file();
        EXPECT_TRUE(file == one_fc || file == after) << file;
        // The recovered load and the file must agree on the number of lines.
        EXPECT_EQ(body_lines(seen).size(), body_lines(file).size());
        EXPECT_FALSE(std::filesystem::exists(conf_path() + ".journal"));
    }
}

// Only what this program made goes: its own incomplete journal, not a
// file of someone else's beside the configuration.
TEST_F(ConfigTest, ALoadDropsAnIncompleteJournalAndKeepsWhatItDidNotMake)
{
    write_file(one_fc);
    // A .tmp file the program did not make must survive. The journal, whose trailer is incomplete,
    // must be dropped unapplied, which is why the speed stays at 0.
    std::ofstream(conf_path() + ".tmp") << "xel0-port-speed = 4;\n";
    std::ofstream(conf_path() + ".journal") << "xel0-port-speed = 4;\n#xel.conf journal: 00000";
    ASSERT_EQ(load(), XEL_STATUS_OK);
    EXPECT_EQ(xell_config_ioc_get(0)->speed, 0);
    xell_config_unload();
    EXPECT_EQ(read_file(), one_fc);
    EXPECT_TRUE(std::filesystem::exists(conf_path() + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(conf_path() + ".journal"));
}

// A writer killed once its journal is complete, before the file changed
// (it dies at the directory fsync that makes the journal durable).
class DieAtDirectorySync : public RootedSys {
public:
    using RootedSys::RootedSys;
    // `fstat` tells a directory descriptor apart from a file, so only the directory fsync kills
    // the process.
    int fsync(int fd) override
    {
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
            ::raise(SIGKILL);
        return RootedSys::fsync(fd);
    }
};

// Another program keeping the lock protocol: lock, read, truncate,
// rewrite in place.
void rewrite_under_lock(const std::string &path, const std::string &extra)
{
    // This keeps the inode and takes the same exclusive flock the library uses. It reads up to 64
    // KiB, appends `extra`, truncates, and writes the whole text back from offset 0.
    int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::string text(1 << 16, '\0');
    ssize_t n = ::read(fd, text.data(), text.size());
    ASSERT_GE(n, 0);
    text.resize(static_cast<size_t>(n));
    text += extra;
    ASSERT_EQ(::ftruncate(fd, 0), 0);
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

// 64-bit FNV-1a, using the standard offset basis and prime. Here it builds the trailer of a
// journal in the earlier form.
uint64_t fnv1a64(std::string_view text)
{
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// A journal is finished only over a torn file. A writer that died before
// the file changed never reported success: its change is dropped, as is
// the journal once another program has changed the file.
TEST_F(ConfigTest, ALeftoverJournalNeverUndoesALaterChange)
{
    // With changed_since false, the journal of a writer that died before changing the file is
    // simply dropped. With true, another program has appended a line since, and that line must
    // survive the load.
    for (bool changed_since : {false, true}) {
        SCOPED_TRACE(changed_since);
        write_file(one_fc);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            DieAtDirectorySync dying(root_);
            xell_os_install(&dying);
            if (xell_config_load(xell_get_cfg_path()) == XEL_STATUS_OK) {
                change_speed();
                xell_config_sync(xell_get_cfg_path());
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Preconditions: the child died by signal, left its journal, and did not touch the file.
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(std::filesystem::exists(conf_path() + ".journal"));
        ASSERT_EQ(read_file(), one_fc);
        if (changed_since)
            rewrite_under_lock(conf_path(), "num-ios = 7\n");
        ASSERT_EQ(load(), XEL_STATUS_OK);
        xell_config_unload();
        EXPECT_EQ(read_file(), changed_since ? one_fc + "num-ios = 7\n" : one_fc);
        EXPECT_FALSE(std::filesystem::exists(conf_path() + ".journal"));
    }

    // A journal of an earlier version holds the new text alone: it cannot
    // tell what it replaces, so it is dropped.
    write_file(one_fc + "num-ios = 7\n");
    const std::string old_form = "xel0-port-speed = 4;\n";
    char trailer[96];
    // The trailer of the earlier form holds the size as 20 digits and the hash as 16 hex digits,
    // and nothing that identifies the text being replaced.
    std::snprintf(trailer, sizeof trailer, "#xel.conf journal: %020zu bytes, fnv1a64 %016llx\n", old_form.size(),
                  static_cast<unsigned long long>(fnv1a64(old_form)));
    std::ofstream(conf_path() + ".journal") << old_form << trailer;
    ASSERT_EQ(load(), XEL_STATUS_OK);
    xell_config_unload();
    EXPECT_EQ(read_file(), one_fc + "num-ios = 7\n");
    EXPECT_FALSE(std::filesystem::exists(conf_path() + ".journal"));
}

// A FIFO (or any file that is not a regular one) at the journal's name is
// not ours: no command may block on it; a change is reported unsaved and
// the FIFO stays.
TEST_F(ConfigTest, AFifoAtTheJournalNameNeverHangsACommand)
{
    write_file(one_fc);
    // A FIFO at the journal's name: opening it for writing blocks until a reader appears. The
    // command runs in a child so that a hang can be detected and ended.
    ASSERT_EQ(::mkfifo((conf_path() + ".journal").c_str(), 0600), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        xell_config_command_begin();
        if (xell_config_load(xell_get_cfg_path()) != XEL_STATUS_OK)
            ::_exit(1);
        change_speed();
        // The commit must fail with `XEL_STATUS_EFOPEN` and report the change unsaved with
        // `EEXIST`. Exit codes 1 and 2 tell the parent which expectation failed.
        if (xell_config_commit(xell_get_cfg_path()) != XEL_STATUS_EFOPEN || xell_config_unsaved() != EEXIST)
            ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    // Polls for up to 100 × 50 ms, or 5 seconds, before treating the child as hung.
    for (int waited = 0; waited < 100 && ::waitpid(pid, &status, WNOHANG) == 0; waited++)
        ::usleep(50 * 1000);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the command hangs on the FIFO";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(), one_fc);
    struct stat st = {};
    ASSERT_EQ(::lstat((conf_path() + ".journal").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ConfigTest, ConcurrentProcessesLoseNoUpdate)
{
    // Four processes each make 25 rounds of load, change and sync on the same file.
    constexpr int procs = 4, rounds = 25;
    ASSERT_EQ(load(), XEL_STATUS_OK);
    // One record per process, with WWNs 0 to 3, saved before the fork.
    for (uint8_t p = 0; p < procs; p++)
        xell_config_ioc_add(test_wwn(p));
    ASSERT_EQ(sync(), XEL_STATUS_OK);
    // Shortens the lock waits. It is set before forking, so every child inherits it.
    sys_->set_time_scale(0.01);

    // The last two bytes hold the process and round numbers, so every vport WWN is distinct, and
    // the order of the vports can be checked afterwards.
    auto vport_wwn = [](int p, int r) {
        uint8_t b[8] = {0x21, 0, 0, 0, 0, 0, static_cast<uint8_t>(p), static_cast<uint8_t>(r)};
        wwn_t w;
        std::memcpy(&w, b, sizeof w);
        return w;
    };
    std::vector<pid_t> children;
    for (int p = 0; p < procs; p++) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            xell_t fc = fc_ioc(static_cast<uint8_t>(p));
            for (int r = 0; r < rounds; r++) {
                xel_status_t st;
                // A load that times out on the lock is simply retried.
                while ((st = xell_config_load(xell_get_cfg_path())) == XEL_STATUS_EFOPEN) {
                }
                // The last round writes 25, which the check below reads back as `pathtov`.
                xell_config_fcpim(&fc, static_cast<uint16_t>(r + 1));
                xell_config_vport_add(&fc, 0, vport_wwn(p, r), 0, "v", 1);
                if (st != XEL_STATUS_OK || xell_config_sync(xell_get_cfg_path()) != XEL_STATUS_OK)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    ASSERT_EQ(load(), XEL_STATUS_OK);
    for (int p = 0; p < procs; p++) {
        const xell_ioc_config_t *rec = xell_config_ioc_get(p);
        EXPECT_EQ(rec->pathtov, rounds);
        // A lost update would show as fewer than 25 vports, or as vports out of round order.
        ASSERT_EQ(rec->vport.size(), static_cast<size_t>(rounds));
        for (int r = 0; r < rounds; r++)
            EXPECT_EQ(xell_wwn_convert(rec->vport[static_cast<size_t>(r)].pwwn), vport_wwn(p, r));
    }
}

TEST_F(ConfigTest, CarriedLinesSurviveEveryWriteBack)
{
    // These lines are kept as found. Among them, the kwo MTU line is still parsed, as the check of
    // 9000 below shows.
    const std::vector<std::string> carried = {"num-ios = 512", "rport-del-timeout = 90;", "power = on",
                                              "adapter-SN1-power = \"save1\";", "kwo0-port-mtu = 9000;"};
    std::string text = one_fc;
    for (const std::string &line : carried)
        text += line + "\n";
    write_file(text);
    xell_t fc = fc_ioc(1);
    for (int speed : {2, 4, 8}) {
        ASSERT_EQ(load(), XEL_STATUS_OK);
        EXPECT_EQ(xell_config_ioc_get(0)->mtu, 9000);
        xell_config_speed(&fc, speed);
        ASSERT_EQ(sync(), XEL_STATUS_OK);
    }
    std::vector<std::string> lines = body_lines(read_file());
    for (const std::string &line : carried)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "xel0-port-speed = 8;"), 1);
}

} // namespace

namespace {

TEST_F(ConfigTest, AHandWrittenFileStaysByteForByteUntilAChangeThatKeepsItsNotes)
{
    const std::string hand = "# lab HBAs, see ticket 42\r\n\r\n"
                             "xel0-port-wwn = \"20:00:00:00:00:00:00:01\"\r\n"
                             "xel0-port-speed = 8\r\n"
                             "#   fixed speed: the switch port is old\r\n"
                             "num-ios = 1024\r\n"
                             "xel0-port-colour = blue\r\n";
    // The file uses CRLF line ends, comments, a blank line, lines without semicolons, and a key
    // the parser does not know.
    write_file(hand);
    xell_t fc = fc_ioc(1);
    // Registration finds the IOC, adds the adapter (which has no line), and
    // so changes nothing the file shows.
    EXPECT_EQ(xell_config_register({&fc}, {"SN1"}), XEL_STATUS_OK);
    EXPECT_EQ(read_file(), hand);

    // The first round changes speed 8 to 16, and the second changes 16 to 4.
    for (int speed : {16, 4}) {
        ASSERT_EQ(load(), XEL_STATUS_OK);
        EXPECT_EQ(xell_config_ioc_get(0)->speed, speed == 16 ? 8 : 16);
        xell_config_speed(&fc, speed);
        ASSERT_EQ(sync(), XEL_STATUS_OK);
        std::string text = read_file();
        // A write-back writes LF line ends only.
        EXPECT_EQ(text.find('\r'), std::string::npos);
        // Comments and unknown lines move, in their original order, to a closing section after a
        // fixed header, and the blank line is dropped. The speed and num-ios lines stay in the
        // body.
        const std::string tail = "\n#\n# Comments and other lines, as found\n#\n"
                                 "# lab HBAs, see ticket 42\n"
                                 "#   fixed speed: the switch port is old\n"
                                 "xel0-port-colour = blue\n";
        EXPECT_TRUE(text.ends_with(tail)) << text;
        std::vector<std::string> lines = body_lines(text);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "xel0-port-speed = " + std::to_string(speed) + ";"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "num-ios = 1024"), 1);
    }
}

} // namespace
