// Records, registration and the per-setting entry points, each run as its
// callers run it: load, change, sync.

#include "config_fixture.h"

#include <functional>

namespace {

// W1 is the port WWN of record 0 in these files; fc1 finds that record, as the cases that write
// xel0 lines for fc1 show, while fc2 finds xel1 only when two_fc is loaded.
const std::string W1 = "20:00:00:00:00:00:00:01";
// Expected lines are compared as text, so these hold the exact form sync writes, with quotes and
// semicolon.
const std::string wwn0_line = "xel0-port-wwn = \"" + W1 + "\";";
const std::string wwn1_line = "xel1-port-wwn = \"20:00:00:00:00:00:00:02\";";
// one_fc holds only record 0, so fc2 has no record there and its calls must leave the file as it
// was; two_fc adds record 1 for the global-line cases.
const std::string one_fc = wwn0_line + "\n";
const std::string two_fc = one_fc + wwn1_line + "\n";

// One entry-point case: file is written and loaded, change runs against the loaded tables, then
// sync writes the file, and its body lines must equal expected.
struct OpCase {
    const char *what;
    std::string file;
    // The lambdas capture nothing and reach the namespace-scope IOCs; some hold EXPECT checks of
    // their own on the return codes.
    std::function<void()> change;
    std::vector<std::string> expected; // body lines of the file afterwards
};

// Built once before any test runs and shared by every case; being const, no case can alter them
// for the next.
const xell_t fc1 = fc_ioc(1);
const xell_t fc2 = fc_ioc(2);
const xell_t eth1 = eth_ioc(1);

// The first two cases start from a global port-speed line that holds for both records. Giving
// record 1 auto speed splits them, so the global line gives way to xel0-port-speed = 8, and record
// 1, at auto, writes nothing. Setting 8 again leaves both records equal, so the global line stays.
// Default values (frame size 2112, default speed 1, interrupts true/1125/225, an enabled port, an
// empty name) remove their lines.
const OpCase op_cases[] = {
    {"a record leaving the global value ends the global line", two_fc + "port-speed = 8;\n",
     [] { xell_config_speed(&fc2, XELL_CFG_SPEED_AUTO); }, {wwn0_line, wwn1_line, "xel0-port-speed = 8;"}},
    {"the global value again keeps the global line", two_fc + "port-speed = 8;\n",
     [] { xell_config_speed(&fc2, 8); }, {wwn0_line, wwn1_line, "port-speed = 8;"}},
    {"maximum frame size 2112 is the default", one_fc + "xel0-port-maxfrsize = 1024;\n",
     [] { xell_config_maxfrsz(&fc1, 2112); }, {wwn0_line}},
    {"disabling a port persists it", one_fc, [] { xell_config_enable(&fc1, false); },
     {wwn0_line, "xel0-port-enable = \"FALSE\";"}},
    {"enabling a port removes the line", one_fc + "xel0-port-enable = FALSE;\n",
     [] { xell_config_enable(&fc1, true); }, {wwn0_line}},
    {"automatic default speed is stored as 0", one_fc, [] { xell_config_defspeed(&fc1, XELL_CFG_SPEED_AUTO); },
     {wwn0_line, "xel0-ratelim-defspeed = 0;"}},
    {"default speed 1 is the default", one_fc + "xel0-ratelim-defspeed = 4;\n",
     [] { xell_config_defspeed(&fc1, 1); }, {wwn0_line}},
    {"interrupt defaults leave no lines", one_fc + "xel0-coalesce = off;\nxel0-delay = 5;\nxel0-latency = 6;\n",
     [] { xell_config_iocfc_intr(&fc1, true, 1125, 225); }, {wwn0_line}},
    {"coalescing off with zero delay and latency", one_fc,
     [] { xell_config_iocfc_intr(&fc1, false, 0, 0); }, {wwn0_line, "xel0-coalesce = \"off\";"}},
    {"coalescing off keeps the earlier delay", one_fc + "xel0-delay = 5;\n",
     [] { xell_config_iocfc_intr(&fc1, false, 7, 0); }, {wwn0_line, "xel0-coalesce = \"off\";", "xel0-delay = 5;"}},
    {"hard ALPA set", one_fc, [] { xell_config_alpa(&fc1, 0x12, true); },
     {wwn0_line, "xel0-port-hardalpa = 0x12;"}},
    {"hard ALPA cleared", one_fc + "xel0-port-hardalpa = 0x12;\n", [] { xell_config_alpa(&fc1, 0, false); },
     {wwn0_line}},
    {"virtual fabric list bits", one_fc,
     [] {
         // Bits are set out of order, yet the list line is written ascending, 3 then 5.
         xell_config_vf_list(&fc1, 5, true);
         xell_config_vf_list(&fc1, 3, true);
     },
     {wwn0_line, "xel0-vf-list = 3, 5;"}},
    {"an empty virtual fabric list has no line", one_fc + "xel0-vf-list = 3;\n",
     [] { xell_config_vf_list(&fc1, 3, false); }, {wwn0_line}},
    {"virtual fabric mode", one_fc, [] { xell_config_vf_mode(&fc1, 2, true); },
     {wwn0_line, "xel0-vf-enable = \"TRUE\"", "xel0-vf-default = 2;"}},
    {"secret words as signed decimals", one_fc,
     [] {
         // 0xfffffff4 read as a signed 32-bit value is -12, so the words are stored as the text
         // -12,34.
         const uint32_t words[] = {0xfffffff4U, 34};
         EXPECT_EQ(xell_config_auth_secretstring(&fc1, words), XEL_STATUS_OK);
     },
     {wwn0_line, "xel0-auth-encrypt = \"-12,34\";"}},
    {"the other settings", one_fc,
     [] {
         // Codes map to words on write: topology 2 to loop, trunk bitmap 0x3 to the list 0, 1, log
         // level 3 to Warning, algorithm 2 to sha1, secret source 2 to RADIUS. fcpim writes the
         // pathtov key.
         xell_config_topology(&fc1, 2);
         xell_config_trunk(&fc1, 0x3, true);
         xell_config_ipfc_enable(&fc1, false);
         xell_config_log_level(&fc1, 3);
         xell_config_auth_policy(&fc1, true);
         xell_config_auth_algo(&fc1, 2);
         xell_config_auth_group(&fc1, 4);
         xell_config_auth_secretsource(&fc1, 2);
         xell_config_fcpim(&fc1, 30);
         xell_config_qdepth(&fc1, 64);
         xell_config_pbind(&fc1, true);
         xell_config_qos(&fc1, true);
         xell_config_ratelim(&fc1, true);
     },
     {wwn0_line, "xel0-port-topology = \"loop\";", "xel0-port-trunk = 0, 1;", "xel0-ipfc-enable = \"FALSE\";",
      "xel0-log-level = \"Warning\";", "xel0-auth-policy = \"on\";", "xel0-auth-algo = \"sha1\";",
      "xel0-auth-group = 4;", "xel0-auth-secretsource = \"RADIUS\";", "xel0-pathtov = 30;", "xel0-qdepth = 64;",
      "xel0-persistent-binding = \"TRUE\";", "xel0-qos = \"TRUE\";", "xel0-ratelim = \"TRUE\";"}},
    {"port names by WWN and by MAC", one_fc + "kwo0-port-mac = \"00:05:1e:00:00:01\";\n",
     [] {
         // The FC name goes to record 0 found by WWN and the Ethernet name to record 0 found by
         // MAC, each written after its own identity line.
         EXPECT_EQ(xell_config_ioc_name(&fc1, "fc-a"), XEL_STATUS_OK);
         EXPECT_EQ(xell_config_ioc_name(&eth1, "eth-a"), XEL_STATUS_OK);
     },
     {wwn0_line, "xel0-port-name = \"fc-a\";", "kwo0-port-mac = \"00:05:1e:00:00:01\";", "kwo0-port-name = \"eth-a\";"}},
    {"an empty name removes the line", one_fc + "xel0-port-name = \"fc-a\";\n",
     [] { xell_config_ioc_name(&fc1, ""); }, {wwn0_line}},
    {"an IOC without a record changes nothing", one_fc, [] { xell_config_speed(&fc2, 8); }, {wwn0_line}},
    {"adapter name and trunk", "",
     [] {
         // Adapter records are created without any port lines in the file; adapter lines stand on
         // their own.
         xell_config_ad_add("SN1");
         xell_config_ad_add("SN2");
         EXPECT_EQ(xell_config_ad_name("SN1", "lab"), XEL_STATUS_OK);
         xell_config_ad_trunk("SN2", true);
         // SN9 has no record, so this call leaves no line; only SN1's name and SN2's trunk flag
         // appear.
         xell_config_ad_trunk("SN9", true);
     },
     {"adapter-SN1-name = \"lab\";", "adapter-SN2-trunk = \"TRUE\";"}},
};

TEST_F(ConfigTest, EntryPointsChangeTheirLines)
{
    // Each case rewrites and reloads the file, so no case sees the tables of the one before.
    // SCOPED_TRACE tags failures with the case text, and a failed load stops the whole test.
    for (const OpCase &c : op_cases) {
        SCOPED_TRACE(c.what);
        write_file(c.file);
        ASSERT_EQ(load(), XEL_STATUS_OK);
        c.change();
        EXPECT_EQ(sync(), XEL_STATUS_OK);
        EXPECT_EQ(body_lines(read_file()), c.expected);
    }
}

TEST_F(ConfigTest, TextIsRefusedOnlyWhenOneLineCannotHoldIt)
{
    // Every refused call below must return EINVAL, or -1 for ad_add, and leave both the tables and
    // the file untouched. The name check and the byte comparison after sync confirm this.
    write_file(one_fc + "xel0-port-name = \"fc-a\";\n");
    std::string before = read_file();
    ASSERT_EQ(load(), XEL_STATUS_OK);
    xell_config_ad_add("SN1");
    // An embedded newline would let a value start a second key line, so it is refused.
    EXPECT_EQ(xell_config_ioc_name(&fc1, "a\nxel0-port-speed = 8;"), XEL_STATUS_EINVAL);
    // The trimming rule would strip these ends.
    EXPECT_EQ(xell_config_ioc_name(&fc1, "a\""), XEL_STATUS_EINVAL);
    EXPECT_EQ(xell_config_ioc_name(&fc1, " a"), XEL_STATUS_EINVAL);
    // A trailing semicolon on an adapter name is an end the trimming rule would strip, so it is
    // refused like the quote and leading space above.
    EXPECT_EQ(xell_config_ad_name("SN1", "lab;"), XEL_STATUS_EINVAL);
    // A comma would split the symbolic name into the next virtual port field, so it is refused.
    EXPECT_EQ(xell_config_vport_add(&fc1, 0, test_wwn(9), test_wwn(10), "a,b", 1), XEL_STATUS_EINVAL);
    // Each -2147483648 is 11 characters, so 43 words with 42 commas make 515 characters, more than
    // the secret field holds.
    std::vector<uint32_t> words(43, 0x80000000U); // 43 x "-2147483648," passes 511 characters
    EXPECT_EQ(xell_config_auth_secretstring(&fc1, words), XEL_STATUS_EINVAL);
    EXPECT_EQ(xell_config_set_data(XELL_CFG_NAME, 0, "x\ny"), XEL_STATUS_EINVAL);
    // A serial number with a newline gets no record, and ad_add reports that as -1 rather than a
    // status code.
    EXPECT_EQ(xell_config_ad_add("SN\n2"), -1);
    EXPECT_STREQ(xell_config_ioc_get(0)->name, "fc-a");
    EXPECT_EQ(sync(), XEL_STATUS_OK);
    EXPECT_EQ(read_file(), before);

    // vport loads, changes and writes on its own; a refusal must still leave the tables unloaded
    // and the file as it was.
    EXPECT_EQ(xell_config_vport(&fc1, 0, test_wwn(9), test_wwn(10), "new\nline", 1, false), XEL_STATUS_EINVAL);
    EXPECT_FALSE(xell_config_is_loaded());
    EXPECT_EQ(read_file(), before);
}

TEST_F(ConfigTest, AnyTextOneLineHoldsReadsBackAsWritten)
{
    write_file(one_fc + "kwo0-port-mac = \"00:05:1e:00:00:01\";\n");
    ASSERT_EQ(load(), XEL_STATUS_OK);
    ASSERT_EQ(xell_config_ad_add("SN1"), 0);
    // Tabs, quotes, semicolons and key-like words inside a value all fit on one line, so they are
    // accepted and must read back unchanged.
    EXPECT_EQ(xell_config_ioc_name(&fc1, "a\tb adapter-1 \"q\" x;y"), XEL_STATUS_OK);
    EXPECT_EQ(xell_config_ioc_name(&eth1, "pixel-xel0"), XEL_STATUS_OK);
    // A trailing carriage return is accepted in an adapter name and must survive the round trip.
    EXPECT_EQ(xell_config_ad_name("SN1", "lab\r"), XEL_STATUS_OK);
    EXPECT_EQ(xell_config_vport_add(&fc1, 0, test_wwn(9), test_wwn(10), "my adapter\t1", 1), XEL_STATUS_OK);
    // An empty symbolic name is accepted; the entry must still read back with its fields in place.
    EXPECT_EQ(xell_config_vport_add(&fc1, 0, test_wwn(11), test_wwn(12), "", 0), XEL_STATUS_OK);
    std::vector<uint32_t> words(42, 0x80000000U); // 503 characters
    EXPECT_EQ(xell_config_auth_secretstring(&fc1, words), XEL_STATUS_OK);
    // Record 0 and adapter record 0 are copied before the first sync, and each reload must
    // reproduce them exactly.
    const xell_ioc_config_t fc_before = *xell_config_ioc_get(0);
    const xell_ad_config_t ad_before = *xell_config_ad_get(0);
    ASSERT_EQ(sync(), XEL_STATUS_OK);

    // Three write-and-reload cycles: anything that drifts on rewrite, such as extra quoting or
    // trimming, would show in the second or third.
    for (int cycle = 0; cycle < 3; cycle++) {
        ASSERT_EQ(load(), XEL_STATUS_OK);
        EXPECT_EQ(*xell_config_ioc_get(0), fc_before);
        EXPECT_EQ(*xell_config_ad_get(0), ad_before);
        // Raising the speed and setting it back to 0 must leave nothing behind in the file, or the
        // next cycle's comparison fails.
        xell_config_speed(&fc1, cycle + 1);
        xell_config_speed(&fc1, 0);
        ASSERT_EQ(sync(), XEL_STATUS_OK);
    }
}

TEST_F(ConfigTest, RegistrationWritesOnlyWhatIsNew)
{
    xell_t fc = fc_ioc(1), eth = eth_ioc(1);
    // Registration needs no earlier load call; it writes the port WWN line and the MAC line.
    EXPECT_EQ(xell_config_register({&fc, &eth}, {"SN1"}), XEL_STATUS_OK);
    // The adapter has a record but no line until it has a name.
    EXPECT_EQ(body_lines(read_file()),
              (std::vector<std::string>{wwn0_line, "kwo0-port-mac = \"00:05:1e:00:00:01\";"}));

    // Registering the same IOCs and adapter again, then setting a value already held, must not
    // touch the file. Same bytes, same inode and same modification time rule out both a replacing
    // file and a write in place.
    std::string bytes = read_file();
    struct stat before = file_stat();
    EXPECT_EQ(xell_config_register({&fc, &eth}, {"SN1"}), XEL_STATUS_OK);
    ASSERT_EQ(load(), XEL_STATUS_OK);
    xell_config_speed(&fc, 0); // the value it already has
    EXPECT_EQ(sync(), XEL_STATUS_OK);
    struct stat after = file_stat();
    EXPECT_EQ(read_file(), bytes);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(ConfigTest, FullTablesTakeNoMoreRecords)
{
    ASSERT_EQ(load(), XEL_STATUS_OK);
    // Each add fills the next slot and returns its index i. After XELL_CONFIG_MAX_RECORDS of each,
    // get_num reports 128 and further adds return -1.
    for (int i = 0; i < XELL_CONFIG_MAX_RECORDS; i++) {
        EXPECT_EQ(xell_config_ioc_add(test_wwn(static_cast<uint8_t>(i))), i);
        EXPECT_EQ(xell_config_ad_add(("SN" + std::to_string(i)).c_str()), i);
    }
    xell_t extra = fc_ioc(200);
    EXPECT_EQ(xell_config_ioc_add(extra.pwwn), -1);
    EXPECT_EQ(xell_config_ad_add("SNX"), -1);
    // The refused WWN was not stored, so looking it up fails too.
    EXPECT_EQ(xell_config_ioc_lookup(extra.pwwn), -1);
    EXPECT_EQ(xell_config_ioc_get_num(), 128);
    EXPECT_EQ(xell_config_ad_get_num(), 128);
    // The Ethernet side of the records is still free.
    EXPECT_EQ(xell_config_ethioc_add(eth_ioc(1).mac), 0);
}

// A record without a WWN belongs to no FC port: an Ethernet function's
// zero WWN must not find it and persist its settings there.
TEST_F(ConfigTest, LookupOfWwnZeroFindsNoRecord)
{
    write_file(one_fc);
    ASSERT_EQ(load(), XEL_STATUS_OK);
    // Records with no port-wwn line hold WWN 0, yet a lookup of 0 must return -1.
    EXPECT_EQ(xell_config_ioc_lookup(0), -1);
    // A MAC written in upper case never matches.
    xell_config_set_data(XELL_CFG_MAC, 2, "00:05:1E:00:00:01");
    EXPECT_EQ(xell_config_ethioc_lookup(eth_ioc(1).mac), -1);
}

TEST_F(ConfigTest, AdapterNameExists)
{
    ASSERT_EQ(load(), XEL_STATUS_OK);
    xell_config_ad_add("SN1");
    xell_config_ad_name("SN1", "lab");
    // In these calls the check is true only when the first serial's record holds the given
    // non-empty name and the third serial names a different adapter.
    EXPECT_TRUE(xell_config_get_ad_name_exists("SN1", "lab", "SN2"));
    EXPECT_FALSE(xell_config_get_ad_name_exists("SN1", "lab", "SN1"));
    EXPECT_FALSE(xell_config_get_ad_name_exists("SN1", "", "SN2"));
    EXPECT_FALSE(xell_config_get_ad_name_exists("SN1", "other", "SN2"));
    EXPECT_FALSE(xell_config_get_ad_name_exists("SN9", "lab", "SN2"));
}

TEST_F(ConfigTest, VirtualPortsAreAddedUpdatedAndDeleted)
{
    write_file(one_fc);
    const std::string vp = "xel0-vport-0 = \"20:00:00:00:00:00:00:09,20:00:00:00:00:00:00:0a,";
    // No load precedes vport, since it loads and writes the file itself. The second argument ends
    // up as the last field, and role code 1 reads as IM, 5 as IM + IP.
    EXPECT_EQ(xell_config_vport(&fc1, 0, test_wwn(9), test_wwn(10), "first", 1, false), XEL_STATUS_OK);
    // Same port WWN as the first call, so the entry at vport-0 is updated in place, taking the
    // name again, role 5 and vf id 3, instead of a second entry being added.
    EXPECT_EQ(xell_config_vport(&fc1, 3, test_wwn(9), test_wwn(10), "again", 5, false), XEL_STATUS_OK);
    EXPECT_EQ(body_lines(read_file()), (std::vector<std::string>{wwn0_line, vp + "again,IM + IP,3\";"}));

    std::string bytes = read_file();
    ino_t ino = file_stat().st_ino;
    // Deleting a port WWN that has no entry succeeds and does not rewrite the file: same bytes,
    // same inode.
    EXPECT_EQ(xell_config_vport(&fc1, 0, test_wwn(11), 0, nullptr, 0, true), XEL_STATUS_OK);
    EXPECT_EQ(read_file(), bytes);
    EXPECT_EQ(file_stat().st_ino, ino);

    // Deleting the existing entry removes its line, leaving only the WWN line.
    EXPECT_EQ(xell_config_vport(&fc1, 0, test_wwn(9), 0, nullptr, 0, true), XEL_STATUS_OK);
    EXPECT_EQ(body_lines(read_file()), std::vector<std::string>{wwn0_line});
}

// A virtual port without a symbolic name: a reader that splits the entry
// at commas and skips empty fields (as the drivers' does) must find every
// field in its place, and our own reader the same entry.
TEST_F(ConfigTest, AVirtualPortWithoutANameReadsBackFieldForField)
{
    write_file(one_fc);
    // The empty name is written as a single space, so splitting at commas and dropping empty
    // fields still yields five fields in order.
    ASSERT_EQ(xell_config_vport(&fc1, 0, test_wwn(9), test_wwn(10), "", 1, false), XEL_STATUS_OK);
    std::vector<std::string> lines = body_lines(read_file());
    ASSERT_EQ(lines.size(), 2U);
    // Keeps only the text between the first and the last quote of the line.
    std::string value = lines[1].substr(lines[1].find('"') + 1);
    value = value.substr(0, value.rfind('"'));
    std::vector<std::string> fields;
    std::istringstream in(value);
    for (std::string field; std::getline(in, field, ',');)
        if (!field.empty())
            fields.push_back(field);
    EXPECT_EQ(fields, (std::vector<std::string>{"20:00:00:00:00:00:00:09", "20:00:00:00:00:00:00:0a", " ", "IM", "0"}));

    // The store's own reader must give the same entry back, its name being the one space rather
    // than an empty string.
    ASSERT_EQ(load(), XEL_STATUS_OK);
    const xell_vf_config_t &entry = xell_config_ioc_get(0)->vport.at(0);
    EXPECT_STREQ(entry.nwwn, fields[1].c_str());
    EXPECT_STREQ(entry.name, fields[2].c_str());
    EXPECT_STREQ(entry.role, fields[3].c_str());
}

// What the entry points store, the file gives back.
TEST_F(ConfigTest, AWrittenFileLoadsBackToTheSameTables)
{
    // Lines that have no entry point are carried over and load back alike.
    write_file("power = on\nadapter-SN1-power = \"save1\";\nkwo1-port-mtu = 9000;\n");
    // The unknown lines are loaded before any entry point runs, so they must survive the sync that
    // follows.
    ASSERT_EQ(load(), XEL_STATUS_OK);
    xell_config_ad_add("SN1");
    xell_config_ad_name("SN1", "lab one");
    // Three FC records with their Ethernet parts, each with every setting moved from its default,
    // so that every key is written and read back.
    for (uint8_t i = 1; i <= 3; i++) {
        xell_t fc = fc_ioc(i);
        xell_config_ioc_add(fc.pwwn);
        xell_config_ethioc_add(eth_ioc(i).mac);
        xell_config_ioc_name(&fc, ("port " + std::to_string(i)).c_str());
        xell_config_speed(&fc, 4 * i);
        xell_config_topology(&fc, 5);
        xell_config_alpa(&fc, static_cast<uint8_t>(0xe0 + i), true);
        xell_config_maxfrsz(&fc, 1024);
        xell_config_trunk(&fc, 0x5, true);
        xell_config_enable(&fc, false);
        xell_config_ipfc_enable(&fc, false);
        xell_config_log_level(&fc, 4);
        xell_config_vf_mode(&fc, 7, true);
        xell_config_vf_list(&fc, 9, true);
        xell_config_auth_policy(&fc, true);
        xell_config_auth_algo(&fc, 3);
        xell_config_auth_group(&fc, 8);
        xell_config_auth_secretsource(&fc, 3);
        // Words 1, 0xffffffff and i are written as 1,-1,i.
        const uint32_t words[] = {1, 0xffffffffU, i};
        xell_config_auth_secretstring(&fc, words);
        xell_config_fcpim(&fc, 20);
        xell_config_qdepth(&fc, 128);
        xell_config_pbind(&fc, true);
        xell_config_qos(&fc, true);
        xell_config_ratelim(&fc, true);
        xell_config_defspeed(&fc, 8);
        xell_config_iocfc_intr(&fc, false, 100, 200);
        // One virtual port per record, with port WWNs 101 to 103 and a shared node WWN.
        xell_config_vport_add(&fc, 1, test_wwn(static_cast<uint8_t>(100 + i)), test_wwn(50), "vp", 1);
    }
    // The copies cover all XELL_CONFIG_MAX_RECORDS slots, so unused records must also come back
    // unchanged.
    std::vector<xell_ioc_config_t> ioc;
    for (int i = 0; i < XELL_CONFIG_MAX_RECORDS; i++)
        ioc.push_back(*xell_config_ioc_get(i));
    std::vector<xell_ad_config_t> ad;
    for (int i = 0; i < XELL_CONFIG_MAX_RECORDS; i++)
        ad.push_back(*xell_config_ad_get(i));
    ASSERT_EQ(sync(), XEL_STATUS_OK);

    ASSERT_EQ(load(), XEL_STATUS_OK);
    // The text the store would write from the reloaded tables equals the file it came from, so a
    // second write would change nothing.
    EXPECT_EQ(xell_config_text(), read_file());
    // The carried kwo1-port-mtu line still fills record 1's mtu on load.
    EXPECT_EQ(xell_config_ioc_get(1)->mtu, 9000);
    for (int i = 0; i < XELL_CONFIG_MAX_RECORDS; i++) {
        EXPECT_TRUE(*xell_config_ioc_get(i) == ioc[static_cast<size_t>(i)]) << "record " << i;
        EXPECT_TRUE(*xell_config_ad_get(i) == ad[static_cast<size_t>(i)]) << "adapter record " << i;
    }
}

} // namespace
