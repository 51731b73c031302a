#include "TLogikaOkna.h"

// The fixed-K search reports every 80 masks, the every-K search, whose masks cost Najmniejsza
// evaluations each, every 5.
void TLogikaOkna::PokazPostepA() { SesjaKombinacji->PokazPostep(80); }

void TLogikaOkna::PokazPostepB() { SesjaKombinacji->PokazPostep(5); }
