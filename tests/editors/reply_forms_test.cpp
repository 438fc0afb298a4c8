// Every window's Read and Write against a radio that sends what the
// protocol allows beyond the plainest replies: the password row with or
// without a 0x06 ahead of its 'X' (21 or 20 bytes), the last byte of every
// reply held back, a stray byte behind every reply, the handshake at the
// line's pace. Each transfer must get through at its first attempt and
// leave the same bytes, in the program and in the radio, as the same
// transfer against a radio that sends only the plainest replies.
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "editors/alignment/adj_memory.h"
#include "editors/alignment/frm_adj_txp.h"
#include "editors/channel/frm_chann.h"
#include "editors/channel/frm_fm.h"
#include "editors/factory_image.h"
#include "editors/options/frm_option.h"
#include "editors/signalling/frm_2tone.h"
#include "editors/signalling/frm_5tone.h"
#include "editors/signalling/frm_dtmf.h"
#include "link/chann_link.h"
#include "link/fm_link.h"
#include "link/password_dialog.h"
#include "link/transfer_dialogs.h"
#include "support/sim_fixture.h"

namespace {
using radiosim::Ident_Form;
using radiosim::Pass_Form;

// A window opened afresh, with the button that starts its transfer.
struct Started {
  Link_Engine* engine = nullptr;
  QPushButton* go = nullptr;
};

template <class W>
Started Editor(bool write) {
  W* w = Forms::Reload<W>();
  w->Engine()->Profile_Mutable() = Patient(w->Engine()->Profile());
  return {w->Engine(), write ? w->Command_Write : w->Command_read};
}
Started Whole_Read(bool) {
  auto* d = Forms::Reload<Form_Comm_Read>(Patient(Comm_Read_Profile()));
  return {d->Engine(), d->Command_read};
}
Started Whole_Write(bool) {
  auto* d = Forms::Reload<Form_Comm_Write>(Patient(Comm_Write_Profile()));
  return {d->Engine(), d->Command_Write};
}
Started Password_Change(bool) {
  auto* d = Forms::Reload<Form_Write_PassWord>(Patient(Pass_Change_Profile()));
  d->Text_Old_PassWord->setText("");
  d->Text_New_Password_1->setText("4711ab");
  d->Text_New_PassWord_2->setText("4711ab");
  return {d->Engine(), d->Command_Write};
}

struct Window_Case {
  const char* name;
  Started (*open)(bool write);
  bool write;
};
const Window_Case kWindows[] = {
    {"WholeRadioRead", &Whole_Read, false},
    {"WholeRadioWrite", &Whole_Write, true},
    {"ChannelRead", &Editor<frm_chann>, false},
    {"ChannelWrite", &Editor<frm_chann>, true},
    {"OptionRead", &Editor<frm_option>, false},
    {"OptionWrite", &Editor<frm_option>, true},
    {"DtmfRead", &Editor<frm_dtmf>, false},
    {"DtmfWrite", &Editor<frm_dtmf>, true},
    {"TwoToneRead", &Editor<frm_2tone>, false},
    {"TwoToneWrite", &Editor<frm_2tone>, true},
    {"FiveToneRead", &Editor<frm_5tone>, false},
    {"FiveToneWrite", &Editor<frm_5tone>, true},
    {"FmRead", &Editor<frm_FM>, false},
    {"FmWrite", &Editor<frm_FM>, true},
    {"AlignmentRead", &Editor<frm_Adj_Txp>, false},
    {"AlignmentWrite", &Editor<frm_Adj_Txp>, true},
    {"PasswordChange", &Password_Change, true},
};

// How the radio answers, beyond its plainest replies.
struct Radio_Form {
  const char* name;
  Pass_Form pass;
  Ident_Form ident;
  int last_byte_pause_ms;
  int stray;  // the byte behind every reply
  int stray_delay_ms;
};
const Radio_Form kForms[] = {
    {"Row20Bytes", Pass_Form::Plain, Ident_Form::Ack_First, 15, 0x06, 0},
    {"Row21Bytes", Pass_Form::Ack_First, Ident_Form::Plain, 15, proto::Data_Mark, 0},
};
// A stray byte sent well after its reply comes after the program's next
// request, ahead of that request's reply: the reply must still be found.
// It holds up every reply behind it, so only the windows that read take it
// (a late stray 0x06 in a write would be a fair acknowledgement).
const Radio_Form kLateStray[] = {
    {"LateStray", Pass_Form::Ack_First, Ident_Form::Ack_First, 10, proto::Data_Mark, 50},
};
// The replies of a session that go at the line's pace: the identification,
// the password row, then the first two replies of the data phase. The rest
// go as fast as the tty takes them, which keeps the long transfers short.
constexpr int kPacedReplies = 4;

void PrintTo(const Window_Case& w, std::ostream* os) { *os << w.name; }
void PrintTo(const Radio_Form& f, std::ostream* os) { *os << f.name; }

// What a transfer leaves: its messages, the attempts it took, the program's
// images and the radio's memory.
struct Outcome {
  QStringList messages;
  int attempts = 0;
  Image_Table image{};
  Adj_Table adj{};
  std::vector<uint8_t> radio;
};

class ReplyForms : public Sim_Test, public ::testing::WithParamInterface<std::tuple<Window_Case, Radio_Form>> {
protected:
  void SetUp() override {
    Sim_Test::SetUp();
    Factory_Tables();
    Factory_Defaults();
    // Alignment values the alignment editor takes in as they are, and no
    // password set, so that every window's transfer goes through.
    start_radio_ = Alignment_Memory(Random_Memory(41));
    for (int k = 0; k < 12; ++k) start_radio_[proto::Pass_Addr + k] = ' ';
    start_image_ = Marked_Image();
    start_adj_ = Adj_Image;
  }

