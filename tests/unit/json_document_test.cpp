// The ixo -j machinery: the document around a command's streams, and the
// statistics tables as JSON.
#include "ixo_json.h"
#include "ixo_output.h"
#include "ixo_show.h"
#include "ixo_values.h"
#include "ixo_usage_text.h"
#include "ixo_stats_json.h"
#include "xell_message.h"
#include "xell_sys.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs fn as one command of ixo -j; returns the document and what reached fd 2.
ixo_json_t run_document(int status, const std::function<void()> &fn, std::string *err)
{
    ixo_json_set_mode(true, false);
    std::string out = ixo_capture_output(1, [&] {
        *err = ixo_capture_output(2, [&] {
            ixo_json_begin({"port", "--list"});
            fn();
            ixo_json_end(status);
        });
    });
    ixo_json_set_mode(false, false);
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    return ixo_json_t::parse(out);
}

// Text nobody declared a message stays text: under "output" for an untyped
// row; on standard error it is an error, since errors are what goes there.
TEST(JsonDocument, UndeclaredTextStaysTextAndStandardErrorIsErrors)
{
    std::string err;
    ixo_json_t doc = run_document(
        -1,
        [] {
            std::printf("table line\nWarning: on stdout\n");
            std::fprintf(stderr, "something else\n\n");
            std::printf("no newline \xff");
        },
        &err);
    EXPECT_EQ(err, "something else\n\n");
    EXPECT_EQ(doc["command"], ixo_json_t({"port", "--list"}));
    EXPECT_EQ(doc["output"], ixo_json_t({"table line", "Warning: on stdout", "no newline \xef\xbf\xbd"}));
    EXPECT_EQ(doc["messages"], ixo_json_t::array({{{"severity", "error"}, {"text", "something else"}}}));
    EXPECT_EQ(doc["status"], -1);
    EXPECT_EQ(doc["exit_status"], 255);
}

TEST(JsonDocument, TypedRowDropsItsTextAndKeepsKeyOrder)
{
    std::string err;
    ixo_json_t doc = run_document(
        0,
        [&] {
            ixo_json_typed_row();
            ixo_json_data()["ports"] = ixo_json_t::array();
            std::printf("dropped\nWarning: dropped too\n");
            ixo_out(IXO_WARNING, "Warning: kept\n");
        },
        &err);
    EXPECT_FALSE(doc.contains("output"));
    std::string keys;
    for (const auto &item : doc.items())
        keys += item.key() + " ";
    EXPECT_EQ(keys, "json_format_version ixo_version command ports files_written messages status exit_status ");
    EXPECT_EQ(doc["messages"], ixo_json_t::array({{{"severity", "warning"}, {"text", "Warning: kept"}}}));
}

// A message weighs what its writer says, whatever its words, and each of
// its non-blank lines is one message; standard error keeps its text once,
// in order with what reached it undeclared; the library's messages too.
TEST(JsonDocument, MessagesWeighWhatTheirWriterSays)
{
    std::string err;
    ixo_json_t doc = run_document(
        0,
        [] {
            ixo_out(IXO_INFO, "adapter id %d; name set to: %s\n", 1, "failed");
            ixo_out_text(IXO_NOTICE, "\nSetting will be applied after port --disable\n\n");
            ixo_out_text(IXO_ERROR, "Trunk enable for adapter id 1 failed\n");
            std::fputs("undeclared\n", stderr);
            ixo_err(IXO_WARNING, "ERROR-looking warning\n");
            xell_msg(XELL_MSG_NOTICE, "Waiting for the lock on %s\n", "/etc/xel.conf");
        },
        &err);
    ixo_json_t expected = ixo_json_t::array();
    for (auto [severity, text] : {std::pair{"info", "adapter id 1; name set to: failed"},
                                  {"notice", "Setting will be applied after port --disable"},
                                  {"error", "Trunk enable for adapter id 1 failed"},
                                  {"error", "undeclared"},
                                  {"warning", "ERROR-looking warning"},
                                  {"notice", "Waiting for the lock on /etc/xel.conf"}})
        expected.push_back({{"severity", severity}, {"text", text}});
    EXPECT_EQ(doc["messages"], expected);
    EXPECT_FALSE(doc.contains("output"));
    EXPECT_EQ(err, "undeclared\nERROR-looking warning\nWaiting for the lock on /etc/xel.conf\n");
}

// Without -j a message is its text, on its stream.
TEST(JsonDocument, MessagesWithoutJsonAreTheirText)
{
    std::string err;
    std::string out = ixo_capture_output(1, [&] {
        err = ixo_capture_output(2, [] {
            ixo_out(IXO_ERROR, "\nInvalid %s\n\n", "first port_id");
            ixo_err_text(IXO_NOTICE, "to standard error\n");
        });
    });
    EXPECT_EQ(out, "\nInvalid first port_id\n\n");
    EXPECT_EQ(err, "to standard error\n");
}

