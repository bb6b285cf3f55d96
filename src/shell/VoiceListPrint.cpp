/*
 * Builds the voice-name listing as a flat list of lines and page breaks, then sends it to the
 * printer. Print_Voice_List keeps the status text and runs PrintVoiceSets inside a catch.
 * PrintVoiceSets gets the range of sets from the print dialog, fills a VoiceListingSource and
 * passes VoiceListing's items to PrintListing. PrintListing prints line by line, and OpenDocument
 * aborts the document on any early return. Errors travel as numbers that PrintErrorText turns into
 * the message shown.
 */
#include "shell/VoiceListPrint.h"

#include <algorithm>
#include <exception>

#include "platform/Services.h"
#include "platform/Wiring.h"
#include "shell/VoiceList.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

namespace {

constexpr int BankColumnStep = 16;

// Where bank `bank` of the `which`-th set of a line (0 or 1) starts.
int BankColumn(int which, int bank) {
    // The first set's bank A would fall at column 0, so it is raised to 1. The second set's bank
    // C, for example, starts at 64 + 16 x 2 = 96.
    return std::max(1, which * SecondSetColumn + BankColumnStep * bank);
}

std::string BankHeading(int bank) {
    // Banks 0 to 3 give the letters A to D.
    return std::string("BANK ") + static_cast<char>('A' + bank);
}

// "Voice Set" and the set's number as a number prints on a line: a blank
// for its sign before the digits, a blank after them.
std::string SetHeading(int set) {
    return "Voice Set" + NumberText(set) + " ";
}

void AddLine(std::vector<ListingItem>& items, std::vector<PrintCell> cells = {}) {
    items.push_back(ListingItem{false, std::move(cells)});
}

// The block of sets `set` (and set + 1 when `count` is 2).
void AddBlock(std::vector<ListingItem>& items, const VoiceListingSource& source, int set, int count) {
    std::vector<PrintCell> heading;
    for (int which = 0; which < count; ++which) heading.push_back({BankColumn(which, 0), SetHeading(set + which)});
    AddLine(items, std::move(heading));
    AddLine(items);

    std::vector<PrintCell> banks;
    for (int which = 0; which < count; ++which)
        for (int bank = 0; bank < BankCount; ++bank) banks.push_back({BankColumn(which, bank), BankHeading(bank)});
    AddLine(items, std::move(banks));
    AddLine(items);

    const std::vector<std::string>& names = *source.names;
    for (int row = 0; row < BankRows; ++row) {
        std::vector<PrintCell> cells;
        for (int which = 0; which < count; ++which) {
            for (int bank = 0; bank < BankCount; ++bank) {
                // Voices are numbered from 1 across sets of 64. For example, set 3 as the second
                // of its block (which 1), bank 2, row 5 gives 3 x 64 + 32 + 5 + 1 = 230. A voice
                // past n, or past the names held, leaves its cell out, so a partial last set
                // prints gaps.
                const int voice = (set + which - 1) * VoicesPerPage + BankRows * bank + row + 1;
                if (voice <= source.n && static_cast<std::size_t>(voice) < names.size())
                    cells.push_back({BankColumn(which, bank), names[static_cast<std::size_t>(voice)]});
            }
        }
        AddLine(items, std::move(cells));
    }
    AddLine(items);
}

// Aborts the document on every way out until the document is handed over.
class OpenDocument {
public:
    explicit OpenDocument(Printer& printer) : printer_(printer) {}
    ~OpenDocument() {
        if (open_) printer_.AbortDocument();
    }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
    void HandedOver() { open_ = false; }

private:
    Printer& printer_;
    bool open_ = true;
};

// Prints the listing; 0, or the error number. A page break goes to the
// printer only when a line follows it, so no empty page ends the document.
int PrintListing(Printer& printer, const std::vector<ListingItem>& listing) {
    OpenDocument document(printer);
    if (!printer.BeginDocument(PrintFontName, PrintFontPoints)) return PrinterFailedError;
    bool breakPending = false;
    for (const ListingItem& item : listing) {
        if (item.pageBreak) {
            breakPending = true;
            continue;
        }
        // Several breaks in a row lead to a single NewPage, and a break at the end of the listing
        // never reaches the printer.
        if (breakPending && !printer.NewPage()) return PrinterFailedError;
        breakPending = false;
        if (!printer.PrintLine(item.cells)) return PrinterFailedError;
    }
    // The guard is released before EndDocument, so a failed EndDocument is not followed by an
    // abort.
    document.HandedOver();
    return printer.EndDocument() ? 0 : PrinterFailedError;
}

// The dialog, then the listing: 0, or the error number. busy: set once the
// hourglass shows.
int PrintVoiceSets(bool& busy) {
    Printer* printer = Sys().printer;
    if (!printer) return PrintTransferError;
    const VoiceSetState& vs = VoiceSet();
    const int n = vs.VoiceCount();
    const int sets = VoiceSetCount(n);

    const Wiring& w = ProgramWiring();
    // Without a wired page query the dialog starts at set 1. The dialog offers sets 1 to the set
    // count, with the shown page preselected.
    const int page = w.Voice_List_Page ? w.Voice_List_Page() : 1;
    const PrintDialogRequest request{PrintVoicesTitle, PrintVoicesFlags, 1, sets, page, page};
    PrintDialogAnswer answer;
    switch (printer->ShowPrintDialog(request, answer)) {
        case PrintDialogResult::Chosen: break;
        case PrintDialogResult::Cancelled: return PrintCancelledError;
        case PrintDialogResult::Failed: return PrintTransferError;
    }
    VoiceListingSource source{&vs.VoiceNames, n, ProgramGlobals().CurrentFileTitle, "", 1, sets, 1};
    // The dialog's from and to apply only when a page range was chosen, clamped to 1 and the set
    // count. Otherwise every set prints.
    if (answer.flags & PrintFlagPageNums) {
        source.first = std::max(answer.from, 1);
        source.last = std::min(answer.to, sets);
    }

    Ui& ui = *Sys().ui;
    ui.SetStatus(PrintingVoiceListText);
    ui.SetBusy(true);
    busy = true;
    // An answer of 0 copies still prints one.
    source.copies = std::max(answer.copies, 1);
    source.dateTime = ListingDateTime(Sys().clock->DateAndTime());
    return PrintListing(*printer, VoiceListing(source));
}

}  // namespace

