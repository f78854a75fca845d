#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/serial_ports.h"
#include "support/file_fixture.h"

// The port list over a /dev and /sys tree of the test's own, built the way
// the kernel and udev lay them out: by-id links to the ttys, and each tty's
// sysfs device inside its USB device (which has idVendor, manufacturer and
// product).

namespace {

namespace fs = std::filesystem;

class PortTree {
 public:
  PortTree() {
    roots.dev = dir / "dev";
    roots.sys = dir / "sys";
    fs::create_directories(roots.dev);
  }
  void Device(const std::string& name) { WriteText(roots.dev + "/" + name, ""); }
  // A USB adapter: its tty, its sysfs chain and optionally a by-id link.
  void UsbAdapter(const std::string& tty, const std::string& maker, const std::string& product,
                  const std::string& byId = "") {
    Device(tty);
    const std::string usb = roots.sys + "/devices/usb1/1-" + tty;
    WriteText(usb + "/idVendor", "0403\n");
    if (!maker.empty()) WriteText(usb + "/manufacturer", maker + "\n");
    if (!product.empty()) WriteText(usb + "/product", product + "\n");
    fs::create_directories(usb + "/1-1:1.0/" + tty);
    Link(roots.sys + "/class/tty/" + tty + "/device", usb + "/1-1:1.0/" + tty);
    if (!byId.empty()) Link(roots.dev + "/serial/by-id/" + byId, "../../" + tty);
  }
  // A built-in UART (type 4) or an empty ttyS slot (type 0).
  void Uart(const std::string& tty, bool present) {
    Device(tty);
    WriteText(roots.sys + "/class/tty/" + tty + "/type", present ? "4\n" : "0\n");
  }
  std::vector<std::string> Lines(const std::string& com1 = "", const std::string& com2 = "") const {
    std::vector<std::string> lines;
    for (const SerialPort& port : ListSerialPorts(com1, com2, roots)) {
      std::string line = SerialPortLine(port);
      // The tree's own prefix stands in for "/dev".
      if (line.rfind(roots.dev, 0) == 0) line = "/dev" + line.substr(roots.dev.size());
      lines.push_back(line);
    }
    return lines;
  }

  TempDir dir;
  SerialPortRoots roots;

 private:
  static void Link(const std::string& at, const std::string& target) {
    fs::create_directories(fs::path(at).parent_path());
    fs::create_symlink(target, at);
  }
};

TEST(SerialPorts, StableNamesFirstWithMakerAndProductThenTheRestInNaturalOrder) {
  PortTree tree;
  tree.UsbAdapter("ttyUSB0", "FTDI", "FT232R USB UART", "usb-FTDI_FT232R_USB_UART_A1-if00-port0");
  tree.UsbAdapter("ttyUSB10", "", "USB-Serial Controller");
  tree.UsbAdapter("ttyUSB2", "Prolific", "");
  tree.UsbAdapter("ttyACM0", "Prologix", "GPIB-USB", "usb-Prologix_GPIB-USB-if00");
  tree.Uart("ttyS0", true);
  tree.Uart("ttyS1", false);
  tree.Uart("ttyS10", true);
  tree.Device("ttyprintk");
  EXPECT_EQ(tree.Lines(), (std::vector<std::string>{
                              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0  FTDI FT232R USB UART (ttyUSB0)",
                              "/dev/serial/by-id/usb-Prologix_GPIB-USB-if00  Prologix GPIB-USB (ttyACM0)",
                              "/dev/ttyUSB2  Prolific",
                              "/dev/ttyUSB10  USB-Serial Controller",
                              "/dev/ttyS0",
                              "/dev/ttyS10",
                          }));
}

TEST(SerialPorts, TheComDevicesComeFirstAndAreNotListedTwice) {
  struct Case {
    const char* com1;
    const char* com2;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"/dev/ttyS0", "/dev/ttyS1", {"/dev/ttyS0  COM1", "/dev/ttyS1  COM2", "/dev/ttyUSB0"}},
      {"tcp://bench-server:4001", "/dev/ttyUSB0", {"tcp://bench-server:4001  COM1", "/dev/ttyUSB0  COM2", "/dev/ttyS0"}},
      {"/dev/pts/7", "/dev/pts/7", {"/dev/pts/7  COM1", "/dev/ttyUSB0", "/dev/ttyS0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.com1 + std::string(" ") + c.com2);
    PortTree tree;
    tree.Device("ttyUSB0");
    tree.Uart("ttyS0", true);
    // The COM devices are given as the user wrote them; the tree's own
    // names stand for /dev.
    const auto mapped = [&](const std::string& name) {
      return name.rfind("/dev/tty", 0) == 0 ? tree.roots.dev + name.substr(4) : name;
    };
    EXPECT_EQ(tree.Lines(mapped(c.com1), mapped(c.com2)), c.lines);
  }
}

TEST(SerialPorts, AMachineWithoutSerialPortsListsOnlyTheComDevices) {
  PortTree tree;
  tree.roots.dev = tree.dir / "missing";
  EXPECT_EQ(tree.Lines("/dev/ttyS0", ""), (std::vector<std::string>{"/dev/ttyS0  COM1"}));
}

}  // namespace
