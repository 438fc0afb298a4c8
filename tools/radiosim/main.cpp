// radiosim: a simulated radio on a pseudo-terminal, for trying the program
// without a radio. Prints the tty path on its first line, then runs until
// SIGINT or SIGTERM.

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/radiosim/radio_sim.h"
#include "tools/radiosim/start_memory.h"

namespace {

// Printed to stdout for --help, which then exits 0, and to stderr for an unknown option or one
// missing its value, which exits 2.
void Usage(FILE* to) {
  std::fputs(
      "usage: radiosim [--pace] [--plain-ident] [--pass-ack] [--pause-last MS]\n"
      "                [--stray BYTE [--stray-delay MS]] [--password USER] [--super PASS]\n"
      "                [--load FILE.dat | --blank] [--log] [--quiet]\n"
      "The radio starts with the program's own factory start-up image in its\n"
      "memory (the image the program shows before its first read) and the\n"
      "program's factory alignment table, its two passwords included, at\n"
      "0x3C00..0x3DFF (what the alignment editor shows before its first read),\n"
      "unless --load or --blank says otherwise.\n"
      "  --pace          answer at true 9600 baud (otherwise as fast as possible)\n"
      "  --plain-ident   identification record without the leading 0x06\n"
      "  --pass-ack      answer the read of the password row with a 0x06 in front\n"
      "                  of its 'X', as before every other read reply (21 bytes)\n"
      "  --pause-last MS hold the last byte of every reply back MS milliseconds\n"
      "                  (0..10000), as a radio that pauses or a USB adapter that\n"
      "                  hands bytes over in bursts does\n"
      "  --stray BYTE    send one byte more after every reply, not part of it\n"
      "                  (0..255, or hex as 0x06)\n"
      "  --stray-delay MS send it MS milliseconds after the reply (0..10000), so\n"
      "                  that it comes after the next request, ahead of its reply\n"
      "  --password USER user password of the radio (up to 6 characters)\n"
      "  --super PASS    super password of the radio\n"
      "  --load FILE     start with the memory of an image file (.dat); the\n"
      "                  alignment area, which image files do not carry, still\n"
      "                  holds the factory alignment table\n"
      "  --blank         start erased: every byte 0xFF, the alignment area\n"
      "                  included, but for the password row 0x3DF0..0x3DFF:\n"
      "                  twelve blanks (0x20: neither password set), then\n"
      "                  four 0x00\n"
      "  --log           print every frame received\n"
      "  --quiet         print nothing but the tty path\n"
      "Point the program at the printed path with CVR47X_COM20=PATH: the program\n"
      "tries COM20 first at start-up.\n",
      to);
}

// The memory the radio starts with: false (after a message) when a file
// given with --load cannot be used.
bool Start_Memory(radiosim::Radio_Sim& sim, const char* load, bool blank) {
  if (load) {
    QString why;
    const auto mem = radiosim::Image_File_Memory(QString::fromLocal8Bit(load), &why);
    if (!mem) {
      std::fprintf(stderr, "radiosim: cannot load %s: %s\n", load, why.toLocal8Bit().constData());
      return false;
    }
    sim.Set_Memory(*mem);
  } else if (!blank) {
    sim.Set_Memory(radiosim::Factory_Memory());
  }
  return true;
}

// A whole number from lo to hi (decimal, or hex after 0x), or -1.
long Number_Arg(const char* text, long lo, long hi) {
  char* end = nullptr;
  errno = 0;
  // The base is chosen here, so "0x06" parses as 6 and "10" as ten; a leading zero without x still
  // reads as decimal.
  const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const long v = std::strtol(text, &end, hex ? 16 : 10);
  // Catches overflow, a text with no digits, trailing characters such as "12ms", and values
  // outside lo..hi. The one caller passes lo 0, so -1 can never be a valid result.
  if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return -1;
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  radiosim::Radio_Sim sim;
  bool quiet = false, log = false;
  bool blank = false;
  const char* user = nullptr;
  const char* super = nullptr;
  const char* load = nullptr;
  // A stray of -1 means no stray byte is sent.
  int pause_last = 0, stray = -1, stray_delay = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that needs a value but comes last falls through to the usage error.
    const bool has_value = i + 1 < argc;
    if (a == "--pace") sim.Set_Paced(true);
    else if (a == "--plain-ident") sim.Set_Ident_Form(radiosim::Ident_Form::Plain);
    else if (a == "--pass-ack") sim.Set_Pass_Form(radiosim::Pass_Form::Ack_First);
    else if ((a == "--pause-last" || a == "--stray" || a == "--stray-delay") && has_value) {
      // --stray takes a byte value, and the other two take milliseconds.
      const long top = a == "--stray" ? 255 : 10000;
      // The ++i consumes the value, so the loop skips it.
      const long v = Number_Arg(argv[++i], 0, top);
      if (v < 0) {
        std::fprintf(stderr, "radiosim: %s takes a number from 0 to %ld, not %s\n", a.c_str(), top, argv[i]);
        return 2;
      }
      if (a == "--pause-last") pause_last = static_cast<int>(v);
      else if (a == "--stray") stray = static_cast<int>(v);
      else stray_delay = static_cast<int>(v);
    }
    else if (a == "--quiet") quiet = true;
    else if (a == "--log") log = true;
    else if (a == "--password" && has_value) user = argv[++i];
    else if (a == "--super" && has_value) super = argv[++i];
    else if (a == "--load" && has_value) load = argv[++i];
    else if (a == "--blank") blank = true;
    else if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    } else {
      Usage(stderr);
      return 2;
    }
  }
  // Checked after the loop, so the order of options does not matter. An explicit "--stray-delay 0"
  // on its own passes.
  if (stray_delay > 0 && stray < 0) {
    std::fputs("radiosim: --stray-delay goes with --stray\n", stderr);
    return 2;
  }
  if (load && blank) {
    std::fputs("radiosim: --load and --blank exclude each other\n", stderr);
    return 2;
  }
  // Memory is filled first, so --password and --super overwrite the password row that the loaded
  // or factory image brought.
  if (!Start_Memory(sim, load, blank)) return 1;
  sim.Set_Last_Byte_Pause(pause_last);
  sim.Set_Stray_After(stray, stray_delay);
  if (user) sim.Set_Password(user);
  if (super) sim.Set_Super(super);

  // The simulator's thread inherits the mask, so the signals come to sigwait.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // A blocked signal stays pending until sigwait takes it, so one arriving before the wait is not
  // lost.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  // Logged times are seconds from here to the arrival of each frame's last byte.
  const auto t0 = radiosim::Clock::now();
  if (log)
    sim.Set_On_Frame([t0](const radiosim::Frame& f) {
      const double s = std::chrono::duration<double>(f.last - t0).count();
      std::printf("%10.3f %s\n", s, radiosim::Radio_Sim::Describe(f).c_str());
      std::fflush(stdout);
    });
  std::string why;
  // The first Start opens the terminal, and a failure names the failing step with its system error
  // text.
  if (!sim.Start(&why)) {
    std::fprintf(stderr, "radiosim: %s\n", why.c_str());
    return 1;
  }
  // The path is printed even with --quiet, always as the first line, so a script can read it.
  std::printf("%s\n", sim.Tty_Path().c_str());
  if (!quiet)
    std::printf("point the program at it with CVR47X_COM20=%s (COM20 is tried first)\n",
                sim.Tty_Path().c_str());
  std::fflush(stdout);

  int sig = 0;
  // Returns on SIGINT or SIGTERM, whichever comes first.
  sigwait(&stop_signals, &sig);
  // Stopping joins the thread, so the counts below are final.
  sim.Stop();
  if (!quiet) {
    const radiosim::Counters c = sim.Counts();
    std::printf("%d connects, %d reads, %d writes, %d ignored bytes\n", c.connects, c.reads,
                c.writes, c.ignored_bytes);
  }
  return 0;
}
