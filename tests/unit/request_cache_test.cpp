// The answers the library keeps, so that a command never sends one read
// twice: a kept answer comes back byte for byte, wherever the caller's
// buffer lies, and only to the very same request.
#include "xel_fabric_records.h"
#include "xel_ioctl.h"
#include "xell_ioc.h"
#include "xell_request_cache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr size_t room = 1024; // remote ports the caller makes room for

// A remote port list request with room for entries behind the record;
// last is the request's final byte.
std::vector<uint8_t> rports_request(size_t entries, uint8_t last = 0)
{
    std::vector<uint8_t> buffer(sizeof(xel_ioctl_lport_rports_t) + entries * sizeof(xel_rport_qualifier_t));
    xel_ioctl_lport_rports_t record{};
    record.pwwn = 0x10000000c9aabbccULL;
    record.nrports = static_cast<uint32_t>(entries);
    record.rbuf_ptr = reinterpret_cast<uintptr_t>(buffer.data() + sizeof record);
    std::memcpy(buffer.data(), &record, sizeof record);
    buffer.back() = last;
    return buffer;
}

class RequestCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        xell_request_cache_forget();
        std::strcpy(ioc.devpath, "/dev/bsg/fc_host2");
    }
    void TearDown() override { xell_request_cache_forget(); }

    bool answered(std::vector<uint8_t> &buffer)
    {
        xel_status_t status = XEL_STATUS_FAILED;
        bool found = xell_cached_request(&ioc, XEL_CMD_LPORT_GET_RPORTS, buffer.data(), static_cast<int>(buffer.size()))
                         .answered(&status);
        return found && status == XEL_STATUS_OK;
    }

    xell_t ioc;
};

// The driver's answer: two entries, and the rest of the room cleared,
// the request's last byte with it.
TEST_F(RequestCache, AKeptAnswerComesBackWhole)
{
    std::vector<uint8_t> first = rports_request(room, 0x5a);
    xell_cached_request sent(&ioc, XEL_CMD_LPORT_GET_RPORTS, first.data(), static_cast<int>(first.size()));
    xel_status_t status;
    ASSERT_FALSE(sent.answered(&status));
    xel_rport_qualifier_t found[2] = {{0x500507680b214ae5ULL, 0x010200, 0}, {0x500507680b214ae6ULL, 0x010300, 0}};
    std::memcpy(first.data() + sizeof(xel_ioctl_lport_rports_t), found, sizeof found);
    first.back() = 0;
    sent.keep(XEL_STATUS_OK);

    std::vector<uint8_t> again = rports_request(room, 0x5a);
    ASSERT_TRUE(answered(again));
    xel_ioctl_lport_rports_t record;
    std::memcpy(&record, again.data(), sizeof record);
    EXPECT_EQ(record.rbuf_ptr, reinterpret_cast<uintptr_t>(again.data() + sizeof record)); // its own buffer
    EXPECT_EQ(std::memcmp(again.data() + sizeof record, first.data() + sizeof record, again.size() - sizeof record), 0);
    EXPECT_EQ(again.back(), 0);
}

// Another byte or another length is another request, even where the
// difference is only in the zeros that end it.
TEST_F(RequestCache, OnlyTheSameRequestIsAnswered)
{
    std::vector<uint8_t> first = rports_request(room);
    xell_cached_request(&ioc, XEL_CMD_LPORT_GET_RPORTS, first.data(), static_cast<int>(first.size()))
        .keep(XEL_STATUS_OK);
    std::vector<uint8_t> longer = rports_request(room + 1); // the same record, a longer transfer
    uint32_t entries = room;
    std::memcpy(longer.data() + offsetof(xel_ioctl_lport_rports_t, nrports), &entries, sizeof entries);
    std::vector<uint8_t> other_last = rports_request(room, 1);
    std::vector<uint8_t> same = rports_request(room);
    EXPECT_FALSE(answered(longer));
    EXPECT_FALSE(answered(other_last));
    EXPECT_TRUE(answered(same));
}

} // namespace
