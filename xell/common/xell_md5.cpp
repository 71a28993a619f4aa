/*
 * Computes MD5 digests. MD5Init sets the four-word chaining state and a zero byte count. MD5Update
 * feeds bytes: a partial block is kept in the context's buffer, and whole blocks go through
 * transform straight from the caller's memory. MD5Final pads, appends the bit length, writes the
 * state out little-endian and zeroes the context. xell_md5 chains the three calls and renders the
 * 16 digest bytes as 32 lowercase hex characters plus a terminator. A context must be initialized
 * before its first update, and initialized again after MD5Final before any reuse.
 */
#include "xell_md5.h"

#include <bit>
#include <cstring>

namespace {

inline void store_le32(uint8_t *p, uint32_t v)
{
    // Writes the least significant byte first whatever the host order, so the digest bytes match
    // on every host: 0x67452301 is stored as 01 23 45 67.
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Word i of a block, read straight from the input where it is needed: on
// a little-endian host one load, and no copy of the block to spill.
inline uint32_t word(const uint8_t *block, int i)
{
    uint32_t v;
    // memcpy rather than a pointer cast, so block may sit at any alignment inside the caller's
    // data.
    std::memcpy(&v, block + 4 * i, sizeof v);
    // MD5 reads its words little-endian, so on a big-endian host the bytes are swapped: bytes 01
    // 02 03 04 give 0x04030201 on either kind of host.
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return v;
}

// The steps of RFC 1321, section 3.4, with the message word and the
// constant added first (they do not wait for the previous step). G's
// two terms never share a bit, so they are added apart, which lets the
// term without b start before b is known.
#define XELL_MD5_F(a, b, c, d, i, t, s) \
    a += word(block, i) + (t) + ((d) ^ ((b) & ((c) ^ (d)))); \
    a = std::rotl(a, s) + (b)
#define XELL_MD5_G(a, b, c, d, i, t, s) \
    a += word(block, i) + (t) + ((c) & ~(d)); \
    a += (b) & (d); \
    a = std::rotl(a, s) + (b)
#define XELL_MD5_H(a, b, c, d, i, t, s) \
    a += word(block, i) + (t) + ((b) ^ (c) ^ (d)); \
    a = std::rotl(a, s) + (b)
#define XELL_MD5_I(a, b, c, d, i, t, s) \
    a += word(block, i) + (t) + ((c) ^ ((b) | ~(d))); \
    a = std::rotl(a, s) + (b)

// Whole 64-byte blocks, the state kept in registers from one to the next.
void transform(uint32_t state[4], const uint8_t *block, size_t blocks)
{
    // The state is loaded once and stored back once. With blocks equal to 0 the loop is skipped
    // and the same four values are written back unchanged.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; blocks > 0; blocks--, block += 64) {
        // The values at the start of the block are kept so the block's result can be added to them
        // once all 64 steps are done.
        const uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

        // Within each round the updated register rotates a, d, c, b while the others shift places.
        // Round 1 takes message words 0 to 15 in order.
        XELL_MD5_F(a, b, c, d, 0, 0xd76aa478, 7);
        XELL_MD5_F(d, a, b, c, 1, 0xe8c7b756, 12);
        XELL_MD5_F(c, d, a, b, 2, 0x242070db, 17);
        XELL_MD5_F(b, c, d, a, 3, 0xc1bdceee, 22);
        XELL_MD5_F(a, b, c, d, 4, 0xf57c0faf, 7);
        XELL_MD5_F(d, a, b, c, 5, 0x4787c62a, 12);
        XELL_MD5_F(c, d, a, b, 6, 0xa8304613, 17);
        XELL_MD5_F(b, c, d, a, 7, 0xfd469501, 22);
        XELL_MD5_F(a, b, c, d, 8, 0x698098d8, 7);
        XELL_MD5_F(d, a, b, c, 9, 0x8b44f7af, 12);
        XELL_MD5_F(c, d, a, b, 10, 0xffff5bb1, 17);
        XELL_MD5_F(b, c, d, a, 11, 0x895cd7be, 22);
        XELL_MD5_F(a, b, c, d, 12, 0x6b901122, 7);
        XELL_MD5_F(d, a, b, c, 13, 0xfd987193, 12);
        XELL_MD5_F(c, d, a, b, 14, 0xa679438e, 17);
        XELL_MD5_F(b, c, d, a, 15, 0x49b40821, 22);

        // Round 2 takes words (1 + 5k) mod 16 for step k: 1, 6, 11, 0, and so on.
        XELL_MD5_G(a, b, c, d, 1, 0xf61e2562, 5);
        XELL_MD5_G(d, a, b, c, 6, 0xc040b340, 9);
        XELL_MD5_G(c, d, a, b, 11, 0x265e5a51, 14);
        XELL_MD5_G(b, c, d, a, 0, 0xe9b6c7aa, 20);
        XELL_MD5_G(a, b, c, d, 5, 0xd62f105d, 5);
        XELL_MD5_G(d, a, b, c, 10, 0x02441453, 9);
        XELL_MD5_G(c, d, a, b, 15, 0xd8a1e681, 14);
        XELL_MD5_G(b, c, d, a, 4, 0xe7d3fbc8, 20);
        XELL_MD5_G(a, b, c, d, 9, 0x21e1cde6, 5);
        XELL_MD5_G(d, a, b, c, 14, 0xc33707d6, 9);
        XELL_MD5_G(c, d, a, b, 3, 0xf4d50d87, 14);
        XELL_MD5_G(b, c, d, a, 8, 0x455a14ed, 20);
        XELL_MD5_G(a, b, c, d, 13, 0xa9e3e905, 5);
        XELL_MD5_G(d, a, b, c, 2, 0xfcefa3f8, 9);
        XELL_MD5_G(c, d, a, b, 7, 0x676f02d9, 14);
        XELL_MD5_G(b, c, d, a, 12, 0x8d2a4c8a, 20);

        // Round 3 takes words (5 + 3k) mod 16: 5, 8, 11, 14, and so on.
        XELL_MD5_H(a, b, c, d, 5, 0xfffa3942, 4);
        XELL_MD5_H(d, a, b, c, 8, 0x8771f681, 11);
        XELL_MD5_H(c, d, a, b, 11, 0x6d9d6122, 16);
        XELL_MD5_H(b, c, d, a, 14, 0xfde5380c, 23);
        XELL_MD5_H(a, b, c, d, 1, 0xa4beea44, 4);
        XELL_MD5_H(d, a, b, c, 4, 0x4bdecfa9, 11);
        XELL_MD5_H(c, d, a, b, 7, 0xf6bb4b60, 16);
        XELL_MD5_H(b, c, d, a, 10, 0xbebfbc70, 23);
        XELL_MD5_H(a, b, c, d, 13, 0x289b7ec6, 4);
        XELL_MD5_H(d, a, b, c, 0, 0xeaa127fa, 11);
        XELL_MD5_H(c, d, a, b, 3, 0xd4ef3085, 16);
        XELL_MD5_H(b, c, d, a, 6, 0x04881d05, 23);
        XELL_MD5_H(a, b, c, d, 9, 0xd9d4d039, 4);
        XELL_MD5_H(d, a, b, c, 12, 0xe6db99e5, 11);
        XELL_MD5_H(c, d, a, b, 15, 0x1fa27cf8, 16);
        XELL_MD5_H(b, c, d, a, 2, 0xc4ac5665, 23);

        // Round 4 takes words 7k mod 16: 0, 7, 14, 5, and so on.
        XELL_MD5_I(a, b, c, d, 0, 0xf4292244, 6);
        XELL_MD5_I(d, a, b, c, 7, 0x432aff97, 10);
        XELL_MD5_I(c, d, a, b, 14, 0xab9423a7, 15);
        XELL_MD5_I(b, c, d, a, 5, 0xfc93a039, 21);
        XELL_MD5_I(a, b, c, d, 12, 0x655b59c3, 6);
        XELL_MD5_I(d, a, b, c, 3, 0x8f0ccc92, 10);
        XELL_MD5_I(c, d, a, b, 10, 0xffeff47d, 15);
        XELL_MD5_I(b, c, d, a, 1, 0x85845dd1, 21);
        XELL_MD5_I(a, b, c, d, 8, 0x6fa87e4f, 6);
        XELL_MD5_I(d, a, b, c, 15, 0xfe2ce6e0, 10);
        XELL_MD5_I(c, d, a, b, 6, 0xa3014314, 15);
        XELL_MD5_I(b, c, d, a, 13, 0x4e0811a1, 21);
        XELL_MD5_I(a, b, c, d, 4, 0xf7537e82, 6);
        XELL_MD5_I(d, a, b, c, 11, 0xbd3af235, 10);
        XELL_MD5_I(c, d, a, b, 2, 0x2ad7d2bb, 15);
        XELL_MD5_I(b, c, d, a, 9, 0xeb86d391, 21);

        // Adds the block's result to the state the block started from; the sums wrap modulo 2^32.
        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

#undef XELL_MD5_F
#undef XELL_MD5_G
#undef XELL_MD5_H
#undef XELL_MD5_I

} // namespace

void MD5Init(MD5_CTX *ctx)
{
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
    // count holds bytes, not bits; MD5Final turns it into bits.
    ctx->count = 0;
}

void MD5Update(MD5_CTX *ctx, const void *data, size_t len)
{
    const auto *in = static_cast<const uint8_t *>(data);
    // have is the number of bytes already waiting in the buffer. With count 70 and len 100: have
    // is 6, take is 58 and fills the block, one block is hashed, and the remaining 42 bytes are
    // buffered, which matches the new count 170 mod 64 = 42.
    size_t have = ctx->count % 64;
    ctx->count += len;
    if (have != 0) {
        size_t take = len < 64 - have ? len : 64 - have;
        std::memcpy(ctx->buffer + have, in, take);
        in += take;
        len -= take;
        // These bytes did not complete the block, so they stay buffered for a later call.
        if (have + take < 64)
            return;
        transform(ctx->state, ctx->buffer, 1);
    }
    // The remaining whole blocks are hashed in place without copying; len / 64 may be 0.
    transform(ctx->state, in, len / 64);
    in += len - len % 64;
    len %= 64;
    // The buffer is empty here, because either have was 0 or the buffered block was just hashed,
    // so the leftover goes to its start.
    if (len != 0)
        std::memcpy(ctx->buffer, in, len);
}

// Padding to 56 bytes modulo 64, then the length in bits (section 3.1, 3.2).
void MD5Final(uint8_t digest[16], MD5_CTX *ctx)
{
    uint8_t length[8];
    // The length is captured before padding, because the MD5Update calls below raise count. The
    // product wraps modulo 2^64.
    uint64_t bits = ctx->count * 8;
    for (int i = 0; i < 8; i++)
        length[i] = static_cast<uint8_t>(bits >> (8 * i));
    // 0x80 followed by 63 zero bytes, since the rest of the array is zero-initialized.
    static const uint8_t padding[64] = {0x80};
    size_t have = ctx->count % 64;
    // The pad length leaves count at 56 mod 64: have 0 takes 56 bytes, have 55 takes just the
    // 0x80, have 60 takes 60. The 8 length bytes then complete a block and MD5Update hashes it.
    MD5Update(ctx, padding, have < 56 ? 56 - have : 120 - have);
    MD5Update(ctx, length, sizeof length);
    for (int i = 0; i < 4; i++)
        store_le32(digest + 4 * i, ctx->state[i]);
    // Zeroes the state and any buffered input; the context is unusable until MD5Init is called
    // again.
    std::memset(ctx, 0, sizeof *ctx);
}

void xell_md5(const void *data, size_t len, char text[33])
{
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, data, len);
    uint8_t digest[16];
    MD5Final(digest, &ctx);
    static const char hex[] = "0123456789abcdef";
    // Each byte becomes two characters, high nibble first: 0x3c gives "3c". text must have room
    // for 33 chars.
    for (int i = 0; i < 16; i++) {
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 0xf];
    }
    text[32] = '\0';
}
