/*
 * Edits the input fields the dialog inherits from InputFields: an AC range with its line frequency
 * and ripple, or a DC range, each shown in its own frame. The constructor builds both frames,
 * binds a NumericBox to each value box through a pointer to its field, and connects the buttons,
 * presets and sliders. Every change writes a field first, then lets an Adjust helper move the
 * other end of that range, then calls RefreshControls, which rewrites every box, slider and option
 * from the fields. Form_Load must run after the caller has set the fields, and only Done sets Done
 * and hands Freq and the voltages on.
 */
#include "fmInput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ComputeDesign.h"
#include "EditorRows.h"
#include "Forms.h"
#include "NumberText.h"
#include "NumericBox.h"
#include "Slider.h"
#include "Variables.h"

using namespace zorvic;

namespace {

// The option buttons are checked by what the values match, so none may be checked at all: Qt's
// own exclusivity would keep one.
QRadioButton* NamedOption(QWidget* parent, const QString& name, const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setAutoExclusive(false);
    return option;
}

// The slider scale comes from the same rule entry as the box's limits and format, so both controls
// of one value convert by one rule.
const SliderScale& Slider(InputBox box) { return RuleOf(box).slider; }

// Formats a value the way its box's rule shows it; every box text set by this dialog goes through
// here.
QString Shown(InputBox box, float value) { return QString::fromStdString(BoxText(RuleOf(box), value)); }

}  // namespace

fmInput::fmInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmInput"));
    setWindowTitle(QStringLiteral("Input Parameters"));
    platform::Forms::Register(this);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized; with the hidden frame keeping its
    // size, switching frames leaves that size unchanged.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* kind = new QHBoxLayout;
    cmdACInput = EditorButton(this, QStringLiteral("cmdACInput"), QStringLiteral("AC Input"));
    cmdDCInput = EditorButton(this, QStringLiteral("cmdDCInput"), QStringLiteral("DC Input"));
    kind->addWidget(cmdACInput);
    kind->addWidget(cmdDCInput);
    kind->addStretch(1);
    layout->addLayout(kind);

    fmACRange = new QGroupBox(QStringLiteral("AC Input Range"), this);
    fmACRange->setObjectName(QStringLiteral("fmACRange"));
    fmDCRange = new QGroupBox(QStringLiteral("DC Input Range"), this);
    fmDCRange->setObjectName(QStringLiteral("fmDCRange"));
    // The two ranges share one place, as large as the larger of them, so that the dialog keeps
    // its size and its buttons stay under the mouse when the user switches between AC and DC.
    auto* ranges = new QGridLayout;
    for (QGroupBox* range : {fmACRange, fmDCRange}) {
        QSizePolicy policy = range->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        range->setSizePolicy(policy);
    }
    // Both frames sit in cell 0,0 aligned to the top, so the shorter one is not centred in the
    // space the taller one sets.
    ranges->addWidget(fmACRange, 0, 0, Qt::AlignTop);
    ranges->addWidget(fmDCRange, 0, 0, Qt::AlignTop);
    layout->addLayout(ranges);

    auto* closing = new QHBoxLayout;
    cmdDone = EditorButton(this, QStringLiteral("cmdDone"), QStringLiteral("Done"));
    cmdCancel = EditorButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    closing->addStretch(1);
    closing->addWidget(cmdDone);
    closing->addWidget(cmdCancel);
    layout->addLayout(closing);

    // These make the line edits and sliders that AttachBoxes and the connections below use, so
    // they must run first; AttachBoxes also needs cmdCancel, made above.
    BuildAcRange();
    BuildDcRange();
    AttachBoxes();

    connect(cmdACInput, &QPushButton::clicked, this, &fmInput::cmdACInput_Click);
    connect(cmdDCInput, &QPushButton::clicked, this, &fmInput::cmdDCInput_Click);
    connect(cmdDone, &QPushButton::clicked, this, &fmInput::cmdDone_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &fmInput::cmdCancel_Click);
    // The three presets share ChooseAcPreset and the two frequencies share ChooseFrequency, each
    // lambda passing its own value.
    connect(optFullRange, &QRadioButton::clicked, this, [this] { ChooseAcPreset(AcPreset::FullRange); });
    connect(optEurStd, &QRadioButton::clicked, this, [this] { ChooseAcPreset(AcPreset::Eur220); });
    connect(optUSstd, &QRadioButton::clicked, this, [this] { ChooseAcPreset(AcPreset::Us110); });
    connect(opt50Hz, &QRadioButton::clicked, this, [this] { ChooseFrequency(50); });
    connect(opt60Hz, &QRadioButton::clicked, this, [this] { ChooseFrequency(60); });
    connect(OptTelecomStd, &QRadioButton::clicked, this, &fmInput::OptTelecomStd_Click);
    connect(sldMaxVoltage, &platform::Slider::Moved, this, &fmInput::sldMaxVoltage_Moved);
    connect(sldMinVoltage, &platform::Slider::Moved, this, &fmInput::sldMinVoltage_Moved);
    connect(sldRipVoltage, &platform::Slider::Moved, this, &fmInput::sldRipVoltage_Moved);
    connect(sldMaxDCVoltage, &platform::Slider::Moved, this, &fmInput::sldMaxDCVoltage_Moved);
    connect(sldMinDCVoltage, &platform::Slider::Moved, this, &fmInput::sldMinDCVoltage_Moved);
}

