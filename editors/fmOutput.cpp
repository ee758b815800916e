/*
 * Edits one output of the design, OutputIndex, on the working record OutputWork. NumericBoxes
 * write OutputWork's fields through member pointers, while the option buttons reach it only
 * through ReadControls; RefreshControls recomputes OutputWork and rewrites every control from it,
 * so option clicks not yet read are lost unless ReadControls runs first. Form_Load snapshots the
 * editor marks and reject restores that snapshot, while Apply stores the output through the editor
 * services, reloads it and takes a new snapshot. busy_ blocks the buttons while a services call
 * runs, and a QPointer check stops any further step when the dialog was destroyed during that
 * call.
 */
#include "fmOutput.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DesignCommands.h"
#include "DesignHost.h"
#include "DiodePanel.h"
#include "EditorServices.h"
#include "EditorRows.h"
#include "Forms.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "NumericBox.h"
#include "Variables.h"

using namespace zorvic;

namespace {

// Turns the std::string texts of the shared code into Qt strings.
QString Text(const std::string& text) { return QString::fromStdString(text); }

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

// Serves radio and check buttons alike: makes the button with its caption and an object name.
template <typename Button>
Button* Choice(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new Button(caption, parent);
    button->setObjectName(name);
    return button;
}

// A label of a computed figure, with its tip.
QLabel* Figure(QWidget* parent, const char* name, const QString& tip) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setToolTip(tip);
    // Wide enough for the longest figure, so the frames keep their size while values change.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Irms : 888.8mA")));
    return label;
}

}  // namespace

fmOutput::fmOutput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmOutput"));
    platform::Forms::Register(this);

    BuildOutputType();
    BuildPolarity();
    BuildPower();
    BuildRipple();
    BuildCapacitor();
    fmDiodeSelect = new DiodePanel(this);
    fmDiodeSelect->setObjectName(QStringLiteral("fmDiodeSelect"));
    // When the diode panel reports a cleared mark, the whole dialog is redrawn from the recomputed
    // working output.
    fmDiodeSelect->SetMarkClearedHandler([this] { RefreshControls(); });
    // Made last, so that Tab runs through the boxes before the buttons.
    cmdApply = EditorButton(this, QStringLiteral("cmdApply"), QStringLiteral("Apply"));
    cmdOk = EditorButton(this, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    cmdCancel = EditorButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdOutputCancel = EditorButton(this, QStringLiteral("cmdOutputCancel"), QStringLiteral("Delete"));
    cmdOutputCancel->setToolTip(QStringLiteral("Delete this Output"));

    auto* grid = new QGridLayout;
    grid->addWidget(frOutputType, 0, 0);
    grid->addWidget(frPolarity, 0, 1);
    grid->addWidget(Frame1, 1, 0);
    grid->addWidget(frRipple, 1, 1);
    // The capacitor frame spans the three columns under the others.
    grid->addWidget(fmCapacitor, 2, 0, 1, 3);
    // The diode panel keeps its own height beside the frames; what is left stays below it.
    grid->addWidget(fmDiodeSelect, 0, 2, 2, 1, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOutputCancel);
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Runs after cmdCancel exists, since each NumericBox is given it.
    AttachBoxes();

    connect(optZener, &QRadioButton::clicked, this, &fmOutput::optZener_Click);
    connect(optVreg, &QRadioButton::clicked, this, &fmOutput::optVreg_Click);
    connect(optSelf, &QRadioButton::clicked, this, &fmOutput::optSelf_Click);
    connect(optDirect, &QRadioButton::clicked, this, &fmOutput::optDirect_Click);
    connect(optPositive, &QRadioButton::clicked, this, &fmOutput::optPositive_Click);
    connect(optNegative, &QRadioButton::clicked, this, &fmOutput::optNegative_Click);
    connect(chkRegulated, &QCheckBox::clicked, this, &fmOutput::chkRegulated_Click);
    connect(cmdApply, &QPushButton::clicked, this, &fmOutput::cmdApply_Click);
    connect(cmdOk, &QPushButton::clicked, this, &fmOutput::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &fmOutput::cmdCancel_Click);
    connect(cmdOutputCancel, &QPushButton::clicked, this, &fmOutput::cmdOutputCancel_Click);
}

