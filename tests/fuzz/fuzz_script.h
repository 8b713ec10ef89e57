// The fuzzer's bytes read one at a time as a script of actions; past the end
// every read gives 0.
#ifndef CHECKERS_TESTS_FUZZ_FUZZ_SCRIPT_H
#define CHECKERS_TESTS_FUZZ_FUZZ_SCRIPT_H

#include <cstddef>
#include <cstdint>

class Script {
  public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

#endif