void fmInput::BuildAcRange() {
    auto* grid = new QGridLayout(fmACRange);
    auto* presets = new QHBoxLayout;
    optFullRange = NamedOption(fmACRange, QStringLiteral("optFullRange"), QStringLiteral("Full Range"));
    optEurStd = NamedOption(fmACRange, QStringLiteral("optEurStd"), QStringLiteral("220VAC Range"));
    optUSstd = NamedOption(fmACRange, QStringLiteral("optUSstd"), QStringLiteral("110VAC Range"));
    presets->addWidget(optFullRange);
    presets->addWidget(optEurStd);
    presets->addWidget(optUSstd);
    presets->addStretch(1);
    // The presets span six grid columns above the slider rows.
    grid->addLayout(presets, 0, 0, 1, 6);

    // AddSliderRow builds caption, box and slider on the given row; here only the box and slider
    // are kept, and the rule gives the slider its scale.
    const SliderRow max = AddSliderRow(grid, 1,
        SliderRowOf({{}, QStringLiteral("Maximum Voltage"), QStringLiteral("txtMaxVoltage"), QStringLiteral("VAC")},
                    QStringLiteral("sldMaxVoltage"), RuleOf(InputBox::MaxVoltage)));
    txtMaxVoltage = max.box;
    sldMaxVoltage = max.slider;
    const SliderRow min = AddSliderRow(grid, 2,
        SliderRowOf({{}, QStringLiteral("Minimum Voltage"), QStringLiteral("txtMinVoltage"), QStringLiteral("VAC")},
                    QStringLiteral("sldMinVoltage"), RuleOf(InputBox::MinVoltage)));
    txtMinVoltage = min.box;
    sldMinVoltage = min.slider;

    fmFreq = new QGroupBox(QStringLiteral("Line Frequency"), fmACRange);
    fmFreq->setObjectName(QStringLiteral("fmFreq"));
    auto* frequencies = new QVBoxLayout(fmFreq);
    opt50Hz = NamedOption(fmFreq, QStringLiteral("opt50Hz"), QStringLiteral("50Hz"));
    opt60Hz = NamedOption(fmFreq, QStringLiteral("opt60Hz"), QStringLiteral("60Hz"));
    frequencies->addWidget(opt50Hz);
    frequencies->addWidget(opt60Hz);

    fmRip = new QGroupBox(QStringLiteral("Input Ripple"), fmACRange);
    fmRip->setObjectName(QStringLiteral("fmRip"));
    auto* ripple = new QGridLayout(fmRip);
    // Only this row names its caption, so lblInRipple is the one caption label the dialog keeps.
    const SliderRow rip = AddSliderRow(ripple, 0,
        SliderRowOf({QStringLiteral("lblInRipple"), QStringLiteral("Ripple Voltage"), QStringLiteral("txtRipVoltage"),
                     QStringLiteral("Vpp")},
                    QStringLiteral("sldRipVoltage"), RuleOf(InputBox::RipVoltage)));
    lblInRipple = rip.caption;
    txtRipVoltage = rip.box;
    sldRipVoltage = rip.slider;

    auto* lower = new QHBoxLayout;
    lower->addWidget(fmFreq);
    // The ripple frame takes the spare width; the frequency frame keeps its own.
    lower->addWidget(fmRip, 1);
    grid->addLayout(lower, 3, 0, 1, 6);
}

