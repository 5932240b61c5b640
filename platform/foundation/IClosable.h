#pragma once

namespace Windows::Foundation {

// An object that holds a resource until it is closed.
class IClosable {
  public:
    virtual void Close() = 0;

  protected:
    ~IClosable() = default;
};

}  // namespace Windows::Foundation
