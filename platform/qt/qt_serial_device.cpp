#include "platform/qt/qt_serial_device.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

// How often a wait for CTS looks at the line again.
constexpr int kCtsPollMilliseconds = 5;

}  // namespace

std::string QtSerialDevice::Open(const std::string& device, int baud) {
  if (port_.isOpen()) port_.close();
  port_.clearError();
  port_.setPortName(QString::fromStdString(device));
  if (!port_.open(QIODevice::ReadWrite)) return port_.errorString().toStdString();
  const bool lineSet = (baud == 0 || port_.setBaudRate(baud)) &&
                       port_.setDataBits(QSerialPort::Data8) &&
                       port_.setParity(QSerialPort::NoParity) &&
                       port_.setStopBits(QSerialPort::TwoStop) &&
                       port_.setFlowControl(QSerialPort::HardwareControl);
  if (!lineSet) {
    const std::string reason = port_.errorString().toStdString();
    port_.close();
    return reason;
  }
  // DTR on; RTS belongs to the hardware flow control, which keeps it on
  // while the program can take input. A pseudo-terminal has no modem lines
  // and refuses this; the line works without them, so that is no failure.
  port_.setDataTerminalReady(true);
  port_.clearError();
  return "";
}

bool QtSerialDevice::LineFailed() const {
  const QSerialPort::SerialPortError error = port_.error();
  // A line that hung up reports a read or write error that stays until the
  // port is opened again.
  return !port_.isOpen() || error == QSerialPort::ResourceError || error == QSerialPort::NotOpenError ||
         error == QSerialPort::ReadError || error == QSerialPort::WriteError;
}

int QtSerialDevice::ClearToSend() {
  if (!port_.isOpen()) return -1;
  port_.clearError();
  const QSerialPort::PinoutSignals lines = port_.pinoutSignals();
  if (port_.error() != QSerialPort::NoError) {
    port_.clearError();
    return -1;
  }
  return lines.testFlag(QSerialPort::ClearToSendSignal) ? 1 : 0;
}

long QtSerialDevice::Write(const char* data, std::size_t size, int timeoutMilliseconds) {
  if (LineFailed()) return -1;
  if (size == 0) return 0;
  QDeadlineTimer deadline(timeoutMilliseconds);
  // Output is held while CTS is off; the driver would only queue the bytes,
  // so the line counts as not taking them.
  while (ClearToSend() == 0) {
    if (deadline.hasExpired()) return 0;
    QThread::msleep(kCtsPollMilliseconds);
  }
  // Bytes still queued from before must reach the line first.
  Flush(deadline);
  if (LineFailed()) return -1;
  if (port_.bytesToWrite() > 0) return 0;
  const qint64 n = port_.write(data, static_cast<qint64>(size));
  if (n < 0) return LineFailed() ? -1 : 0;
  // Qt queues what the driver does not take at once; hand it on now, so the
  // bytes do not wait for the next call or for the event loop.
  Flush(deadline);
  return LineFailed() ? -1 : static_cast<long>(n);
}

void QtSerialDevice::Flush(const QDeadlineTimer& deadline) {
  while (port_.bytesToWrite() > 0 && !deadline.hasExpired() &&
         port_.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
  }
}

long QtSerialDevice::Read(char* buffer, std::size_t size, int timeoutMilliseconds) {
  if (LineFailed()) return -1;
  if (port_.bytesAvailable() == 0) port_.waitForReadyRead(timeoutMilliseconds);
  const qint64 n = port_.read(buffer, static_cast<qint64>(size));
  if (n > 0) return static_cast<long>(n);
  return LineFailed() ? -1 : 0;
}
