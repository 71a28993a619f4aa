#include "ixomain.h"

#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_target_json.h"
#include "ixotable.h"
#include "xell.h"
#include "xell_config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

int ixo_cur_class = 0;
bool bNoAd = false;

namespace {

bool status_already_reported = false;

} // namespace

void ixo_status_reported()
{
    status_already_reported = true;
}

bool ixo_status_was_reported()
{
    return status_already_reported;
}

int ixo_get_class_id(const char *cls, int *idx)
{
    for (int i = 0; std::strcmp(ixo_class_desc[i].name, "none") != 0; i++) {
        if (std::strcmp(ixo_class_desc[i].name, cls) == 0) {
            *idx = i;
            return E_CLI_NO_ERROR;
        }
    }
    return E_CLI_CLASS_NOT_SUPPORTED;
}

int ixo_get_cmd_id(const char *cmd, int cls, int *idx)
{
    const ixo_cmd_class_desc_t &row = ixo_class_desc[cls];
    for (int i = 0; i < row.num_cmd; i++) {
        if (std::strcmp(row.cmds[i].name, cmd) == 0) {
            *idx = i;
            return E_CLI_NO_ERROR;
        }
    }
    return E_CLI_CMD_NOT_SUPPORTED;
}

// argc counts the words behind the command word, the target included.
int ixo_validate_arg_count(int cls, int cmd, int argc)
{
    const ixo_cmd_desc_t &row = ixo_class_desc[cls].cmds[cmd];
    if (argc < row.min_args || argc > row.max_args)
        return E_CLI_INCORRECT_ARG;
    return E_CLI_NO_ERROR;
}

namespace {

// The status messages name no file: the file a failure came from, and the
// system's reason, follow on a line of their own.
void ixo_print_file_error()
{
    int err = 0;
    if (const char *path = xell_get_file_error(&err))
        ixo_err(IXO_ERROR, "%s: %s\n", path, std::strerror(err));
}

int ixo_exception_status(xel_status_t status, const char *what)
{
    std::fflush(stdout);
    ixo_err(IXO_ERROR, "ERROR: %s\n", what);
    ixo_status_reported();
    return status;
}

// Runs fn so that no exception leaves it: running out of memory is the
// library's XEL_STATUS_ENOMEM; any other failure is told as it is.
template <typename Fn> int ixo_contained(Fn fn)
{
    try {
        return fn();
    } catch (const std::bad_alloc &) {
        return ixo_exception_status(XEL_STATUS_ENOMEM, xell_status_to_string(XEL_STATUS_ENOMEM));
    } catch (const std::exception &e) {
        return ixo_exception_status(XEL_STATUS_FAILED, e.what());
    }
}

// Scans the adapters, resolves the target and runs the handler; the
// adapter model is released on every path after the scan.
int ixo_run_command(int argc, char **argv, int cmd)
{
    int n = xell_adapter_scan();
    if (n == 0)
        bNoAd = true;
    if (n <= 0 && xell_get_last_error() != XEL_STATUS_OK) {
        int status = xell_get_last_error();
        xell_adapter_free();
        return status;
    }
    if (xell_get_last_error() == XEL_STATUS_REG_FAIL)
        ixo_err(IXO_WARNING, "Warning: %s\n", xell_status_to_string(XEL_STATUS_REG_FAIL));
    // The functions the command names are asked about before anything is
    // shown; one that cannot be read ends the command with its status.
    if (xel_status_t read = ixo_read_target_adapters(argc > 3 ? argv[3] : nullptr, ixo_cur_class, cmd);
        read != XEL_STATUS_OK) {
        xell_adapter_free();
        return read;
    }

    // With no target word the id stays unresolved; handlers must not read it.
    ixo_id_t id{};
    if (argc > 3) {
        int status = ixo_get_id(argv[3], ixo_cur_class, cmd, &id);
        if (status != E_CLI_NO_ERROR) {
            xell_adapter_free();
            return status;
        }
    }
    const ixo_cmd_desc_t &row = ixo_class_desc[ixo_cur_class].cmds[cmd];
    if (row.schema != nullptr)
        ixo_json_typed_row();
    if (argc > 3)
        ixo_json_target(argv[3], row.id_desc, id);
    ixo_cmd_handler_t handler = row.handler;
    int status = handler ? ixo_contained([&] { return handler(argv, argc, &id); }) : E_CLI_CMD_NOT_SUPPORTED;
    if (xell_config_unsaved() != 0)
        status = E_CLI_CONFIG_NOT_SAVED;
    xell_adapter_free();
    return status;
}

} // namespace

int ixo_main(int argc, char **argv)
{
    bNoAd = false;
    status_already_reported = false;
    xell_clear_file_error();
    int status = ixo_get_class_id(argv[1], &ixo_cur_class);
    if (status != E_CLI_NO_ERROR)
        return status;
    const ixo_cmd_class_desc_t &row = ixo_class_desc[ixo_cur_class];
    if (argc == 2) {
        std::fputs(row.usage(false).c_str(), stdout);
        return E_CLI_NO_ERROR;
    }
    bool extended = std::strcmp(argv[2], "--ehelp") == 0;
    if (extended || std::strcmp(argv[2], "--help") == 0) {
        std::fputs(row.usage(extended).c_str(), stdout);
        return E_CLI_NO_ERROR;
    }
    int cmd = 0;
    status = ixo_get_cmd_id(argv[2], ixo_cur_class, &cmd);
    if (status != E_CLI_NO_ERROR)
        return status;
    status = ixo_validate_arg_count(ixo_cur_class, cmd, argc - 3);
    if (status != E_CLI_NO_ERROR)
        return status;
    // The scan too: a shell's command ends in a status, not the shell.
    return ixo_contained([&] { return ixo_run_command(argc, argv, cmd); });
}

int ixo_cmdline_parser(int argc, char **argv)
{
    if (std::strcmp(argv[1], "shell") == 0) {
        if (argc > 2) {
            ixo_out_text(IXO_ERROR, "too many arguments for command \"shell\"\n");
            return E_CLI_INCORRECT_ARG;
        }
        return ixo_shell();
    }
    int status = ixo_main(argc, argv);
    if (status == 0)
        return status;
    if (!status_already_reported)
        print_error_string(status, argv, argc);
    ixo_print_file_error();
    return status;
}

namespace {

int ixo_run_words(int argc, char **argv)
{
    if (argc == 1) {
        ixo_print_help(false);
        return 0;
    }
    if (std::strcmp(argv[1], "--complete") == 0)
        return ixo_contained([&] { return ixo_complete(argc - 2, argv + 2); });
    if (argc == 2 && std::strcmp(argv[1], "--command-table") == 0)
        return ixo_contained([] {
            ixo_print_command_table();
            return 0;
        });
    if (argc == 2 && std::strcmp(argv[1], "shell") != 0 && ixo_internal_command(argv[1]))
        return 0;
    // The scan and the shell run outside any one handler; they are held
    // to the same rule.
    xell_libinit(0);
    int status = ixo_contained([&] { return ixo_cmdline_parser(argc, argv); });
    xell_libexit();
    return status;
}

// The global options before the class word, in any order. Returns how
// many words they took.
int ixo_global_options(int argc, char **argv)
{
    bool json = false;
    bool pretty = false;
    int i = 1;
    for (; i < argc && ixo_is_global_option(argv[i]); i++) {
        if (std::strcmp(argv[i], "--pretty") == 0)
            pretty = true;
        else
            json = true;
    }
    ixo_json_set_mode(json, pretty);
    return i - 1;
}

bool ixo_is_version(int argc, char **argv)
{
    return argc == 2 && (std::strcmp(argv[1], "-v") == 0 || std::strcmp(argv[1], "--version") == 0);
}

// One document around the whole command; the shell writes one per line
// itself.
int ixo_run_json(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "shell") == 0)
        return ixo_run_words(argc, argv);
    std::vector<std::string> words;
    try {
        words.assign(argv + 1, argv + argc);
    } catch (const std::bad_alloc &) {
        words.clear(); // the document goes without the command's words
    }
    ixo_json_begin(words);
    int status = 0;
    if (ixo_is_version(argc, argv))
        ixo_json_data()["version"] = ixo_get_version();
    else
        status = ixo_run_words(argc, argv);
    ixo_json_end(status);
    return status;
}

} // namespace

const char *const ixo_global_option_words[] = {"-j", "--json", "--pretty", nullptr};

bool ixo_is_global_option(const char *word)
{
    for (const char *const *option = ixo_global_option_words; *option != nullptr; option++)
        if (std::strcmp(word, *option) == 0)
            return true;
    return false;
}

namespace {

// A standard descriptor the caller closed would be handed to the first
// file the command opens, and what is meant for standard output would be
// written into that file (the configuration file, a driver node). Each
// closed one is taken by /dev/null opened the wrong way round, so that
// using it fails as using a closed descriptor does.
void ixo_hold_closed_std_fds()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (held >= 0 && held != fd)
            ::close(held);
    }
}

// Why the first write to standard output failed; 0 while none has.
int stdout_errno = 0;

ssize_t ixo_stdout_write(void *, const char *buf, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(STDOUT_FILENO, buf + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (stdout_errno == 0)
            stdout_errno = n < 0 ? errno : EIO;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

// Standard output goes through a stream of the program's own while the
// command runs: stdio's forgets why a write failed once it has dropped the
// bytes, this one keeps the reason. Returns stdio's stream to put back, or
// null when it stays in use.
FILE *ixo_own_stdout()
{
    stdout_errno = 0;
    std::fflush(stdout);
    cookie_io_functions_t io{};
    io.write = ixo_stdout_write;
    FILE *own = fopencookie(nullptr, "w", io);
    if (own == nullptr)
        return nullptr;
    std::setvbuf(own, nullptr, ::isatty(STDOUT_FILENO) != 0 ? _IOLBF : _IOFBF, BUFSIZ);
    FILE *saved = stdout;
    stdout = own;
    return saved;
}

// The program's last word: standard output that could not be written (a
// full disk, a closed descriptor, a reader gone while SIGPIPE is ignored;
// otherwise that signal ends the program as it ends coreutils) is an error
// of the command, in text and JSON alike, never a success.
int ixo_finish_stdout(FILE *saved, int status)
{
    bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (saved != nullptr) {
        FILE *own = stdout;
        stdout = saved;
        std::fclose(own);
    }
    if (!failed)
        return status;
    std::fprintf(stderr, "ERROR: Write to standard output failed: %s\n",
                 std::strerror(stdout_errno != 0 ? stdout_errno : EIO));
    return status != 0 ? status : XEL_STATUS_FAILED;
}

} // namespace

int ixo_run(int argc, char **argv)
{
    ixo_hold_closed_std_fds();
    FILE *saved = ixo_own_stdout();
    int skip = ixo_global_options(argc, argv);
    argv[skip] = argv[0];
    argc -= skip;
    argv += skip;
    int status = ixo_json_enabled() ? ixo_run_json(argc, argv) : ixo_run_words(argc, argv);
    return ixo_finish_stdout(saved, status);
}
