#pragma once
// State shared while a document is mapped onto C++ records: a budget for what the mapping copies
// out (string bytes and collection elements). A stream can reference one large string or array
// from many places; the budget stops such a stream from expanding into unbounded memory.

#include <cstddef>

#include "framework/serialize/SerializationError.h"

namespace BaseFramework {

class NrbfReadContext {
  public:
    static constexpr size_t kDefaultBudget = size_t{64} << 20;

    explicit NrbfReadContext(size_t budget = kDefaultBudget) : left_(budget) {}

    void Spend(size_t amount) {
        if (amount > left_) throw SerializationError("NRBF: the stream expands beyond the copy cap");
        left_ -= amount;
    }

  private:
    size_t left_;
};

}  // namespace BaseFramework
