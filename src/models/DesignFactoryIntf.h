#pragma once
// Makes every new design of the program.

#include <memory>

namespace vardell {

class TShower;

class IDesignFactory {
public:
    virtual ~IDesignFactory() = default;
    // A new shower with its own copies of the shower and quote defaults it starts from.
    virtual std::unique_ptr<TShower> GetShower() = 0;
};

} // namespace vardell
