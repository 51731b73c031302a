#pragma once

// The scheduling priority of the calling thread, chosen by a menu item's Tag: 0 normal (the nice
// value the program started with), 1 high (ten nice steps better), 2 real-time (round-robin where
// the system allows it, else the best nice value). Any other Tag changes nothing; what the system
// refuses is left as it was, silently. Other threads keep their priority.
void UstawPriorytetWatku(int tag);