// One display, both forms: a field that does not show has no line and a
// null member, a declared placeholder is null whatever it reads, a name
// that reads like one is a name; sections and lists nest with their lines.
TEST(ShowEmitter, OneCallPerFieldRendersBothForms)
{
    auto display = [] {
        ixo_show sh = ixo_show::data("port", "%-8s");
        sh.text("name", "name:", "NA");
        sh.none("media", "media:", "--");
        sh.when(false).number("credits", "bb:", 8);
        sh.state("state", "state:", "Online", 2, "%-8s|");
        sh.speed("speed", "speed:", XEL_PORT_SPEED_UNKNOWN);
        ixo_show fcoe = sh.section("fcoe", "FCoE:", "  ");
        fcoe.flag("qos", "QOS:", true, "Enabled", "Disabled");
        sh.when(false).section("eth", "Eth:").number("vlan", "vlan:", 1);
        ixo_show list = sh.list("functions");
        for (int fn : {0, 1})
            list.entry(ixo_format("fn %d:", fn).c_str(), "  ").number("ssid", "ssid:", fn + 16, "0x%04llx");
    };
    std::string text = ixo_capture_output(1, display);
    EXPECT_EQ(text, "name:   NA\nmedia:  --\nstate:  Online  |\nspeed:  ---\nFCoE:\n  QOS:  Enabled\n"
                    "fn 0:\n  ssid: 0x0010\nfn 1:\n  ssid: 0x0011\n");
    std::string err;
    ixo_json_t doc = run_document(0, display, &err);
    EXPECT_EQ(doc["port"].dump(), R"({"name":"NA","media":null,"credits":null,"state":"Online","state_code":2,)"
                                  R"("speed":null,"speed_gbps":null,"fcoe":{"qos":true},"eth":null,)"
                                  R"("functions":[{"ssid":16},{"ssid":17}]})");
}

// What a row writes comes back from the document as written: exact 64-bit
// counters, negative numbers, doubles, every control character and quote
// of a string, text past the Basic Multilingual Plane, nesting; bytes that
// are not UTF-8 come back as U+FFFD, and only they.
TEST(JsonDocument, DocumentsParseBackToTheValuesWritten)
{
    std::string control;
    for (int c = 1; c < 0x20; c++)
        control += static_cast<char>(c);
    ixo_json_t written = {{"max", UINT64_MAX},
                          {"min", INT64_MIN},
                          {"celsius", 45.102191},
                          {"text", control + "\"\\/ \xc3\xa9 \xf0\x9f\x98\x80"},
                          {"nested", {{"list", {1, nullptr, true, "x"}}, {"empty", ixo_json_t::object()}}}};
    for (bool pretty : {false, true}) {
        std::string err;
        ixo_json_set_mode(true, pretty);
        std::string out = ixo_capture_output(1, [&] {
            ixo_json_begin({"port", "--query"});
            ixo_json_data()["value"] = written;
            ixo_json_data()["bad"] = "a\xff\xfe" "b";
            ixo_json_end(0);
        });
        ixo_json_set_mode(false, false);
        ixo_json_t doc = ixo_json_t::parse(out);
        EXPECT_EQ(doc["value"], written) << pretty;
        EXPECT_EQ(doc["value"]["max"].get<uint64_t>(), UINT64_MAX);
        EXPECT_EQ(doc["bad"], "a\xef\xbf\xbd\xef\xbf\xbd" "b");
    }
}

