#pragma once

// Whether every input is also loaded behind the spaces, not one in 32: the replay of the saved inputs
// sets it, as it runs few of them.
extern bool OdstepKazdegoWejscia;
