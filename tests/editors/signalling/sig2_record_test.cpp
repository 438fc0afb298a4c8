// The DTMF and 2-tone records the windows read and a pick or a box writes,
// without the windows: one byte in its place, its own row, or nothing
// outside the tables.
#include <gtest/gtest.h>

#include "editors/image_rows.h"
#include "editors/signalling/dtmf_area.h"
#include "editors/signalling/dtmf_fields.h"
#include "editors/signalling/tone2_area.h"
#include "editors/signalling/tone2_grids.h"

namespace {
// Calls the DTMF and 2-tone record functions directly on Radio_Image, with no window, and checks
// that a pick, box or decode store changes one byte or one row, and nothing for an index, list,
// code or column out of range. Check_Writes is given each named action with the row, byte and
// value it should store, row -1 for none, together with the image and the function that resets it.
// Reads must return their own row's bytes, and an empty text or 0xFF outside the tables. DTMF rows
// are 656 to 687, 2-tone rows 720 to 767.
constexpr int F = 0xFF;

// The image defaults with the DTMF defaults on top; every expected byte is relative to this state.
void Dtmf_Start() {
  Image_Start();
  Dtmf_Default();
}

void Tone2_Start() {
  Image_Start();
  Tone2_Default();
}
}  // namespace

TEST(DtmfRecords, APickASettingOrARightStoresOneByteOrNothing) {
  // Row 671 holds the on and off times at bytes 0 and 1, row 687 the decode settings. The stored
  // value is the list position, except the group and space codes, which store the picked digit's
  // code: A is 10 and D is 13. Position 196 of the on-time list and 6 of the space list are one
  // past their ends.
  Check_Writes(
      {
          {"on time", [] { return Dtmf_List_Pick(Enc_On, 5, "100"); }, 671, 0, 5},
          {"off time", [] { return Dtmf_List_Pick(Enc_Off, 195, "2000"); }, 671, 1, 195},
          {"group code: the item's digit code", [] { return Dtmf_List_Pick(Dec_Group, 2, "A"); }, 687, 4, 10},
          {"space code", [] { return Dtmf_List_Pick(Dec_Space, 5, "D"); }, 687, 5, 13},
          {"reset time", [] { return Dtmf_List_Pick(Dec_Reset, 199, "20000"); }, 687, 7, 199},
          {"list without a pick", [] { return Dtmf_List_Pick(Dec_Delay, -1, ""); }, -1, 0, 0},
          {"on time one past the list", [] { return Dtmf_List_Pick(Enc_On, 196, "2010"); }, -1, 0, 0},
          {"reset time far past the list", [] { return Dtmf_List_Pick(Dec_Reset, 300, "30100"); }, -1, 0, 0},
          {"space code one past the list", [] { return Dtmf_List_Pick(Dec_Space, 6, "A"); }, -1, 0, 0},
          {"digit list without a pick", [] { return Dtmf_List_Pick(Dec_Group, -1, "B"); }, -1, 0, 0},
          {"list -1", [] { return Dtmf_List_Pick(-1, 1, "1"); }, -1, 0, 0},
          {"list past the last", [] { return Dtmf_List_Pick(Dtmf_List_Count, 1, "1"); }, -1, 0, 0},
          {"ID control off", [] { return Dtmf_Setting_Put(Dtmf_Id_Control, 0); }, 687, 0, 0},
          {"settings byte 16 (no radio byte)", [] { return Dtmf_Setting_Put(16, 1); }, -1, 0, 0},
          {"settings byte -1", [] { return Dtmf_Setting_Put(-1, 1); }, -1, 0, 0},
          {"master stun right off", [] { return Dtmf_Bit_Put({Dtmf_Master_Rights, 4}, false); }, 687, 1, 0x1B},
          {"receive disabled", [] { return Dtmf_Bit_Put({Dtmf_Radio_State, 1}, true); }, 687, 3, 1},
          {"a bit of byte 16", [] { return Dtmf_Bit_Put({16, 1}, true); }, -1, 0, 0},
      },
      Radio_Image, Dtmf_Start);
}

