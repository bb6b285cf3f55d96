#pragma once
// The stand-in for the conversion utility "tavro.com" (tests/tavro/), built
// with the tests and never installed beside the program. Started with no
// arguments in a program folder, it reads lines 1-4 of "Tavro.ini" there
// (output type 0 or 1, DX7 input type 0-3, input and output file names),
// writes one SY77 voice set (TavroVoiceSet, support/TavroFiles.h) for every
// 64 DX7 voices or part of them into the output file (type 0) or into one
// file per set named by the output name with its last three characters
// replaced by "000", "001", ... (type 1), and writes "last exit code=" and
// its exit code into line 5. Its natural
// codes: 1 no "Tavro.ini", 2 a setting missing or wrong, 4 the source cannot
// be read or an output written, 5 the source is no whole number of voices.
//
// The variable TAVRO_STANDIN chooses, as a list separated by ",":
//   exit=D     after a conversion, D (a digit 0-9) as its exit code
//   fail=D     no output, D (1-5) as its exit code
//   damaged    the fifth line loses its digit: "last exit code="
//   slow[=MS]  writes 16 voices at a time with pauses of MS (300) between
//   long[=MS]  runs MS (12000, past the dialog's 10 s) before it starts work
//   noout      exit code 0 without writing any output
// Given arguments (the program never gives any), it also writes them into
// "arguments.txt" in its working folder, one a line.
#include <string>

namespace corvane::test {

constexpr const char* TavroBehaviourVariable = "TAVRO_STANDIN";
constexpr const char* TavroArgumentsFile = "arguments.txt";

// Copies the stand-in into `folder` as "tavro.com" with its execute bit; its
// path, or "" when it could not be copied.
std::string InstallTavroStandIn(const std::string& folder);

// Sets TAVRO_STANDIN for the stand-ins started while it lives.
class TavroBehaviour {
public:
    explicit TavroBehaviour(const std::string& choice);
    ~TavroBehaviour();
    TavroBehaviour(const TavroBehaviour&) = delete;
    TavroBehaviour& operator=(const TavroBehaviour&) = delete;

private:
    bool hadValue_;
    std::string previous_;
};

}  // namespace corvane::test
