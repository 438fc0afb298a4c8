#pragma once
// The window system's message box behind Msg_Box. A program with windows
// installs it once, before its first window: from then on every Msg_Box
// call that no test handler takes is a real modal box.

void Msg_Use_Real_Boxes();
