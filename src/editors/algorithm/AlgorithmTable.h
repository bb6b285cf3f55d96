#pragma once
// The constant table of the 45 AFM algorithms that the algorithm editor reads.
namespace corvane {

// Fills AlgorithmTable; run once at start-up. The table comes with the
// algorithm editor: until then there is nothing to fill.
void Initialise_Algorithm_Table();

}  // namespace corvane
