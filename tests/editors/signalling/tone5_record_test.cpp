// The 5-tone records the window reads and a list pick writes, without the
// window: one byte in its place, or nothing outside the tables.
#include <gtest/gtest.h>

#include <functional>

#include "data/tone5_tables.h"
#include "editors/image_rows.h"
#include "editors/signalling/tone5_area.h"
#include "editors/signalling/tone5_edit.h"

namespace {
// The byte that stands for no value, such as an unset standard byte or a position outside the
// tables.
constexpr int F = 0xFF;

// Check_Writes is given this to reset the image before each case.
void Start_Up() {
  Image_Start();
  Tone5_Default();
}
}  // namespace

TEST(Tone5Records, APickStoresOneByteOrNothing) {
  // Each case names a call, the row, column and value the call must store, or row -1 when nothing
  // may change. Standard n writes row 575 + n, and list column c writes byte c - 1, so standard
  // 15, column 3 is row 590, byte 2. Only standards 1 to 15 and columns 1 to 3 store anything. An
  // entry pick writes byte 15 of row 591 + entry for entries 1 to 15, and a settings pick writes
  // the named byte of row 607.
  Check_Writes(
      {
          {"period of standard 1", [] { return Tone5_Std_Pick(1, 1, 7); }, 576, 0, 7},
          {"repeat digit of standard 15", [] { return Tone5_Std_Pick(15, 3, 12); }, 590, 2, 12},
          {"standard 0", [] { return Tone5_Std_Pick(0, 1, 3); }, -1, 0, 0},
          {"standard 16 (row 591)", [] { return Tone5_Std_Pick(16, 2, 3); }, -1, 0, 0},
          {"standards column 0", [] { return Tone5_Std_Pick(3, 0, 3); }, -1, 0, 0},
          {"standards column 4", [] { return Tone5_Std_Pick(3, 4, 3); }, -1, 0, 0},
          {"standards list without a pick", [] { return Tone5_Std_Pick(3, 2, -1); }, -1, 0, 0},
          {"standard of entry 1", [] { return Tone5_Entry_Standard_Pick(1, 4); }, 592, 15, 4},
          {"standard of entry 15", [] { return Tone5_Entry_Standard_Pick(15, 14); }, 606, 15, 14},
          {"entry 0", [] { return Tone5_Entry_Standard_Pick(0, 1); }, -1, 0, 0},
          {"entry 16 (the settings row)", [] { return Tone5_Entry_Standard_Pick(16, 1); }, -1, 0, 0},
          {"encode list without a pick", [] { return Tone5_Entry_Standard_Pick(2, -1); }, -1, 0, 0},
          {"delay of group 1", [] { return Tone5_Settings_Pick(Tone5_Group_Delay, 30); }, 607, 0, 30},
          {"first-tone extension", [] { return Tone5_Settings_Pick(Tone5_First_Extend, 5); }, 607, 3, 5},
          {"reset time", [] { return Tone5_Settings_Pick(Tone5_Reset_Time, 79); }, 607, 11, 79},
          {"settings byte 16 (no radio byte)", [] { return Tone5_Settings_Pick(16, 1); }, -1, 0, 0},
          {"settings byte -1", [] { return Tone5_Settings_Pick(-1, 1); }, -1, 0, 0},
          {"settings list without a pick", [] { return Tone5_Settings_Pick(Tone5_Decode_Std, -1); }, -1, 0, 0},
      },
      Radio_Image, Start_Up);
}

// A pick names an item of the list the window shows: the last one stores,
// one past it, far past it (a byte no file load takes back) or below 0
// stores nothing, as into a byte that no list shows.
TEST(Tone5Records, APickPastItsListStoresNothing) {
  // The bounds follow the lists: 19 periods (0 to 18), 16 digits, Tone5_Std_Count standards, 101
  // delays (0 to 100) and 80 reset times (0 to 79). Tone5_Call_Frames holds bits, so no pick may
  // store into it.
  Check_Writes(
      {
          {"last period", [] { return Tone5_Std_Pick(2, 1, 18); }, 577, 0, 18},
          {"period one past", [] { return Tone5_Std_Pick(2, 1, 19); }, -1, 0, 0},
          {"last group digit", [] { return Tone5_Std_Pick(2, 2, 15); }, 577, 1, 15},
          {"group digit one past", [] { return Tone5_Std_Pick(2, 2, 16); }, -1, 0, 0},
          {"repeat digit far past", [] { return Tone5_Std_Pick(2, 3, 300); }, -1, 0, 0},
          {"period -2", [] { return Tone5_Std_Pick(2, 1, -2); }, -1, 0, 0},
          {"last standard of an entry", [] { return Tone5_Entry_Standard_Pick(3, Tone5_Std_Count - 1); }, 594, 15,
           Tone5_Std_Count - 1},
          {"entry standard one past", [] { return Tone5_Entry_Standard_Pick(3, Tone5_Std_Count); }, -1, 0, 0},
          {"entry standard far past", [] { return Tone5_Entry_Standard_Pick(3, 300); }, -1, 0, 0},
          {"entry standard -2", [] { return Tone5_Entry_Standard_Pick(3, -2); }, -1, 0, 0},
          {"last delay", [] { return Tone5_Settings_Pick(Tone5_First_Extend, 100); }, 607, 3, 100},
          {"delay one past", [] { return Tone5_Settings_Pick(Tone5_Group_Delay + 1, 101); }, -1, 0, 0},
          {"delay far past", [] { return Tone5_Settings_Pick(Tone5_Group_Delay, 300); }, -1, 0, 0},
          {"decode standard one past", [] { return Tone5_Settings_Pick(Tone5_Decode_Std, Tone5_Std_Count); }, -1, 0,
           0},
          {"reset time one past", [] { return Tone5_Settings_Pick(Tone5_Reset_Time, 80); }, -1, 0, 0},
          {"reset time -2", [] { return Tone5_Settings_Pick(Tone5_Reset_Time, -2); }, -1, 0, 0},
          {"the call-frame bits (no list)", [] { return Tone5_Settings_Pick(Tone5_Call_Frames, 1); }, -1, 0, 0},
      },
      Radio_Image, Start_Up);
}

