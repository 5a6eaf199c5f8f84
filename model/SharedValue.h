#pragma once
// A value held once for all the copies of its holder and freed with the last of them; a
// holder changes it only once it holds it alone. The count is not atomic: a description and
// what is read from it are used by one thread.
#include <cstddef>
#include <utility>

template <class T>
class SharedValue {
 public:
  SharedValue() = default;
  explicit SharedValue(T value) : held_(new Held{1, std::move(value)}) {}
  SharedValue(const SharedValue& other) : held_(other.held_) {
    if (held_ != nullptr) ++held_->refs;
  }
  SharedValue(SharedValue&& other) noexcept : held_(other.held_) { other.held_ = nullptr; }
  SharedValue& operator=(const SharedValue& other) {
    SharedValue copy(other);
    swap(copy);
    return *this;
  }
  SharedValue& operator=(SharedValue&& other) noexcept {
    swap(other);
    return *this;
  }
  ~SharedValue() { reset(); }

  // The value, or null while nothing is held.
  const T* get() const { return held_ != nullptr ? &held_->value : nullptr; }
  // The value to change: a copy of its own when it was shared, a default one when none was
  // held.
  T& own() {
    if (held_ == nullptr) {
      held_ = new Held{1, T()};
    } else if (held_->refs > 1) {
      Held* copy = new Held{1, held_->value};
      --held_->refs;
      held_ = copy;
    }
    return held_->value;
  }
  void reset() {
    if (held_ != nullptr && --held_->refs == 0) delete held_;
    held_ = nullptr;
  }
  // The very value the other holds, or both hold none.
  bool sharesWith(const SharedValue& other) const { return held_ == other.held_; }

 private:
  struct Held {
    std::size_t refs;
    T value;
  };
  void swap(SharedValue& other) noexcept { std::swap(held_, other.held_); }

  Held* held_ = nullptr;
};
