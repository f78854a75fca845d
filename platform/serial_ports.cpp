#include "platform/serial_ports.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/os.h"

namespace fs = std::filesystem;

namespace {

// How far up from a tty's sysfs device the USB device (the directory with
// idVendor, manufacturer and product) may be.
constexpr int kUsbLevels = 4;

std::string FirstLine(const fs::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  const std::string text = ReadToEnd(fd).value_or("");
  close(fd);
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// "maker product" of the USB device behind a tty, or empty.
std::string UsbDescription(const SerialPortRoots& roots, const std::string& tty) {
  std::error_code error;
  fs::path device = fs::canonical(fs::path(roots.sys) / "class/tty" / tty / "device", error);
  if (error) return "";
  for (int level = 0; level <= kUsbLevels && !device.empty(); ++level, device = device.parent_path()) {
    if (!fs::exists(device / "idVendor", error)) continue;
    const std::string maker = FirstLine(device / "manufacturer");
    const std::string product = FirstLine(device / "product");
    if (maker.empty()) return product;
    return product.empty() ? maker : maker + " " + product;
  }
  return "";
}

// Natural order: names that differ only in their trailing number go by its
// value (ttyUSB2 before ttyUSB10); others alphabetically.
bool NaturalLess(const std::string& a, const std::string& b) {
  const std::size_t aDigits = a.find_last_not_of("0123456789") + 1;
  const std::size_t bDigits = b.find_last_not_of("0123456789") + 1;
  if (a.compare(0, aDigits, b, 0, bDigits) != 0 || aDigits == a.size() || bDigits == b.size()) return a < b;
  const std::size_t aLength = a.size() - aDigits;
  const std::size_t bLength = b.size() - bDigits;
  return aLength != bLength ? aLength < bLength : a < b;
}

// The names in a directory that begin with prefix, in natural order.
std::vector<std::string> NamesStartingWith(const fs::path& directory, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  return names;
}

// A ttyS device has a UART behind it unless sysfs says its type is 0.
bool HasUart(const SerialPortRoots& roots, const std::string& tty) {
  const fs::path type = fs::path(roots.sys) / "class/tty" / tty / "type";
  std::error_code error;
  if (!fs::exists(type, error)) return true;
  return FirstLine(type) != "0";
}

class Listing {
 public:
  void Add(const std::string& device, const std::string& description) {
    if (device.empty() || Has(device)) return;
    ports_.push_back({device, description});
  }
  bool Has(const std::string& device) const {
    return std::any_of(ports_.begin(), ports_.end(), [&](const SerialPort& p) { return p.device == device; });
  }
  std::vector<SerialPort> Take() { return std::move(ports_); }

 private:
  std::vector<SerialPort> ports_;
};

}  // namespace

std::vector<SerialPort> ListSerialPorts(const std::string& com1Device, const std::string& com2Device,
                                        const SerialPortRoots& roots) {
  Listing listing;
  listing.Add(com1Device, "COM1");
  listing.Add(com2Device, "COM2");

  // Stable names first; the ttys they lead to are not listed again.
  std::vector<std::string> reached;
  const fs::path byId = fs::path(roots.dev) / "serial/by-id";
  for (const std::string& name : NamesStartingWith(byId, "")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(byId / name, error);
    const std::string tty = error ? "" : target.filename().string();
    std::string description = tty.empty() ? "" : UsbDescription(roots, tty);
    if (!tty.empty()) {
      reached.push_back(tty);
      description += description.empty() ? tty : " (" + tty + ")";
    }
    listing.Add((byId / name).string(), description);
  }
  const auto add = [&](const std::string& prefix, bool needsUart) {
    for (const std::string& tty : NamesStartingWith(roots.dev, prefix)) {
      if (std::find(reached.begin(), reached.end(), tty) != reached.end()) continue;
      if (needsUart && !HasUart(roots, tty)) continue;
      listing.Add((fs::path(roots.dev) / tty).string(), needsUart ? "" : UsbDescription(roots, tty));
    }
  };
  add("ttyUSB", false);
  add("ttyACM", false);
  add("ttyS", true);
  return listing.Take();
}

std::string SerialPortLine(const SerialPort& port) {
  return port.description.empty() ? port.device : port.device + "  " + port.description;
}
