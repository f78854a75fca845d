#include "platform/arrived_input.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

void DropArrivedInput(int fd) {
  int waiting = 0;
  if (fd < 0 || ioctl(fd, FIONREAD, &waiting) != 0) return;
  char buffer[256];
  for (long left = waiting; left > 0;) {
    const ssize_t n = read(fd, buffer, std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(left)));
    if (n <= 0) return;
    left -= n;
  }
}
