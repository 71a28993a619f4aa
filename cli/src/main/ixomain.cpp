#include "ixomain.h"

#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixotable.h"
#include "xell.h"
#include "xell_config.h"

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

int ixo_exception_status(xel_status_t status, const char *what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "ERROR: %s\n", what);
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
        std::fprintf(stderr, "Warning: %s\n", xell_status_to_string(XEL_STATUS_REG_FAIL));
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
    ixo_cmd_handler_t handler = ixo_class_desc[ixo_cur_class].cmds[cmd].handler;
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
    int status = ixo_get_class_id(argv[1], &ixo_cur_class);
    if (status != E_CLI_NO_ERROR)
        return status;
    const ixo_cmd_class_desc_t &row = ixo_class_desc[ixo_cur_class];
    if (argc == 2) {
        row.usage(false);
        return E_CLI_NO_ERROR;
    }
    bool extended = std::strcmp(argv[2], "--ehelp") == 0;
    if (extended || std::strcmp(argv[2], "--help") == 0) {
        row.usage(extended);
        return E_CLI_NO_ERROR;
    }
    int cmd = 0;
    status = ixo_get_cmd_id(argv[2], ixo_cur_class, &cmd);
    if (status != E_CLI_NO_ERROR)
        return status;
    if (row.json_text_is_messages)
        ixo_json_text_is_messages();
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
            std::fputs("too many arguments for command \"shell\"\n", stdout);
            return E_CLI_INCORRECT_ARG;
        }
        return ixo_shell();
    }
    int status = ixo_main(argc, argv);
    if (status == 0 || status_already_reported)
        return status;
    if (status <= XEL_STATUS_MAX_VAL)
        std::fprintf(stderr, "ERROR: %s\n", xell_status_to_string(static_cast<xel_status_t>(status)));
    else
        print_error_string(status, argv, argc);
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

int ixo_run(int argc, char **argv)
{
    int skip = ixo_global_options(argc, argv);
    argv[skip] = argv[0];
    argc -= skip;
    argv += skip;
    return ixo_json_enabled() ? ixo_run_json(argc, argv) : ixo_run_words(argc, argv);
}
