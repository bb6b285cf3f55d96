#pragma once
// Printing the open set's voice names as the synthesizer's banks: each voice
// set of 64 voices as four columns "BANK A" to "BANK D" of 16 names, two sets
// side by side, up to eight sets a page.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/Printer.h"

namespace corvane {

// The print dialog, the printer font and the texts of a print run.
constexpr const char* PrintVoicesTitle = "Print Voices";
constexpr std::uint32_t PrintVoicesFlags = 0x20007;
constexpr const char* PrintFontName = "Arial";
constexpr int PrintFontPoints = 10;
constexpr const char* PrintingVoiceListText = " Please wait - Printing Voice List";
constexpr const char* PrinterErrorText = "An error occured whilst printing";
constexpr const char* PrintTransferErrorText = "Couldn't transfer voice list to printer";

// The error numbers of a print run: the user cancelled the print dialog
// (the run ends quietly), the printer failed. Any other number is a failure
// to set up or hand over the listing.
constexpr int PrintCancelledError = 32755;
constexpr int PrinterFailedError = 482;
constexpr int PrintTransferError = -1;
// The message an error number shows; "" for none.
std::string PrintErrorText(int error);

// The layout: columns count from 1. The title line starts at column 48, the
// second set of a line at column 64; bank b (0-3, A-D) of a set starts 16 x b
// columns after the set's first, the first set's bank A at column 1.
constexpr int ListingTitleColumn = 48;
constexpr int SecondSetColumn = 64;
constexpr int SetsPerListingGroup = 8;

// The number of voice sets of n voices: n \ 64, plus 1 for a partial last set.
int VoiceSetCount(int n);

// One printed line (no cells: an empty line), or a page break.
struct ListingItem {
    bool pageBreak = false;
    std::vector<PrintCell> cells;
};

// What the listing prints: the names (entries 0..n, VoiceNames), the set's
// file title, the date-and-time text of the title line, the sets first to
// last (1 <= first, last <= the set count) and the number of copies.
struct VoiceListingSource {
    const std::vector<std::string>* names = nullptr;
    int n = 0;
    std::string fileTitle;
    std::string dateTime;
    int first = 1, last = 1;
    int copies = 1;
};
// Every copy: the title line and an empty line, then groups of up to eight
// sets from `first` on, each group as blocks of one or two sets and a page
// break after it. A block is the heading, an empty line, the bank line, an
// empty line, sixteen name rows and an empty line.
std::vector<ListingItem> VoiceListing(const VoiceListingSource& source);

// The title line's date and time: the short date, a full stop, the time, as
// the user's locale writes them.
std::string ListingDateTime(std::time_t t);

// File, Print Voice List: the print dialog for the sets of the open set
// (starting at the set of the page the Voice List shows), then the listing on
// the printer, with the status line and the hourglass showing the run; the
// run's errors shown as PrintErrorText gives them.
void Print_Voice_List();

}  // namespace corvane
