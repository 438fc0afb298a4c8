// The engine alone, linked without a window system: a transfer against the
// simulated radio, seen through the view it is given. The view's calls and
// the message boxes go into one log, so the log shows what the window shows
// and when, against the messages.
#include <QString>
#include <QStringList>
#include <functional>

#include "data/image_map.h"
#include "link/dtmf_link.h"
#include "link/link_engine.h"
#include "support/sim_radio.h"

namespace {

class Recording_View : public Transfer_View {
public:
  explicit Recording_View(QStringList& log) : log_(log) {}
  void Show_Bar(int percent) override { log_ << QString("bar %1").arg(percent); }
  void Hide_Bar() override { log_ << "bar hidden"; }
  void Zero_Bar() override { log_ << "bar 0, as it stands"; }
  void Set_Count(const QString& text) override { log_ << "count " + text; }

private:
  QStringList& log_;
};

class Engine_View : public Sim_Radio_Test {
protected:
  void SetUp() override {
    Sim_Radio_Test::SetUp();
    rec.on_call = [this](const Msg_Call& c) {
      log << "message " + c.text;
      if (in_message) in_message();
    };
  }

  // Runs the transfer of an engine with profile p from its button, waits
  // (with a bound) until it has ended for good, and gives the log.
  QStringList Run(const Link_Profile& p, bool write) {
    Link_Engine e(p);
    e.Set_View(&view);
    engine = &e;
    if (write)
      e.Command_Write_Click();
    else
      e.Command_read_Click();
    EXPECT_TRUE(Spin_Until([&] { return !e.Busy() && !rec.calls.empty(); }, 30000)) << log.join("\n").toStdString();
    engine = nullptr;
    return log;
  }

  QStringList log;
  Recording_View view{log};
  Link_Engine* engine = nullptr;
  std::function<void()> in_message;  // runs inside every message box
};

const QString Connecting = "count Connecting with transceiver. ";

TEST_F(Engine_View, ReadShowsEveryBlockThenTheEndBeforeItsMessage) {
  Random_Memory();
  const QStringList got = Run(Patient(Dtmf_Link_Profile(nullptr)), false);
  // Blocks 3..9 of nine, each counted as soon as its request is out; the
  // full bar and the label go up before the end message.
  const QStringList want = {
      "bar 0", Connecting,
      "bar 33", "count Reading 3 Data Block",
      "bar 44", "count Reading 4 Data Block",
      "bar 55", "count Reading 5 Data Block",
      "bar 66", "count Reading 6 Data Block",
      "bar 77", "count Reading 7 Data Block",
      "bar 88", "count Reading 8 Data Block",
      "bar 100", "count Reading 9 Data Block",
      "bar 100", "count Read DTMF Signal parameters in gear. ",
      "message Complete reading the data from transceiver.",
  };
  EXPECT_EQ(got, want);
  const std::vector<uint8_t> mem = sim.Memory();
  EXPECT_EQ(Radio_Image[Dtmf_Area.first_row][0], mem[Dtmf_Area.Radio_Address()]) << "the read was unpacked";
}

TEST_F(Engine_View, WriteCountsEveryRowAndLabelsAfterItsMessage) {
  const QStringList got = Run(Patient(Dtmf_Link_Profile(nullptr)), true);
  ASSERT_EQ(got.size(), 2 + 2 * 31 + 2) << got.join("\n").toStdString();
  EXPECT_EQ(got.mid(0, 4), (QStringList{"bar 0", Connecting, "bar 3", "count Writing  1  Data Block"}));
  EXPECT_EQ(got.mid(got.size() - 4),
            (QStringList{"bar 96", "count Writing  31  Data Block",
                         "message Complete Written DTMF Signal parameters to the transceiver.",
                         "count Complete Written DTMF Signal parameters "}));
}

// A failure shows where its profile says, and nothing reaches the view of
// an engine shut down inside the message (its window unloaded there).
TEST_F(Engine_View, FailureShowsAsItsProfileSays) {
  sim.Set_Silent(true);
  const QString fail = "message Fail connect with transceiver.";
  const QString fault = "count Communication fault.";
  const struct {
    const char* name;
    Fail_Report report;
    bool shut_down_in_message;
    QStringList after_start;
  } cases[] = {
      {"message, then bar and label", Fail_Report{}, false, {fail, "bar 0, as it stands", fault}},
      {"bar hidden and label emptied first", Fail_Report{.hide_bar_first = true}, false,
       {"bar hidden", "count ", fail, fault}},
      {"shut down in the message", Fail_Report{}, true, {fail}},
      {"shut down in the message, bar hidden first", Fail_Report{.hide_bar_first = true}, true,
       {"bar hidden", "count ", fail}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    rec.Clear();
    in_message = [&] {
      if (c.shut_down_in_message && engine) engine->Shut_Down();
    };
    Link_Profile p = Dtmf_Link_Profile(nullptr);
    Quicken(p);
    p.Retry_Read = No_Retry;
    p.Fail = c.report;
    EXPECT_EQ(Run(p, false), QStringList({"bar 0", Connecting}) + c.after_start);
  }
}

TEST_F(Engine_View, AnEngineWithoutAViewRunsAlike) {
  Link_Engine e(Patient(Dtmf_Link_Profile(nullptr)));
  e.Command_read_Click();
  ASSERT_TRUE(Spin_Until([&] { return !e.Busy() && !rec.calls.empty(); }, 30000));
  EXPECT_EQ(log, QStringList{"message Complete reading the data from transceiver."});
}

}  // namespace
