#pragma once
// The bytes on the serial line between the program and the radio: line
// settings, the frames the program sends and the replies it expects.
// No Qt here: the simulated radio builds on the same definitions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace proto {

constexpr int Baud_Rate = 9600;      // 9600,N,8,1
constexpr int Bits_Per_Byte = 10;    // start + 8 data + stop

constexpr uint8_t Ack = 0x06;
constexpr uint8_t Read_Cmd = 0x53;   // 'S'
constexpr uint8_t Data_Mark = 0x58;  // 'X'
constexpr uint8_t End_Byte = 0x45;   // 'E', closes a password change
constexpr uint8_t Ident_End_Mark = 0x55;

// The programming-mode connect command that opens every exchange. The radio
// answers it with its identification reply.
constexpr std::array<uint8_t, 8> Connect_Command = {0x02, 0x43, 0x56, 0x50,
                                                    0x52, 0x4F, 0x47, 0x03};

constexpr int Ident_Reply_Len = 50;  // taken once more than 49 bytes wait
constexpr int Ident_Record_Len = 49;
constexpr int Pass_Reply_Len = 20;   // 'X' within the first 10 bytes, header, 16 bytes
constexpr int Read_Reply_Len = 69;   // [0x06] 'X' hi lo len, 64 data bytes
constexpr int Block_Len = 64;
constexpr int Row_Len = 16;
constexpr uint16_t Pass_Addr = 0x3DF0;  // the radio's password block
constexpr int Memory_Size = 0x4000;     // radio address space the programs reach

// 'S' hi lo len, with a leading 0x06 when it also acknowledges the radio's last reply.
std::vector<uint8_t> Read_Request(uint16_t addr, uint8_t len, bool leading_ack = false);

// 'X' hi lo 0x10 and 16 data bytes, with a leading 0x06 when it answers the
// radio's acknowledgement of the previous frame.
std::vector<uint8_t> Write_Frame(uint16_t addr, const uint8_t* data16, bool leading_ack = false);

// The validity rule of the 50 bytes taken as an identification reply:
// (byte 48 = 0x55 and byte 0 = 0x01) or (byte 49 = 0x55 and byte 0 = 0x06).
bool Ident_Valid(const uint8_t* reply50);

// Where the parts of an identification record lie: the eight band limits
// (MHz, three digit bytes each: low and high of four pairs), the model and
// firmware texts, and the ten characters the channel editor shows.
constexpr std::array<int, 8> Ident_Limit_At = {0, 3, 16, 19, 32, 35, 40, 43};
constexpr int Ident_Model_At = 10;     // 6 bytes
constexpr int Ident_Firmware_At = 26;  // 6 bytes
constexpr int Ident_Extra_At = 38;     // 10 bytes: a head, the last two limits, a tail
constexpr int Ident_Extra_Head_At = Ident_Extra_At;      // 2 bytes
constexpr int Ident_Extra_Tail_At = Ident_Extra_At + 8;  // 2 bytes
constexpr int Ident_End_At = Ident_Record_Len - 1;       // Ident_End_Mark

// The identification record with the leading 0x06 dropped.
struct Ident_Record {
  std::array<uint8_t, Ident_Record_Len + 1> raw{};  // record offsets 0..49
  // Limit k (0..7) of Ident_Limit_At, in MHz.
  int Limit(int k) const;
  std::array<uint8_t, 6> Model() const;
  std::array<uint8_t, 6> Firmware() const;
  std::array<uint8_t, 10> Extra() const;  // the channel editor's text
};

// Decodes a valid reply (nullopt for an invalid one).
std::optional<Ident_Record> Ident_Decode(const uint8_t* reply50);

// Builds a 49-byte record from its parts: limits[8] in MHz (each 0..999,
// stored as three digit bytes), a 6-character model and firmware text, the
// extra text's head "SN" and tail "01", which only the channel editor's
// 10-character text shows, and the end mark.
std::array<uint8_t, Ident_Record_Len> Ident_Build(const std::array<int, 8>& limits,
                                                  const std::string& model,
                                                  const std::string& firmware);

// Where the radio's reply to a read stands among the n bytes received since
// the request went out: 'X' at a position 0..mark_last, its header naming
// addr, then data_len data bytes. A radio may send a byte or two ahead of
// the 'X' (its 0x06, a byte left over from before), and a reply may come
// in bursts, so the reply is found by what it is, not by a count of bytes.
struct Reply_Place {
  enum State {
    Incomplete,  // it may still come: wait for more bytes
    Whole,       // the 'X' at `at`, the whole reply in
    None,        // no position 0..mark_last can begin it: there is no reply
  };
  State state = Incomplete;
  int at = -1;
};
// The read reply's and the password-block reply's places of the 'X'.
constexpr int Read_Mark_Last = 5;
constexpr int Pass_Mark_Last = 9;
constexpr int Reply_Head_Len = 4;  // 'X' hi lo len
// How many of the first bytes received tell where the reply stands: up to
// the address in the header of the last place its 'X' may stand.
constexpr int Reply_Look_Len(int mark_last) { return mark_last + Reply_Head_Len - 1; }
// head holds the first min(n, Reply_Look_Len(mark_last)) bytes received, n
// is how many have come: whether all of it is in is told by the count.
Reply_Place Find_Reply(const uint8_t* head, int n, int addr, int mark_last, int data_len);

// Time a run of bytes takes on the line, in microseconds.
constexpr long long Wire_Micros(long long bytes) {
  return bytes * Bits_Per_Byte * 1000000LL / Baud_Rate;
}

}  // namespace proto
