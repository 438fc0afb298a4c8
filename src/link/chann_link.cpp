/*
 * Moves the channel list between the radio and the image as two parallel areas: channel records at
 * the base address and their names 0x1000 above. A main block or row is followed by the name block
 * or row with the same number. Area_Toggle, 0 or -1, tells which of the pair the next reply or
 * acknowledgement answers, and Block_No counts the pairs. Chann_Count is read again at each start.
 * Read replies are copied into image rows only when the read ends, with names going from row 256.
 */
#include "chann_link.h"

#include <algorithm>
#include <cmath>

#include "data/image_map.h"
#include "data/shared_state.h"
#include "link/protocol.h"

namespace {
constexpr int kNameAreaOffset = 0x1000;  // name record of channel c: 0x1000 + 16 c
constexpr int kNameRow0 = 256;

// Copies four 16-byte records from each reply, starting at first_reply, into consecutive image
// rows from first_row, and stops after Chann_Count records. For example, the second reply's record
// 2 lands in row first_row + 6.
void Unpack_Area(const Reply_Store& store, int first_reply, int first_row, int blocks) {
  for (int b = 0; b < blocks; ++b) {
    const auto& reply = store[first_reply + b];
    for (int j = 0; j < 4; ++j) {
      const int rec = 4 * b + j;
      if (rec >= Chann_Count) return;
      for (int c = 0; c < 16; ++c) Img_Set(first_row + rec, c, reply[Stored_Data_Start + 16 * j + c]);
    }
  }
}
}  // namespace

Link_Profile Chann_Link_Profile() {
  Link_Profile p;
  p.Read_Base = 0x0000;
  p.Read_Last = Chann_Link::Blocks_Per_Area();
  p.Read_First = 1;
  p.Write_Base = 0x0000;
  p.Write_Count = Chann_Count;
  p.Retry_Write = 1;
  p.Retry_Delay = 1500;
  // This is not Full, so Decode_Ident takes six band limits and shows the record's extra text, up
  // to its first NUL, in panel 4.
  p.Decode = Ident_Decode_Mode::Three_Pairs_With_Text;
  p.Progress_After_Advance = true;
  // The write label shows Block_No - 1, the channel whose pair was just acknowledged.
  p.Write_Label_Offset = -1;
  p.Unpack = [](Link_Engine& e) {
    Chann_Link::Read_Unpack();
    // The hook receives the base engine, so the redraw runs only when that engine is a Chann_Link
    // with Redraw set.
    if (auto* c = qobject_cast<Chann_Link*>(&e); c && c->Redraw) c->Redraw();
  };
  Link_Texts& t = p.Texts;
  t.read_done = chann_link_text::Read_Done;
  t.read_label = chann_link_text::Read_Label;
  t.write_done = chann_link_text::Write_Done;
  t.write_label = chann_link_text::Write_Label;
  t.writing_pre = chann_link_text::Writing_Pre;
  t.writing_post = chann_link_text::Writing_Post;
  t.port_error = link_text::Port_Error_Reference;
  // A final failure: the message, then the main window's panel 2; the
  // window's bar and label keep what they showed.
  p.Fail.bar_zero = false;
  p.Fail.label = false;
  p.Fail.panel2 = true;
  return p;
}

Chann_Link::Chann_Link(const Link_Profile& profile, QObject* parent) : Link_Engine(profile, parent) {
  // A start from a button begins on the channel area, not the name area.
  After_Button_Start = [] { Area_Toggle = 0; };
}

int Chann_Link::Blocks_Per_Area() {
  // Adding 0.9 before the floor rounds any quarter up, so this gives ceil(Chann_Count / 4) + 1.
  // For example, 199 channels give floor(50.65) + 1 = 51, 200 give 51, and 201 give 52.
  return static_cast<int>(std::floor(Chann_Count / 4.0 + 0.9)) + 1;
}

void Chann_Link::Read_Unpack() {
  const int blocks = Blocks_Per_Area() - 1;  // the last block of each area is read, not copied
  // The reply indices differ because of the read order. Rx_Main[n] holds main block n-1, while its
  // name block is requested after Block_No has moved on, so it lands in Rx_Name[n+1].
  Unpack_Area(Rx_Main, 1, 0, blocks);
  Unpack_Area(Rx_Name, 2, kNameRow0, blocks);
}

