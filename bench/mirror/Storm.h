#pragma once

// One side of the comparison: a list that is told of N devices as fast as they come, then of
// their removal in the same order. Each call returns once the list shows the change and Qt has
// laid it out and painted it, and gives the time the list took, in nanoseconds.

namespace Vantorel::Bench {

class Storm {
  public:
    virtual ~Storm() = default;
    virtual double Add(int count) = 0;
    virtual double Remove(int count) = 0;
    virtual int Shown() const = 0;
};

// Lets Qt finish what the last changes left to do: posted events, the list's deferred layout,
// painting.
void Settle();

}  // namespace Vantorel::Bench