std::string PrintErrorText(int error) {
    switch (error) {
        case 0:
        // No run and a cancelled dialog both give no message.
        case PrintCancelledError: return "";
        case PrinterFailedError: return PrinterErrorText;
        default: return PrintTransferErrorText;
    }
}

int VoiceSetCount(int n) {
    // For example, 130 voices give 2 + 1 = 3 sets. No voices give 0 sets.
    return n / VoicesPerPage + (n % VoicesPerPage != 0 ? 1 : 0);
}

std::vector<ListingItem> VoiceListing(const VoiceListingSource& source) {
    std::vector<ListingItem> items;
    for (int copy = 0; copy < source.copies; ++copy) {
        AddLine(items, {{ListingTitleColumn, "Voice listing for " + source.fileTitle + " at  " + source.dateTime}});
        AddLine(items);
        // A group covers up to eight sets and ends with a page break. With first 1 and last 5 the
        // blocks are sets 1 and 2, 3 and 4, then 5 alone. The last set of the range stands alone
        // when it starts a block.
        for (int group = source.first; group <= source.last; group += SetsPerListingGroup) {
            for (int set = group; set < group + SetsPerListingGroup && set <= source.last; set += 2)
                AddBlock(items, source, set, set < source.last ? 2 : 1);
            items.push_back(ListingItem{true, {}});
        }
    }
    return items;
}

std::string ListingDateTime(std::time_t t) {
    std::tm local{};
    // If the local time cannot be worked out, the text is empty and the title line ends at "at  ".
    if (!localtime_r(&t, &local)) return "";
    char date[64] = {};
    char time[64] = {};
    std::strftime(date, sizeof date, "%x", &local);
    std::strftime(time, sizeof time, "%X", &local);
    return std::string(date) + "." + time;
}

void Print_Voice_List() {
    Ui& ui = *Sys().ui;
    const std::string kept = ui.StatusText();
    int error = 0;
    bool busy = false;
    try {
        error = PrintVoiceSets(busy);
    } catch (const std::exception&) {
        error = PrintTransferError;
    }
    // A cancelled dialog has changed nothing.
    if (error == PrintCancelledError) return;
    if (error != 0) ShowMessage(PrintErrorText(error), MsgIcon::Critical);
    ui.SetStatus(kept);
    if (busy) ui.SetBusy(false);
}

}  // namespace corvane
