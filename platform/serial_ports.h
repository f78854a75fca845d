#pragma once

#include <string>
#include <vector>

// One serial port of the machine, as the link form and `zep-cli ports` offer
// it: the name to open and what is known about it.
struct SerialPort {
  std::string device;       // the path (or tcp://HOST:PORT) to open
  std::string description;  // "COM1", the USB maker and product, or empty
};

// Where the listing looks; tests point both at a tree of their own.
struct SerialPortRoots {
  std::string dev = "/dev";
  std::string sys = "/sys";
};

// The machine's serial ports, each device once, in this order: the devices
// COM1 and COM2 stand for; the stable /dev/serial/by-id names (with the USB
// maker and product from sysfs, and the tty they lead to); the ttyUSB* and
// ttyACM* devices no stable name leads to; the ttyS* devices that have a
// UART behind them (sysfs type other than 0, or no sysfs entry to say).
// Plain POSIX, no Qt: the editor's form and zep-cli share it.
std::vector<SerialPort> ListSerialPorts(const std::string& com1Device, const std::string& com2Device,
                                        const SerialPortRoots& roots = {});

// One line of the listing: the device, and its description after two
// blanks when there is one.
std::string SerialPortLine(const SerialPort& port);
