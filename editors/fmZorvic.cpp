/*
 * Builds the dialog where the chip and its package are chosen and the operating point and
 * regulation values are edited, with a bar that splits the chip's losses into bias, conduction and
 * switching. The entry boxes and sliders write straight into the shared globals VR, Fsw, OptoGain,
 * SoftStart, Tamb, RthJP and RthPA, and the chip lists act on ChipWork through ChooseChip and
 * ChoosePackage. RefreshControls refills every control from those globals, ChipWork, CurrentChip
 * and OperatingPoint, and runs on load, after each list choice and after Apply. Apply stores the
 * chip fields and asks the editor services to recompute, Done accepts the dialog with the design
 * marked unsaved, and Cancel rejects it.
 */
#include "fmZorvic.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChipLossBar.h"
#include "Colours.h"
#include "ComboEntries.h"
#include "EditorServices.h"
#include "EditorRows.h"
#include "Forms.h"
#include "NumberText.h"
#include "NumericBox.h"
#include "Slider.h"
#include "Twips.h"
#include "Variables.h"

using namespace zorvic;

namespace {

// The colours of the three losses: their bars and the marks of their lines.
constexpr uint32_t BiasColour = 0x00FFFF;        // yellow
constexpr uint32_t ConductionColour = 0x0000FF;  // red
constexpr uint32_t SwitchingColour = 0xFF0000;   // blue

// Shown formats a value by its box's rule, so a box shows the same unit and pattern whether a
// slider, a refresh or the box itself set it; Slider returns the rule's slider scale, which maps
// between positions and values.
QString Text(const std::string& text) { return QString::fromStdString(text); }
QString Formatted(double value, const char* pattern) { return Text(Format(value, pattern)); }
QString Shown(ChipBox box, float value) { return Text(BoxText(RuleOf(box), value)); }
const SliderScale& Slider(ChipBox box) { return RuleOf(box).slider; }

// Only the one colour role changes, on a copy of the widget's palette, so the widget's other roles
// stay as they were.
void Paint(QWidget* widget, QPalette::ColorRole role, uint32_t bgr) {
    QPalette palette = widget->palette();
    palette.setColor(role, platform::ColourFromBgr(bgr));
    widget->setPalette(palette);
}

// The bar shows its colour only because its background is auto-filled; without
// setAutoFillBackground the Window role of its palette would not be painted.
QWidget* LossBar(QWidget* frame, const QString& name, uint32_t bgr) {
    auto* bar = new QWidget(frame);
    bar->setObjectName(name);
    bar->setAutoFillBackground(true);
    Paint(bar, QPalette::Window, bgr);
    return bar;
}

QLabel* NamedLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// A square in a bar's colour that keys a loss line to its bar: the colour marks the line while
// its text stays in the text colour, readable on the window (yellow text on grey is not).
QWidget* LossMark(QWidget* parent, const QString& name, uint32_t bgr) {
    QWidget* mark = LossBar(parent, name, bgr);
    // The mark's side is the font's ascent, so each square stands about as tall as the capitals of
    // the loss line beside it.
    const int side = QFontMetrics(parent->font()).ascent();
    mark->setFixedSize(side, side);
    return mark;
}

}  // namespace

