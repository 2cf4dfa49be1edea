#pragma once
// The contract of pooled scene objects: a plain pooled item plus the freeze time, how long a
// returned object must rest before its pool hands it out again, and the game time of its last
// return. The rest keeps a returned object out of use for the frame in which it was returned
// (its own callbacks may still be running).

#include "framework/pool/IRecycleable.h"

namespace BaseFramework {

class IMonoRecycleable : public IRecycleable {
  public:
    // Seconds of game time.
    virtual float freezeTime() const = 0;
    // Game time (seconds since start) of the last return to the pool.
    virtual double recycleTime() const = 0;
    virtual void setRecycleTime(double time) = 0;
};

}  // namespace BaseFramework
