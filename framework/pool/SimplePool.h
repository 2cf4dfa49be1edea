#pragma once
// The one process-wide pool of each plain item type. It is created on first use and never
// destroyed, so a worker thread that returns an item while the process exits never meets a
// dead pool.

#include "framework/pool/Pool.h"

namespace BaseFramework {

template <class T>
class SimplePool : public Pool<T> {
  public:
    static SimplePool& instance() {
        static SimplePool* const pool = new SimplePool();
        return *pool;
    }

  private:
    SimplePool() = default;
};

}  // namespace BaseFramework
