#pragma once
// COM n (1..20) to a serial device. On Windows COM n is the device "COMn";
// on Linux it is the n-th of the system's serial devices in a stable order:
// /dev/ttyS* by number, then /dev/ttyUSB* by number, then /dev/ttyACM* by
// number, then any other kind by name and number.
//
// Overrides, strongest first:
//  - Port_Table_Set(n, path) in the program (tests);
//  - the environment variable CVR47X_COM<n>, e.g. CVR47X_COM3=/dev/pts/7.

#include <QString>
#include <QStringList>
#include <functional>

constexpr int Port_Max = 20;

QString Port_Device(int n);  // empty when COM n maps to nothing

void Port_Table_Set(int n, const QString& device);  // an empty device clears it
void Port_Table_Clear();

// The system's serial devices in the order COM1, COM2, ... take them.
QStringList Port_System_Devices();

// Where the system's serial devices are listed from: the system itself, or
// for tests a list of their own; an empty function brings the system back.
void Port_Table_Set_Scan(std::function<QStringList()> scan);

// While one lives, the system's serial devices are listed once, at the first
// COM number that needs them, and that list serves every COM number looked up
// until it goes: a probe of every COM number scans the devices once. They may
// nest.
class Port_Scan_Once {
public:
  Port_Scan_Once();
  ~Port_Scan_Once();
  Port_Scan_Once(const Port_Scan_Once&) = delete;
  Port_Scan_Once& operator=(const Port_Scan_Once&) = delete;
};
