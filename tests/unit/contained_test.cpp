// No exception leaves a command: what a handler meets (memory running out,
// a file system error) becomes one clear error line and a status.
#include "ixomain.h"
#include "sim_kernel.h"
#include "sim_topology.h"
#include "temp_root.h"
#include "xel_status.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The emulated kernel, except that opening a file whose name ends so throws.
class ThrowingSys : public EmulatedSys {
public:
    using EmulatedSys::EmulatedSys;
    // Throws from inside `open`, by the file name's suffix, so the flash handler meets the
    // exception partway through its work; any other path goes to the emulated kernel.
    int open(const char *path, int flags, mode_t mode) override
    {
        std::string_view name(path);
        if (name.ends_with(".nomem"))
            throw std::bad_alloc();
        if (name.ends_with(".loop"))
            throw std::filesystem::filesystem_error("status", path,
                                                    std::make_error_code(std::errc::too_many_symbolic_link_levels));
        return EmulatedSys::open(path, flags, mode);
    }
};

int run(std::vector<std::string> words)
{
    // Builds an argv like main's, with pointers into the strings of `words` and a null at the end;
    // `words` outlives the call because it is this function's own copy.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return ixo_run(static_cast<int>(words.size()), argv.data());
}

} // namespace

TEST(ContainedTest, AnExceptionInAHandlerIsAnErrorAndAStatus)
{
    TempRoot root;
    std::string error;
    // This `ASSERT` comes before the kernel is installed, so a failure here leaves no seam
    // installed.
    ASSERT_TRUE(sim_create_host(root.path(), "default", &error)) << error;
    SimHost host(root.path());
    ThrowingSys kernel(host);
    xell_os_install(&kernel);
    struct {
        const char *file;
        int status;
        const char *message;
    } const cases[] = {
        {"fw.nomem", XEL_STATUS_ENOMEM, "ERROR: Out of resources \n"},
        {"fw.loop", XEL_STATUS_FAILED, "ERROR: filesystem error: status: Too many levels of symbolic links [fw.loop]\n"},
    };
    // Each case must come back as a status and exactly one stderr line; stdout is captured only so
    // it is kept out of the test log.
    for (const auto &c : cases) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = run({"ixo-sim", "flash", "--update", "1", "-f", c.file});
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, c.status) << c.file;
        // For the file system error, the whole message of the exception, path included, follows
        // "ERROR: ".
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message) << c.file;
    }
    xell_os_install(nullptr);
}
