#pragma once

#include <cstddef>
#include <string>

// One serial line of the operating system (a COM port, a USB adapter, a
// pseudo-terminal), with the line settings the generator needs: the chosen
// speed, 8 data bits, no parity, 2 stop bits, output held while CTS is off
// (RTS/CTS flow control), DTR and RTS on. Every call returns within its time
// limit and reports by status value; nothing throws.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;

  // Opens the device (closing whatever was open before) for this program's
  // exclusive use and sets the line. baud 0 keeps the speed the device has.
  // Empty on success, else the reason, in words for the user.
  virtual std::string Open(const std::string& device, int baud) = 0;
  virtual bool IsOpen() const = 0;
  // Closes the device, if open, and frees it for other programs.
  virtual void Close() = 0;

  // Writes as many of the bytes as the line takes, waiting at most
  // timeoutMilliseconds for it to take the first one (while CTS is off or the
  // output buffer is full it takes none). Returns the number written, 0 when
  // none could be written in time, -1 when the line failed (closed, hung up).
  virtual long Write(const char* data, std::size_t size, int timeoutMilliseconds) = 0;

  // Reads the bytes that are there, at most size, waiting at most
  // timeoutMilliseconds for the first one. Returns the number read, 0 when
  // none came in time, -1 when the line failed.
  virtual long Read(char* buffer, std::size_t size, int timeoutMilliseconds) = 0;

  // The CTS modem line: 1 on, 0 off, -1 when the device has no modem lines
  // (a pseudo-terminal) or is not open.
  virtual int ClearToSend() = 0;

  // How many of the bytes written have not yet left the port: those still
  // in its output queue, and where the device cannot say (a pseudo-terminal
  // reports none queued) those the line rate, 11 bits a byte at the chosen
  // speed, has not yet let through since they were written. 0 once all are
  // out and the output has drained; -1 when the line is seen to have failed.
  virtual long Unsent() = 0;

  // Drops the bytes that have arrived and not been read (a stale reply), so
  // the next read sees only what comes after; it returns however many keep
  // arriving.
  virtual void DiscardInput() = 0;

  // True when the line failed because the far end closed the connection (a
  // socket), since the device was last opened.
  virtual bool ClosedByPeer() const { return false; }
};
