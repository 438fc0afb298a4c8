// The 5-tone records the window reads and a list pick writes, without the
// window: one byte in its place, or nothing outside the tables.
#include <gtest/gtest.h>

#include <functional>

#include "editors/image_rows.h"
#include "editors/signalling/tone5_area.h"
#include "editors/signalling/tone5_edit.h"

namespace {
constexpr int F = 0xFF;

void Start_Up() {
  Image_Start();
  Tone5_Default();
}
}  // namespace

TEST(Tone5Records, APickStoresOneByteOrNothing) {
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

TEST(Tone5Records, EntryStandardReadsItsOwnRowOnly) {
  Start_Up();
  Radio_Image[Tone5_Settings_Row][15] = 3;  // the byte an entry 16 would have
  Radio_Image[591][15] = 4;                 // and an entry 0
  struct Case { int entry, standard; } const cases[] = {
      {1, 0}, {15, 14}, {2, F}, {0, F}, {16, F}, {-1, F},
  };
  for (const auto& c : cases) EXPECT_EQ(Tone5_Entry_Standard(c.entry), c.standard) << "entry " << c.entry;
}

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