// The layout's fixed size constraint sizes the dialog to its content and keeps the user from
// resizing it.
fmZorvic::fmZorvic(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmZorvic"));
    setWindowTitle(QStringLiteral("Zorvic and Regulation Parameters"));
    platform::Forms::Register(this);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* choice = new QWidget(this);
    BuildChoice(choice);
    layout->addWidget(choice);

    // Both group boxes exist before BuildOperatingPoint and BuildRegulation run, because those
    // methods lay their grids straight into fmZorvicFrame and fmReg.
    fmZorvicFrame = new QGroupBox(QStringLiteral("Around Zorvic"), this);
    fmZorvicFrame->setObjectName(QStringLiteral("fmZorvic"));
    layout->addWidget(fmZorvicFrame);
    fmReg = new QGroupBox(QStringLiteral("Regulation"), this);
    fmReg->setObjectName(QStringLiteral("fmReg"));
    layout->addWidget(fmReg);
    BuildOperatingPoint();
    BuildRegulation();

    auto* losses = new QWidget(this);
    BuildLosses(losses);
    layout->addWidget(losses, 0, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    cmdApply = EditorButton(this, QStringLiteral("cmdApply"), QStringLiteral("Apply"));
    cmdDone = EditorButton(this, QStringLiteral("cmdDone"), QStringLiteral("Done"));
    cmdCancel = EditorButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdDone);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // AttachBoxes runs after the buttons are made because every NumericBox is handed cmdCancel.
    AttachBoxes();

    // QComboBox::activated fires only when the user picks an entry, so the lists being refilled
    // and set during RefreshControls do not call these handlers again.
    connect(lstZorvic, &QComboBox::activated, this, &fmZorvic::lstZorvic_Click);
    connect(lstPackage, &QComboBox::activated, this, &fmZorvic::lstPackage_Click);
    connect(sldReflectVoltage, &platform::Slider::Moved, this, &fmZorvic::sldReflectVoltage_Moved);
    connect(sldSwitchFreq, &platform::Slider::Moved, this, &fmZorvic::sldSwitchFreq_Moved);
    connect(sldGainOpto, &platform::Slider::Moved, this, &fmZorvic::sldGainOpto_Moved);
    connect(sldSoftStart, &platform::Slider::Moved, this, &fmZorvic::sldSoftStart_Moved);
    connect(cmdApply, &QPushButton::clicked, this, &fmZorvic::cmdApply_Click);
    connect(cmdDone, &QPushButton::clicked, this, &fmZorvic::cmdDone_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &fmZorvic::cmdCancel_Click);
}

void fmZorvic::BuildChoice(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each caption is the buddy of its list, so the caption's mnemonic moves the focus to that
    // list.
    lblZorvicSelect = new QLabel(QStringLiteral("Select your Zorvic :"), parent);
    lblZorvicSelect->setObjectName(QStringLiteral("lblZorvicSelect"));
    lstZorvic = new QComboBox(parent);
    lstZorvic->setObjectName(QStringLiteral("lstZorvic"));
    lblZorvicSelect->setBuddy(lstZorvic);
    lblPackage = new QLabel(QStringLiteral("Package"), parent);
    lblPackage->setObjectName(QStringLiteral("lblPackage"));
    lstPackage = new QComboBox(parent);
    lstPackage->setObjectName(QStringLiteral("lstPackage"));
    lblPackage->setBuddy(lstPackage);
    lblVdmax = NamedLabel(parent, QStringLiteral("lblVdmax"));
    lblIdlim = NamedLabel(parent, QStringLiteral("lblIdlim"));
    lblRdson = NamedLabel(parent, QStringLiteral("lblRdson"));
    grid->addWidget(lblZorvicSelect, 0, 0);
    grid->addWidget(lstZorvic, 0, 1);
    grid->addWidget(lblPackage, 0, 2);
    grid->addWidget(lstPackage, 0, 3);
    grid->addWidget(lblVdmax, 1, 0);
    grid->addWidget(lblIdlim, 1, 1);
    grid->addWidget(lblRdson, 1, 2);
}

void fmZorvic::BuildOperatingPoint() {
    auto* grid = new QGridLayout(fmZorvicFrame);
    const SliderRow reflect = AddSliderRow(grid, 0,
        SliderRowOf({{}, QStringLiteral("Reflected Voltage"), QStringLiteral("txtReflectVolt"), QStringLiteral("V")},
                    QStringLiteral("sldReflectVoltage"), RuleOf(ChipBox::ReflectVoltage)));
    txtReflectVolt = reflect.box;
    sldReflectVoltage = reflect.slider;
    // The actual reflected voltage is computed, so its box is read-only and takes the width of the
    // entry box in the same row.
    auto* actual = new QLabel(QStringLiteral("V actual"), fmZorvicFrame);
    txtReflectVoltActual = new QLineEdit(fmZorvicFrame);
    txtReflectVoltActual->setObjectName(QStringLiteral("txtReflectVoltActual"));
    txtReflectVoltActual->setReadOnly(true);
    txtReflectVoltActual->setAlignment(Qt::AlignRight);
    txtReflectVoltActual->setMaximumWidth(txtReflectVolt->maximumWidth());
    actual->setBuddy(txtReflectVoltActual);
    grid->addWidget(actual, 0, 6);
    grid->addWidget(txtReflectVoltActual, 0, 7);

    const SliderRow frequency = AddSliderRow(grid, 1,
        SliderRowOf({QStringLiteral("lblSwitch"), QStringLiteral("Switching Frequency"), QStringLiteral("txtSwitchFreq"),
                     QStringLiteral("kHz")},
                    QStringLiteral("sldSwitchFreq"), RuleOf(ChipBox::SwitchFreq), QStringLiteral("lblMinFreq"),
                    QStringLiteral("lblMaxFreq")));
    lblSwitch = frequency.caption;
    txtSwitchFreq = frequency.box;
    sldSwitchFreq = frequency.slider;
    lblMinFreq = frequency.low;
    lblMaxFreq = frequency.high;

    // The ambient temperature and both thermal resistances have no slider; they are edited only
    // through their boxes.
    txtTemp_Amb = AddBoxRow(grid, 2, {{}, QStringLiteral("Ambient Temperature"), QStringLiteral("txtTemp_Amb"),
                                      QStringLiteral("°C")}).box;
    txtTemp_Amb->setToolTip(QStringLiteral("Range -40°C to 125°C"));
    const BoxRow junction = AddBoxRow(grid, 3, {{}, QStringLiteral("Rt junction-pin :"), QStringLiteral("txtRtj_p"),
                                                QStringLiteral("°C/W")});
    junction.caption->setToolTip(QStringLiteral("Thermal Resistance Junction to Zorvic Package Pin"));
    txtRtj_p = junction.box;
    txtRtj_p->setToolTip(QStringLiteral("Range 0°C/W to 200°C/W"));
    const BoxRow ambient = AddBoxRow(grid, 4, {{}, QStringLiteral("Rt pin-ambient :"), QStringLiteral("txtRtp_a"),
                                               QStringLiteral("°C/W")});
    ambient.caption->setToolTip(QStringLiteral("Thermal Resistance Zorvic Package Pin to Ambient"));
    txtRtp_a = ambient.box;
    txtRtp_a->setToolTip(QStringLiteral("Range 0°C/W to 200°C/W"));
}

void fmZorvic::BuildRegulation() {
    auto* grid = new QGridLayout(fmReg);
    const SliderRow soft = AddSliderRow(grid, 0,
        SliderRowOf({QStringLiteral("lblSoftStart"), QStringLiteral("Soft Start Time"), QStringLiteral("txtSoftStart"),
                     QStringLiteral("ms")},
                    QStringLiteral("sldSoftStart"), RuleOf(ChipBox::SoftStart)));
    lblSoftStart = soft.caption;
    txtSoftStart = soft.box;
    sldSoftStart = soft.slider;
    const SliderRow gain = AddSliderRow(grid, 1,
        SliderRowOf({QStringLiteral("lblInRipple"), QStringLiteral("Gain OptoCoupler"), QStringLiteral("txtGainOpto"), {}},
                    QStringLiteral("sldGainOpto"), RuleOf(ChipBox::GainOpto)));
    lblInRipple = gain.caption;
    txtGainOpto = gain.box;
    sldGainOpto = gain.slider;
}

