// The radio password change against the simulated radio.
#include <QLineEdit>
#include <cstring>

#include "link/password_dialog.h"
#include "support/sim_fixture.h"

namespace {
// Each test starts from the simulated radio that the base fixture sets up. Four bytes of the
// radio's own are placed at 0x3DFC (0x3DF0 + 12) so that a write can be checked for carrying them
// back unchanged.
class PassChange : public Sim_Test {
protected:
  // The base SetUp runs first, so the poke lands in the simulator prepared for this test.
  void SetUp() override {
    Sim_Test::SetUp();
    // Bytes 12..15 of the password row hold something of the radio's own.
    sim.Poke(0x3DFC, {0x12, 0x34, 0x56, 0x78});
  }
  // Loads the dialog through Forms::Reload with the password-change profile and fills the three
  // boxes. Nothing is sent until the caller clicks Write.
  Form_Write_PassWord* Open(const QString& old_pw, const QString& new_pw, const QString& again) {
    auto* d = Forms::Reload<Form_Write_PassWord>(Patient(Pass_Change_Profile()));
    d->Text_Old_PassWord->setText(old_pw);
    d->Text_New_Password_1->setText(new_pw);
    d->Text_New_PassWord_2->setText(again);
    return d;
  }
  // Reads the 16-byte password row. The tests below show its layout: bytes 0..5 hold the user
  // password padded with spaces, 6..11 the second password, and 12..15 the radio's own bytes.
  std::vector<uint8_t> Row() { return sim.Peek(0x3DF0, 16); }
  // The exchange so far, for a failure's message.
  std::string Log() const {
    std::string s;
    for (const auto& f : sim.Frames()) s += "\n  " + radiosim::Radio_Sim::Describe(f);
    return s;
  }
};

// Copies a C string without its terminating zero, so that it compares equal to raw row bytes.
std::vector<uint8_t> Bytes(const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s)); }
}  // namespace

// A three-letter password is padded with spaces to six bytes, while the second slot and the
// radio's bytes stay as they were.
TEST_F(PassChange, MatchingOldPasswordWritesTheNewOneAndKeepsTheRest) {
  sim.Set_Password("1234");
  sim.Set_Super("999999");
  auto* d = Open("1234", "abc", "abc");
  d->Command_Write_Click();
  ASSERT_TRUE(Spin_Until([&] { return !rec.calls.empty(); }, 20000));
  EXPECT_EQ(rec.Texts(), QStringList{"PassWord Modify Success ! "});
  EXPECT_EQ(rec.calls[0].title, "Operate Prompt");
  const auto row = Row();
  EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + 6), Bytes("abc   "));
  EXPECT_EQ(std::vector<uint8_t>(row.begin() + 6, row.begin() + 12), Bytes("999999"));
  EXPECT_EQ(std::vector<uint8_t>(row.begin() + 12, row.end()), (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78}))
      << "the radio's bytes 12..15 go back as read";
  EXPECT_EQ(Count_Once(radiosim::Frame_Kind::End, 1), 1);
  EXPECT_TRUE(d->Text_Old_PassWord->text().isEmpty());
  // 32 is the ASCII space: after the write, the first byte of Pass_New is expected to be a space.
  EXPECT_EQ(Pass_New[0], 32);
  // The dialog closes itself about 500 ms after the answer (waited for
  // generously: a loaded machine may run its timer late).
  QPointer<Form_Write_PassWord> p(d);
  ASSERT_TRUE(Spin_Until([&] { return !p || p->Unloaded(); }, 20000));
  // The exchange on the line.
  const auto reads = Reads_Once(1);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0], std::make_pair(0x3DC0, 64));
}

// The typed old password is accepted when it equals the second slot, or when it is blank and slot
// 1 is blank. It is refused when it matches neither slot, and a blank entry is refused while slot
// 1 is set.
TEST_F(PassChange, OldPasswordMayBeTheSecondOneOrAnythingWhenNoneIsSet) {
  struct Case { std::string user, super; QString typed; bool ok; } cases[] = {
      {"1234", "777777", "777777", true},
      {"", "777777", "", true},          // slot 1 blank: no user password
      {"1234", "777777", "12345", false},
      {"1234", "777777", "", false},
  };
  // The record and the frame log are cleared for each case, so the counts below see only that
  // case's exchange.
  for (const auto& c : cases) {
    rec.Clear();
    sim.Clear_Log();
    sim.Set_Password(c.user);
    sim.Set_Super(c.super);
    auto* d = Open(c.typed, "5555", "5555");
    d->Command_Write_Click();
    ASSERT_TRUE(Spin_Until([&] { return !rec.calls.empty(); }, 20000)) << c.typed.toStdString() << Log();
    if (c.ok) {
      EXPECT_EQ(rec.calls[0].text, "PassWord Modify Success ! ");
      // "5555" comes back padded with spaces to six characters.
      EXPECT_EQ(sim.Password(), "5555  ");
    } else {
      EXPECT_EQ(rec.calls[0].text, "Old PassWord Error, Writeing Stop");
      EXPECT_EQ(rec.calls[0].title, "Operate Prompt");
      EXPECT_EQ(Count_Once(radiosim::Frame_Kind::End, 1), 1) << "'E' closes the exchange";
      EXPECT_EQ(Count(radiosim::Frame_Kind::Write), 0) << "nothing written";
      EXPECT_FALSE(d->Unloaded()) << "the dialog stays for another try";
      EXPECT_FALSE(d->Busy());
    }
    // This wait is longer than the roughly 500 ms after which a successful dialog closes itself,
    // so one case's timer does not run into the next.
    Spin_For(700);
  }
}

