/*
 * Holds a table of PinnedExpansion entries that the expansion-stage test walks: for each entry it
 * solves an equal-span bridge of spans spans of spanLength under the entry's constants and
 * compares every solution scalar and array against the entry with exact equality. The values are
 * written as C++ hexadecimal floating literals, each of which names one double exactly, so reading
 * them adds no rounding that could upset an exact comparison. For example the first spanLength,
 * 0x1.9p+11, is 1.5625 × 2^11 = 3200, the 16000 cm bridge over 5 spans.
 */
#pragma once
// Solutions of equal-span bridges as the expansion stages gave them when they
// still marched over the one analysis state, written as hexadecimal literals
// so that every bit is pinned. The cases are the span studies' (16000 cm over
// 5 and 3 spans, 5 spans over 4000 and 1200 cm, 14 spans of 1200 cm, a span of
// half a millimetre) and the bearing-layout study's two-span bridge of 3200 cm
// with the half span its symmetric layouts solve.
#include <vector>

#include "constants/study_defaults.h"

namespace cwr {

// One case's input and expected output: constants, spans and spanLength go into the solver, the
// remaining fields are what its solution must equal. railForce and railDisp hold spans + 1 values
// and the three turning-point arrays hold spans values, all stored from index 0, while the
// solver's arrays start at index 1; the test therefore reads them through From1 before comparing.
struct PinnedExpansion {
    // A reference, so each entry binds to one of the shared default sets, kSpanCountDefaults or
    // kBearingLayoutDefaults, rather than holding a copy.
    const StudyDefaults& constants;
    int spans;
    // All spans of a case share this length; the last entry, 0x1.999999999999ap-5, is the double
    // nearest 0.05 cm, the half-millimetre span.
    double spanLength;
    // In every entry leftExtLength has the same mantissa as the first railForce value with an
    // exponent six lower, and rightExtLength has that of the last railForce value with the sign
    // dropped, so each embankment zone's rail force is its length times 64, the factor the stage
    // test also uses. In the half-millimetre case extLengthLow is exactly zero and extLengthHigh
    // is the double nearest 0.1, the bracket the scan test expects. endMismatch takes either sign
    // across the entries and is compared with its sign.
    double extLengthLow, extLengthHigh, leftExtLength, rightExtLength, endMismatch;
    // Nodes 1..n+1 and turning points 1..n.
    std::vector<double> railForce, railDisp, turnPointDist, turnPointForce, turnPointDisp;
};

// clang-format off
inline const PinnedExpansion kPinnedExpansions[] = {
    {kSpanCountDefaults, 5, 0x1.9p+11,
     0x1.fe39333332622p+10, 0x1.fe39999998c88p+10, 0x1.fe39666665955p+10, 0x1.3ea637779027ap+11, -0x1.60ae207808p-16,
     {0x1.fe39666665955p+16, -0x1.42187e9cfd44p+12, -0x1.4e44f0dc306ecp+15, -0x1.e7fed7acae084p+15, -0x1.671dec7d10472p+16, -0x1.3ea637779027ap+17},
     {0x1.8b9d7d43dc355p-4, 0x1.46be9d6e2574fp-2, 0x1.8b2307c5b4f9ep-2, 0x1.8e4ba1dc4c55p-2, 0x1.55ca7307964b4p-2, 0x1.34908aa3a657ap-3},
     {0x1.2cd7982cfae7fp+9, 0x1.4ad261a3a1b34p+10, 0x1.6bd442294bdbep+10, 0x1.59d38739123adp+10, 0x1.0d174a24ad296p+10},
     {0x1.4f05f79f25704p+17, 0x1.4b5dffd40bfa3p+16, 0x1.b6de1bbb90c48p+15, 0x1.edc54f5931698p+14, -0x1.24d4b6d8612ccp+14},
     {0x1.4cb5161123e66p-3, 0x1.6ddcc95eb3a58p-2, 0x1.925dacb3b1096p-2, 0x1.7e74c9a5991dbp-2, 0x1.2997d4d2a0895p-2},
    },
    {kSpanCountDefaults, 3, 0x1.4d55555555555p+12,
     0x1.3484666665c88p+11, 0x1.3484cccccc2eep+11, 0x1.3484999998fbbp+11, 0x1.a7ab1e9f62e6dp+11, -0x1.40be78099p-16,
     {0x1.3484999998fbbp+17, -0x1.aeb7d93f8dbcp+15, -0x1.bd6c2a46c2ca4p+16, -0x1.a7ab1e9f62e6dp+17},
     {0x1.214ba8cc6a2b1p-3, 0x1.2387239192cc9p-1, 0x1.2ad71c0b00159p-1, 0x1.10c124be2bcd8p-2},
     {0x1.12f38ca1bd191p+10, 0x1.173364f1cec36p+11, 0x1.dd87ceeaa93fap+10},
     {0x1.c695fc4f8571p+17, 0x1.79f149e210812p+16, 0x1.efa10c94884bp+13},
     {0x1.3012ffa23d81ep-2, 0x1.34c6116db953ep-1, 0x1.080e25e741d0fp-1},
    },
    {kSpanCountDefaults, 5, 0x1.9p+9,
     0x1.f88ccccccd254p+9, 0x1.f899999999f21p+9, 0x1.f8933333338bap+9, 0x1.155b7395c516p+10, -0x1.06615432ac6p-15,
     {0x1.f8933333338bap+15, 0x1.82aa95f0f62bap+14, -0x1.606da6bcc128p+8, -0x1.40d35e5afe536p+14, -0x1.4980932c09fd3p+15, -0x1.155b7395c516p+16},
     {0x1.82e735b2b4ed8p-6, 0x1.b384a604c313cp-5, 0x1.1023cce24ea48p-4, 0x1.133168c386102p-4, 0x1.c7d8b126979cdp-5, 0x1.d31aa0aaf9657p-6},
     {0x1.ac441d410d536p+6, 0x1.aee55d9a6fd28p+7, 0x1.f73aad695ec4fp+7, 0x1.e1b6cb4e09bd4p+7, 0x1.781234b5a54d9p+7},
     {0x1.18ba1f8aeba86p+16, 0x1.33ca37d580c9cp+15, 0x1.05d575850754p+14, -0x1.03a90966249b6p+12, -0x1.cb377a5794292p+14},
     {0x1.d9a0c580e0738p-6, 0x1.dc895569d50bp-5, 0x1.1643ffe122f3fp-4, 0x1.0a5e5c44621eep-4, 0x1.9fe791dd7292cp-5},
    },
    {kSpanCountDefaults, 5, 0x1.ep+7,
     0x1.c48000000025dp+8, 0x1.c499999999bf7p+8, 0x1.c48cccccccf2ap+8, 0x1.d747a7df1128dp+8, 0x1.23f53a9edfcp-17,
     {0x1.c48cccccccf2ap+14, 0x1.dc4ea09d34ce3p+13, 0x1.bce001949cea8p+11, -0x1.c595139ca5dp+12, -0x1.1c460fe034e9ap+14, -0x1.d747a7df1128dp+14},
     {0x1.373b5714fafb9p-8, 0x1.2063691ef45fep-7, 0x1.614b900f2428p-7, 0x1.63cb89d3f7456p-7, 0x1.2815fda004c3fp-7, 0x1.5218eba0af439p-8},
     {0x1.31b892e0654e9p+4, 0x1.10c659f0d762bp+5, 0x1.43befbdb56557p+5, 0x1.3cb1b892a7ae7p+5, 0x1.fff4000894badp+4},
     {0x1.d8da0e8db3acep+14, 0x1.1261a84097023p+14, 0x1.8a6d7696d452ap+12, -0x1.1d56a98ebcbb6p+12, -0x1.f48db7bf46127p+13},
     {0x1.521a5b7db1768p-8, 0x1.2daac83a9a2a9p-7, 0x1.660986999ab57p-7, 0x1.5e3d0cad0093ep-7, 0x1.1b16f00b4c7p-7},
    },
    {kSpanCountDefaults, 14, 0x1.2cp+10,
     0x1.48c4acccccb12p+10, 0x1.48c4afffffe45p+10, 0x1.48c4ae66664acp+10, 0x1.7517ce7682e1bp+10, -0x1.6a6329aa4e4p-15,
     {0x1.48c4ae66664acp+16, 0x1.c974832d1015p+14, 0x1.065ee867092cp+12, -0x1.f6148ff83d14p+12, -0x1.bb5d2d47ea808p+13, -0x1.0f83de1333294p+14, -0x1.2b1f657fef27cp+14, -0x1.3d8d773e3e97cp+14, -0x1.4f65cf250b0b8p+14, -0x1.68e3c6ef8f308p+14, -0x1.95a3e92a3f8b8p+14, -0x1.e99f61def8088p+14, -0x1.447bfe6de0234p+15, -0x1.d9e067f69e07ep+15, -0x1.7517ce7682e1bp+16},
     {0x1.4884e52f50c8bp-5, 0x1.9611cef101aa2p-4, 0x1.09bd7c6a68842p-3, 0x1.29d6aa93bc353p-3, 0x1.3a2ce29633097p-3, 0x1.4257e55875a8fp-3, 0x1.4622fb1f774aap-3, 0x1.4750d8feebc5cp-3, 0x1.466d9f8caa129p-3, 0x1.4310431ea805cp-3, 0x1.3baa66a22cbc2p-3, 0x1.2cd193c55987ep-3, 0x1.0fb1f2d1cb74dp-3, 0x1.ae1278243b97ep-4, 0x1.a6b803f05f528p-5},
     {0x1.88d4817bbb36cp+7, 0x1.9f9819d8cc55ap+8, 0x1.fe10886d43079p+8, 0x1.155fa8c9e8012p+9, 0x1.2046498b78f66p+9, 0x1.25810d4fd3c42p+9, 0x1.27a9ddb51a7c4p+9, 0x1.27cd187e667b6p+9, 0x1.26007a66eff75p+9, 0x1.2178706aa954p+9, 0x1.183d4d02a76a2p+9, 0x1.0681bd6a2b3cbp+9, 0x1.cb6542522019dp+8, 0x1.57b573cccb8bdp+8},
     {0x1.7cf0e798d528p+16, 0x1.c1830f51b498p+15, 0x1.2fc4a586ecc18p+15, 0x1.cfe622aefdbd6p+14, 0x1.86e6c5a46bcb4p+14, 0x1.602e5e366ed78p+14, 0x1.492991a0e9204p+14, 0x1.37065cce5b2e6p+14, 0x1.215b34f5b2e2p+14, 0x1.fc784fe63144p+13, 0x1.7bbcb4f6c86cp+13, 0x1.10d1428a8f62p+12, -0x1.41b8ccc8fc562p+13, -0x1.23480271d1e5ap+15},
     {0x1.b2704c59fa8b3p-5, 0x1.cb9d26fd08511p-4, 0x1.1a0b9982219fcp-3, 0x1.32c0ca653b3b9p-3, 0x1.3ecf007ac9c4bp-3, 0x1.4497918c4d3cfp-3, 0x1.46faefc8b20e6p-3, 0x1.4721e5d712b88p-3, 0x1.45247ddd3cd49p-3, 0x1.402194d161b91p-3, 0x1.35ec23b008338p-3, 0x1.224fbf897c158p-3, 0x1.fc0e021339de1p-4, 0x1.7c1d4b8e07081p-4},
    },
    {kBearingLayoutDefaults, 1, 0x1.9p+9,
     0x1.93666666667ffp+8, 0x1.9380000000199p+8, 0x1.93733333334ccp+8, 0x1.a17c13484ae84p+8, 0x1.48235b74898p-19,
     {0x1.93733333334ccp+14, -0x1.a17c13484ae84p+14},
     {0x1.eeb88ce3e5311p-9, 0x1.0907995efc4d4p-8},
     {0x1.b5b08f52edd2fp+3},
     {0x1.a1fb8ff574324p+14},
     {0x1.086f4207570b2p-8},
    },
    {kBearingLayoutDefaults, 2, 0x1.9p+10,
     0x1.2b599999999b6p+10, 0x1.2b6000000001cp+10, 0x1.2b5cccccccce9p+10, 0x1.4c962a33e821p+10, 0x1.a1339f5c8ap-18,
     {0x1.2b5cccccccce9p+16, -0x1.96503cb693238p+13, -0x1.4c962a33e821p+16},
     {0x1.106157fbdac54p-5, 0x1.48c835ba3ff6p-4, 0x1.503ec321b5bf4p-5},
     {0x1.19c82bb621221p+7, 0x1.0d8ecde75e9d1p+8},
     {0x1.50c9629afd351p+16, 0x1.4cfe71aa2bd48p+12},
     {0x1.547b93ed31203p-5, 0x1.45b64d41d6d77p-4},
    },
    {kSpanCountDefaults, 1, 0x1.999999999999ap-5,
     0x0p+0, 0x1.999999999999ap-4, 0x1.999999999999ap-5, 0x1.998a4a62df7cp-9, 0x1.ecfe141c2e8dap-34,
     {0x1.999999999999ap+1, -0x1.998a4a62df7cp-3},
     {0x1.fdeb1ea0543dep-35, 0x1.edfcf69cc04ccp-34},
     {0x1.cd157f4ecb4b5p-23},
     {0x1.999a14134f6a9p+1},
     {0x1.fdec3da200a82p-35},
    },
};
// clang-format on

}  // namespace cwr