void fmOutput::BuildOutputType() {
    frOutputType = Frame(this, "frOutputType", QStringLiteral("Output Type"));
    auto* grid = new QGridLayout(frOutputType);
    optZener = Choice<QRadioButton>(frOutputType, QStringLiteral("optZener"), QStringLiteral("Zener"));
    optVreg = Choice<QRadioButton>(frOutputType, QStringLiteral("optVreg"), QStringLiteral("Vreg"));
    optSelf = Choice<QRadioButton>(frOutputType, QStringLiteral("optSelf"), QStringLiteral("Self"));
    optDirect = Choice<QRadioButton>(frOutputType, QStringLiteral("optDirect"), QStringLiteral("Direct"));
    int row = 0;
    // The four output types go one per row in column 0.
    for (QRadioButton* option : {optZener, optVreg, optSelf, optDirect}) grid->addWidget(option, row++, 0);

    frVregDropout = Frame(frOutputType, "frVregDropout", QStringLiteral("Dropout"));
    auto* dropout = new QVBoxLayout(frVregDropout);
    const QString captions[] = {QStringLiteral("Standard"), QStringLiteral("Semi-Low Dropout"),
                                QStringLiteral("Low Dropout")};
    for (std::size_t i = 0; i < optDropout.size(); ++i) {
        // Object names carry the index, e.g. optDropout(2) for Low Dropout; captions needs one
        // entry per option.
        optDropout[i] = Choice<QRadioButton>(frVregDropout, QStringLiteral("optDropout(%1)").arg(i), captions[i]);
        dropout->addWidget(optDropout[i]);
    }
    // One dropout starts checked; RefreshControls checks another only when the regulator family
    // maps to one.
    optDropout[0]->setChecked(true);
    // The dropout frame stands right of the types, spanning their four rows.
    grid->addWidget(frVregDropout, 0, 1, 4, 1);
}

void fmOutput::BuildPolarity() {
    frPolarity = Frame(this, "frPolarity", QStringLiteral("Polarity"));
    auto* column = new QVBoxLayout(frPolarity);
    optPositive = Choice<QRadioButton>(frPolarity, QStringLiteral("optPositive"), QStringLiteral("Positive"));
    optNegative = Choice<QRadioButton>(frPolarity, QStringLiteral("optNegative"), QStringLiteral("Negative"));
    chkRegulated = Choice<QCheckBox>(frPolarity, QStringLiteral("chkRegulated"), QStringLiteral("Regulated"));
    column->addWidget(optPositive);
    column->addWidget(optNegative);
    // Half a button's height separates the polarity choice from Regulated.
    column->addSpacing(optPositive->sizeHint().height() / 2);
    column->addWidget(chkRegulated);
    column->addStretch(1);
}

void fmOutput::BuildPower() {
    Frame1 = Frame(this, "Frame1", QStringLiteral("Output Power"));
    auto* grid = new QGridLayout(Frame1);
    txtVoltage = AddBoxRow(grid, 0, {{}, QStringLiteral("Voltage"), QStringLiteral("txtVoltage"), QStringLiteral("V")}).box;
    txtActualVoltage =
        AddBoxRow(grid, 1, {{}, QStringLiteral("Actual"), QStringLiteral("txtActualVoltage"), QStringLiteral("V")}).box;
    // The actual voltage is shown, not entered: read-only and out of the Tab order.
    txtActualVoltage->setReadOnly(true);
    txtActualVoltage->setFocusPolicy(Qt::NoFocus);
    txtActualVoltage->setToolTip(QStringLiteral("0V (Main 3.5V) - 150V Range"));
    const BoxRow current =
        AddBoxRow(grid, 2, {{}, QStringLiteral("Current"), QStringLiteral("txtCurrent"), QStringLiteral("A")});
    txtCurrent = current.box;
    txtCurrent->setToolTip(QStringLiteral("0A (Main 1mA) - 30A Range"));
    // The unit labels of both currents are kept, since their text changes with the unit the value
    // is shown in.
    lblAmp = current.unit;
    lblAmp->setObjectName(QStringLiteral("lblAmp"));
    const BoxRow minimum = AddBoxRow(
        grid, 3, {{}, QStringLiteral("Minimum Current"), QStringLiteral("txtCurrentMin"), QStringLiteral("A")});
    txtCurrentMin = minimum.box;
    txtCurrentMin->setToolTip(QStringLiteral("0A - 5A Range"));
    lblAmp2 = minimum.unit;
    lblAmp2->setObjectName(QStringLiteral("lblAmp2"));
}

