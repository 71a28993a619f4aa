/*
 * Checks the static command table `ixo_class_desc` and the functions that look names up in it and
 * bound a command's argument count. `class_count` finds the closing row named "none", and every
 * other test walks the classes up to it. The checks cover four things: the closing row's fields,
 * the well-formedness and order of each class's rows, exact case-sensitive lookups, and a table of
 * argument counts run through `ixo_validate_arg_count`.
 */
#include "ixo_errors.h"
#include "ixomain.h"
#include "ixotable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int class_count()
{
    int n = 0;
    // The loop stops at the first row named "none", so the count is that row's index; the table
    // must hold such a row or the walk runs past its end.
    while (std::strcmp(ixo_class_desc[n].name, "none") != 0)
        n++;
    return n;
}

} // namespace

TEST(CommandTable, ClassesEndWithTheClosingRow)
{
    // Index `class_count()` is the closing row itself, which must carry no commands and the
    // out-of-range type and OS values.
    const ixo_cmd_class_desc_t &none = ixo_class_desc[class_count()];
    EXPECT_EQ(none.num_cmd, 0);
    EXPECT_EQ(none.cmd_type, TYPE_MAX);
    EXPECT_EQ(none.os, E_INVALID);
    EXPECT_EQ(none.cmds, nullptr);
}

// Lookups are linear and exact, so every row must be reachable: names are
// unique, begin with "--" and stand in alphabetical order; bounds are sane.
TEST(CommandTable, RowsAreWellFormed)
{
    for (int c = 0; c < class_count(); c++) {
        const ixo_cmd_class_desc_t &cls = ixo_class_desc[c];
        ASSERT_NE(cls.usage, nullptr) << cls.name;
        for (int i = 0; i < cls.num_cmd; i++) {
            const ixo_cmd_desc_t &row = cls.cmds[i];
            std::string where = std::string(cls.name) + " " + row.name;
            EXPECT_EQ(std::strncmp(row.name, "--", 2), 0) << where;
            EXPECT_LE(0, row.min_args) << where;
            EXPECT_LE(row.min_args, row.max_args) << where;
            // The value it sets is a word beyond what its query takes.
            if (row.effect == READS_OR_SETS) {
                EXPECT_LT(row.min_args, row.max_args) << where;
            }
            if (i > 0) {
                // A strictly negative comparison with the row before makes the names strictly
                // ascending, which also rules out duplicates.
                EXPECT_LT(std::strcmp(cls.cmds[i - 1].name, row.name), 0) << where;
            }
        }
    }
}

TEST(CommandTable, LookupsAreExactAndCaseSensitive)
{
    int cls = -1;
    EXPECT_EQ(ixo_get_class_id("adapter", &cls), E_CLI_NO_ERROR);
    EXPECT_EQ(cls, 0);
    EXPECT_EQ(ixo_get_class_id("Adapter", &cls), E_CLI_CLASS_NOT_SUPPORTED);
    // The closing row sits in the table, yet looking it up by name must fail like any unknown
    // class.
    EXPECT_EQ(ixo_get_class_id("none", &cls), E_CLI_CLASS_NOT_SUPPORTED);
    EXPECT_EQ(ixo_get_class_id("vport", &cls), E_CLI_NO_ERROR);
    EXPECT_EQ(cls, 28);

    int cmd = -1;
    EXPECT_EQ(ixo_get_class_id("port", &cls), E_CLI_NO_ERROR);
    // Only the exact name with its leading "--" matches; the bare word and a different case are
    // both refused below.
    EXPECT_EQ(ixo_get_cmd_id("--topology", cls, &cmd), E_CLI_NO_ERROR);
    EXPECT_EQ(cmd, 24);
    EXPECT_EQ(ixo_get_cmd_id("topology", cls, &cmd), E_CLI_CMD_NOT_SUPPORTED);
    EXPECT_EQ(ixo_get_cmd_id("--Topology", cls, &cmd), E_CLI_CMD_NOT_SUPPORTED);
}

TEST(CommandTable, ArgumentCountBounds)
{
    struct {
        const char *cls;
        const char *cmd;
        int words;
        int status;
    } const cases[] = {
        {"adapter", "--list", 0, E_CLI_NO_ERROR},
        {"adapter", "--list", 1, E_CLI_INCORRECT_ARG},
        {"adapter", "--query", 0, E_CLI_INCORRECT_ARG},
        {"adapter", "--query", 2, E_CLI_NO_ERROR},
        {"adapter", "--query", 3, E_CLI_INCORRECT_ARG},
        {"port", "--list", 1, E_CLI_NO_ERROR},
        {"port", "--list", 2, E_CLI_INCORRECT_ARG},
        {"mfg", "--update", 6, E_CLI_INCORRECT_ARG},
        {"mfg", "--update", 7, E_CLI_NO_ERROR},
        {"mfg", "--update", 12, E_CLI_NO_ERROR},
        {"mfg", "--update", 13, E_CLI_INCORRECT_ARG},
        {"bios", "--enable", 19, E_CLI_NO_ERROR},
        {"qos", "--setbw", 6, E_CLI_INCORRECT_ARG},
    };
    for (const auto &c : cases) {
        int cls = -1;
        int cmd = -1;
        // `ASSERT` ends the test on an unknown name, so a class or command id of -1 never reaches
        // the validator.
        ASSERT_EQ(ixo_get_class_id(c.cls, &cls), E_CLI_NO_ERROR);
        ASSERT_EQ(ixo_get_cmd_id(c.cmd, cls, &cmd), E_CLI_NO_ERROR);
        // The count is the words after the command, checked against the row's bounds: `adapter
        // --query` takes exactly 2 (0 and 3 fail), `mfg --update` takes 7 to 12.
        EXPECT_EQ(ixo_validate_arg_count(cls, cmd, c.words), c.status) << c.cls << " " << c.cmd << " " << c.words;
    }
}