  // Runs the window's transfer from the same start: the radio's memory, the
  // program's images and the radio's settings as given.
  Outcome Run(const Window_Case& w, const Radio_Form* form) {
    Forms::Unload_All();
    sim.Set_Memory(start_radio_);
    Radio_Image = start_image_;
    Adj_Image = start_adj_;
    sim.Set_Pass_Form(form ? form->pass : Pass_Form::Plain);
    sim.Set_Ident_Form(form ? form->ident : Ident_Form::Ack_First);
    sim.Set_Last_Byte_Pause(form ? form->last_byte_pause_ms : 0);
    sim.Set_Stray_After(form ? form->stray : -1, form ? form->stray_delay_ms : 0);
    sim.Set_Paced(form != nullptr);
    sim.Set_Paced_Replies(kPacedReplies);
    sim.Clear_Log();
    rec.Clear();
    const Started s = w.open(w.write);
    s.go->click();
    Outcome out;
    EXPECT_TRUE(Wait_Message()) << "no message";
    EXPECT_TRUE(Spin_Until([&] { return !s.engine->Busy(); }, 10000));
    // A write reported done may still be on its way to the radio.
    EXPECT_TRUE(Heard_All(s.engine->MSC.Bytes_Out()));
    EXPECT_TRUE(sim.Wait_For([&] { return sim.Output_Pending() == 0; }, 10000));
    out.messages = rec.Texts();
    out.attempts = Count(radiosim::Frame_Kind::Connect);
    out.image = Radio_Image;
    out.adj = Adj_Image;
    out.radio = sim.Memory();
    return out;
  }

  std::vector<uint8_t> start_radio_;
  Image_Table start_image_{};
  Adj_Table start_adj_{};
};

// The first differing place, for a failure's message; empty when none.
template <class Table>
std::string First_Difference(const Table& a, const Table& b) {
  for (size_t r = 0; r < a.size(); ++r)
    for (size_t c = 0; c < a[r].size(); ++c)
      if (a[r][c] != b[r][c])
        return "row " + std::to_string(r) + " col " + std::to_string(c) + ": " + std::to_string(a[r][c]) +
               " vs " + std::to_string(b[r][c]);
  return {};
}
std::string First_Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return "radio address " + std::to_string(i);
  return a.size() == b.size() ? std::string() : "sizes";
}

TEST_P(ReplyForms, TheTransferGetsThroughAtItsFirstAttemptWithTheSameBytes) {
  const auto& [window, form] = GetParam();
  const Outcome plain = Run(window, nullptr);
  ASSERT_EQ(plain.attempts, 1);
  ASSERT_EQ(plain.messages.size(), 1) << plain.messages.join(" | ").toStdString();
  if (window.write) {
    ASSERT_NE(plain.radio, start_radio_) << "the write changed nothing in the radio";
  } else {
    ASSERT_TRUE(plain.image != start_image_ || plain.adj != start_adj_) << "the read changed nothing";
  }

  const Outcome got = Run(window, &form);
  EXPECT_EQ(got.attempts, 1) << "attempts";
  EXPECT_EQ(got.messages, plain.messages);
  EXPECT_EQ(First_Difference(got.image, plain.image), "") << "the program's image";
  EXPECT_EQ(First_Difference(got.adj, plain.adj), "") << "the alignment image";
  EXPECT_EQ(First_Difference(got.radio, plain.radio), "") << "the radio's memory";
}

std::string Case_Name(const ::testing::TestParamInfo<ReplyForms::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReplyForms,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kForms)), Case_Name);

std::vector<Window_Case> Reading_Windows() {
  std::vector<Window_Case> out;
  for (const Window_Case& w : kWindows)
    if (!w.write || w.open == &Password_Change) out.push_back(w);
  return out;
}
INSTANTIATE_TEST_SUITE_P(ReadingWindows, ReplyForms,
                         ::testing::Combine(::testing::ValuesIn(Reading_Windows()), ::testing::ValuesIn(kLateStray)),
                         Case_Name);

}  // namespace
