#pragma once

// The scheduling priority of the calling thread, chosen by a menu item's Tag: 0 normal (the nice
// value the program started with), 1 high (ten nice steps better), 2 real-time (round-robin where
// the system allows it, else the best nice value). Any other Tag changes nothing; what the system
// refuses is left as it was, silently. Other threads keep their priority; a new thread starts with
// its creator's, so worker threads reset theirs to normal first.
inline constexpr int PriorytetNormalny = 0;
inline constexpr int PriorytetWysoki = 1;
inline constexpr int PriorytetRzeczywisty = 2;
void UstawPriorytetWatku(int tag);
