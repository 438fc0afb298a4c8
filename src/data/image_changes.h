#pragma once
// Where the program learns that rows of the memory image were replaced
// from outside the windows that show them: an image file loaded, a read from
// the radio (the whole-radio read or another window's own), a file loaded by
// a window. Every window that shows any of those rows draws them again from
// the image at once, so none goes on showing, and a box entered and left
// without typing never stores, what the image no longer holds.

#include <QObject>

class Image_Change_Hub : public QObject {
  Q_OBJECT
signals:
  // Rows first_row .. end_row - 1 hold new values. source is what replaced
  // them (a window's transfer engine, a window), which shows them itself;
  // nullptr when no window did.
  void Rows_Replaced(int first_row, int end_row, const QObject* source);
};

Image_Change_Hub* Image_Changes();

// Raises Rows_Replaced at once; every window redraws before this returns.
void Tell_Rows_Replaced(int first_row, int end_row, const QObject* source = nullptr);
