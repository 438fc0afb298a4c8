/*
 * Maps COM numbers to device paths. An override set in the program comes first, then the
 * CVR47X_COM<n> environment variable, then on Windows the name COMn and elsewhere the n-th entry
 * of the sorted device scan. The scan comes from a function installed for tests or from
 * QSerialPortInfo, and Port_Order sorts it and drops duplicates. While any Port_Scan_Once lives,
 * the first scan is kept in Held and reused, and it is dropped when the last one ends.
 */
#include "port_table.h"

#include <QMap>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>
#include <optional>
#include <tuple>

namespace {
QMap<int, QString>& Overrides() {
  static QMap<int, QString> m;
  return m;
}

std::function<QStringList()>& Scan() {
  static std::function<QStringList()> scan;
  return scan;
}

// The list kept while a Port_Scan_Once lives.
struct Held_Scan {
  int depth = 0;
  std::optional<QStringList> devices;
};
Held_Scan& Held() {
  static Held_Scan h;
  return h;
}

QStringList Scan_System() {
  QStringList out;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) out << info.systemLocation();
  return out;
}

// Sort key: the kind's place (ttyS, ttyUSB, ttyACM, then the rest), the
// device's name without its trailing number, then the number (-1: none).
std::tuple<int, QString, long> Order_Key(const QString& path) {
  // The lazy match leaves the trailing digits as the number: "/dev/ttyUSB10" gives name
  // "/dev/ttyUSB" and number 10, so ttyUSB2 sorts before ttyUSB10.
  static const QRegularExpression tail("^(.*?)(\\d+)$");
  const auto m = tail.match(path);
  const QString name = m.hasMatch() ? m.captured(1) : path;
  const long number = m.hasMatch() ? m.captured(2).toLong() : -1;
  static const QStringList kinds = {"ttyS", "ttyUSB", "ttyACM"};
  const qsizetype kind = kinds.indexOf(name.section('/', -1));
  // A kind not in the list gets index 3, after the three listed kinds, and is then ordered by its
  // full name and number.
  return {kind < 0 ? static_cast<int>(kinds.size()) : static_cast<int>(kind), name, number};
}

// Device paths in the order COM numbers take them.
QStringList Port_Order(QStringList devices) {
  std::sort(devices.begin(), devices.end(),
            [](const QString& a, const QString& b) { return Order_Key(a) < Order_Key(b); });
  devices.removeDuplicates();
  return devices;
}
}  // namespace

void Port_Table_Set_Scan(std::function<QStringList()> scan) { Scan() = std::move(scan); }

QStringList Port_System_Devices() {
#ifdef Q_OS_WIN
  QStringList out;
  for (int n = 1; n <= Port_Max; ++n) out << QString("COM%1").arg(n);
  return out;
#else
  Held_Scan& held = Held();
  if (held.depth > 0 && held.devices) return *held.devices;
  QStringList devices = Port_Order(Scan() ? Scan()() : Scan_System());
  // The list is stored only inside a Port_Scan_Once, so without one every lookup scans again.
  if (held.depth > 0) held.devices = devices;
  return devices;
#endif
}

Port_Scan_Once::Port_Scan_Once() { ++Held().depth; }

Port_Scan_Once::~Port_Scan_Once() {
  if (--Held().depth == 0) Held().devices.reset();
}

QString Port_Device(int n) {
  if (n < 1 || n > Port_Max) return QString();
  if (Overrides().contains(n)) return Overrides().value(n);
  const QByteArray env = qgetenv(QString("CVR47X_COM%1").arg(n).toLatin1().constData());
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
#ifdef Q_OS_WIN
  return QString("COM%1").arg(n);
#else
  const QStringList devices = Port_System_Devices();
  // COM n is index n-1, and a number past the scanned devices maps to an empty string.
  return n <= devices.size() ? devices.at(n - 1) : QString();
#endif
}

void Port_Table_Set(int n, const QString& device) {
  if (device.isEmpty())
    Overrides().remove(n);
  else
    Overrides()[n] = device;
}

void Port_Table_Clear() { Overrides().clear(); }
