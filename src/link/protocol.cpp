/*
 * Builds the read-request and write frames sent to the radio, checks and decodes the
 * identification reply, builds an identification record from band limits and texts, and finds a
 * read reply among received bytes. Decoding copies the reply into an Ident_Record with any leading
 * Ack dropped, so the accessors read fixed record offsets whatever the reply began with.
 * Find_Reply is meant to be called again as bytes arrive, each time with the count received so
 * far.
 */
#include "protocol.h"

namespace proto {

std::vector<uint8_t> Read_Request(uint16_t addr, uint8_t len, bool leading_ack) {
  std::vector<uint8_t> f;
  if (leading_ack) f.push_back(Ack);
  f.push_back(Read_Cmd);
  f.push_back(static_cast<uint8_t>(addr >> 8));
  f.push_back(static_cast<uint8_t>(addr & 0xFF));
  f.push_back(len);
  return f;
}

std::vector<uint8_t> Write_Frame(uint16_t addr, const uint8_t* data16, bool leading_ack) {
  std::vector<uint8_t> f;
  if (leading_ack) f.push_back(Ack);
  f.push_back(Data_Mark);
  f.push_back(static_cast<uint8_t>(addr >> 8));
  f.push_back(static_cast<uint8_t>(addr & 0xFF));
  f.push_back(Row_Len);
  f.insert(f.end(), data16, data16 + Row_Len);
  return f;
}

bool Ident_Valid(const uint8_t* r) {
  // The record with no leading 0x06, or shifted one on by it.
  return (r[Ident_End_At] == Ident_End_Mark && r[0] == 0x01) || (r[Ident_End_At + 1] == Ident_End_Mark && r[0] == Ack);
}

namespace {
template <size_t N>
std::array<uint8_t, N> Bytes_At(const std::array<uint8_t, Ident_Record_Len + 1>& raw, int at) {
  std::array<uint8_t, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = raw[at + i];
  return out;
}
}  // namespace

int Ident_Record::Limit(int k) const {
  const int o = Ident_Limit_At[k];
  // The three digit bytes read as a decimal number: bytes 1, 2, 5 give 125 MHz.
  return 100 * raw[o] + 10 * raw[o + 1] + raw[o + 2];
}

std::array<uint8_t, 6> Ident_Record::Model() const { return Bytes_At<6>(raw, Ident_Model_At); }
std::array<uint8_t, 6> Ident_Record::Firmware() const { return Bytes_At<6>(raw, Ident_Firmware_At); }
std::array<uint8_t, 10> Ident_Record::Extra() const { return Bytes_At<10>(raw, Ident_Extra_At); }

std::optional<Ident_Record> Ident_Decode(const uint8_t* r) {
  if (!Ident_Valid(r)) return std::nullopt;
  Ident_Record rec;
  // A reply that begins with Ack is read one byte on, so raw receives 49 bytes then; without it,
  // all 50 bytes.
  const int shift = r[0] == Ack ? 1 : 0;
  for (int k = 0; k + shift < Ident_Reply_Len; ++k) rec.raw[k] = r[k + shift];
  return rec;
}

std::array<uint8_t, Ident_Record_Len> Ident_Build(const std::array<int, 8>& limits,
                                                  const std::string& model,
                                                  const std::string& firmware) {
  std::array<uint8_t, Ident_Record_Len> rec{};
  for (int k = 0; k < 8; ++k) {
    // Negative limits become 0, and larger ones keep their last three digits: 1234 is stored as 2,
    // 3, 4.
    const int v = limits[k] < 0 ? 0 : limits[k] % 1000;
    const int o = Ident_Limit_At[k];
    rec[o] = static_cast<uint8_t>(v / 100);
    rec[o + 1] = static_cast<uint8_t>(v / 10 % 10);
    rec[o + 2] = static_cast<uint8_t>(v % 10);
  }
  for (int i = 0; i < 6; ++i) {
    // Texts shorter than six characters are padded with spaces; longer ones are cut at six.
    rec[Ident_Model_At + i] = i < static_cast<int>(model.size()) ? static_cast<uint8_t>(model[i]) : ' ';
    rec[Ident_Firmware_At + i] = i < static_cast<int>(firmware.size()) ? static_cast<uint8_t>(firmware[i]) : ' ';
  }
  rec[Ident_Extra_Head_At] = 'S';
  rec[Ident_Extra_Head_At + 1] = 'N';
  rec[Ident_Extra_Tail_At] = '0';
  rec[Ident_Extra_Tail_At + 1] = '1';
  rec[Ident_End_At] = Ident_End_Mark;
  return rec;
}

Reply_Place Find_Reply(const uint8_t* head, int n, int addr, int mark_last, int data_len) {
  // Each place for the 'X' is tried in order. Running out of bytes before a place is settled gives
  // Incomplete, with at left at -1.
  for (int p = 0; p <= mark_last; ++p) {
    if (p >= n) return {};  // this place has not come yet
    if (head[p] != Data_Mark) continue;
    if (p + 2 >= n) return {};  // its header has not come yet
    if ((head[p + 1] << 8 | head[p + 2]) != addr) continue;
    // With the 'X' at 1 and data_len 64, the reply is whole once n reaches 69, which is
    // Read_Reply_Len.
    if (n < p + Reply_Head_Len + data_len) return {Reply_Place::Incomplete, p};
    return {Reply_Place::Whole, p};
  }
  return {Reply_Place::None, -1};
}

}  // namespace proto