// Only entries 1 to 15 read byte 15 of their own row. Entries 0 and 16 give 0xFF even though rows
// 591 and 607 hold a value there, and entry 2 gives 0xFF because that is its stored default.
TEST(Tone5Records, EntryStandardReadsItsOwnRowOnly) {
  Start_Up();
  Radio_Image[Tone5_Settings_Row][15] = 3;  // the byte an entry 16 would have
  Radio_Image[591][15] = 4;                 // and an entry 0
  struct Case { int entry, standard; } const cases[] = {
      {1, 0}, {15, 14}, {2, F}, {0, F}, {16, F}, {-1, F},
  };
  for (const auto& c : cases) EXPECT_EQ(Tone5_Entry_Standard(c.entry), c.standard) << "entry " << c.entry;
}

// Put_Back restores only the call-frame and display-frame bytes from the kept copy. The reset time
// 7 stored after the copy was taken stays, so the expected row has 7 in byte 11.
TEST(Tone5Records, FrameBytesPutBackLeavesTheOtherSettings) {
  Start_Up();
  Radio_Image[Tone5_Settings_Row][Tone5_Call_Frames] = 0xF9;  // the radio's bits 3..7 set
  Radio_Image[Tone5_Settings_Row][Tone5_Display_Frames] = 0x86;
  const Image_Row kept = Tone5_Settings();
  EXPECT_EQ(kept, Radio_Image[Tone5_Settings_Row]);
  Tone5_Settings_Bit(Tone5_Call_Frames, 0, false);
  Tone5_Settings_Bit(Tone5_Display_Frames, 2, false);
  Tone5_Settings_Pick(Tone5_Reset_Time, 7);
  Tone5_Frame_Bytes_Put_Back(kept);
  const Row16 want = {20, 20, 20, 0, F, F, F, F, 0, 0xF9, 0x86, 7, F, F, F, F};
  EXPECT_EQ(Image_Row16(Tone5_Settings_Row), want);
}

// A frame index outside 0 to 2 is refused, because frame 3 would cover columns 15 to 19 and so
// include the standard byte. Entries outside 1 to 15 are refused too, and standards outside 1 to
// 15 read nothing.
TEST(Tone5Records, OutsideTheTablesNothingIsReadOrStored) {
  Start_Up();
  Radio_Image[591][0] = 3;  // the row a standard 16 or an entry 0 would read
  const struct { const char* name; QString got; } empty[] = {
      {"frame of entry 0", Tone5_Frame_Text(0, 0)},
      {"frame of entry 16 (the settings row)", Tone5_Frame_Text(16, 0)},
      {"frame 3 (the standard byte)", Tone5_Frame_Text(1, 3)},
      {"frame -1", Tone5_Frame_Text(1, -1)},
      {"encode cell of entry 0", Tone5_Encode_Cell(0, 1)},
      {"standard of entry 16", Tone5_Encode_Cell(16, 4)},
      {"standards cell of standard 16", Tone5_Std_Cell(16, 1)},
      {"standards cell of standard 0", Tone5_Std_Cell(0, 2)},
  };
  for (const auto& e : empty) EXPECT_EQ(e.got, "") << e.name;
  EXPECT_EQ(Tone5_Frame_Text(1, 0), "12345") << "inside the tables as before";
  // Standard 15's stored period byte is 2, which reads as 2*10 + 20 = 40.
  EXPECT_EQ(Tone5_Std_Cell(15, 1), "40");

  const Image_Table before = Radio_Image;
  EXPECT_FALSE(Tone5_Frame_Write(0, 0, "1"));
  EXPECT_FALSE(Tone5_Frame_Write(1, 3, "1"));
  EXPECT_FALSE(Tone5_Entry_Clear(16));
  // A refused write or clear returns false and leaves every byte of the image as it was.
  EXPECT_TRUE(Same_Image(Radio_Image, before));
}

// Bits 0 to 7 of bytes 0 to 15 can be set or cleared, one bit per call. After Start_Up, byte 9 is
// 1, so setting bit 2 gives 5. Byte 10 is 6, so clearing bit 1 gives 4.
TEST(Tone5Records, ASettingsBitStoresOneByteOrNothing) {
  Check_Writes(
      {
          {"call frame 3 on", [] { return Tone5_Settings_Bit(Tone5_Call_Frames, 2, true); }, 607, 9, 5},
          {"display frame 2 off", [] { return Tone5_Settings_Bit(Tone5_Display_Frames, 1, false); }, 607, 10, 4},
          {"byte 16 (no radio byte)", [] { return Tone5_Settings_Bit(16, 0, true); }, -1, 0, 0},
          {"byte -1", [] { return Tone5_Settings_Bit(-1, 0, true); }, -1, 0, 0},
          {"bit 8", [] { return Tone5_Settings_Bit(Tone5_Call_Frames, 8, true); }, -1, 0, 0},
          {"bit -1", [] { return Tone5_Settings_Bit(Tone5_Call_Frames, -1, true); }, -1, 0, 0},
      },
      Radio_Image, Start_Up);
}
