#pragma once

#include <unistd.h>

#include <utility>

#include "platform/files/path.h"

namespace pq::files {

// Owns a file descriptor; a negative one means none.
class Descriptor {
 public:
  explicit Descriptor(int number = -1) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(other.Release()) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor() {
    if (IsOpen()) close(number_);
  }

  bool IsOpen() const { return number_ >= 0; }
  int Number() const { return number_; }
  int Release() { return std::exchange(number_, -1); }

 private:
  int number_;
};

// Both throw EFileError, naming `file`. Reading starts where the descriptor stands, which is the
// start of a file just opened, and stops at the end that the file had when it began.
Bytes ReadAll(const Descriptor& descriptor, const Path& file);
void WriteAll(const Descriptor& descriptor, const Path& file, ByteView content);

}  // namespace pq::files