// Six 0xFF bytes in slot 1 count as no password, so any typed old password passes.
TEST_F(PassChange, SlotOfFFBytesMeansNoPassword) {
  sim.Poke(0x3DF0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  auto* d = Open("anything", "42", "42");
  // Eight typed characters become six: "anything" is cut to "anythi".
  EXPECT_EQ(d->Text_Old_PassWord->text(), "anythi") << "a box takes at most six characters";
  d->Command_Write_Click();
  ASSERT_TRUE(Spin_Until([&] { return !rec.calls.empty(); }, 20000));
  EXPECT_EQ(rec.calls[0].text, "PassWord Modify Success ! ");
  EXPECT_EQ(sim.Password(), "42    ");
}

// A refused write acknowledgement still closes the exchange with one End frame. The 800 ms wait
// outlasts the close delay to show that the dialog stays open.
TEST_F(PassChange, ARefusedWriteShowsTheFailureAndTheDialogStays) {
  sim.Add_Fault({.kind = radiosim::Fault::Refuse, .on = radiosim::Reply::Write_Ack});
  auto* d = Open("", "9", "9");
  d->Command_Write_Click();
  ASSERT_TRUE(Spin_Until([&] { return !rec.calls.empty(); }, 20000));
  EXPECT_EQ(rec.Texts(), QStringList{"Fail connect with transceiver."});
  EXPECT_EQ(Count_Once(radiosim::Frame_Kind::End, 1), 1);
  Spin_For(800);
  EXPECT_FALSE(d->Unloaded());
  EXPECT_FALSE(d->Busy());
}

// The mismatch message appears at once, inside the click, with no exchange started, so it is
// checked without waiting.
TEST_F(PassChange, DifferentNewPasswordsStartNothing) {
  auto* d = Open("", "abc", "abd");
  d->Command_Write_Click();
  EXPECT_EQ(rec.Texts(), QStringList{"Password is not consistent ."});
  Spin_For(100);
  EXPECT_EQ(sim.Frame_Count(), 0u);
  EXPECT_FALSE(d->Busy());
}

// A silent radio keeps the first exchange running. A second Write click while busy only rebuilds
// Pass_New from the boxes, which is why its first byte becomes '2' with no message. Cancel shows
// the busy text instead of closing.
TEST_F(PassChange, BusyDialogRefusesCloseButNotModify) {
  sim.Set_Silent(true);
  auto* d = Open("", "1", "1");
  d->Command_Write_Click();
  ASSERT_TRUE(d->Busy());
  d->Text_New_Password_1->setText("2");
  d->Text_New_PassWord_2->setText("2");
  d->Command_Write_Click();  // rebuilds the new password, starts nothing
  EXPECT_EQ(Pass_New[0], '2');
  EXPECT_TRUE(rec.calls.empty());
  d->Command_Cancel_Click();
  EXPECT_EQ(rec.Texts(), QStringList{QString::fromUtf8("Read-write operating，don't close the window. ,")});
  EXPECT_FALSE(d->Unloaded());
}

TEST_F(PassChange, TheDialogOutlivesItsSuccessMessage) {
  auto* d = Open("", "77", "77");
  QPointer<Form_Write_PassWord> p(d);
  // Counts the close timer's ticks, passing them on.
  int ticks = 0;
  // The close timer's handler is wrapped so that its ticks can be counted; each tick still runs
  // the original handler.
  d->Timer4.On_Timer = [&, close = d->Timer4.On_Timer] {
    ++ticks;
    close();
  };
  bool alive_while_open = true;
  rec.on_call = [&](const Msg_Call&) {
    // The user takes a while to close the message: the dialog's close timer
    // ticks meanwhile, but the dialog must stay until the message is gone.
    const int before = ticks;
    // The wait ends after two more ticks or as soon as the dialog is gone, whichever comes first.
    // A dialog that closes under its message therefore ends the wait early and sets
    // alive_while_open to false.
    EXPECT_TRUE(Spin_Until([&] { return ticks >= before + 2 || !p || p->Unloaded(); }, 20000));
    alive_while_open = p && !p->Unloaded();
  };
  d->Command_Write_Click();
  ASSERT_TRUE(Spin_Until([&] { return !rec.calls.empty(); }, 20000));
  EXPECT_TRUE(alive_while_open);
  // The next tick closes it; generous, as a loaded machine may run it late.
  ASSERT_TRUE(Spin_Until([&] { return !p || p->Unloaded(); }, 20000)) << "closes once the message is gone";
}
