#include "link/serial_reply.h"

bool SerialReplyFilter::Take(char byte) {
  if (byte == '\n' && any_) return true;
  if (byte == ' ' || (byte >= '\t' && byte <= '\r')) return false;
  any_ = true;
  if (text_.size() < SerialReplyLimit) text_.push_back(byte);
  return false;
}
