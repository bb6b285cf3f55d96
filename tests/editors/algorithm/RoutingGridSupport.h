#pragma once
// AFM elements for the routing grid's tests.
#include <cstdint>

#include "editors/algorithm/AlgorithmTable.h"
#include "editors/algorithm/RoutingGrid.h"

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

}  // namespace corvane::test