void fmZorvic::BuildLosses(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    picZorvicLosses = new QWidget(parent);
    picZorvicLosses->setObjectName(QStringLiteral("picZorvicLosses"));
    picZorvicLosses->setAutoFillBackground(true);
    Paint(picZorvicLosses, QPalette::Window, platform::WindowBackground);
    picZorvicLosses->setFixedSize(platform::TwipsToPixels(4500), platform::TwipsToPixels(300));
    picZorvicLosses->installEventFilter(this);
    picBiasLosses = LossBar(picZorvicLosses, QStringLiteral("picBiasLosses"), BiasColour);
    picConductLosses = LossBar(picZorvicLosses, QStringLiteral("picConductLosses"), ConductionColour);
    picSwitchLosses = LossBar(picZorvicLosses, QStringLiteral("picSwitchLosses"), SwitchingColour);
    lblZorvicLosses = NamedLabel(parent, QStringLiteral("lblZorvicLosses"));
    lblBiasLosses = NamedLabel(parent, QStringLiteral("lblBiasLosses"));
    lblConductLosses = NamedLabel(parent, QStringLiteral("lblConductLosses"));
    lblSwitchLosses = NamedLabel(parent, QStringLiteral("lblSwitchLosses"));
    grid->addWidget(lblZorvicLosses, 0, 0, 1, 2);
    grid->addWidget(picZorvicLosses, 1, 0, 1, 2);
    grid->addWidget(LossMark(parent, QStringLiteral("picBiasMark"), BiasColour), 2, 0);
    grid->addWidget(lblBiasLosses, 2, 1);
    grid->addWidget(LossMark(parent, QStringLiteral("picConductMark"), ConductionColour), 3, 0);
    grid->addWidget(lblConductLosses, 3, 1);
    grid->addWidget(LossMark(parent, QStringLiteral("picSwitchMark"), SwitchingColour), 4, 0);
    grid->addWidget(lblSwitchLosses, 4, 1);
    grid->setColumnStretch(1, 1);
}

void fmZorvic::AttachBoxes() {
    // Each box is bound to its global through a NumericBox that takes its minimum, maximum, unit,
    // pattern and scale from the box's rule. When a slider is given, the box moves that slider to
    // the position of the value it has just validated, so the box and slider stay in step. The
    // lambda captures the slider, the box and the value pointer by value, because it outlives this
    // call.
    auto attach = [this](QLineEdit* edit, ChipBox box, float* value, platform::Slider* slider = nullptr) {
        const BoxRule& rule = RuleOf(box);
        auto* numeric = new NumericBox(edit, rule.min, rule.max, rule.unit, rule.pattern, value, cmdCancel, rule.scale);
        if (slider) numeric->AfterValidate = [slider, box, value] { slider->SetPosition(Slider(box).Position(*value)); };
    };
    attach(txtReflectVolt, ChipBox::ReflectVoltage, &VR, sldReflectVoltage);
    attach(txtSwitchFreq, ChipBox::SwitchFreq, &Fsw, sldSwitchFreq);
    attach(txtGainOpto, ChipBox::GainOpto, &OptoGain, sldGainOpto);
    attach(txtSoftStart, ChipBox::SoftStart, &SoftStart, sldSoftStart);
    attach(txtTemp_Amb, ChipBox::AmbientTemperature, &Tamb);
    attach(txtRtj_p, ChipBox::RthJunctionPin, &RthJP);
    attach(txtRtp_a, ChipBox::RthPinAmbient, &RthPA);
}

void fmZorvic::Form_Load() { RefreshControls(); }

