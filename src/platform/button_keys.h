#pragma once
// Enter on a focused push button presses it, as in every desktop program.
// Qt lets Enter press a button only inside a dialog, and the program's
// windows are no dialogs: their buttons took Space alone.
//
// Enter and keypad Enter act on a focused, enabled, shown push button
// exactly as Space does: the key going down holds the button down, and its
// release presses it; Escape meanwhile lets it up unpressed. A held key
// presses the button once where the window system hands its repeats over
// as repeats. One that hands them over as fresh presses and releases (an
// X server given synthetic keys, say) presses it once for each, as it
// would with Space. Nothing else changes: Enter in a text box, a list
// or a grid's cell editor keeps its meaning there, and a key a control's
// filter refuses stays refused. In a dialog (a message box) the focused
// button is pressed once, never again as the dialog's default button.

// Installs the rule for the whole application, once: later calls do
// nothing. Needs the QApplication to exist.
void Enter_Presses_Buttons();
