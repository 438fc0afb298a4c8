#pragma once
// A simulated radio on a pseudo-terminal, with COM1 pointed at it, for tests
// that drive the real serial code through the program's windows.

#include <QApplication>

#include "platform/vb_form.h"
#include "support/sim_radio.h"

class Sim_Test : public Sim_Radio_Test {
protected:
  void TearDown() override {
    Forms::Unload_All();
    Sim_Radio_Test::TearDown();
  }

  // Loads a read dialog with profile p, where the radio falls silent at its
  // third data reply, presses Read and waits (with a bound) for the pause
  // before the retry, which then reads it all: its watchdog waits for
  // replies taken in late on a loaded machine. Null when it never came.
  template <class Read_Dialog>
  Read_Dialog* Read_Into_Retry_Pause(Link_Profile p) {
    sim.Add_Fault({.kind = radiosim::Fault::Silent, .on = radiosim::Reply::Data, .nth = 3});
    p.Watchdog_After_Ms = 1000;
    p.Retry_Delay = 1500;
    auto* d = Forms::Reload<Read_Dialog>(p);
    d->Command_read->click();
    if (!Spin_Until([&] { return d->Engine()->Retry_Pending(); }, 10000)) return nullptr;
    d->Engine()->Profile_Mutable() = Patient(d->Engine()->Profile());
    return d;
  }

  // Window w, whose transfers must get through at their first attempt, with
  // a patient watchdog: a reply held up on a loaded machine must not pass for
  // a silent radio and start a second attempt that sends its frames again.
  template <class Window>
  static Window* Patient_Window(Window* w) {
    w->Engine()->Profile_Mutable() = Patient(w->Engine()->Profile());
    return w;
  }
};
