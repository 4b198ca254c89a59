#pragma once
// The demo account of the back end: account "Demo Glass" with the user cDemoUserName and the
// catalogue of a small glass shop: glass thicknesses, types, products, edge finishes and
// treatments; a hardware catalogue of hinges, pivots, clamps, channels, a support bar, handles,
// seals, a water bar and a slider kit with its parts, in two finishes, with cutouts, two series
// and part images; a second catalogue of a few bathroom accessories in one finish; cost, retail and sell prices; and three customers, one on a sell price list,
// one with prices of its own and one with neither; job statuses (one the default), a job for
// each customer (two with designs), and the time zones the accounts choose from. Every stored
// text (part properties, finish lists, series, cutouts, designs) is written by the design
// model's own writers.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vardell {

class TBackend;

inline constexpr const char* cDemoAccountName = "Demo Glass";

// Adds the demo account to the started back end; APassword is the demo user's password.
// Returns the account's id.
int64_t SeedDemo(TBackend& ABackend, const std::string& APassword);

// One part image of the demo account as built into the back end: its file name in
// assets/demo-images (drawn by scripts/make-demo-images) and its bytes.
struct TDemoImageFile {
    const char* Name;
    const unsigned char* Data;
    size_t Size;
};

// The demo images, in file-name order.
std::span<const TDemoImageFile> DemoImageFiles();

// One design of the demo jobs as built into the back end: its file name in server/demo-designs
// and its text (a design as the design model writes it).
struct TDemoDesignFile {
    const char* Name;
    const char* Text;
};

// The demo designs, in file-name order.
std::span<const TDemoDesignFile> DemoDesignFiles();

} // namespace vardell
