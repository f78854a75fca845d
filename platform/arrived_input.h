#pragma once

// Drops the bytes that have arrived on fd (a terminal or a socket) and not
// been read, as many as were there when it was called: bytes that keep
// arriving while it reads do not keep it reading.
void DropArrivedInput(int fd);