void fmInput::BuildDcRange() {
    auto* grid = new QGridLayout(fmDCRange);
    OptTelecomStd = NamedOption(fmDCRange, QStringLiteral("OptTelecomStd"), QStringLiteral("Standard Telecom DC/DC"));
    grid->addWidget(OptTelecomStd, 0, 0, 1, 6);
    // The DC rows put the minimum above the maximum, the reverse of the AC rows.
    const SliderRow min = AddSliderRow(grid, 1,
        SliderRowOf({{}, QStringLiteral("Minimum Voltage"), QStringLiteral("txtMinDCVoltage"), QStringLiteral("VDC")},
                    QStringLiteral("sldMinDCVoltage"), RuleOf(InputBox::MinDCVoltage)));
    txtMinDCVoltage = min.box;
    sldMinDCVoltage = min.slider;
    const SliderRow max = AddSliderRow(grid, 2,
        SliderRowOf({{}, QStringLiteral("Maximum Voltage"), QStringLiteral("txtMaxDCVoltage"), QStringLiteral("VDC")},
                    QStringLiteral("sldMaxDCVoltage"), RuleOf(InputBox::MaxDCVoltage)));
    txtMaxDCVoltage = max.box;
    sldMaxDCVoltage = max.slider;
}

void fmInput::AttachBoxes() {
    // Each box gets its rule's limits, unit, pattern and scale, a pointer to the field it writes,
    // and cmdCancel.
    auto attach = [this](QLineEdit* edit, InputBox box, float* value) {
        const BoxRule& rule = RuleOf(box);
        return new NumericBox(edit, rule.min, rule.max, rule.unit, rule.pattern, value, cmdCancel, rule.scale);
    };
    auto* max = attach(txtMaxVoltage, InputBox::MaxVoltage, &Vmax);
    // Both hooks run the same steps, so the slider and the other end of the range follow the field
    // after a valid entry and also when the box is left toward Cancel.
    max->AfterValidate = max->AfterLeaveForCancel = [this] { MaxVoltageLeft(); };
    auto* min = attach(txtMinVoltage, InputBox::MinVoltage, &Vmin);
    min->AfterValidate = min->AfterLeaveForCancel = [this] { MinVoltageLeft(); };
    auto* rip = attach(txtRipVoltage, InputBox::RipVoltage, &Ripple);
    // Ripple has no partner value: a valid entry only moves its slider, and no AfterLeaveForCancel
    // step is set for it.
    rip->AfterValidate = [this] { sldRipVoltage->SetPosition(Slider(InputBox::RipVoltage).Position(Ripple)); };
    auto* minDc = attach(txtMinDCVoltage, InputBox::MinDCVoltage, &VminDC);
    minDc->AfterValidate = minDc->AfterLeaveForCancel = [this] { MinDCVoltageLeft(); };
    auto* maxDc = attach(txtMaxDCVoltage, InputBox::MaxDCVoltage, &VmaxDC);
    maxDc->AfterValidate = maxDc->AfterLeaveForCancel = [this] { MaxDCVoltageLeft(); };
}

void fmInput::Form_Load() {
    // Only the frame of the current kind shows; the other keeps its size while hidden.
    fmACRange->setVisible(ACInput);
    fmDCRange->setVisible(!ACInput);
    // Done is cleared so that a dialog shown again does not report an earlier Done.
    Done = false;
    RefreshControls();
}

void fmInput::RefreshControls() {
    txtRipVoltage->setText(Shown(InputBox::RipVoltage, Ripple));
    txtMaxVoltage->setText(Shown(InputBox::MaxVoltage, Vmax));
    txtMinVoltage->setText(Shown(InputBox::MinVoltage, Vmin));
    sldRipVoltage->SetPosition(Slider(InputBox::RipVoltage).Position(Ripple));
    sldMaxVoltage->SetPosition(Slider(InputBox::MaxVoltage).Position(Vmax));
    sldMinVoltage->SetPosition(Slider(InputBox::MinVoltage).Position(Vmin));
    // MatchAcPreset compares the fields with the presets; each preset option is checked only on a
    // match, so values off every preset leave all three unchecked.
    const AcPreset preset = MatchAcPreset(*this);
    txtMaxDCVoltage->setText(Shown(InputBox::MaxDCVoltage, VmaxDC));
    txtMinDCVoltage->setText(Shown(InputBox::MinDCVoltage, VminDC));
    sldMaxDCVoltage->SetPosition(Slider(InputBox::MaxDCVoltage).Position(VmaxDC));
    sldMinDCVoltage->SetPosition(Slider(InputBox::MinDCVoltage).Position(VminDC));
    OptTelecomStd->setChecked(MatchesTelecomPreset(*this));
    // A Freq other than 50 or 60 leaves both frequency options unchecked.
    opt50Hz->setChecked(Freq == 50);
    opt60Hz->setChecked(Freq == 60);
    optEurStd->setChecked(preset == AcPreset::Eur220);
    optUSstd->setChecked(preset == AcPreset::Us110);
    optFullRange->setChecked(preset == AcPreset::FullRange);
}

