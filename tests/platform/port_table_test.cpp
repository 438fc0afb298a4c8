#include <gtest/gtest.h>

#include <QStringList>

#include "platform/port_table.h"

namespace {
// The table with the given devices as the system's, listed by a scan that
// counts how often it runs; the system's own back afterwards.
struct Fake_Devices {
  int scans = 0;
  explicit Fake_Devices(const QStringList& devices) {
    Port_Table_Clear();
    Port_Table_Set_Scan([this, devices] {
      ++scans;
      return devices;
    });
  }
  ~Fake_Devices() {
    Port_Table_Set_Scan(nullptr);
    Port_Table_Clear();
  }
};

// A COM number's environment override, for the length of a test.
struct Env_Override {
  QByteArray name;
  Env_Override(int n, const char* device) : name("CVR47X_COM" + QByteArray::number(n)) {
    qputenv(name.constData(), device);
  }
  ~Env_Override() { qunsetenv(name.constData()); }
};
}  // namespace

// COM n is the n-th device: /dev/ttyS* by number, then /dev/ttyUSB*, then
// /dev/ttyACM*, then other kinds by name and number. An override takes one
// COM number and moves no other.
TEST(PortTable, ComNumbersTakeTheDevicesInTheDocumentedOrder) {
  Fake_Devices fake({"/dev/ttyUSB0", "/dev/ttyS1", "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS10", "/dev/ttyS2",
                     "/dev/rfcomm0", "/dev/ttyUSB1", "/dev/rfcomm10", "/dev/rfcomm2", "/dev/ttyAMA0"});
  const QStringList want = {"/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",   "/dev/ttyS10",
                            "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0", "/dev/rfcomm0",
                            "/dev/rfcomm2", "/dev/rfcomm10", "/dev/ttyAMA0"};
  for (int n = 1; n <= Port_Max; ++n)
    EXPECT_EQ(Port_Device(n), n <= want.size() ? want[n - 1] : QString()) << "COM" << n;
  EXPECT_EQ(Port_System_Devices(), want);

  const Env_Override env(2, "/dev/pts/9");
  Port_Table_Set(3, "/dev/pts/7");
  EXPECT_EQ(Port_Device(1), "/dev/ttyS0");
  EXPECT_EQ(Port_Device(2), "/dev/pts/9");
  EXPECT_EQ(Port_Device(3), "/dev/pts/7");
  EXPECT_EQ(Port_Device(4), "/dev/ttyS10");
}

// A probe of every COM number lists the devices once; a look-up after it
// lists them anew, so a cable plugged in meanwhile is seen.
TEST(PortTable, AProbeListsTheDevicesOnce) {
  Fake_Devices fake({"/dev/ttyUSB0", "/dev/ttyS0"});
  {
    const Port_Scan_Once probe;
    for (int n = Port_Max; n >= 1; --n) Port_Device(n);
    {
      const Port_Scan_Once nested;
      EXPECT_EQ(Port_Device(2), "/dev/ttyUSB0");
    }
    EXPECT_EQ(Port_Device(1), "/dev/ttyS0");
  }
  EXPECT_EQ(fake.scans, 1);
  EXPECT_EQ(Port_Device(1), "/dev/ttyS0");
  EXPECT_EQ(fake.scans, 2);
}
