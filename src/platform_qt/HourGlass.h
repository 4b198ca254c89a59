#pragma once
// The hour-glass: the wait cursor over the whole application while a THourGlass lives. Guards
// nest; the cursor comes back when the outermost one ends, also when it ends by an exception.

namespace vardell {

class THourGlass {
public:
    THourGlass();
    ~THourGlass();
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};

// True while at least one THourGlass lives.
bool IsHourGlassShowing();

} // namespace vardell
