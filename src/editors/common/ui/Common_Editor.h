#pragma once
// Common_Editor: the window in which the common part of a normal voice is
// edited live, one page at a time, chosen with a tab strip of twelve tabs.
// Every value shows in a value cell and goes out through
// Send_Common_Parameter as soon as it changes; Reset sends the shown page's
// values as read again. Its Tag is "Common", so that the effect pages drawn
// into it know their host.
//
// The window's state is CommonEditorState, and its rules are those of
// CommonEditor.h: the cells hold the numbers they show, which decide what a
// click edits and what a change sends; the handlers read the controls, call
// the rules and show the texts the rules make. The handlers keep the names
// of its design, and so do its controls (value cells Label1, sliders
// VScroll1, lists Combo1). The bar
// graph and element list pages are drawn into Picture1 by
// Show_Element_Bar_Page and Show_Element_List_Page
// (Common_EditorElementPages.cpp, the bars' drag in Common_EditorBarDrag.cpp),
// the SY77 effects page by the effect procedures (Common_EditorPages.cpp).
#include <QWidget>
#include <array>
#include <string>

#include "editors/common/CommonEditor.h"
#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/ui/ValueCell.h"
#include "platform/ui/Forms.h"

class QAbstractButton;
class QFrame;
class QPushButton;

namespace corvane {

class CheckBox;
class DrawingSurface;
class ListControl;
class OptionButton;
class TabStrip;
struct SY77EffectsHost;
class ValueSlider;

class Common_Editor : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Common_Editor(QWidget* parent = nullptr);

    // Controls.
    TabStrip* TabStrip1 = nullptr;
    std::array<QFrame*, 1> Panel3D1{};  // the frame of the page area
    DrawingSurface* Picture1 = nullptr;  // the page drawing surface
    // Bar handles: 0-3 value or upper end of elements 1-4, 4-7 lower end.
    std::array<QFrame*, 8> Picture2{};
    // Value cells: 0-4 on Picture1, 5-10 on Picture3, 21-40 loaded at
    // initialisation on Picture1 (the Controllers page).
    ControlArray<ValueCell> Label1;
    std::array<ValueSlider*, 2> VScroll1{};  // 0 on Picture1, 1 on Picture3
    std::array<ListControl*, 3> Combo1{};    // 1 on Picture1, 2 on Picture3 (0 none)
    DrawingSurface* Picture3 = nullptr;      // the SY77 effect select / settings panel
    std::array<QAbstractButton*, 4> GroupPush3D1{};  // SY77 effect units
    std::array<CheckBox*, 2> Check1{};               // "Stereo Mix 1", "Stereo Mix 2"
    std::array<OptionButton*, 2> Option1{};          // "Fingered", "Fulltime"
    QPushButton* Command1 = nullptr;                 // "Edit", beside an internal pan
    QPushButton* Command2 = nullptr;                 // "Reset"

    // The window's own state, for the pages and for whoever looks at it.
    CommonEditorState& State() { return state_; }
    const CommonEditorState& State() const { return state_; }

    void Form_Load() override;
    void Initialise_Common_Editor();
    void TabStrip1_Click();
    void Command2_Click();
    void Show_Common_Tab(QObject* source, int tab);
    void Show_Controller_Page();
    void Clear_Common_Page();
    void Show_Single_Value_Page(double x, double y, const std::string& text, int value, CellRange range, int tab);

    // The pages of the elements and of the SY77 effects.
    void Show_Element_Bar_Page(int tab, int elementCount, const std::array<std::string, 5>& kinds, int max, int min);
    void Show_Element_List_Page(int tab, int elementCount, const std::array<std::string, 5>& kinds);
    void Show_SY77_Effects_Page();
    // A row chosen in the SY77 effect type list (Combo1(2)), and the effect
    // mode moved on VScroll1(0) of the Effects page.
    void Choose_SY77_Effect_Type(int listIndex);
    void Redraw_Effect_Mode(int mode);
    // A Stereo Mix box clicked; a unit button pressed (value true) or released.
    void Check1_Click(int index);
    void GroupPush3D1_Click(int index, bool value);

    // Value cells, sliders, lists and options.
    void Label1_Click(int index);
    void Label1_Change(int index);
    void VScroll1_Change(int index);
    void Combo1_Click(int index);
    void Option1_Click(int index);
    void Position_Common_Value_Scroll(int cell);
    std::string Common_Value_Text(double value, int cell);

    // The tab selected in the tab strip (0 when none is).
    int SelectedTab() const;
    // The SY77 effect unit whose button is down (0 when none is).
    int PressedEffectUnit() const;
    // The effect type row of the SY77 effects page shown.
    int ShownEffectTypeRow() const;

    // The window's height, in twips (its frame follows).
    void SetFormHeight(double twips);
    // SY99_Effects shown for this window (true): the window shrinks to its
    // tab row, the page area and Reset hidden; closed (false): as loaded.
    void Fit_SY99_Effects(bool shown);

    // The bar graphs' handles and their drag. Buttons 1 left, 2 right, 4
    // middle; shift 1 Shift, 2 Ctrl, 4 Alt; the press's place in the handle,
    // in twips. A drag runs Picture1_DragOver for every pointer move until a
    // button is released, with the pointer in Picture1's scale (state 2).
    void Picture2_MouseDown(int index, int button, int shift, double x, double y);
    void Picture2_MouseUp(int index, int button, int shift, double x, double y);
    void Picture1_DragOver(QWidget* source, double x, double y, int state);
    void Redraw_Bar_Value(QWidget* handle, int value, int tab);
    // The handle being dragged, -1 when none is.
    int DraggedHandle() const { return draggedHandle_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing unloads Effects_LFOCont, then SY99_Effects opened for it.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void PlaceControls();
    // Sends what a page's control shows.
    void Send(const CommonSend& call);

    // The SY77 effects page's procedures work on these controls and on the
    // window's effect block and unit (Common_EditorPages.cpp).
    SY77EffectsHost EffectsHost();
    // After a Reset of the page: the boxes resent, the units not shown taken
    // from the loaded voice.
    void Finish_Effects_Reset();

    CommonEditorState state_;
    // The bar graph scale of the page shown, from BarMaxValue and BarMinValue.
    void SetBarScale();
    int draggedHandle_ = -1;
};

}  // namespace corvane