void fmOutput::BuildRipple() {
    frRipple = Frame(this, "frRipple", QStringLiteral("Output Ripple"));
    auto* grid = new QGridLayout(frRipple);
    txtRip1 = AddBoxRow(grid, 0, {{}, QStringLiteral("First Cell Ripple"), QStringLiteral("txtRip1"),
                                  QStringLiteral("Vpp")}).box;
    txtRip1->setToolTip(QStringLiteral("0.1V - 2.0V Range"));
    const BoxRow second = AddBoxRow(grid, 1, {QStringLiteral("lblRip2"), QStringLiteral("Second Cell Ripple"),
                                              QStringLiteral("txtRip2"), QStringLiteral("Vpp")});
    txtRip2 = second.box;
    txtRip2->setToolTip(QStringLiteral("0.01V - 1.0V Range"));
    lblRip2 = second.caption;
    // Kept so the unit is enabled and disabled with the rest of the second-cell row.
    lblRip2Unit_ = second.unit;

    fmActual = Frame(frRipple, "fmActual", QStringLiteral("Actual"));
    auto* actual = new QVBoxLayout(fmActual);
    lblRipV1 = new QLabel(fmActual);
    lblRipV1->setObjectName(QStringLiteral("lblRipV1"));
    lblRipV2 = new QLabel(fmActual);
    lblRipV2->setObjectName(QStringLiteral("lblRipV2"));
    for (QLabel* label : {lblRipV1, lblRipV2}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Sized for the widest ripple text so the frame keeps its width while values change.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("88.88 Vpp")));
        actual->addWidget(label);
    }
    // The actual ripples sit right of the two boxes they match, spanning both rows.
    grid->addWidget(fmActual, 0, 3, 2, 1);
}

void fmOutput::BuildCapacitor() {
    fmCapacitor = Frame(this, "fmCapacitor", QStringLiteral("Capacitor Parameters"));
    auto* grid = new QGridLayout(fmCapacitor);
    const BoxRow derating = AddBoxRow(grid, 0, {QStringLiteral("lblIrated"), QStringLiteral("Iactual / Irated Derating"),
                                                QStringLiteral("txtIrated"), QString()});
    lblIrated = derating.caption;
    lblIrated->setToolTip(QStringLiteral("Accepted Actual to Rated Capacitor Rms Current"));
    txtIrated = derating.box;
    txtIrated->setToolTip(QStringLiteral("0.3 to 10 Range"));

    auto cell = [this](const char* name, const QString& caption, QLabel*& esr, QLabel*& irms, const char* esrName,
                       const char* irmsName) {
        QGroupBox* frame = Frame(fmCapacitor, name, caption);
        auto* column = new QVBoxLayout(frame);
        esr = Figure(frame, esrName, QStringLiteral("Min Required ESR"));
        irms = Figure(frame, irmsName, QStringLiteral("Irms Seen by Capacitor"));
        column->addWidget(esr);
        column->addWidget(irms);
        return frame;
    };
    fmCapa1 = cell("fmCapa1", QStringLiteral("First Cell Capacitor"), lblESR1, lblImax1, "lblESR1", "lblImax1");
    fmCapa2 = cell("fmCapa2", QStringLiteral("Second Cell Capacitor"), lblESR2, lblImax2, "lblESR2", "lblImax2");
    // The derating beside the two cells it sizes.
    grid->setColumnMinimumWidth(2, grid->spacing() * 2);
    grid->addWidget(fmCapa1, 0, 3);
    grid->addWidget(fmCapa2, 0, 4);
    // The two capacitor cells share the spare width equally.
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
}