TEST(DtmfRecords, ACodeBoxWritesItsOwnRowOnly) {
  // row is the image row the box maps to and bytes the whole row expected after the put.
  const struct {
    const char* name;
    int box;
    const char* text;
    int row;  // -1: nothing written
    Row16 bytes;
  } cases[] = {
      {"encode code 1", 0, "123", 656, {1, 2, 3, F, F, F, F, F, F, F, F, F, F, F, F, F}},
      {"encode code 15", 14, "", 670, Row_Of(F)},
      {"inspection", 15, "*#", 672, {14, 15, F, F, F, F, F, F, F, F, F, F, F, F, F, F}},
      {"vice ID", 22, "9", 686, {9, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F}},
      {"box -1", -1, "1", -1, {}},
      {"box past the last", Dtmf_Code_Box_Count, "1", -1, {}},
  };
  // Box n maps to row 656 + n for the first fifteen; box 15 passes over the timing row 671 to 672,
  // and box 22 lands on 686. Digits store as their values, * as 14 and # as 15, the rest of the
  // row becomes 0xFF, and an empty text empties the row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dtmf_Start();
    Image_Table want = Radio_Image;
    if (c.row >= 0)
      for (int b = 0; b < 16; ++b) want[c.row][b] = static_cast<int16_t>(c.bytes[b]);
    // The return value tells whether a row was written.
    EXPECT_EQ(Dtmf_Code_Box_Put(c.box, c.text), c.row >= 0);
    EXPECT_TRUE(Same_Image(Radio_Image, want));
  }
}

TEST(DtmfRecords, ReadsGiveTheirOwnPlaceOrAnEmptyByte) {
  Dtmf_Start();
  // Digits in the neighbouring rows would show in any read that strayed past the area's edge.
  Fill16(655, 1);  // the rows on either side of the area hold digits
  Fill16(688, 2);
  // Boxes 0 and 14 read rows 656 and 670 from the defaults; box 1's row is empty.
  EXPECT_EQ(Dtmf_Code_Box_Text(0), "20202");
  EXPECT_EQ(Dtmf_Code_Box_Text(14), "30303");
  EXPECT_EQ(Dtmf_Code_Box_Text(1), "");
  EXPECT_EQ(Dtmf_Code_Box_Text(-1), "");
  EXPECT_EQ(Dtmf_Code_Box_Text(Dtmf_Code_Box_Count), "");
  EXPECT_EQ(Dtmf_Code_Text(655), "") << "the row before the area";
  EXPECT_EQ(Dtmf_Code_Text(688), "") << "the row after it";
  // Out-of-range lists and settings read as 0xFF, not as a neighbouring byte.
  const struct { const char* name; int got, want; } reads[] = {
      {"on time", Dtmf_List_Byte(Enc_On), 3},
      {"group code", Dtmf_List_Byte(Dec_Group), 14},
      {"reset time", Dtmf_List_Byte(Dec_Reset), 159},
      {"list -1", Dtmf_List_Byte(-1), F},
      {"list past the last", Dtmf_List_Byte(Dtmf_List_Count), F},
      {"vice rights", Dtmf_Setting(Dtmf_Vice_Rights), 3},
      {"settings byte 16", Dtmf_Setting(16), F},
      {"settings byte -1", Dtmf_Setting(-1), F},
  };
  for (const auto& r : reads) EXPECT_EQ(r.got, r.want) << r.name;
}