// Done goes back to false on each refresh, so it reads true only once Done has been clicked.
void fmZorvic::RefreshControls() {
    Done = false;
    txtReflectVolt->setText(Shown(ChipBox::ReflectVoltage, VR));
    txtSwitchFreq->setText(Shown(ChipBox::SwitchFreq, Fsw));
    txtGainOpto->setText(Shown(ChipBox::GainOpto, OptoGain));
    txtSoftStart->setText(Shown(ChipBox::SoftStart, SoftStart));
    txtReflectVoltActual->setText(Formatted(OperatingPoint.ReflectedVoltageActual, "##0.0"));
    txtTemp_Amb->setText(Shown(ChipBox::AmbientTemperature, Tamb));
    txtRtp_a->setText(Shown(ChipBox::RthPinAmbient, RthPA));

    // A fixed-frequency chip keeps the slider's end from the last chip that had one. The end is
    // set before the slider is placed, so a frequency above the old end shows where it belongs.
    const bool fixed = IsFixedFrequency(ChipWork);
    if (!fixed) {
        sldSwitchFreq->SetLastPosition(SwitchFreqLastPosition(ChipWork));
        lblMaxFreq->setText(Text(Str(ChipWork.MaxFrequency) + "KHz"));
    }
    sldSwitchFreq->setEnabled(!fixed);
    txtSwitchFreq->setReadOnly(fixed);
    lblSwitch->setEnabled(!fixed);
    // Each slider is placed from its global through its rule's scale; for the frequency slider
    // this comes after its end is set for the chip.
    sldReflectVoltage->SetPosition(Slider(ChipBox::ReflectVoltage).Position(VR));
    sldSwitchFreq->SetPosition(Slider(ChipBox::SwitchFreq).Position(Fsw));
    sldGainOpto->SetPosition(Slider(ChipBox::GainOpto).Position(OptoGain));
    sldSoftStart->SetPosition(Slider(ChipBox::SoftStart).Position(SoftStart));

    // Without secondary regulation the whole regulation group and the opto gain row are disabled.
    // Soft start also needs a chip whose frequency is not fixed, so for a fixed-frequency chip it
    // stays disabled even under secondary regulation.
    const bool secondary = OperatingPoint.SecondaryRegulation;
    for (QWidget* w : {static_cast<QWidget*>(fmReg), static_cast<QWidget*>(lblInRipple),
                       static_cast<QWidget*>(txtGainOpto), static_cast<QWidget*>(sldGainOpto)})
        w->setEnabled(secondary);
    for (QWidget* w : {static_cast<QWidget*>(lblSoftStart), static_cast<QWidget*>(txtSoftStart),
                       static_cast<QWidget*>(sldSoftStart)})
        w->setEnabled(secondary && !fixed);

    // These three limits come from ChipWork, the chip being chosen, so they change as soon as a
    // list choice is made, before Apply.
    lblVdmax->setText(Text("Vdmax : " + Str(ChipWork.Vdmax) + " V"));
    lblIdlim->setText(Text("Idlim : " + Format(ChipWork.Idlim, "0.0") + " A"));
    lblRdson->setText(Text("Rdson : " + Str(ChipWork.Rdson) + " Ohm"));

    // The losses are the design's last computation, not the chip being chosen.
    PlaceLossBars();
    lblBiasLosses->setText(Text("Bias Losses             : " + FormatEng(CurrentChip.LossBias, "W")));
    lblConductLosses->setText(Text("Conduction Losses: " + FormatEng(CurrentChip.LossConduction, "W")));
    lblSwitchLosses->setText(Text("Switching Losses  : " + FormatEng(CurrentChip.LossSwitching, "W")));
    lblZorvicLosses->setText(Text("Zorvic Losses @ Vmin: " + FormatEng(OperatingPoint.ChipLoss, "W")));

    // The lists are refilled on every refresh, because a chip choice can change both which rows
    // ChipListRows gives and the packages ChipWork offers.
    RefreshChipList();
    RefreshPackageList();
    txtRtj_p->setText(Shown(ChipBox::RthJunctionPin, RthJP));
}

void fmZorvic::RefreshChipList() {
    std::vector<std::string> names;
    // Entries follow the order of ChipListRows, and lstZorvic_Click maps an entry back to its
    // table row through a fresh ChipListRows call, so the two calls must give the same rows in the
    // same order.
    for (const int16_t row : ChipListRows()) names.push_back(ChipTable[static_cast<std::size_t>(row)].Name);
    SetEntries(lstZorvic, names);
    ShowText(lstZorvic, Text(ChipWork.Name));
}

void fmZorvic::RefreshPackageList() {
    // List positions match package indices, since lstPackage_Click hands the chosen position
    // straight to ChoosePackage.
    SetEntries(lstPackage, PackageNames(ChipWork));
    ShowText(lstPackage, Text(PackageName(ChipWork, PackageIndex)));
}

