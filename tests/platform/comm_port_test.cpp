#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/comm_port.h"
#include "platform/port_table.h"
#include "support/pty_line.h"
#include "support/spin.h"

TEST(CommPort, AHoldTellsHowLongItStillRuns) {
  Comm_Port port;
  EXPECT_FALSE(port.Holding());
  EXPECT_EQ(port.Hold_Left_Ms(), 0);
  QElapsedTimer clock;
  clock.start();
  port.Hold_Receive(300);
  const int left = port.Hold_Left_Ms();
  EXPECT_TRUE(port.Holding() || clock.elapsed() >= 300);
  EXPECT_LE(left, 300);
  EXPECT_GE(left, 300 - clock.elapsed() - 1);
  // A shorter hold does not cut a running one short.
  port.Hold_Receive(10);
  EXPECT_GE(port.Hold_Left_Ms(), 300 - clock.elapsed() - 1);
  while (clock.elapsed() < 320) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  EXPECT_FALSE(port.Holding());
  EXPECT_EQ(port.Hold_Left_Ms(), 0);
}

// A line that hangs up (the cable pulled, the adapter unplugged) leaves the
// device unreadable for good. The port closes at once and says so, once; it
// is not polled on, so the window's thread stays idle.
TEST(CommPort, AHungUpLineClosesThePortAtOnceAndIsNotPolled) {
  Pty_Line line;
  ASSERT_TRUE(line.Ok());
  Port_Table_Set(7, QString::fromStdString(line.Device()));
  Comm_Port port;
  port.Set_Port_Number(7);
  QString why;
  ASSERT_TRUE(port.Open(&why)) << why.toStdString();
  int lost = 0, events = 0;
  port.On_Lost = [&] { ++lost; };
  port.On_Comm = [&] { ++events; };
  ASSERT_EQ(::write(line.Far_End(), "AB", 2), 2);
  ASSERT_TRUE(Spin_Until([&] { return events == 2; }, 5000)) << "the line works before it hangs up";

  const double cpu_before = Thread_Cpu_Seconds();
  line.Hang_Up();
  ASSERT_TRUE(Spin_Until([&] { return lost > 0; }, 5000)) << "the hang-up was never reported";
  EXPECT_FALSE(port.Is_Open());
  // The loop runs on as the program's would; a port still polled would keep
  // this thread busy all along.
  Spin_For(500);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(events, 2);
  EXPECT_LT(Thread_Cpu_Seconds() - cpu_before, 0.25) << "the dead port kept the thread busy";
  Port_Table_Clear();
}

// The line of a device keeps, across the port controls that open it, when
// a byte last went over it, either way; a closed control finds no line.
TEST(CommPort, TheLinesQuietTimeOutlivesTheControl) {
  Pty_Line line;
  ASSERT_TRUE(line.Ok());
  Port_Table_Set(7, QString::fromStdString(line.Device()));
  Comm_Port first, second;
  first.Set_Port_Number(7);
  second.Set_Port_Number(7);
  EXPECT_EQ(first.Line_Quiet_Ms(), INT_MAX) << "closed";
  ASSERT_TRUE(first.Open());
  QElapsedTimer clock;
  clock.start();
  first.Output_Byte(0x42);
  first.Close();
  ASSERT_TRUE(second.Open());
  EXPECT_LE(second.Line_Quiet_Ms(), clock.elapsed() + 1) << "the byte the other control sent";
  ASSERT_TRUE(Spin_Until([&] { return second.Line_Quiet_Ms() >= 20; }, 5000));
  clock.restart();
  ASSERT_EQ(::write(line.Far_End(), "A", 1), 1);
  ASSERT_TRUE(Spin_Until([&] { return second.In_Buffer_Count() == 1; }, 5000));
  EXPECT_LE(second.Line_Quiet_Ms(), clock.elapsed() + 1) << "the byte received";
  second.Close();
  Port_Table_Clear();
}

// A hold released delivers the receive events it held back from the event
// loop at once, not when it would have ended.
TEST(CommPort, AReleasedHoldDeliversWhatItHeldBack) {
  Pty_Line line;
  ASSERT_TRUE(line.Ok());
  Port_Table_Set(7, QString::fromStdString(line.Device()));
  Comm_Port port;
  port.Set_Port_Number(7);
  ASSERT_TRUE(port.Open());
  int events = 0;
  port.On_Comm = [&] { ++events; };
  port.Hold_Receive(60000);
  ASSERT_EQ(::write(line.Far_End(), "AB", 2), 2);
  ASSERT_TRUE(Spin_Until([&] { return port.In_Buffer_Count() == 2; }, 5000));
  EXPECT_EQ(events, 0) << "held";
  port.Release_Hold();
  EXPECT_FALSE(port.Holding());
  EXPECT_TRUE(Spin_Until([&] { return events == 2; }, 5000));
  EXPECT_EQ(port.Discard_Input(), 2) << "the bytes dropped";
  Port_Table_Clear();
}