TEST(Tone2Records, APickOrADecodeCellStoresOneByteOrNothing) {
  // Row 735 holds the encode durations at bytes 0 to 2 and row 767 the reset time.
  // Tone2_Decode_Store(code, column, index) writes row 735 + code at byte column - 1; a pair
  // stores the index and an alert index + 1, so code 15, column 12, index 4 stores 5 at row 750
  // byte 11. Codes 0 and 16, columns 0 and 13 and picks past a list store nothing.
  Check_Writes(
      {
          {"1st tone duration", [] { return Tone2_List_Pick(Enc_First, 100); }, 735, 0, 100},
          {"gap", [] { return Tone2_List_Pick(Enc_Gap, 0); }, 735, 2, 0},
          {"reset time", [] { return Tone2_List_Pick(Dec_Reset_Time, 79); }, 767, 0, 79},
          {"list without a pick", [] { return Tone2_List_Pick(Enc_Second, -1); }, -1, 0, 0},
          {"gap one past the list", [] { return Tone2_List_Pick(Enc_Gap, 101); }, -1, 0, 0},
          {"reset time far past the list", [] { return Tone2_List_Pick(Dec_Reset_Time, 300); }, -1, 0, 0},
          {"list -1", [] { return Tone2_List_Pick(-1, 1); }, -1, 0, 0},
          {"list past the last", [] { return Tone2_List_Pick(Tone2_List_Count, 1); }, -1, 0, 0},
          {"pair of decoder 1, code 1", [] { return Tone2_Decode_Store(1, 1, 3); }, 736, 0, 3},
          {"alert of decoder 4, code 15", [] { return Tone2_Decode_Store(15, 12, 4); }, 750, 11, 5},
          {"code 0", [] { return Tone2_Decode_Store(0, 1, 1); }, -1, 0, 0},
          {"code 16 (a tone row)", [] { return Tone2_Decode_Store(16, 1, 1); }, -1, 0, 0},
          {"column 0 (the code)", [] { return Tone2_Decode_Store(2, 0, 1); }, -1, 0, 0},
          {"column 13", [] { return Tone2_Decode_Store(2, 13, 1); }, -1, 0, 0},
          {"decode list without a pick", [] { return Tone2_Decode_Store(2, 2, -1); }, -1, 0, 0},
          {"pair one past the list", [] { return Tone2_Decode_Store(2, 1, 12); }, -1, 0, 0},
          {"alert far past the list", [] { return Tone2_Decode_Store(2, 12, 300); }, -1, 0, 0},
      },
      Radio_Image, Tone2_Start);
}

TEST(Tone2Records, OutsideTheTablesNothingIsReadOrStored) {
  Tone2_Start();
  Fill16(751, 1);  // decode row 16 would be here, before the tone rows
  // Row 719 lies just before encode code 1's row 720.
  Fill16(719, 0x20);
  const struct { const char* name; QString got; } empty[] = {
      {"encode code 0", Tone2_Encode_Text(0, 1)},
      {"encode column 3", Tone2_Encode_Text(1, 3)},
      {"tone of code 16 (the reset row)", Tone2_Tone_Text(15, 0)},
      {"tone E", Tone2_Tone_Text(0, 4)},
      {"decode code 16", Tone2_Decode_Text(16, 1)},
      {"decode column 0", Tone2_Decode_Text(1, 0)},
  };
  for (const auto& e : empty) EXPECT_EQ(e.got, "") << e.name;
  EXPECT_EQ(Tone2_Decode_Shown(16, 1), -1);
  // The defaults read back as list positions: 60 for the first duration, 59 for the reset time.
  EXPECT_EQ(Tone2_List_Byte(Enc_First), 60);
  EXPECT_EQ(Tone2_List_Byte(Dec_Reset_Time), 59);
  EXPECT_EQ(Tone2_List_Byte(-1), F);
  EXPECT_EQ(Tone2_List_Byte(Tone2_List_Count), F);

  // Encode code 16, column 0, tone code 16 and tone E all lie outside the tables: each commit
  // returns Outside, each put or clear false, and the image stays as it was.
  const Image_Table before = Radio_Image;
  EXPECT_EQ(Tone2_Encode_Commit(16, 1, "1000"), Tone2_Commit::Outside) << "row 735 holds the durations";
  EXPECT_EQ(Tone2_Encode_Commit(1, 0, "1000"), Tone2_Commit::Outside);
  EXPECT_EQ(Tone2_Tone_Commit(15, 0, "1000"), Tone2_Commit::Outside);
  EXPECT_EQ(Tone2_Tone_Commit(0, 4, ""), Tone2_Commit::Outside);
  EXPECT_FALSE(Tone2_PairPut(Tone2_Encode_Page, 15, 1000, 1000));
  EXPECT_FALSE(Tone2_FreqPut(Tone2_Tone_Page, 0, 4, 1000));
  EXPECT_FALSE(Tone2_Decode_Clear(15));
  EXPECT_TRUE(Same_Image(Radio_Image, before));
}