void fmOutput::Attach(QLineEdit* box, OutputBox field, QLabel* unitLabel) {
    // field points to a float member of OutputRecord, so value points into OutputWork itself and
    // the box writes there.
    float* const value = &(OutputWork.*field);
    // This rule is read with index 0 only to build the box and learn whether it has a fill format;
    // BeforeValidate reads it again for the real index.
    const OutputBoxRule rule = RuleOfBox(field, 0, OutputWork);
    // Boxes with a fill format are listed so that RefreshControls rewrites their text from
    // OutputWork.
    if (!rule.fill.empty()) filledBoxes_.emplace_back(box, field);
    auto* numeric = new NumericBox(box, rule.min, rule.max, rule.unit, rule.pattern, value, cmdCancel);
    // The limits follow the working output, and a current's unit its label.
    numeric->BeforeValidate = [this, numeric, field, value, unitLabel] {
        const std::string unit = unitLabel ? unitLabel->text().toStdString() : std::string();
        const OutputBoxRule r = RuleOfBox(field, OutputIndex, OutputWork, unit);
        numeric->SetLimits(r.min, r.max);
        numeric->SetUnit(r.unit, r.pattern);
        // valueBefore_ is one member shared by all boxes; each box sets it just before its own
        // validation.
        valueBefore_ = *value;
    };
    // A new voltage or current changes the output's parts: it is computed again.
    const bool recomputes = field == &OutputRecord::Voltage || field == &OutputRecord::Current;
    numeric->AfterValidate = [this, numeric, value, unitLabel, recomputes] {
        // The label takes the unit the box settled on, and the next BeforeValidate reads it back
        // from there.
        if (unitLabel) unitLabel->setText(Text(numeric->Unit()));
        // Only a changed voltage or current recomputes; retyping the same value keeps the user's
        // diode mark.
        if (recomputes && *value != valueBefore_) PowerChanged();
    };
}

void fmOutput::AttachBoxes() {
    Attach(txtVoltage, &OutputRecord::Voltage);
    Attach(txtCurrent, &OutputRecord::Current, lblAmp);
    Attach(txtCurrentMin, &OutputRecord::MinimumCurrent, lblAmp2);
    Attach(txtRip1, &OutputRecord::RippleFirstCell);
    Attach(txtRip2, &OutputRecord::RippleSecondCell);
    Attach(txtIrated, &OutputRecord::CapacitorDerating);
}

void fmOutput::Form_Load() {
    // Result stays false unless OK closes the dialog; Modified stays true until an Apply.
    Result = false;
    Modified = true;
    // The marks taken here are what reject gives back.
    marksAtStart_ = TakeOutputEditorMarks();
    RefreshControls();
}

void fmOutput::RefreshControls() {
    const bool main = OutputIndex == 0;
    // The working output is recomputed first, so every figure below comes from its present values.
    ComputeOutputWork(OutputIndex);

    // With no type shown, the type and polarity options keep their state.
    if (const auto shown = ShowOutputType(OutputWork.OutputType)) {
        QRadioButton* kinds[] = {optZener, optVreg, optSelf, optDirect};
        // kind indexes the array in the order Zener, Vreg, Self, Direct.
        kinds[static_cast<int>(shown->kind)]->setChecked(true);
        if (shown->negative)
            (*shown->negative ? optNegative : optPositive)->setChecked(true);
        else
            // The main output's polarity does not enter its code; it shows what is stored, so
            // that reading the dialog back keeps it.
            (OutputWork.Polarity ? optPositive : optNegative)->setChecked(true);
        EnableSecondCell(shown->secondCell);
        // Zener is disabled when the shown type has mainCode set.
        optZener->setEnabled(!shown->mainCode);
    }

    EnableRegulatedByRule();
    // A regulated output that cannot leave the loop stays a Self or Direct output.
    const bool locked = OutputWork.Regulated && !chkRegulated->isEnabled();
    chkRegulated->setChecked(OutputWork.Regulated);
    optVreg->setEnabled(!locked);
    if (locked) optZener->setEnabled(false);
    // Negative is offered only for outputs after the main one, and only when not regulated.
    optNegative->setEnabled(!main && !chkRegulated->isChecked());

    EnableDropoutChoice(optVreg->isChecked());
    // The dropout option is checked only when the regulator family maps to one; otherwise the
    // current choice stays.
    if (const auto dropout = DropoutOfFamily(OutputWork.Regulator.Family))
        optDropout[static_cast<std::size_t>(*dropout)]->setChecked(true);

    // Delete is only ever disabled here, for the main output and for a new one; once off it stays
    // off while the dialog lives.
    if (main || IsNewOutput(OutputIndex)) cmdOutputCancel->setEnabled(false);

    // ShowCurrent picks text and unit together, and the unit label takes that unit.
    const CurrentShown current = ShowCurrent(OutputWork.Current);
    txtCurrent->setText(Text(current.text));
    lblAmp->setText(Text(current.unit));
    const CurrentShown minimum = ShowCurrent(OutputWork.MinimumCurrent);
    txtCurrentMin->setText(Text(minimum.text));
    lblAmp2->setText(Text(minimum.unit));

    // Each listed box shows its field in the fill format of its rule for this output.
    for (const auto& [box, field] : filledBoxes_)
        box->setText(Text(Format(OutputWork.*field, RuleOfBox(field, OutputIndex, OutputWork).fill)));
    txtActualVoltage->setText(Text(Format(OutputWork.ActualVoltage, "##0.00")));

    lblESR1->setText(Text(EsrText(OutputWork.Cap1)));
    lblESR2->setText(Text(EsrText(OutputWork.Cap2)));
    lblImax1->setText(Text(IrmsText(OutputWork.Cap1)));
    lblImax2->setText(Text(IrmsText(OutputWork.Cap2)));
    lblRipV1->setText(Text(RippleText(OutputWork.ActualRippleFirstCell)));
    lblRipV2->setText(Text(RippleText(OutputWork.ActualRippleSecondCell)));

    setWindowTitle(Text(OutputCaption(OutputIndex)));
    txtVoltage->setToolTip(Text(VoltageTip(OutputIndex)));

    // The diode panel is refreshed last, from the output just recomputed.
    fmDiodeSelect->RefreshDiodePanel(OutputIndex);
}

