#include "link/wire_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/text_format.h"
#include "platform/control_text.h"

namespace {

// How many bytes of each end of a block the trace shows.
constexpr std::size_t kBlockEndBytes = 8;

std::string HexBytes(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    if (!text.empty()) text += ' ';
    text += Format("%02x", static_cast<unsigned char>(c));
  }
  return text;
}

}  // namespace

WireTrace::WireTrace(std::FILE* file, Clock clock) : file_(file), clock_(std::move(clock)) {
  if (!clock_) {
    const auto start = std::chrono::steady_clock::now();
    clock_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  }
}

WireTrace::~WireTrace() {
  if (file_ != nullptr) std::fclose(file_);
}

std::unique_ptr<WireTrace> WireTrace::Create(const std::string& path, std::string& error) {
  // Opened without waiting, so that a FIFO nobody reads is refused rather
  // than waited for; the writes then wait as usual.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno == ENXIO ? "a FIFO that no program reads" : std::strerror(errno);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "w");
  if (file == nullptr) {
    error = std::strerror(errno);
    close(fd);
    return nullptr;
  }
  return std::make_unique<WireTrace>(file);
}

void WireTrace::Line(std::string_view direction, std::string_view route, std::string_view what) {
  if (!failure_.empty()) return;
  const std::string line = Format("%.6f ", clock_()) + std::string(direction) + " " + std::string(route) + " " +
                           std::string(what) + "\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    failure_ = std::strerror(errno);
  }
}

std::string TraceText(std::string_view text) {
  // Quotes and backslashes first, so every escape the control characters
  // get stands out and the text can be read back byte for byte.
  std::string marked;
  for (const char c : text) {
    if (c == '"' || c == '\\') marked += '\\';
    marked += c;
  }
  std::string quoted(1, '"');
  quoted += EscapeControls(marked);
  quoted += '"';
  return quoted;
}

std::string TraceBlock(std::string_view block) {
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
    sum = static_cast<std::uint16_t>(sum + (static_cast<unsigned char>(block[i]) |
                                            static_cast<unsigned char>(block[i + 1]) << 8));
  }
  const std::size_t ends = std::min(kBlockEndBytes, block.size());
  return Format("block %zu bytes, sum 0x%04x, first ", block.size(), sum) + HexBytes(block.substr(0, ends)) +
         ", last " + HexBytes(block.substr(block.size() - ends));
}