// What the program handed the line goes out whole, however late the far end
// takes it: a port closed and opened again meanwhile (another exchange on
// the same line) drops only what waits to be read, never what is still on
// its way out. The far end here takes nothing until the port has been
// opened again, more than its system keeps for it, so some of the bytes
// are still on their way then. What came in while the port was closed is
// dropped at the open, as before.
TEST(CommPort, AnOpenDropsWhatWaitsToBeReadNeverWhatIsOnItsWayOut) {
  Pty_Line line;
  ASSERT_TRUE(line.Ok());
  Port_Table_Set(7, QString::fromStdString(line.Device()));
  Comm_Port port;
  port.Set_Port_Number(7);
  ASSERT_TRUE(port.Open());
  std::string sent;
  for (int frame = 0; frame < 1000; ++frame) {
    uint8_t bytes[8];
    for (int k = 0; k < 8; ++k) bytes[k] = static_cast<uint8_t>(frame * 8 + k + frame / 32);
    port.Output(bytes, 8);
    sent.append(reinterpret_cast<const char*>(bytes), 8);
  }
  port.Close();
  ASSERT_EQ(::write(line.Far_End(), "late", 4), 4);
  ASSERT_TRUE(port.Open());
  EXPECT_EQ(port.Discard_Input(), 0) << "what came while the port was closed is dropped at the open";
  ::fcntl(line.Far_End(), F_SETFL, ::fcntl(line.Far_End(), F_GETFL) | O_NONBLOCK);
  std::string got;
  Spin_Until(
      [&] {
        char buf[1024];
        for (ssize_t n; (n = ::read(line.Far_End(), buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
        return got.size() >= sent.size();
      },
      10000);
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent) << "the bytes came out of order or changed";
  port.Close();
  Port_Table_Clear();
}

namespace {
// More than a pseudo-terminal takes from the program at a time, written in
// one go: the serial port holds the rest in the process until the far end
// has taken some.
std::string Big_Write() {
  std::string bytes(256 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

void Output(Comm_Port& port, const std::string& bytes) {
  port.Output(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}
}  // namespace

// A port open on a line whose far end the test holds.
class CommPortLine : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(line.Ok());
    Port_Table_Set(7, QString::fromStdString(line.Device()));
    port.Set_Port_Number(7);
    ASSERT_TRUE(port.Open());
  }
  void TearDown() override { Port_Table_Clear(); }

  Pty_Line line;
  Comm_Port port;
};

// A close hands the line what the program wrote and the process still
// holds: a far end that reads (here on a thread of its own, as a radio
// takes bytes whenever they come) gets every byte, in order, although the
// port was closed right after the write. The stall window is far longer
// than any wait for the reader to be scheduled, and the close returns as
// soon as everything is handed over.
TEST_F(CommPortLine, ACloseHandsTheLineWhatTheProcessStillHolds) {
  port.Set_Close_Stall_Ms(60000);
  const std::string sent = Big_Write();
  std::string got;
  // Reads until everything came or the line ends, which it does once the
  // port and the line both let go of the program's end.
  std::thread far_end([&got, fd = line.Far_End(), want = sent.size()] {
    char buf[4096];
    while (got.size() < want) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // the line ended: the rest is lost
      got.append(buf, static_cast<size_t>(n));
    }
  });
  Output(port, sent);
  port.Close();
  EXPECT_FALSE(port.Is_Open());
  line.Release_Near_End();
  far_end.join();
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent) << "the bytes came out of order or changed";
}

// A far end that never reads does not hold the close up: it returns, the
// port is closed and free to open again, and the far end finds the start of
// what was written, the rest dropped. Should the close wait on regardless,
// the test hangs the line up after a generous while, which ends any wait.
TEST_F(CommPortLine, ACloseOnALineThatNeverReadsReturnsAndDropsTheRest) {
  const std::string sent = Big_Write();
  Output(port, sent);

  std::mutex m;
  std::condition_variable cv;
  bool closed = false, hung_up = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(m);
    if (cv.wait_for(lock, std::chrono::seconds(60), [&] { return closed; })) return;
    hung_up = true;
    line.Hang_Up();
  });
  port.Close();
  {
    std::lock_guard<std::mutex> lock(m);
    closed = true;
  }
  cv.notify_one();
  watchdog.join();
  ASSERT_FALSE(hung_up) << "the close kept waiting on a line that never reads";
  EXPECT_FALSE(port.Is_Open());

  ::fcntl(line.Far_End(), F_SETFL, ::fcntl(line.Far_End(), F_GETFL) | O_NONBLOCK);
  std::string got;
  char buf[4096];
  for (ssize_t n; (n = ::read(line.Far_End(), buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  EXPECT_LT(got.size(), sent.size()) << "a line that takes nothing cannot have taken it all";
  EXPECT_TRUE(got == sent.substr(0, got.size())) << "what came is not the start of what was written";
  EXPECT_TRUE(port.Open()) << "the device was not let go";
}
