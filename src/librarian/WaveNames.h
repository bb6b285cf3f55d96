#pragma once
// The wave-name tables that the voice, drum and wave editors list.
#include <string>
#include <vector>

namespace corvane {

struct WaveNameTables {
    std::vector<std::string> Sy77WaveNames;  // the SY77 preset waves
    std::vector<std::string> Sy99WaveNames;  // the SY99 waves by wave source
};

WaveNameTables& WaveNames();

// Fills the tables; run once at start-up, after the other tables. The names
// come with the librarian: until then the tables stay empty.
void Initialise_Wave_Names();

}  // namespace corvane
