/*
 * Routes every message to a test handler if one is set, else to the installed presenter, else to
 * the error stream, and counts the boxes open inside each other in Depth. Msg_Batch objects form a
 * stack through outer_. Only the innermost batch, and only at the depth it was opened at, skips
 * repeated boxes that have just an OK button.
 */
#include "msg_box.h"

#include <cstdio>

namespace {
Msg_Handler& Handler() {
  static Msg_Handler h;
  return h;
}

Msg_Handler& Presenter() {
  static Msg_Handler p;
  return p;
}

// A program without windows has no box to show: the message goes to the
// error stream, and a question is answered with its cautious choice.
Msg_Answer Write_Out(const Msg_Call& call) {
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(call.title), qUtf8Printable(call.text));
  switch (call.buttons) {
    case Msg_Buttons::Ok: return Msg_Answer::Ok;
    case Msg_Buttons::Ok_Cancel: return Msg_Answer::Cancel;
    case Msg_Buttons::Yes_No: return Msg_Answer::No;
    case Msg_Buttons::Yes_No_Cancel: return Msg_Answer::Cancel;
  }
  return Msg_Answer::Ok;
}

int& Depth() {
  static int d = 0;
  return d;
}

Msg_Batch*& Innermost_Batch() {
  static Msg_Batch* b = nullptr;
  return b;
}
}  // namespace

Msg_Batch::Msg_Batch() : outer_(Innermost_Batch()), depth_(Depth()) { Innermost_Batch() = this; }

Msg_Batch::~Msg_Batch() { Innermost_Batch() = outer_; }

int Msg_Box_Depth() { return Depth(); }

Msg_Answer Msg_Box(const QString& text, Msg_Icon icon, const QString& title,
                   Msg_Buttons buttons) {
  Msg_Call call{text, title, icon, buttons};
  // A box raised inside a shown box's own loop runs at a greater depth than the batch recorded, so
  // it bypasses the batch and always shows.
  if (Msg_Batch* b = Innermost_Batch(); b && b->depth_ == Depth()) {
    if (b->shown_ && buttons == Msg_Buttons::Ok) return Msg_Answer::Ok;
    b->shown_ = true;
  }
  // Depth rises before the call, so boxes opened from the presenter's own event loop see that they
  // are nested.
  ++Depth();
  const Msg_Answer a = Handler() ? Handler()(call) : Presenter() ? Presenter()(call) : Write_Out(call);
  --Depth();
  return a;
}

Msg_Handler Msg_Set_Handler(Msg_Handler handler) {
  Msg_Handler old = std::move(Handler());
  Handler() = std::move(handler);
  return old;
}

void Msg_Set_Presenter(Msg_Handler presenter) { Presenter() = std::move(presenter); }
