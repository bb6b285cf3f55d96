#pragma once
// AFM elements for the routing grid's tests.
#include <cstdint>

#include "editors/algorithm/AlgorithmTable.h"
#include "editors/algorithm/RoutingEdits.h"
#include "editors/algorithm/RoutingGrid.h"
#include "voicedata/LoadedVoice.h"

namespace corvane::test {

// Bytes 19-22 of operator n.
inline void SetOperatorBytes(AfmElement& e, int n, int b19, int b20, int b21, int b22) {
    const std::size_t at = AfmElement::Operator(n);
    e[at + 19] = static_cast<Byte>(b19);
    e[at + 20] = static_cast<Byte>(b20);
    e[at + 21] = static_cast<Byte>(b21);
    e[at + 22] = static_cast<Byte>(b22);
}

inline int OperatorByteOf(const AfmElement& e, int n, int byte) {
    return e[AfmElement::Operator(n) + static_cast<std::size_t>(byte)];
}

// An element of an algorithm: byte 270, each operator's default output
// destination, every other routing byte 0.
inline AfmElement AlgorithmElement(int algorithm) {
    AfmElement e;
    e[AfmElement::Common] = static_cast<Byte>(algorithm - 1);
    for (int n = 1; n <= OperatorCount; ++n) SetOperatorBytes(e, n, 0, 0, AlgorithmOutputDestination(algorithm, n), 0);
    return e;
}

// A grid filled from an element.
inline RoutingGrid LoadedGrid(const AfmElement& e) {
    RoutingGrid g;
    g.ElementCopy = e;
    Load_AFMAlgorithm_Grid(g);
    return g;
}

// `base` with the algorithm byte and the routing bytes a change to algorithm
// `a` writes, worked out on a grid of its own with no element held to send
// to (its other bytes as they were).
inline AfmElement ChangedTo(const AfmElement& base, int a) {
    const std::int16_t slot = Loaded().AfmEditSlot;
    Loaded().AfmEditSlot = 0;
    RoutingGrid g = LoadedGrid(base);
    Change_Algorithm(g, a);
    AfmElement e = base;
    e[AfmElement::Common] = static_cast<Byte>(a - 1);
    for (int n = 1; n <= OperatorCount; ++n)
        SetOperatorBytes(e, n, g.OperatorByte(19, n), g.OperatorByte(20, n), g.OperatorByte(21, n),
                         g.OperatorByte(22, n));
    Loaded().AfmEditSlot = slot;
    return e;
}

}  // namespace corvane::test
