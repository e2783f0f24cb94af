// Working storage of the encoding engine: a buffer on the stack for the
// common small inputs, a zero-filled heap block beyond, released when the
// buffer goes out of scope, so that every path of a codec frees it.
#ifndef KAVO_SHARED_SCRATCH_H
#define KAVO_SHARED_SCRATCH_H

#include <stdlib.h>
#include <string.h>

template <typename T, size_t StackCount>
class kavo_scratch {
 public:
  // `count` elements, all zero; check ok() before use.
  explicit kavo_scratch(size_t count) : data_(local_) {
    if (count > StackCount) {
      data_ = static_cast<T *>(calloc(count, sizeof(T)));
    } else {
      memset(local_, 0, count * sizeof(T));
    }
  }
  ~kavo_scratch() {
    if (data_ != local_) free(data_);
  }
  kavo_scratch(const kavo_scratch &) = delete;
  kavo_scratch &operator=(const kavo_scratch &) = delete;

  bool ok() const { return data_ != nullptr; }
  T *data() { return data_; }

 private:
  T local_[StackCount];
  T *data_;
};

#endif