// ISO 8601 in local time with the offset in its extended form.
TEST(JsonDocument, TimesInLocalTimeWithOffset)
{
    const char *saved = std::getenv("TZ");
    std::string restore = saved != nullptr ? saved : "";
    for (auto [zone, expected] : {std::pair{"UTC0", "2026-12-13T16:52:17+00:00"},
                                  {"<+0530>-5:30", "2026-12-13T22:22:17+05:30"},
                                  {"<-03>3", "2026-12-13T13:52:17-03:00"}}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(ixo_json_time(1797180737), expected) << zone;
    }
    if (saved != nullptr)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// A file is counted on its own descriptor only, also when a later file
// takes that descriptor over; a file opened again is counted anew.
TEST(JsonDocument, FilesWrittenFollowTheirDescriptors)
{
    char dir[] = "/tmp/ixo-json-unit-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string a = std::string(dir) + "/a", b = std::string(dir) + "/b";
    auto write = [](const std::string &path, const char *text) {
        FILE *fp = ixo_open_output(path.c_str());
        ASSERT_NE(fp, nullptr);
        std::fputs(text, fp);
        std::fclose(fp);
    };
    std::string err;
    ixo_json_t doc = run_document(
        0,
        [&] {
            write(a, "twelve bytes");
            write(b, "three");
            write(a, "four");
        },
        &err);
    ixo_json_t expected = {{{"path", a}, {"bytes", 4}}, {{"path", b}, {"bytes", 5}}};
    EXPECT_EQ(doc["files_written"], expected);
    EXPECT_EQ(run_document(0, [] {}, &err)["files_written"], ixo_json_t::array());
    // A name that is not UTF-8 keeps every byte in path_hex; the
    // configuration file rewritten in place is listed with its new size.
    std::string odd = std::string(dir) + "/\xff";
    doc = run_document(
        0,
        [&] {
            write(odd, "x");
            xell_os_report_output("/etc/xel.conf", 42);
        },
        &err);
    std::string hex;
    for (char c : odd) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
        hex += two;
    }
    expected = {{{"path", std::string(dir) + "/\xef\xbf\xbd"}, {"bytes", 1}, {"path_hex", hex}},
                {{"path", "/etc/xel.conf"}, {"bytes", 42}}};
    EXPECT_EQ(doc["files_written"], expected);
    std::remove(odd.c_str());
    std::remove(a.c_str());
    std::remove(b.c_str());
    rmdir(dir);
}

// A monitor's lines: each a whole document with the messages since the
// line before; the end adds a document only when there is more to say.
TEST(JsonDocument, MonitorLinesAreWholeDocuments)
{
    for (int status : {0, 5}) {
        ixo_json_set_mode(true, false);
        std::string out = ixo_capture_output(1, [&] {
            ixo_json_begin({"port", "--perf", "all"});
            ixo_json_typed_row();
            ixo_out(IXO_WARNING, "before the first\n");
            for (int sample = 1; sample <= 2; sample++) {
                ixo_json_data()["sample"] = sample;
                EXPECT_TRUE(ixo_json_stream_line());
            }
            ixo_json_end(status);
        });
        ixo_json_set_mode(false, false);
        std::vector<ixo_json_t> docs;
        for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
            docs.push_back(ixo_json_t::parse(out.substr(start, end - start)));
        ASSERT_EQ(docs.size(), status == 0 ? 2U : 3U) << out;
        EXPECT_EQ(docs[0]["messages"], ixo_json_t::array({{{"severity", "warning"}, {"text", "before the first"}}}));
        EXPECT_EQ(docs[1]["messages"], ixo_json_t::array());
        EXPECT_EQ(docs[1]["sample"], 2);
        EXPECT_EQ(docs.back()["status"], status);
        EXPECT_EQ(docs[0]["command"], ixo_json_t({"port", "--perf", "all"}));
    }
}

TEST(JsonStats, KeysFromLabels)
{
    const struct {
        const char *label;
        const char *key;
    } cases[] = {
        {"Tx LIP_F7F7", "tx_lip_f7f7"},
        {"Frames 65-127 bytes", "frames_65_127_bytes"},
        {"LLDP Rx unrecog. TLVs", "lldp_rx_unrecog_tlvs"},
        {" (spaces) ", "spaces"},
        {"--", "counter"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ixo_stats_key(c.label), c.key) << c.label;
}

struct inner_record {
    uint16_t small;
};
struct test_record {
    uint64_t big;
    uint32_t same_a;
    uint32_t same_b;
    inner_record inner;
};

const xell_stats_desc_t inner_rows[] = {
    {XELL_STRUCT, XELL_UINT16, "Small one", offsetof(inner_record, small), 3, nullptr},
};
const xell_stats_t inner_table = {1, "inner_record", inner_rows};
const xell_stats_desc_t test_rows[] = {
    {XELL_STRUCT, XELL_UINT64, "Big", offsetof(test_record, big), 1, nullptr},
    {XELL_STRUCT, XELL_UINT32, "Tx frames", offsetof(test_record, same_a), 2, nullptr},
    {XELL_STRUCT, XELL_UINT32, "Tx-frames", offsetof(test_record, same_b), 4, nullptr},
    {XELL_STRUCT, XELL_STRUCT, "inner", offsetof(test_record, inner), 0, &inner_table},
};
const xell_stats_t test_table = {4, "test_record", test_rows};

TEST(JsonStats, CountersExactCollisionsNumberedRecordsNested)
{
    test_record record{UINT64_MAX, 7, 8, {9}};
    ixo_json_t table = ixo_stats_json(&test_table, &record, 0, nullptr);
    EXPECT_EQ(table.dump(), R"({"big":18446744073709551615,"tx_frames":7,"tx_frames_2":8,"inner":{"small_one":9}})");
}

} // namespace
