#pragma once
// SaveAll_Dialog: "Get all SY data", shown modally by the Receive menu. The
// user ticks the kinds of data to fetch; OK fetches them all into the receive
// store and offers it for saving as one file.
#include <QDialog>
#include <map>

#include "librarian/GetAllData.h"
#include "platform/ui/Forms.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvane {

class SaveAll_Dialog : public QDialog, public MdiForm, private GetAllView {
    Q_OBJECT
public:
    explicit SaveAll_Dialog(QWidget* parent = nullptr);
    ~SaveAll_Dialog() override;

    // Indexed by the DumpTypeCode each item requests: its box, its tick and
    // its result.
    std::map<int, QCheckBox*> Check1;
    std::map<int, QLabel*> Label2;
    std::map<int, QLabel*> Label1;
    // 0 "OK", 1 "Cancel", 2 "Help".
    QPushButton* Command1[3] = {};

    void Form_Load() override;
    void Check1_Click(int index);
    void Command1_Click(int index);
    void Form_Unload();

    bool Running() const { return state_.running; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool Ticked(std::int16_t code) override;
    void SetTicked(std::int16_t code, bool ticked) override;
    void ShowResult(std::int16_t code, const std::string& text) override;
    void SetCaption(const std::string& caption) override;
    void Close() override;

    GetAllState state_;
    bool closing_ = false;
};

}  // namespace corvane
