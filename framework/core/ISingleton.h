#pragma once
// What every singleton kind offers its owner: an initialisation hook that runs once after the
// instance is created, and a way to give the instance up so that the next access makes a new one.

namespace BaseFramework {

class ISingleton {
  public:
    virtual ~ISingleton() = default;

    virtual void Dispose() = 0;
    virtual void OnInit() = 0;

  protected:
    ISingleton() = default;
    ISingleton(const ISingleton&) = default;
    ISingleton& operator=(const ISingleton&) = default;
};

}  // namespace BaseFramework
