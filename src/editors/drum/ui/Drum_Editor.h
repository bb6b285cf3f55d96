#pragma once
// Drum_Editor: the window in which the loaded drum voice is edited live.
// A page list chooses the key page (one drum key's wave, volume, tuning,
// pan, output and alternate group), the effects and the voice controller
// page. The window mirrors DrumEditorModel, which holds the values and
// decides what each change sends (at once, through Send_Drum_Parameter);
// the handlers read the controls, call the model and show what it holds.
// Reset sends the shown page's values as read again. Its Tag is "Drum", so
// that the effect windows know their host.
//
// The SY77 effects page is drawn into Picture1 by the effect page
// procedures (SY77EffectsPage.h), as the common editor draws it; on an SY99
// set the effects page is the SY99_Effects window. The effects and
// controller pages are in Drum_EditorPages.cpp.
#include <QWidget>
#include <array>
#include <string>

#include "editors/drum/DrumEditor.h"
#include "editors/drum/DrumEditorModel.h"
#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/ui/ValueCell.h"
#include "librarian/WaveNames.h"
#include "platform/ui/Forms.h"

class QAbstractButton;
class QFrame;
class QGroupBox;
class QPushButton;

namespace corvane {

class CheckBox;
class DrawingSurface;
class ListControl;
class OptionButton;
class ValueSlider;
struct SY77EffectsHost;

class Drum_Editor : public QWidget, public MdiForm, public WaveComboWindow {
    Q_OBJECT
public:
    explicit Drum_Editor(QWidget* parent = nullptr);

    // Controls.
    QPushButton* Command2 = nullptr;         // "Reset"
    std::array<ListControl*, 3> Combo1{};    // 0 the page list, 2 the SY77 effect types
    QFrame* Panel3D1 = nullptr;
    DrawingSurface* Picture1 = nullptr;
    DrawingSurface* Picture3 = nullptr;      // the SY77 effect panel
    ControlArray<ValueCell> Label1;          // 0-4 on Picture1, 5-10 on Picture3
    std::array<ValueSlider*, 2> VScroll1{};
    std::array<QAbstractButton*, 4> GroupPush3D1{};
    std::array<CheckBox*, 2> Check1{};
    QGroupBox* Frame3D1 = nullptr;           // "Waveform Select"
    ListControl* Combo2 = nullptr;           // the wave list
    std::array<OptionButton*, 5> Option3D1{};
    std::array<QPushButton*, 2> Command1{};  // 1 "Edit"
    QGroupBox* Frame1 = nullptr;             // "Output"
    std::array<OptionButton*, 4> Option1{};

    DrumEditorState& State() { return DrumEditor(); }

    void Form_Load() override;
    void Initialise_Drum_Editor();
    void Build_Drum_Tables();
    void Size_Drum_Editor();
    void Clear_Drum_Page();
    void Combo1_Click(int index);
    void Command2_Click();
    void Show_Drum_Key_Page();
    // Shows the key the model loaded: its cells, wave list and buttons.
    void Show_Key_Values();
    void Label1_Click(int index);
    void Label1_Change(int index);
    void VScroll1_Change(int index);
    void Option3D1_Click(int index);
    void Option1_Click(int index);
    void Check1_Click(int index);
    void Command1_Click(int index);
    // Selects a cell: its slider beside it with the cell's range and value;
    // a parameter cell of the effects page keys the unit's page on the
    // synthesizer unless keyPage is false.
    void Position_Drum_Value_Scroll(int cell, bool keyPage = true);

    // The effects page of an SY77 set and the controller page.
    void Show_SY77_Effects_Page();
    void Show_Drum_Controller_Page();
    // A unit button pressed (value true) or released.
    void GroupPush3D1_Click(int index, bool value);
    // The SY77 effect unit whose button is down (0 when none is), and the
    // effect type row of the page shown.
    int PressedEffectUnit() const;
    int ShownEffectTypeRow() const;
    // The text of a value for a cell of the page shown.
    std::string Drum_Value_Text(double value, int cell);

    // WaveComboWindow: the wave list's filling shown, then a pick of the
    // entry selected (Combo2_Click).
    void Show_Wave_List(const WaveListFill& fill) override;
    void Combo2_Click();

    // The window's height in twips.
    void SetFormHeight(double twips);

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // A press on Picture1: the right button alone plays the shown key.
    void Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);

private:
    // The rules and values the window shows (its state is the one drum
    // editor's, which the SY99 effects window reads too).
    DrumEditorModel model_;
    void BuildControls();
    SY77EffectsHost EffectsHost();
    void UnloadSY99Effects();
    // The type list's work on the effects page: the row whose defaults it
    // showed, 0 when none.
    int Choose_Effect_Type(int listIndex);
    int ShownPage() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane
