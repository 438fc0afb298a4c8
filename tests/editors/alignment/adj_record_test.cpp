// The alignment image's records the window reads and writes, without the
// window: each reaches its own cells, and a place outside its table is
// neither written nor read.
#include <gtest/gtest.h>

#include <functional>

#include "editors/alignment/adj_fields.h"
#include "data/factory_codes.h"
#include "editors/image_rows.h"

namespace {
// The factory alignment image over a table of markers, so that a write of
// the wrong cells shows.
void Start_Up() {
  Shared_Reset();
  for (auto& row : Adj_Image) row.fill(-7);
  Adj_Default_Image();
}
}  // namespace

TEST(AdjRecords, DefaultImageCopiesTheFactoryTableOnly) {
  Start_Up();
  for (int r = 0; r < Adj_Area_Rows; ++r) {
    EXPECT_EQ(Row16_Of(Adj_Image[r]), Row16_Of(Adj_Default[r])) << "row " << r;
    EXPECT_EQ(Adj_Image[r][16], -7) << "row " << r;
  }
  EXPECT_EQ(Row16_Of(Adj_Image[32]), Row_Of(-7));
}

TEST(AdjRecords, ValueBoxesReadTheirRows) {
  Start_Up();
  Adj_Image[2][5] = 11;   // TX power high, UHF1, point 5
  Adj_Image[7][0] = 12;   // TX power low, UHF2
  Adj_Image[10][9] = 13;  // squelch level, UHF0
  Adj_Image[15][15] = 14; // squelch compensation, UHF2
  Adj_Default[7][0] = 21;
  struct Case { Adj_Family f; int band, page, i, value, factory; } const cases[] = {
      {Adj_Family::Tx_Power, 2, 0, 5, 11, 40},
      {Adj_Family::Tx_Power, 3, 1, 0, 12, 21},
      {Adj_Family::Sql_Level, 1, 2, 9, 13, 41},
      {Adj_Family::Sql_Offset, 3, 4, 15, 14, 0},
      {Adj_Family::Tx_Power, 4, 0, 0, 0, 0},   // no band 4
      {Adj_Family::Sql_Level, -1, 2, 0, 0, 0},
      {Adj_Family::Sql_Offset, 0, 2, 16, 0, 0}, // no cell 16
      {Adj_Family::Tx_Power, 0, 5, 0, 0, 0},    // no page 5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "band " << c.band << " page " << c.page << " box " << c.i);
    EXPECT_EQ(Adj_Value(c.f, c.band, c.page, c.i), c.value);
    EXPECT_EQ(Adj_Value_Factory(c.f, c.band, c.page, c.i), c.factory);
    EXPECT_EQ(Adj_Value_Cell(c.f, c.band, c.page, c.i), c.band >= 0 && c.band < 4 && c.page < 5 && c.i < 16);
  }
}

TEST(AdjRecords, AWriteStoresItsCellsOrNothing) {
  Check_Writes(
      {
          {"TX power, at most 63", [] { return Adj_Value_Store(Adj_Family::Tx_Power, 1, 1, 3, "70"); }, 5, 3, 63},
          {"squelch level, leading digits", [] { return Adj_Value_Store(Adj_Family::Sql_Level, 0, 2, 9, " 99x"); },
           8, 9, 99},
          {"squelch compensation, empty box", [] { return Adj_Value_Store(Adj_Family::Sql_Offset, 2, 2, 4, ""); },
           13, 4, 0},
          {"value box of band 4", [] { return Adj_Value_Store(Adj_Family::Tx_Power, 4, 0, 0, "1"); }, -1, 0, 0},
          {"value box 16", [] { return Adj_Value_Store(Adj_Family::Sql_Level, 0, 2, 16, "1"); }, -1, 0, 0},
          {"drive power of UHF2", [] { return Adj_Setting_Pick(Adj_Drive + 3, 15); }, 16, 12, 15},
          {"signalling deviation", [] { return Adj_Setting_Pick(Adj_Signal_Dev, 0); }, 16, 13, 0},
          {"row-16 cell 16", [] { return Adj_Setting_Pick(16, 1); }, -1, 0, 0},
          {"row-16 list without a pick", [] { return Adj_Setting_Pick(Adj_Voice_Dev, -1); }, -1, 0, 0},
          {"transmit of UHF1 refused", [] { return Adj_Band_Tx_Put(2, 0); }, 26, 7, 0},
          {"transmit of band 4", [] { return Adj_Band_Tx_Put(4, 0); }, -1, 0, 0},
          {"limit of a cell that is no limit", [] { return Adj_Limit_Put(0, 1, {1, 5, 0}); }, -1, 0, 0},
          {"limit of band -1", [] { return Adj_Limit_Put(-1, Adj_Limit_Low, {1, 5, 0}); }, -1, 0, 0},
          {"password that is neither", [] { return Adj_Password_Store(3, "1"); }, -1, 0, 0},
      },
      Adj_Image, Start_Up);
}

TEST(AdjRecords, BandLimitsAndTransmitPermission) {
  Start_Up();
  EXPECT_EQ(Adj_Limit_Shown(0, Adj_Limit_Low), " 136");
  EXPECT_EQ(Adj_Limit_Shown(3, Adj_Limit_High), " 480");
  ASSERT_TRUE(Adj_Limit_Put(1, Adj_Limit_High, {1, 7, 0}));
  EXPECT_EQ(Row16_Of(Adj_Image[25]), (Row16{1, 3, 6, 1, 7, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Adj_Limit_Shown(1, Adj_Limit_High), " 170");
  EXPECT_EQ(Adj_Limit_Shown(4, Adj_Limit_Low), "");
  EXPECT_EQ(Adj_Limit_Shown(0, 2), "");

  // Cell 7: 1 or more allows.
  struct Case { int stored; bool allowed; } const cases[] = {{0, false}, {1, true}, {5, true}, {-1, false}};
  for (const auto& c : cases) {
    Adj_Image[27][Adj_Tx_Allowed] = static_cast<int16_t>(c.stored);
    EXPECT_EQ(Adj_Band_Tx(3), c.allowed) << c.stored;
  }
  Adj_Image[28][Adj_Tx_Allowed] = 1;  // the row a band 4 would have
  EXPECT_FALSE(Adj_Band_Tx(4));
}

TEST(AdjRecords, PasswordsShownAndStored) {
  Start_Up();
  EXPECT_EQ(Adj_Password_Shown(Pass_User), QString(Factory::Adj_User_Password));
  EXPECT_EQ(Adj_Password_Shown(Pass_Super), QString(Factory::Adj_Super_Password));
  EXPECT_EQ(Adj_Password_Shown(3), std::nullopt);

  ASSERT_TRUE(Adj_Password_Store(Pass_Super, "12"));
  EXPECT_EQ(Row16_Of(Adj_Image[Pass_Row]),
            (Row16{'5', '8', '0', '4', '1', '7', ' ', ' ', '1', '2', ' ', ' ', 0, 0, 0, 0}));
  EXPECT_EQ(Adj_Password_Shown(Pass_Super), QString("12 "));  // the last blank stays, as the box always showed

  // A cell that holds no byte value cannot be shown: nothing is.
  Adj_Image[Pass_Row][Pass_User + 5] = 300;
  EXPECT_EQ(Adj_Password_Shown(Pass_User), std::nullopt);
  EXPECT_EQ(Adj_Password_Shown(Pass_Super), QString("12 "));
}