void fmOutput::ReadControls() {
    OutputChoices choices;
    // Direct has no branch: choices.kind keeps its default when Direct is checked.
    if (optZener->isChecked()) choices.kind = OutputKind::Zener;
    else if (optVreg->isChecked()) choices.kind = OutputKind::Vreg;
    else if (optSelf->isChecked()) choices.kind = OutputKind::Self;
    choices.positive = optPositive->isChecked();
    // Were several checked, the last would win; with none, dropout keeps its default.
    for (std::size_t i = 0; i < optDropout.size(); ++i)
        if (optDropout[i]->isChecked()) choices.dropout = static_cast<int16_t>(i);
    choices.regulated = chkRegulated->isChecked();
    // ReadOutputChoices applies the choices to OutputWork for this index.
    ReadOutputChoices(OutputWork, OutputIndex, choices);
}

void fmOutput::EnableDropoutChoice(bool enabled) {
    frVregDropout->setEnabled(enabled);
    // Each option is set as well as the frame.
    for (QRadioButton* option : optDropout) option->setEnabled(enabled);
}

void fmOutput::EnableSecondCell(bool enabled) {
    // The second-cell controls are enabled or disabled together.
    for (QWidget* w : {static_cast<QWidget*>(txtRip2), static_cast<QWidget*>(lblRip2),
                       static_cast<QWidget*>(lblRip2Unit_), static_cast<QWidget*>(lblRipV2),
                       static_cast<QWidget*>(fmCapa2), static_cast<QWidget*>(lblESR2),
                       static_cast<QWidget*>(lblImax2)})
        w->setEnabled(enabled);
}

void fmOutput::EnableRegulatedByRule() {
    // Whether Regulated may change depends on the index and on the type and polarity options as
    // checked now, not on OutputWork.
    chkRegulated->setEnabled(
        RegulatedChangeable(OutputIndex, optNegative->isChecked(), optZener->isChecked(), optVreg->isChecked()));
}

void fmOutput::PowerChanged() {
    // The order matters: the user's diode mark is cleared, the options are read into OutputWork so
    // the refresh does not overwrite clicks not yet read, the diode list is emptied, and then
    // everything is recomputed and shown.
    ClearUserDiodeMark(OutputIndex);
    ReadControls();
    fmDiodeSelect->ClearDiodeList();
    RefreshControls();
}

void fmOutput::optZener_Click() {
    EnableSecondCell(false);
    // These handlers change only controls; OutputWork learns the type at the next ReadControls.
    LeaveLoop();
    EnableDropoutChoice(false);
}

void fmOutput::optVreg_Click() {
    EnableSecondCell(false);
    LeaveLoop();
    EnableDropoutChoice(true);
}

void fmOutput::LeaveLoop() {
    chkRegulated->setChecked(false);
    chkRegulated->setEnabled(false);
    // setChecked does not emit clicked, so the handler is called here to update Negative.
    chkRegulated_Click();
}

void fmOutput::optSelf_Click() {
    EnableSecondCell(true);
    EnableRegulatedByRule();
    EnableDropoutChoice(false);
}

void fmOutput::optDirect_Click() {
    EnableSecondCell(false);
    EnableRegulatedByRule();
    EnableDropoutChoice(false);
}

