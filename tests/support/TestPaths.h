#pragma once
// Where the build put what the tests read or start: the fixtures folder, the
// program folder with its generated data files and help, the simulated
// synthesizer, the stand-in conversion utility and what the tests' JACK
// servers load. The paths live in one source the build generates
// (TestPaths.cpp in the build folder), so that no other compile line carries
// a path of this checkout and a compiler cache serves a clone in another
// folder too.
namespace corvane::test {
extern const char* const FixturesDir;    // tests/fixtures, no trailing slash
extern const char* const ProgramDir;     // the program folder, with a trailing slash
extern const char* const SimSynthPath;   // corvane_simsynth
extern const char* const TavroStandInPath;  // tavro_standin
extern const char* const KeepsJackMetadataPath;  // loaded into the tests' JACK servers
}  // namespace corvane::test

#define CORVANE_FIXTURES_DIR (::corvane::test::FixturesDir)
#define CORVANE_PROGRAM_DIR (::corvane::test::ProgramDir)
#define CORVANE_SIMSYNTH (::corvane::test::SimSynthPath)
#define CORVANE_TAVRO_STANDIN (::corvane::test::TavroStandInPath)