// Only the frames switch; the fields of both kinds are kept, so going back shows the earlier range
// unchanged.
void fmInput::cmdACInput_Click() {
    ACInput = true;
    fmACRange->setVisible(true);
    fmDCRange->setVisible(false);
}

void fmInput::cmdDCInput_Click() {
    ACInput = false;
    fmDCRange->setVisible(true);
    fmACRange->setVisible(false);
}

void fmInput::cmdDone_Click() {
    // When the focused box refuses its entry the dialog stays open and nothing is stored.
    if (NumericBox::FocusEntryRefused()) return;
    Done = true;
    Settings.DesignSaved = false;
    // Freq is read from the options: with 50Hz unchecked it becomes 60, also when neither option
    // is checked.
    Freq = opt50Hz->isChecked() ? 50 : 60;
    // UpdateInputVoltages runs on the final Freq and fields, before accept closes the dialog.
    UpdateInputVoltages();
    accept();
}

void fmInput::cmdCancel_Click() { reject(); }

void fmInput::ChooseAcPreset(AcPreset preset) {
    // ApplyAcPreset writes the preset's values into the fields; the refresh then shows them and
    // checks the matching option.
    ApplyAcPreset(*this, preset);
    RefreshControls();
}

void fmInput::ChooseFrequency(int16_t frequency) {
    // Setting Freq and refreshing keeps the two options consistent, since they are not exclusive
    // by themselves.
    Freq = frequency;
    RefreshControls();
}

void fmInput::OptTelecomStd_Click() {
    ApplyTelecomPreset(*this);
    RefreshControls();
}

void fmInput::sldMaxVoltage_Moved(int position) {
    // The slider position becomes volts through the rule's scale; AdjustMinVoltage then moves the
    // minimum as the new maximum requires, and the refresh puts both boxes and sliders on the
    // stored values.
    Vmax = Slider(InputBox::MaxVoltage).Value(position);
    AdjustMinVoltage(*this);
    RefreshControls();
}

void fmInput::sldMinVoltage_Moved(int position) {
    Vmin = Slider(InputBox::MinVoltage).Value(position);
    AdjustMaxVoltage(*this);
    RefreshControls();
}

void fmInput::sldRipVoltage_Moved(int position) {
    // Ripple has no partner, so only its box follows; no full refresh runs, and the slider stays
    // where it was dragged.
    Ripple = Slider(InputBox::RipVoltage).Value(position);
    txtRipVoltage->setText(Shown(InputBox::RipVoltage, Ripple));
}

void fmInput::sldMaxDCVoltage_Moved(int position) {
    VmaxDC = Slider(InputBox::MaxDCVoltage).Value(position);
    AdjustMinDCVoltage(*this);
    RefreshControls();
}

void fmInput::sldMinDCVoltage_Moved(int position) {
    VminDC = Slider(InputBox::MinDCVoltage).Value(position);
    AdjustMaxDCVoltage(*this);
    RefreshControls();
}

void fmInput::MaxVoltageLeft() {
    // The slider follows the typed maximum before the minimum is adjusted to it.
    sldMaxVoltage->SetPosition(Slider(InputBox::MaxVoltage).Position(Vmax));
    AdjustMinVoltage(*this);
    RefreshControls();
}

void fmInput::MinVoltageLeft() {
    sldMinVoltage->SetPosition(Slider(InputBox::MinVoltage).Position(Vmin));
    AdjustMaxVoltage(*this);
    RefreshControls();
}

void fmInput::MaxDCVoltageLeft() {
    // RefreshControls places both DC sliders from the fields after the adjustment.
    AdjustMinDCVoltage(*this);
    RefreshControls();
}

void fmInput::MinDCVoltageLeft() {
    AdjustMaxDCVoltage(*this);
    RefreshControls();
}