std::vector<Link_Engine::Span> Chann_Link::Spans() const {
  const int base = profile_.Read_Base;
  // Covers the larger of what the read fetches and what the write sends, in both areas, so overlap
  // checks and redraw notices see every row that either one moves.
  const int len = std::max(Blocks_Per_Area() * proto::Block_Len, Chann_Count * proto::Row_Len);
  return {{base, base + len}, {base + kNameAreaOffset, base + kNameAreaOffset + len}};
}

void Chann_Link::Read_Start() {
  // Chann_Count may have changed since the profile was made, so both counts are taken from it at
  // each start.
  profile_.Read_Last = Blocks_Per_Area();
  Link_Engine::Read_Start();
}

void Chann_Link::Write_Start() {
  profile_.Write_Count = Chann_Count;
  Link_Engine::Write_Start();
}

void Chann_Link::Request(int addr) {
  Frame_Set(proto::Read_Request(static_cast<uint16_t>(addr), proto::Block_Len));
  // Take_Read_Reply accepts only a whole reply for this address.
  expected_addr_ = addr;
  Send_Start();
}

void Chann_Link::Send_Row(int image_row, int addr, bool leading_ack) {
  std::array<uint8_t, 16> row{};
  for (int c = 0; c < 16; ++c) row[c] = Img_Byte(image_row, c);
  Frame_Set(proto::Write_Frame(static_cast<uint16_t>(addr), row.data(), leading_ack));
  Send_Start();
}

void Chann_Link::Data_Phase_Begin() {
  const int base = (Addr_Base[0] << 8) | Addr_Base[1];
  if (Write_Mode == 0) {
    Block_No = 1;
    Request(base);
    MSC.Discard_Input();
    return;
  }
  Block_No = 0;
  // The first channel row goes without a leading acknowledgement. Area_Toggle 0 makes its
  // acknowledgement send the matching name row.
  Send_Row(0, base, false);
  Area_Toggle = 0;
}

void Chann_Link::Read_Data_Phase() {
  if (Block_No < 0 || Block_No > 256) return;
  const bool name = Area_Toggle == -1;
  int16_t* store = name ? Rx_Name[Block_No].data() : Rx_Main[Block_No].data();
  if (!Take_Read_Reply(store)) return;  // the watchdog decides
  Timer2.Set_Enabled(false);
  MSC.Output_Byte(proto::Ack);
  const int base = (Addr_Base[0] << 8) | Addr_Base[1];
  if (!name) {
    // The name block with the same number.
    Request(base + kNameAreaOffset + (Block_No - 1) * proto::Block_Len);
    Block_No += 1;
    Area_Toggle = -1;
    Show_Read_Progress(Block_No);
    return;
  }
  Area_Toggle = 0;
  if (Block_No > Read_Last) {
    End_Of_Read();
    return;
  }
  Request(base + (Block_No - 1) * proto::Block_Len);
  Show_Read_Progress(Block_No);
}

void Chann_Link::Write_Data_Phase() {
  // Tx_Done is -1 only once Timer1 has sent the whole frame, so an 0x06 that arrives earlier is
  // not taken as this frame's acknowledgement.
  const int b = MSC.Read_Byte();
  if (b != proto::Ack || Tx_Done != -1) return;
  Timer2.Set_Enabled(false);
  const int base = (Addr_Base[0] << 8) | Addr_Base[1];
  if (Area_Toggle == 0) {
    // The channel row was taken: its name row.
    Send_Row(kNameRow0 + Block_No, base + kNameAreaOffset + Block_No * proto::Row_Len, true);
    Block_No += 1;
    Area_Toggle = -1;
    return;
  }
  Area_Toggle = 0;
  Show_Write_Progress();
  // Exactly the Chann_Count pairs: nothing beyond the last channel goes out.
  if (Block_No >= Write_Count) {
    End_Of_Write();
    return;
  }
  // With Chann_Count 2, the frames go row 0, name row 256, row 1, name row 257, and then Block_No
  // 2 ends the write.
  Send_Row(Block_No, base + Block_No * proto::Row_Len, true);
}
