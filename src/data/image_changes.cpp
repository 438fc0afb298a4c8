/*
 * One hub, created on first use, relays row replacements; empty ranges are dropped.
 */
#include "image_changes.h"

Image_Change_Hub* Image_Changes() {
  static Image_Change_Hub hub;
  return &hub;
}

void Tell_Rows_Replaced(int first_row, int end_row, const QObject* source) {
  if (first_row < end_row) emit Image_Changes()->Rows_Replaced(first_row, end_row, source);
}
