// Where the radio's reply stands among the bytes received after a request.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "link/protocol.h"

namespace {
using Bytes = std::vector<uint8_t>;
using Place = proto::Reply_Place;

// Takes the left operand by value and appends the right one, so the cases can be built by
// chaining, e.g. Bytes{0x06} + kBlock + Junk(3).
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Gives n bytes counting up from 0x80, e.g. Data(3) is 0x80 0x81 0x82, so none of them equals 0xA5
// junk or 0x06.
Bytes Data(int n) {
  Bytes d;
  for (int i = 0; i < n; ++i) d.push_back(static_cast<uint8_t>(0x80 + i));
  return d;
}
// Four bytes: the mark, the address high byte then low byte, and the length; Head(0x0040, 0x40)
// gives Data_Mark, 0x00, 0x40, 0x40.
Bytes Head(uint16_t addr, uint8_t len) {
  return {proto::Data_Mark, static_cast<uint8_t>(addr >> 8), static_cast<uint8_t>(addr & 0xFF), len};
}
// n copies of 0xA5, filler that never forms a header.
Bytes Junk(int n) { return Bytes(static_cast<size_t>(n), 0xA5); }

// 4 header bytes and 64 data bytes, 68 in all.
const Bytes kBlock = Head(0x0040, 0x40) + Data(64);       // a read reply without its 0x06
// 4 header bytes and 16 data bytes, 20 in all.
const Bytes kRow = Head(proto::Pass_Addr, 0x10) + Data(16);  // the password row's reply

TEST(FindReply, TheReplyIsFoundByWhatItIsWhereverItMayStand) {
  // mark_last is the last index where the header may start and still count; with 5, Junk(4) + 0x06
  // puts the header at 5 and it is Whole, while Junk(5) + 0x06 puts it at 6 and it is None.
  const struct {
    const char* what;
    Bytes bytes;
    int addr, mark_last, data_len;
    Place::State state;
    int at;
  } cases[] = {
      // A 64-byte read of 0x0040: 'X' at 0..5.
      {"0x06 then the reply", Bytes{0x06} + kBlock, 0x0040, 5, 64, Place::Whole, 1},
      {"no 0x06", kBlock, 0x0040, 5, 64, Place::Whole, 0},
      {"a stray byte, then 0x06 and the reply", Bytes{0x00, 0x06} + kBlock, 0x0040, 5, 64, Place::Whole, 2},
      {"a stray 'X' ahead of the reply", Bytes{'X', 0x06} + kBlock, 0x0040, 5, 64, Place::Whole, 2},
      {"more after it", Bytes{0x06} + kBlock + Junk(3), 0x0040, 5, 64, Place::Whole, 1},
      {"'X' at 5", Junk(4) + Bytes{0x06} + kBlock, 0x0040, 5, 64, Place::Whole, 5},
      {"'X' at 6", Junk(5) + Bytes{0x06} + kBlock, 0x0040, 5, 64, Place::None, -1},
      {"its last byte still to come", Bytes{0x06} + Bytes(kBlock.begin(), kBlock.end() - 1), 0x0040, 5, 64,
       Place::Incomplete, 1},
      {"its header still to come", Bytes{0x06, 'X', 0x00}, 0x0040, 5, 64, Place::Incomplete, -1},
      {"nothing yet", Bytes{}, 0x0040, 5, 64, Place::Incomplete, -1},
      {"one junk byte so far", Junk(1), 0x0040, 5, 64, Place::Incomplete, -1},
      {"another address", Bytes{0x06} + kBlock, 0x0080, 5, 64, Place::None, -1},
      {"junk", Junk(69), 0x0040, 5, 64, Place::None, -1},
      {"another address's header, then this one's", Head(0x0000, 0x40) + Bytes{0x06} + kBlock, 0x0040, 5, 64,
       Place::Whole, 5},
      // The password row: 'X' at 0..9, the whole row waited for.
      {"row, 20 bytes", kRow, proto::Pass_Addr, 9, 16, Place::Whole, 0},
      {"row with 0x06, 21 bytes", Bytes{0x06} + kRow, proto::Pass_Addr, 9, 16, Place::Whole, 1},
      {"row with 0x06, 20 of 21 in", Bytes{0x06} + Bytes(kRow.begin(), kRow.end() - 1), proto::Pass_Addr, 9,
       16, Place::Incomplete, 1},
      {"row, 'X' at 9", Junk(9) + kRow, proto::Pass_Addr, 9, 16, Place::Whole, 9},
      {"row, 'X' at 10", Junk(10) + kRow, proto::Pass_Addr, 9, 16, Place::None, -1},
      {"row naming another address", Head(0x3DE0, 0x10) + Data(16), proto::Pass_Addr, 9, 16, Place::None, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Place p = proto::Find_Reply(c.bytes.data(), static_cast<int>(c.bytes.size()), c.addr, c.mark_last,
                                      c.data_len);
    EXPECT_EQ(p.state, c.state);
    // The position is pinned only for a whole reply.
    if (c.state == Place::Whole) {
      EXPECT_EQ(p.at, c.at);
    }
    // The bytes after the header of the last place tell nothing more than the count.
    const size_t head = std::min(c.bytes.size(), static_cast<size_t>(proto::Reply_Look_Len(c.mark_last)));
    // Only the first Reply_Look_Len(mark_last) bytes are kept, or all of them if there are fewer.
    const Bytes first(c.bytes.begin(), c.bytes.begin() + static_cast<long>(head));
    // The full count is passed with the shortened bytes, so the same result shows that only the
    // count of the later bytes matters, not their values.
    const Place q = proto::Find_Reply(first.data(), static_cast<int>(c.bytes.size()), c.addr, c.mark_last,
                                      c.data_len);
    EXPECT_EQ(q.state, p.state);
    EXPECT_EQ(q.at, p.at);
  }
}

}  // namespace
