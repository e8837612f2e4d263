#include "wiring.h"

#include "app/u_utama.h"

void pasang_hook(Tf_utama &w) {
    (void)w;
}