void fmZorvic::PlaceLossBars() {
    // ChipLossBar splits the frame's width among the three losses against the total chip loss;
    // each bar takes its segment's left edge and width at the frame's full height. A segment with
    // no width hides its bar rather than leaving a zero-size widget.
    const ChipLossBar bar(CurrentChip.LossBias, CurrentChip.LossConduction, CurrentChip.LossSwitching,
                          OperatingPoint.ChipLoss);
    const auto segments = bar.Segments(picZorvicLosses->width());
    const int height = picZorvicLosses->height();
    QWidget* bars[] = {picBiasLosses, picConductLosses, picSwitchLosses};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        bars[i]->setGeometry(segments[i].Left, 0, segments[i].Width, height);
        bars[i]->setVisible(segments[i].Width > 0);
    }
}

bool fmZorvic::eventFilter(QObject* watched, QEvent* event) {
    // The segments depend on the frame's width, so the bars are placed again whenever the frame is
    // resized; the event still goes on to QDialog's filter.
    if (watched == picZorvicLosses && event->type() == QEvent::Resize) PlaceLossBars();
    return QDialog::eventFilter(watched, event);
}

void fmZorvic::lstZorvic_Click(int entry) {
    const std::vector<int16_t> rows = ChipListRows();
    // An entry outside the rows from ChipListRows, including -1, is ignored and leaves the chip
    // and the controls as they were.
    if (entry < 0 || entry >= static_cast<int>(rows.size())) return;
    ChooseChip(rows[static_cast<std::size_t>(entry)], *this);
    RefreshControls();
}

void fmZorvic::lstPackage_Click(int position) {
    // A negative position is ignored; any other position is cast to a package index and applied to
    // ChipWork before the refresh.
    if (position < 0) return;
    ChoosePackage(static_cast<int16_t>(position), *this);
    RefreshControls();
}

void fmZorvic::sldReflectVoltage_Moved(int position) {
    // The slider's scale turns the position into the value, which goes straight into the global;
    // the box is then rewritten by the same rule. The other three slider handlers work the same
    // way.
    VR = Slider(ChipBox::ReflectVoltage).Value(position);
    txtReflectVolt->setText(Shown(ChipBox::ReflectVoltage, VR));
}

void fmZorvic::sldSwitchFreq_Moved(int position) {
    Fsw = Slider(ChipBox::SwitchFreq).Value(position);
    txtSwitchFreq->setText(Shown(ChipBox::SwitchFreq, Fsw));
}

void fmZorvic::sldGainOpto_Moved(int position) {
    OptoGain = Slider(ChipBox::GainOpto).Value(position);
    txtGainOpto->setText(Shown(ChipBox::GainOpto, OptoGain));
}

void fmZorvic::sldSoftStart_Moved(int position) {
    SoftStart = Slider(ChipBox::SoftStart).Value(position);
    txtSoftStart->setText(Shown(ChipBox::SoftStart, SoftStart));
}

void fmZorvic::cmdApply_Click() {
    // A click while a recomputation runs, or while NumericBox::FocusEntryRefused reports true for
    // the focused box, does nothing.
    if (applying_ || NumericBox::FocusEntryRefused()) return;
    applying_ = true;
    StoreChipFields(*this);
    // UpdateInstance can destroy this dialog. The QPointer turns null in that case, and the
    // handler then returns without touching any member, applying_ included.
    QPointer<fmZorvic> self(this);
    Services().UpdateInstance();
    if (!self) return;
    applying_ = false;
    // An input over-voltage warning closes this dialog on its way to the input editor; the
    // dialog then ends as if cancelled and has nothing left to show.
    if (isVisible()) RefreshControls();
}

void fmZorvic::cmdDone_Click() {
    // Done takes the values already held in the globals without a recomputation, marks the design
    // unsaved and accepts the dialog.
    if (applying_ || NumericBox::FocusEntryRefused()) return;
    Done = true;
    Settings.DesignSaved = false;
    accept();
}

void fmZorvic::cmdCancel_Click() {
    // Cancel is ignored while Apply's recomputation runs; otherwise it rejects the dialog. Values
    // the boxes and sliders have already written into the globals are not restored here.
    if (applying_) return;
    reject();
}