void fmOutput::optPositive_Click() {
    EnableRegulatedByRule();
    EnableDropoutChoice(optVreg->isChecked());
}

void fmOutput::optNegative_Click() {
    // Regulated is locked while Negative is chosen; its checked state is left as it is.
    chkRegulated->setEnabled(false);
    EnableDropoutChoice(optVreg->isChecked());
}

void fmOutput::chkRegulated_Click() {
    // A regulated output is positive; the main output's polarity is not offered.
    optNegative->setEnabled(OutputIndex != 0 && !chkRegulated->isChecked());
}

bool fmOutput::ReadAndCheckRegulation() {
    ReadControls();
    // The choices are already in OutputWork when the check passes.
    if (CheckEditedRegulation(OutputIndex)) return true;
    platform::ShowMessage(QStringLiteral("Regulation Configuration Impossible\r\n(Output Voltage Too Low)"),
                          platform::Buttons::OK, QStringLiteral("Secondary Regulation Error"), this);
    // On failure the dialog is redrawn from OutputWork, which now holds the refused choices.
    RefreshControls();
    return false;
}

void fmOutput::cmdApply_Click() {
    // Ignored while a services call is running or when the focused box refuses its entry.
    if (busy_ || NumericBox::FocusEntryRefused()) return;
    if (!ReadAndCheckRegulation()) return;
    // busy_ stays set across the services calls, so a nested Apply, OK, Cancel or Delete does
    // nothing and reject keeps the marks.
    busy_ = true;
    Settings.DesignSaved = false;
    Services().UpdateOutput(OutputIndex);
    // When this output counts as applied and no more can be added, adding is switched off.
    if (CountAppliedOutput(OutputIndex) && !CanAddOutput()) Services().EnableAddOutput(false);
    Modified = false;
    QPointer<fmOutput> self(this);
    Services().UpdateInstance();
    // UpdateInstance may destroy the dialog; then no member is touched.
    if (!self) return;
    busy_ = false;
    // New marks make what was just applied the state Cancel returns to, and the working output is
    // reloaded from the design.
    marksAtStart_ = TakeOutputEditorMarks();
    LoadOutputWork(OutputIndex);
    RefreshControls();
}

void fmOutput::cmdOk_Click() {
    if (busy_ || NumericBox::FocusEntryRefused()) return;
    if (!ReadAndCheckRegulation()) return;
    // The caller stores what the dialog shows, also after an Apply: what was edited since then
    // reaches the design, and storing an applied output again changes nothing.
    Result = true;
    Settings.DesignSaved = false;
    accept();
}

void fmOutput::cmdCancel_Click() {
    // Ignored while Apply or Delete is inside a services call.
    if (busy_) return;
    reject();
}

void fmOutput::reject() {
    // Cancel, Escape and the close box: what the dialog wrote since it opened (or since the last
    // Apply) is taken back, unless an Apply is storing it right now.
    if (!busy_) RestoreOutputEditorMarks(marksAtStart_);
    QDialog::reject();
}

void fmOutput::cmdOutputCancel_Click() {
    if (busy_) return;
    // The dialog closes only when the output was removed.
    if (DeleteOutput(OutputIndex)) reject();
}

bool fmOutput::DeleteOutput(int16_t index) {
    const int answer = platform::ShowMessage(
        QStringLiteral("Are You Sure You Want to Delete Output %1 ?").arg(index), platform::Buttons::OKCancel,
        QStringLiteral("Cancel Output"), this);
    // Any answer but OK keeps the output.
    if (answer != platform::AnswerOK) return false;
    const RemovedOutput removed = RemoveOutput(index);
    // A refused removal keeps the dialog open.
    if (!removed.removed) return false;
    busy_ = true;
    // The block of the output that was last is hidden, as the list is one shorter, and adding
    // becomes possible again.
    Host().ShowOutputBlock(removed.formerLast, false);
    Services().EnableAddOutput(true);
    QPointer<fmOutput> self(this);
    // The removal decides whether the regulation choice runs or the instance is updated; the
    // QPointer below covers the dialog being destroyed in that call.
    if (removed.chooseRegulation)
        Services().RegulationType_Click();
    else
        Services().UpdateInstance();
    // If the dialog is gone, the removal is still reported as done.
    if (!self) return true;
    busy_ = false;
    // The removal stands; the dialog closes on it.
    marksAtStart_ = TakeOutputEditorMarks();
    return true;
}
