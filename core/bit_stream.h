#pragma once
// Bits written and read most significant first: the moving code's packing.

#include <cstdint>
#include <vector>

namespace gacha {

/// Bits needed to write every number from 0 to `largest`.
constexpr int bitWidth(std::uint64_t largest) {
  int bits = 0;
  while (largest) {
    ++bits;
    largest >>= 1;
  }
  return bits;
}

class BitWriter {
 public:
  /// The low `bits` bits of `value` (at most 64).
  void write(std::uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) push(((value >> i) & 1u) != 0);
  }
  void push(bool bit) {
    if (size_ % 8 == 0) bytes_.push_back(0);
    if (bit) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> (size_ % 8));
    ++size_;
  }
  std::size_t size() const { return size_; }
  /// The bits so far, the last byte filled with zeros.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t size_ = 0;
};

class BitReader {
 public:
  BitReader(const std::vector<std::uint8_t>& bytes, std::size_t bits) : bytes_(bytes), size_(bits) {}
  /// False, and reads as 0, once past the end; `overrun` then stays true.
  bool pop() {
    if (at_ >= size_) {
      overrun_ = true;
      return false;
    }
    const bool bit = (bytes_[at_ / 8] & (0x80u >> (at_ % 8))) != 0;
    ++at_;
    return bit;
  }
  std::uint64_t read(int bits) {
    std::uint64_t value = 0;
    for (int i = 0; i < bits; ++i) value = value << 1 | (pop() ? 1u : 0u);
    return value;
  }
  bool overrun() const { return overrun_; }
  std::size_t left() const { return at_ >= size_ ? 0 : size_ - at_; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool overrun_ = false;
};

}  // namespace gacha
