#include "core/program_info.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/version.h"

std::string VersionLine(const std::string& program) { return program + " " ZEP_VERSION "\n"; }

int WriteStandardOutput(const std::string& program, const std::string& text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  const int error = errno;
  std::fprintf(stderr, "%s: standard output: %s\n", program.c_str(),
               error != 0 ? std::strerror(error) : "cannot be written");
  return 1;
}
