// The lower-bound search both indexes share, apart from the files: probes slot after slot,
// compara(i) telling how slot i stands to the target (below zero less, zero equal, above
// zero greater). Gives the first slot that is not less than the target (n when there is
// none) and whether any probe compared equal. At most floor(log2 n) + 1 probes.
#pragma once

#include <cstdint>

namespace lumbrisa {

template <class Compara>
bool LimiteInferior(int64_t n, int64_t& primeiro, Compara compara) {
    bool achou = false;
    int64_t l = 0, h = n - 1, i = 0;
    while (l <= h) {
        i = l + (h - l) / 2;
        const int c = compara(i);
        if (c >= 0) {
            h = i - 1;
            if (c == 0) achou = true;
        } else {
            l = i + 1;
            i = l;
        }
    }
    primeiro = i;
    return achou;
}

}  // namespace lumbrisa
