/*
 * Builds and runs the transformer design window: a scrolling grid of frames that shows the
 * computed transformer (winding terminals, parameters, core material and size, selection criteria,
 * wire choice, AWG details, losses, a turns picture and usage), with a row of command buttons
 * below. User edits go into work_, a working copy of the design's transformer choices, through
 * NumericBox validators and click handlers. shown_ keeps the choices last read from the design,
 * and Form_Load passes both to FollowDesign with the design's current choices before refilling
 * every control. Apply and OK store work_ with StoreTransfoChoices and rerun the computation
 * through Services().UpdateInstance. Clicking a terminal bar opens the editor for that winding.
 */
#include "fmTransfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Colours.h"
#include "ComputeDesign.h"
#include "EditorCalls.h"
#include "EditorServices.h"
#include "EditorRows.h"
#include "Forms.h"
#include "NumberText.h"
#include "NumericBox.h"
#include "Screen.h"
#include "Twips.h"
#include "Variables.h"
#include "fmCore.h"
#include "fmCoreSizeEdit.h"

using namespace zorvic;

namespace {

// Each winding keeps one colour across the window: its terminal bar, its AWG detail button and its
// bar in the turns picture. OutputColours[i] belongs to output i, with 0 the main output.
constexpr uint32_t InputColour = 0x80C0FF;
constexpr uint32_t AuxColour = 0xFF00;
constexpr std::array<uint32_t, 6> OutputColours{0xFFFF00, 0xFF0000, 0xFF00FF, 0x80FF, 0xC0E0FF, 0xC0};
// Flag paints GoodColour or BadColour behind a box or label. LightBadColour replaces BadColour as
// the text colour of a winding label whose contrasting text colour is not 0.
constexpr uint32_t GoodColour = 0x80FF80;
constexpr uint32_t BadColour = 0xFF;
constexpr uint32_t LightBadColour = 0xC0C0FF;

// Separates the lines of the multi-line terminal labels.
const QString Break = QStringLiteral("\r\n");

// Bridges the std::string formatters of the design code to the QString texts of the controls.
QString Text(const std::string& text) { return QString::fromStdString(text); }
QString Formatted(double value, const char* pattern) { return Text(Format(value, pattern)); }
QString Eng(float value, const char* unit) { return Text(FormatEng(value, unit)); }
// Formats a value by the same rule its NumericBox validates with, so a box filled by Form_Load
// reads like one the user has just entered.
QString Shown(TransfoBox box, float value) { return Text(BoxText(RuleOf(box), value)); }

QLabel* Label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Right-aligned and no wider than nine zeros. The background fills so that Flag's colour shows,
// and read-only boxes hold the computed actual figures.
QLineEdit* Box(QWidget* parent, const char* name, const char* tip, bool readOnly = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000000")));
    if (tip) box->setToolTip(QString::fromUtf8(tip));
    box->setReadOnly(readOnly);
    box->setAutoFillBackground(true);
    return box;
}

template <typename Button>
Button* Choice(QWidget* parent, const char* name, const char* caption) {
    auto* button = new Button(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QGroupBox* Frame(QWidget* parent, const char* caption) { return new QGroupBox(QString::fromLatin1(caption), parent); }

// A framed, filled rectangle in one colour, used both as a clickable winding terminal and as a
// winding's bar in the turns picture.
QFrame* Bar(QWidget* parent, const QString& name, uint32_t colour) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::Box);
    bar->setAutoFillBackground(true);
    platform::SetBackColor(bar, colour);
    return bar;
}

void Flag(QWidget* control, bool good) { platform::SetBackColor(control, good ? GoodColour : BadColour); }

// DetailPrimary and DetailAux are winding codes kept apart from the output indices 0 to 5. Output
// 0 reads "OUT" and any other reads "Out" with its number, so 3 gives "Out3".
QString WindingName(int16_t winding) {
    if (winding == DetailPrimary) return QStringLiteral("Input");
    if (winding == DetailAux) return QStringLiteral("Auxiliary");
    return winding == 0 ? QStringLiteral("OUT") : QStringLiteral("Out") + Text(Str(int32_t{winding}));
}

// Name, gauge, and turns with strands, in the text colour that reads on the terminal's colour; a
// winding for which no gauge fits is drawn in red (light red on a dark terminal).
void ShowWindingLabel(QLabel* label, int16_t winding, uint32_t terminal) {
    const WireRecord& wire = WindingWire(winding);
    // A gauge of 0 stands for no fitting wire and is shown as "AWG **". With 35 turns of 2 strands
    // the last line reads "35T-2W".
    const QString gauge = wire.Awg != 0 ? QStringLiteral("AWG") + Text(Str(int32_t{wire.Awg})) : QStringLiteral("AWG **");
    label->setText(WindingName(winding) + Break + gauge + Break + Text(Str(int32_t{WindingTurns(winding)})) +
                   QStringLiteral("T-") + Text(Str(int32_t{wire.Strands})) + QStringLiteral("W"));
    const uint32_t text = platform::ContrastingText(terminal);
    // The contrasting colour is kept for a good gauge; for a missing one, BadColour is used when
    // that contrasting colour is 0 and LightBadColour otherwise.
    platform::SetForeColor(label, wire.Awg != 0 ? text : text == 0 ? BadColour : LightBadColour);
}

}  // namespace

fmTransfo::fmTransfo(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fmTransfo"));
    setWindowTitle(QStringLiteral("Transformer Design"));
    // Closing destroys the window. This is why Apply and OK check through a QPointer that it still
    // exists after the recomputation.
    setAttribute(Qt::WA_DeleteOnClose);
    // Registered so that ShowTransformer can find this window and reuse it instead of opening a
    // second one.
    platform::Forms::Register(this);
    // The working copies start from the design the program computed first.
    static bool initialised = false;
    // The flag is static, so only the first window ever built seeds CurrentMaterial and
    // CurrentCore from Transfo; later windows leave those globals as they are.
    if (!initialised) {
        CurrentMaterial = Transfo.Material;
        CurrentCore = Transfo.Core;
        initialised = true;
    }
    // Both copies begin equal to the design's choices, so the first Form_Load has the same
    // starting point in work_ and shown_.
    shown_ = work_ = LoadTransfoChoices();

    cmdAddOutput = EditorButton(this, QStringLiteral("cmdAddOutput"), QStringLiteral("Add Output"));
    cmdCore = EditorButton(this, QStringLiteral("cmdCore"), QStringLiteral("Core"));
    cmdCore->setToolTip(QStringLiteral("Type of Core Geometry "));
    cmdApply = EditorButton(this, QStringLiteral("cmdApply"), QStringLiteral("Apply"));
    cmdOK = EditorButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel = EditorButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    // The frames scroll where the screen is too small for them; the buttons stay in view below.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("fmTransfoContent"));
    auto* grid = new QGridLayout(content);
    // The outlook spans all three columns. The turns frame takes column 2 over rows 1 to 3, and
    // usage sits beneath it.
    grid->addWidget(BuildOutlook(), 0, 0, 1, 3);
    grid->addWidget(BuildParameters(), 1, 0);
    grid->addWidget(BuildMaterial(), 2, 0);
    grid->addWidget(BuildCoreSize(), 3, 0);
    grid->addWidget(BuildCriteria(), 1, 1);
    grid->addWidget(BuildWireSelection(), 2, 1);
    grid->addWidget(BuildDetails(), 3, 1);
    grid->addWidget(BuildLosses(), 4, 1);
    grid->addWidget(BuildTurns(), 1, 2, 3, 1);
    grid->addWidget(BuildUsage(), 4, 2);
    scrContent = new QScrollArea(this);
    scrContent->setObjectName(QStringLiteral("scrContent"));
    scrContent->setFrameShape(QFrame::NoFrame);
    // Lets the content widget grow with the scroll area when the window is larger than the frames
    // need.
    scrContent->setWidgetResizable(true);
    scrContent->setWidget(content);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->addWidget(cmdAddOutput);
    buttonRow_->addWidget(cmdCore);
    buttonRow_->addStretch(1);
    buttonRow_->addWidget(cmdApply);
    buttonRow_->addWidget(cmdOK);
    buttonRow_->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(scrContent, 1);
    column->addLayout(buttonRow_);

    // Needs every box and cmdCancel to exist already, since each NumericBox is given cmdCancel.
    AttachBoxes();

    // Returns a slot that writes the check state into the referenced field of work_. The reference
    // stays valid when work_ is reassigned, because assignment keeps the same member object.
    auto flag = [](bool& setting) { return [&setting](bool checked) { setting = checked; }; };
    // A user-defined inductance makes its box editable; otherwise the box only shows the computed
    // value.
    connect(chkLprimary, &QCheckBox::clicked, this, [this](bool checked) {
        work_.UserPrimaryInductance = checked;
        txtLprimary->setReadOnly(!checked);
    });
    connect(chkForceNpri, &QCheckBox::clicked, this, [this](bool checked) {
        work_.UserPrimaryTurns = checked;
        txtNpri->setReadOnly(!checked);
    });
    connect(chkCore, &QCheckBox::clicked, this, flag(work_.UserCoreMaterial));
    connect(chkCoreSize, &QCheckBox::clicked, this, flag(work_.UserCoreGeometry));
    connect(chkFixed, &QCheckBox::clicked, this, &fmTransfo::chkFixed_Click);
    connect(optSingleWire, &QRadioButton::clicked, this, &fmTransfo::optSingleWire_Click);
    connect(optParalleled, &QRadioButton::clicked, this, &fmTransfo::optParalleled_Click);
    // Both radio buttons share one slot, which stores whether the temperature criterion is the one
    // checked.
    auto criterion = [this] { work_.CoreCriterionTemp = optTempCore->isChecked(); };
    connect(optPdissCore, &QRadioButton::clicked, this, criterion);
    connect(optTempCore, &QRadioButton::clicked, this, criterion);
    connect(cmdAWGInput, &QPushButton::clicked, this, [this] { cmdAWG_Click(DetailPrimary); });
    connect(cmdAWGAux, &QPushButton::clicked, this, [this] { cmdAWG_Click(DetailAux); });
    for (int16_t i = 0; i < 6; ++i)
        connect(cmdAWGOut[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdAWG_Click(i); });
    connect(cmdApply, &QPushButton::clicked, this, &fmTransfo::cmdApply_Click);
    connect(cmdOK, &QPushButton::clicked, this, &fmTransfo::cmdOk_Click);
    // Cancel only closes the window. Because it is deleted on close, unapplied edits in work_ are
    // lost and the design is left unchanged.
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAddOutput, &QPushButton::clicked, this, &fmTransfo::cmdAddOutput_Click);
    connect(cmdEditCore, &QPushButton::clicked, this, &fmTransfo::cmdEditCore_Click);
    // The Core button and the Edit button of the core size frame open the same core size editor.
    connect(cmdCore, &QPushButton::clicked, this, &fmTransfo::cmdEditCoreSize_Click);
    connect(cmdEditCoreSize, &QPushButton::clicked, this, &fmTransfo::cmdEditCoreSize_Click);
}

fmTransfo* fmTransfo::ShowTransformer(QWidget* parent) {
    auto* window = platform::Forms::FindLoaded<fmTransfo>();
    const bool made = !window;
    // With no parent given, the window is parented to whichever window is active.
    if (made) window = new fmTransfo(parent ? parent : QApplication::activeWindow());
    window->Form_Load();
    window->show();
    // Measured once shown, when the frames' layouts have taken their texts and style; a window
    // that was open already stays where the user left it.
    if (made) window->FitToScreen();
    // A minimised window comes back.
    window->setWindowState(Qt::WindowNoState);
    window->raise();
    window->activateWindow();
    return window;
}

// Finds the size that shows every frame without scrolling: the content's size hint, plus the
// layout margins, the spacing and the button row. It then lets the platform fit that size to the
// screen.
void fmTransfo::FitToScreen() {
    const QMargins margins = layout()->contentsMargins();
    QSize wanted = scrContent->widget()->sizeHint();
    wanted.rwidth() += margins.left() + margins.right();
    wanted.rheight() += margins.top() + margins.bottom() + layout()->spacing() + buttonRow_->sizeHint().height();
    // A scroll bar takes room of its own across the way it scrolls.
    const QSize room = platform::LargestClientSize(this);
    // For example, content 900 pixels tall on a screen with 700 to spare gains a vertical bar, so
    // the width must also grow by that bar's width.
    if (wanted.height() > room.height()) wanted.rwidth() += scrContent->verticalScrollBar()->sizeHint().width();
    if (wanted.width() > room.width()) wanted.rheight() += scrContent->horizontalScrollBar()->sizeHint().height();
    platform::FitToScreen(this, wanted);
}

QWidget* fmTransfo::BuildOutlook() {
    auto* frame = Frame(this, "Transformer Outlook");
    auto* row = new QHBoxLayout(frame);
    // Each terminal is a coloured bar with a centred label. Its event filter is this window, so
    // eventFilter turns a left click on the bar into Winding_Click.
    auto bond = [this, frame, row](const QString& name, const char* labelName, uint32_t colour, const char* tip,
                                   QLabel*& label) {
        auto* pic = Bar(frame, name, colour);
        pic->setToolTip(QString::fromLatin1(tip));
        auto* inside = new QVBoxLayout(pic);
        label = Label(pic, labelName);
        label->setAlignment(Qt::AlignCenter);
        inside->addWidget(label);
        pic->installEventFilter(this);
        row->addWidget(pic);
        return pic;
    };
    picInputBond = bond(QStringLiteral("picInputBond"), "lblInput", InputColour, "Edit Input Parameters", lblInput);
    picAuxBond = bond(QStringLiteral("picAuxBond"), "lblAux", AuxColour, "Edit Zorvic Parameters", lblAux);
    static const char* const tips[6] = {"Edit Main Output Parameters", "Edit Output1 Parameters",
                                        "Edit Output2 Parameters",     "Edit Output3 Parameters",
                                        "Edit Output4 Parameters",     "Edit Output5 Parameters"};
    for (std::size_t i = 0; i < 6; ++i) {
        // All six labels are first created under one name and then renamed lblOut1_0 to lblOut1_5,
        // so each object name is unique.
        picOutBond[i] = bond(QStringLiteral("picOutBond%1").arg(i), "lblOut1", OutputColours[i], tips[i], lblOut1[i]);
        lblOut1[i]->setObjectName(QStringLiteral("lblOut1_%1").arg(i));
    }
    row->addStretch(1);
    return frame;
}

QWidget* fmTransfo::BuildParameters() {
    auto* frame = Frame(this, "Transformer Parameters");
    auto* grid = new QGridLayout(frame);
    chkLprimary = Choice<QCheckBox>(frame, "chkLprimary", "User Defined");
    grid->addWidget(chkLprimary, 0, 0, 1, 3);
    // AddBoxRow lays out a caption, a box and a unit in one grid row. Only the inductance box
    // fills its background, because Form_Load flags only that box in this frame.
    txtLprimary = AddBoxRow(grid, 1, {{}, QStringLiteral("Lprimary"), QStringLiteral("txtLprimary"), QStringLiteral("mH")}).box;
    txtLprimary->setToolTip(QStringLiteral("Range 10uH - 100mH"));
    txtLprimary->setAutoFillBackground(true);
    txtLleakage = AddBoxRow(grid, 2, {{}, QStringLiteral("Leakage"), QStringLiteral("txtLleakage"), QStringLiteral("%")}).box;
    txtLleakage->setToolTip(QStringLiteral("Range 0.5% - 10%"));
    txtCpri = AddBoxRow(grid, 3, {{}, QStringLiteral("Cprimary"), QStringLiteral("txtCpri"), QStringLiteral("pF")}).box;
    txtCpri->setToolTip(QStringLiteral("Range 0pF - 1000pF"));
    return frame;
}

// A frame headed by its "Fixed" box and its "Edit" button.
QGridLayout* FixedEditFrame(QWidget* parent, const char* caption, const char* checkName, const char* editName,
                            QCheckBox*& check, QPushButton*& edit) {
    auto* frame = Frame(parent, caption);
    auto* grid = new QGridLayout(frame);
    check = Choice<QCheckBox>(frame, checkName, "Fixed");
    edit = EditorButton(frame, QString::fromLatin1(editName), QStringLiteral("Edit"));
    grid->addWidget(check, 0, 0);
    grid->addWidget(edit, 0, 1);
    return grid;
}

QWidget* fmTransfo::BuildMaterial() {
    QGridLayout* grid = FixedEditFrame(this, "Core Material", "chkCore", "cmdEditCore", chkCore, cmdEditCore);
    material = AddMaterialLabels(grid, 1, 2);
    return grid->parentWidget();
}

QWidget* fmTransfo::BuildCoreSize() {
    QGridLayout* grid =
        FixedEditFrame(this, "Core Size", "chkCoreSize", "cmdEditCoreSize", chkCoreSize, cmdEditCoreSize);
    QWidget* frame = grid->parentWidget();
    int row = 1;
    // Each pair binds a member pointer to a new label. The labels stack one per row below the
    // Fixed and Edit row.
    for (auto [label, name] : {std::pair{&lblCoreGeometry, "lblCoreGeometry"}, {&lblCoreAe, "lblCoreAe"},
                               {&lblCoreLe, "lblCoreLe"}, {&lblCoreLm, "lblCoreLm"}, {&lblCoreW, "lblCoreW"},
                               {&lblCoreVe, "lblCoreVe"}})
        grid->addWidget(*label = Label(frame, name), row++, 0, 1, 2);
    return frame;
}

QWidget* fmTransfo::BuildCriteria() {
    auto* frame = Frame(this, "Core Selection Criteria");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Target"), frame), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Actual"), frame), 0, 3);
    optPdissCore = Choice<QRadioButton>(frame, "optPdissCore", "Dissipated Power");
    optTempCore = Choice<QRadioButton>(frame, "optTempCore", "Temperature Increase");
    // The target boxes are editable and validated into work_. The actual boxes are read-only and
    // flagged by Form_Load.
    txtPdissCore = Box(frame, "txtPdissCore", "Range 0% - 10%");
    txtPdissCoreActual = Box(frame, "txtPdissCoreActual", nullptr, true);
    txtTempCore = Box(frame, "txtTempCore", "Range 0.1°C - 100°C");
    txtTempCoreActual = Box(frame, "txtTempCoreActual", nullptr, true);
    grid->addWidget(optPdissCore, 1, 0);
    grid->addWidget(txtPdissCore, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), frame), 1, 2);
    grid->addWidget(txtPdissCoreActual, 1, 3);
    grid->addWidget(optTempCore, 2, 0);
    grid->addWidget(txtTempCore, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("°C"), frame), 2, 2);
    grid->addWidget(txtTempCoreActual, 2, 3);
    return frame;
}

QWidget* fmTransfo::BuildWireSelection() {
    auto* frame = Frame(this, "Wire Selection");
    auto* grid = new QGridLayout(frame);
    optSingleWire = Choice<QRadioButton>(frame, "optSingleWire", "Single Wire");
    // The caption is literal text shown on the button.
    optParalleled = Choice<QRadioButton>(frame, "optParalleled", "// Wires");
    grid->addWidget(optSingleWire, 0, 0);
    grid->addWidget(optParalleled, 1, 0);
    // The maximum count and the single-diameter choice only apply to paralleled wires; Form_Load
    // and the radio handlers enable them to match.
    auto* parallel = Frame(frame, "Parallel Conductors");
    auto* inner = new QHBoxLayout(parallel);
    txtNmax = Box(parallel, "txtNmax", "1 to 10 Range");
    chkFixed = Choice<QCheckBox>(parallel, "chkFixed", "Single Diameter");
    inner->addWidget(txtNmax);
    inner->addWidget(chkFixed);
    grid->addWidget(parallel, 0, 1, 2, 1);
    return frame;
}

QWidget* fmTransfo::BuildDetails() {
    // Kept as a member because ShowDetails retitles it for the winding being detailed.
    fmAWGDetail = Frame(this, "AWG details");
    fmAWGDetail->setObjectName(QStringLiteral("fmAWGDetail"));
    auto* grid = new QGridLayout(fmAWGDetail);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString& name, uint32_t colour) {
        auto* b = EditorButton(fmAWGDetail, name, QString());
        // Fixed small squares that carry only their winding's colour and no caption.
        b->setFixedSize(18, 18);
        b->setAutoFillBackground(true);
        platform::SetBackColor(b, colour);
        buttons->addWidget(b);
        return b;
    };
    cmdAWGInput = button(QStringLiteral("cmdAWGInput"), InputColour);
    cmdAWGAux = button(QStringLiteral("cmdAWGAux"), AuxColour);
    for (std::size_t i = 0; i < 6; ++i) cmdAWGOut[i] = button(QStringLiteral("cmdAWGOut%1").arg(i), OutputColours[i]);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 0, 1, 2);
    auto* diameter = new QHBoxLayout;
    diameter->addWidget(new QLabel(QStringLiteral("Ø"), fmAWGDetail));
    diameter->addWidget(lblDiameter = Label(fmAWGDetail, "lblDiameter"));
    diameter->addStretch(1);
    grid->addLayout(diameter, 1, 0, 1, 2);
    grid->addWidget(lblIsoDiameter = Label(fmAWGDetail, "lblIsoDiameter"), 2, 0, 1, 2);
    grid->addWidget(lblWindResistDC = Label(fmAWGDetail, "lblWindResistDC"), 3, 0, 1, 2);
    grid->addWidget(lblWindResistAC = Label(fmAWGDetail, "lblWindResistAC"), 4, 0, 1, 2);
    return fmAWGDetail;
}

QWidget* fmTransfo::BuildLosses() {
    auto* frame = Frame(this, "Power Losses");
    auto* column = new QVBoxLayout(frame);
    column->addWidget(lblPowerCore = Label(frame, "lblPowerCore"));
    column->addWidget(lblPowerWinding = Label(frame, "lblPowerWinding"));
    column->addWidget(lblPowerTotal = Label(frame, "lblPowerTotal"));
    return frame;
}

// Six output labels fill rows 3 to 8, and row 9 stretches. The picture spans all ten rows beside
// them.
QWidget* fmTransfo::BuildTurns() {
    auto* frame = Frame(this, "Winding Turns");
    auto* grid = new QGridLayout(frame);
    chkForceNpri = Choice<QCheckBox>(frame, "chkForceNpri", "Force Input Turns");
    txtNpri = Box(frame, "txtNpri", "Range 1-2000");
    grid->addWidget(chkForceNpri, 0, 0);
    grid->addWidget(txtNpri, 1, 0);
    grid->addWidget(lblNaux = Label(frame, "lblNaux"), 2, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        lblNout[i] = Label(frame, "lblNout");
        lblNout[i]->setObjectName(QStringLiteral("lblNout%1").arg(i));
        grid->addWidget(lblNout[i], 3 + static_cast<int>(i), 0);
    }
    grid->setRowStretch(9, 1);
    picTransfoWindow = new QFrame(frame);
    picTransfoWindow->setObjectName(QStringLiteral("picTransfoWindow"));
    picTransfoWindow->setFrameShape(QFrame::NoFrame);
    picTransfoWindow->setAutoFillBackground(true);
    platform::SetBackColor(picTransfoWindow, 0xFFFFFF);
    // The picture has a fixed size and no layout. ShowWindowPicture places each bar and the limit
    // line by hand from that height.
    picTransfoWindow->setFixedSize(60, 240);
    grid->addWidget(picTransfoWindow, 0, 1, 10, 1);
    picNmain = Bar(picTransfoWindow, QStringLiteral("picNmain"), InputColour);
    picNaux = Bar(picTransfoWindow, QStringLiteral("picNaux"), AuxColour);
    for (std::size_t i = 0; i < 6; ++i) picNSize[i] = Bar(picTransfoWindow, QStringLiteral("picNSize%1").arg(i), OutputColours[i]);
    LineWindowLimit = new QFrame(picTransfoWindow);
    LineWindowLimit->setObjectName(QStringLiteral("LineWindowLimit"));
    LineWindowLimit->setAutoFillBackground(true);
    platform::SetBackColor(LineWindowLimit, 0);
    return frame;
}

QWidget* fmTransfo::BuildUsage() {
    auto* frame = Frame(this, "Transformer Usage");
    auto* grid = new QGridLayout(frame);
    txtBsatMargin = AddBoxRow(grid, 0, {{}, QStringLiteral("Bsat Margin"), QStringLiteral("txtBsatMargin"), QStringLiteral("%")}).box;
    txtBsatMargin->setToolTip(QStringLiteral("0% to 90% Range"));
    txtWindowFactor = AddBoxRow(grid, 1, {{}, QStringLiteral("Window Factor"), QStringLiteral("txtWindowFactor"), {}}).box;
    txtWindowFactor->setToolTip(QStringLiteral("0.01 to 1 Range"));
    grid->addWidget(lblContRatio = Label(frame, "lblContRatio"), 2, 0, 1, 3);
    grid->addWidget(lblAirGap = Label(frame, "lblAirGap"), 3, 0, 1, 3);
    grid->addWidget(lblBmax = Label(frame, "lblBmax"), 4, 0, 1, 3);
    // Filled so that Form_Load's flux flag can colour it.
    lblBmax->setAutoFillBackground(true);
    return frame;
}

// Binds the box to its rule's range, unit, pattern and scale, and writes accepted entries into
// value. value must outlive the box, which holds for the fields of work_.
void fmTransfo::AttachBox(QLineEdit* edit, TransfoBox box, float& value) {
    const BoxRule& rule = RuleOf(box);
    new NumericBox(edit, rule.min, rule.max, rule.unit, rule.pattern, &value, cmdCancel, rule.scale);
}

// The counts are int16_t while NumericBox works on a float, so entry stages each value. Before
// validation the count is copied into entry. Afterwards StoreCount writes it back and the box is
// rewritten from the count, so it shows the value that was kept.
void fmTransfo::AttachCount(QLineEdit* edit, TransfoBox box, int16_t& count, float& entry) {
    const BoxRule& rule = RuleOf(box);
    auto* numeric = new NumericBox(edit, rule.min, rule.max, rule.unit, rule.pattern, &entry, cmdCancel, rule.scale);
    numeric->BeforeValidate = [&count, &entry] { entry = count; };
    numeric->AfterValidate = [edit, box, &count, &entry] {
        StoreCount(count, entry);
        edit->setText(Shown(box, count));
    };
}

// Every binding refers to a field of work_ or to a staging member. Later reassignments of work_ in
// Form_Load, DropEdits and the editors therefore stay bound to the same boxes.
void fmTransfo::AttachBoxes() {
    AttachBox(txtBsatMargin, TransfoBox::BsatMargin, work_.BmaxRatio);
    AttachBox(txtLleakage, TransfoBox::Leakage, work_.LeakageRatio);
    AttachBox(txtLprimary, TransfoBox::Lprimary, work_.Lprimary);
    AttachBox(txtCpri, TransfoBox::Cpri, work_.Cpri);
    AttachCount(txtNmax, TransfoBox::Nmax, work_.ParallelWireMax, nmaxEntry_);
    AttachBox(txtPdissCore, TransfoBox::PdissCore, work_.CoreLossShare);
    AttachBox(txtTempCore, TransfoBox::TempCore, work_.MaxDeltaT);
    AttachBox(txtWindowFactor, TransfoBox::WindowFactor, work_.WindowFactor);
    AttachCount(txtNpri, TransfoBox::Npri, work_.PrimaryTurns, npriEntry_);
}

void fmTransfo::Form_Load() {
    const TransfoChoices design = LoadTransfoChoices();
    // Merges the pending edits with the design's latest choices, then records those choices as the
    // ones now shown.
    work_ = FollowDesign(work_, shown_, design);
    shown_ = design;
    // The flags compare what was computed with the targets it was computed for.
    chkLprimary->setChecked(work_.UserPrimaryInductance);
    txtLprimary->setText(Shown(TransfoBox::Lprimary, work_.Lprimary));
    // Good unless the computation found the power too high.
    Flag(txtLprimary, !Settings.PowerTooHigh);
    txtLprimary->setReadOnly(!work_.UserPrimaryInductance);
    txtLleakage->setText(Shown(TransfoBox::Leakage, work_.LeakageRatio));
    txtCpri->setText(Shown(TransfoBox::Cpri, work_.Cpri));
    txtPdissCore->setText(Shown(TransfoBox::PdissCore, work_.CoreLossShare));
    const float share = LossShareReached();
    txtPdissCoreActual->setText(Shown(TransfoBox::PdissCore, share));
    // The reached share and rise are judged against the design's targets in Transfo, not against
    // the unapplied targets in work_.
    Flag(txtPdissCoreActual, share < Transfo.CoreLossShare);
    optTempCore->setChecked(work_.CoreCriterionTemp);
    optPdissCore->setChecked(!work_.CoreCriterionTemp);
    txtTempCore->setText(Shown(TransfoBox::TempCore, work_.MaxDeltaT));
    const double rise = TemperatureRiseReached();
    txtTempCoreActual->setText(Formatted(rise, "#0.0"));
    Flag(txtTempCoreActual, Transfo.MaxDeltaT > rise);
    chkCore->setChecked(work_.UserCoreMaterial);
    chkCoreSize->setChecked(work_.UserCoreGeometry);
    chkForceNpri->setChecked(work_.UserPrimaryTurns);
    // No more than five additional outputs can exist, so adding is disabled once there are five.
    cmdAddOutput->setEnabled(Settings.AdditionalOutputs < 5);

    // Type 0 is single wire. Any other type means paralleled wires: 1 with a fixed diameter and 2
    // without, as chkFixed_Click sets them.
    const bool paralleled = work_.WindingOptimisationType != 0;
    chkFixed->setEnabled(paralleled);
    chkFixed->setChecked(work_.FixedDiameter);
    optSingleWire->setChecked(!paralleled);
    optParalleled->setChecked(paralleled);
    txtNmax->setEnabled(paralleled);

    ShowWindings();
    ShowWindowPicture();
    txtNpri->setText(Shown(TransfoBox::Npri, work_.PrimaryTurns));
    lblNaux->setText(QStringLiteral("Aux : ") + QString::number(Transfo.AuxTurns));
    // Only labels up to the last active output get text; ShowWindings hides the labels beyond the
    // output count.
    for (int16_t i = 0; i <= LastActiveOutput(); ++i)
        lblNout[static_cast<std::size_t>(i)]->setText(
            (i == 0 ? QStringLiteral("OUT") : QStringLiteral("Out") + Text(Str(int32_t{i}))) + QStringLiteral(" : ") +
            QString::number(Transfo.OutputTurns[static_cast<std::size_t>(i)]));
    ShowCore();
    ShowMaterial(material, work_.Material, MaterialStyle::TransformerWindow);

    txtWindowFactor->setText(Shown(TransfoBox::WindowFactor, work_.WindowFactor));
    txtNmax->setText(Shown(TransfoBox::Nmax, work_.ParallelWireMax));
    // The air gap is multiplied by 1000 to fit the millimetre pattern.
    lblAirGap->setText(QStringLiteral("Air Gap : ") + Formatted(Transfo.AirGap * 1000, "0.00 mm"));
    lblContRatio->setText(QStringLiteral("Cont Ratio : ") + Formatted(OperatingPoint.ContRatio, "0.00"));
    txtBsatMargin->setText(Shown(TransfoBox::BsatMargin, work_.BmaxRatio));
    lblBmax->setText(QStringLiteral("Flux Density : ") + Eng(Transfo.Bmax, "T"));
    txtNpri->setReadOnly(!work_.UserPrimaryTurns);
    Flag(lblBmax, !FluxTooHigh());

    ShowDetails();
    lblPowerCore->setText(QStringLiteral("Core Losses : ") + Eng(Transfo.CoreLoss, "W"));
    lblPowerWinding->setText(QStringLiteral("Winding Losses : ") + Eng(Transfo.WindingLoss, "W"));
    lblPowerTotal->setText(QStringLiteral("Total Losses : ") + Eng(OperatingPoint.TransformerLoss, "W"));
}

// All six output terminals get texts, but only outputs 0 to AdditionalOutputs show their terminal,
// bar, AWG button and turns label.
void fmTransfo::ShowWindings() {
    ShowWindingLabel(lblInput, DetailPrimary, InputColour);
    ShowWindingLabel(lblAux, DetailAux, AuxColour);
    for (int16_t i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ShowWindingLabel(lblOut1[k], i, OutputColours[k]);
        const bool active = i <= Settings.AdditionalOutputs;
        picOutBond[k]->setVisible(active);
        picNSize[k]->setVisible(active);
        cmdAWGOut[k]->setVisible(active);
        lblNout[k]->setVisible(active);
    }
}

void fmTransfo::ShowWindowPicture() {
    // The primary comes first, then the auxiliary winding, then each active output. bars is built
    // in the same order, so Bars[i] of the result places bars[i].
    std::vector<WindingFill> windings{{Transfo.PrimaryWire, Transfo.PrimaryTurns}, {Transfo.AuxWire, Transfo.AuxTurns}};
    std::vector<QFrame*> bars{picNmain, picNaux};
    for (int16_t i = 0; i <= LastActiveOutput(); ++i) {
        windings.push_back({Transfo.OutputWire[static_cast<std::size_t>(i)], Transfo.OutputTurns[static_cast<std::size_t>(i)]});
        bars.push_back(picNSize[static_cast<std::size_t>(i)]);
    }
    // The layout is computed in twips from the picture's pixel height and converted back to pixels
    // to place the widgets.
    const double twipsPerPixel = platform::PixelsToTwips(1);
    picture_ = WindingWindowBars(platform::PixelsToTwips(picTransfoWindow->height()), twipsPerPixel, Transfo.Core.W,
                                 Transfo.WindowFactor, windings);
    const int width = picTransfoWindow->width();
    auto pixels = [](double twips) { return platform::TwipsToPixels(twips); };
    LineWindowLimit->setGeometry(0, pixels(picture_.LimitTop), width, 1);
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i]->setGeometry(4, pixels(picture_.Bars[i].Top), width - 8, pixels(picture_.Bars[i].Height));
    // Raised so the one-pixel limit line stays drawn over any bar that reaches it.
    LineWindowLimit->raise();
}

void fmTransfo::ShowCore() {
    // Shows the working core, so a choice returned by the core editors appears here before it is
    // applied.
    const CoreGeometry& c = work_.Core;
    lblCoreGeometry->setText(QStringLiteral("Geometry : ") + Text(c.Name) + Break + Text(work_.GeometryListType) +
                             QStringLiteral(" Serie"));
    lblCoreAe->setText(QStringLiteral("Ae : ") + Formatted(c.Ae, "#0.0") + QStringLiteral(" mm2"));
    lblCoreLe->setText(QStringLiteral("Le : ") + Formatted(c.Le, "#0.0") + QStringLiteral(" mm"));
    lblCoreLm->setText(QStringLiteral("Lm : ") + Formatted(c.Lm, "#0.0") + QStringLiteral(" mm"));
    lblCoreW->setText(QStringLiteral("Window Area : ") + Formatted(c.W, "#0.0") + QStringLiteral(" mm2"));
    lblCoreVe->setText(QStringLiteral("Ve : ") + Formatted(c.Ve, "#0.0") + QStringLiteral(" mm3"));
}

void fmTransfo::ShowDetails() {
    // A stored winding outside 0 to DetailPrimary is shown clamped: a value below 0 details output
    // 0, and one above details the input.
    const int16_t k = std::clamp<int16_t>(Settings.AWGDetailWinding, 0, DetailPrimary);
    const WireRecord& wire = WindingWire(k);
    fmAWGDetail->setTitle(k == DetailPrimary ? QStringLiteral("AWG Details : Input")
                          : k == DetailAux   ? QStringLiteral("AWG Details : Aux")
                          : k == 0            ? QStringLiteral("AWG Details : OUT")
                                              : QStringLiteral("AWG Details : Out") + Text(Str(int32_t{k})));
    lblDiameter->setText(QStringLiteral(": ") + Eng(static_cast<float>(WireDiameter(wire.Area)), "m"));
    lblIsoDiameter->setText(QStringLiteral("Iso : ") + Eng(static_cast<float>(WireDiameter(wire.AreaIns)), "m"));
    const WindingResistance r = ResistanceOf(k);
    lblWindResistDC->setText(QStringLiteral("Rdc=") + Eng(static_cast<float>(r.Rdc), "R"));
    lblWindResistAC->setText(QStringLiteral("Rac=") + Eng(static_cast<float>(r.Rac), "R"));
}

void fmTransfo::chkFixed_Click() {
    // Ignored while single wire is chosen. optParalleled_Click calls it after enabling the box, so
    // switching to paralleled takes the type from the box's current state.
    if (!chkFixed->isEnabled()) return;
    work_.FixedDiameter = chkFixed->isChecked();
    work_.WindingOptimisationType = work_.FixedDiameter ? 1 : 2;
}

// The paralleled controls are always disabled here, while the type is reset only when the button
// really ends up checked.
void fmTransfo::optSingleWire_Click() {
    txtNmax->setEnabled(false);
    chkFixed->setEnabled(false);
    if (optSingleWire->isChecked()) work_.WindingOptimisationType = 0;
}

void fmTransfo::optParalleled_Click() {
    txtNmax->setEnabled(true);
    chkFixed->setEnabled(true);
    chkFixed_Click();
}

// The choice is kept in Settings, then the whole form reloads. Pending edits pass through
// FollowDesign again on the way.
void fmTransfo::cmdAWG_Click(int16_t winding) {
    Settings.AWGDetailWinding = winding;
    Form_Load();
}

// Throws away unapplied edits, so both copies become the design's choices again.
void fmTransfo::DropEdits() { shown_ = work_ = LoadTransfoChoices(); }

void fmTransfo::ApplyChoices() {
    // The design is marked unsaved only when storing reports a change.
    if (StoreTransfoChoices(work_)) Settings.DesignSaved = false;
    // Applied, the choices are the design's: its computation decides what they become next.
    shown_ = work_ = LoadTransfoChoices();
}

void fmTransfo::cmdApply_Click() {
    // busy_ blocks a second command while UpdateInstance lets events through. A focused box whose
    // entry is refused stops the command before anything is stored.
    if (busy_ || NumericBox::FocusEntryRefused()) return;
    busy_ = true;
    ApplyChoices();
    QPointer<fmTransfo> self(this);
    Services().UpdateInstance();
    // The recomputation can close, and so delete, this window; busy_ is only touched while the
    // window still exists.
    if (self) busy_ = false;
}

void fmTransfo::cmdOk_Click() {
    if (busy_ || NumericBox::FocusEntryRefused()) return;
    busy_ = true;
    ApplyChoices();
    // Unlike Apply, OK marks the design unsaved even when nothing changed.
    Settings.DesignSaved = false;
    QPointer<fmTransfo> self(this);
    Services().UpdateInstance();
    if (!self) return;
    busy_ = false;
    close();
}

void fmTransfo::cmdAddOutput_Click() {
    // The new output takes the index after the last one. With four additional outputs, n is 5;
    // once it is confirmed, the count reaches 5 and adding is disabled.
    const auto n = static_cast<int16_t>(Settings.AdditionalOutputs + 1);
    // The count grows only when the output editor confirms the new output.
    if (n > 5 || !Services().EditOutputPara(n, this)) return;
    Settings.AdditionalOutputs = n;
    Settings.DesignSaved = false;
    if (n == 5) Services().EnableAddOutput(false);
    Services().UpdateInstance();
}

void fmTransfo::cmdEditCore_Click() {
    // The editor works on a copy of work_ and runs modally. Only an accepted result replaces
    // work_, and the form then reloads to show it.
    fmCore editor(work_, this);
    if (editor.exec() != QDialog::Accepted) return;
    work_ = editor.Work;
    Form_Load();
}

void fmTransfo::cmdEditCoreSize_Click() {
    fmCoreSizeEdit editor(work_, this);
    if (editor.exec() != QDialog::Accepted) return;
    work_ = editor.Work;
    Form_Load();
}

// Each winding code opens its own editor, and any confirmed edit triggers a full recomputation.
// Confirmed input edits also update the input voltages before that happens.
void fmTransfo::Winding_Click(int16_t winding) {
    bool confirmed = false;
    if (winding == DetailPrimary) {
        confirmed = EditInputPara(this);
        if (confirmed) UpdateInputVoltages();
    } else if (winding == DetailAux) {
        confirmed = EditZorvicPara(this);
    } else {
        confirmed = Services().EditOutputPara(winding, this);
    }
    if (confirmed) Services().UpdateInstance();
}

bool fmTransfo::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on a terminal bar opens that winding's editor. The event still goes on
    // to the base filter, so it is not consumed.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == picInputBond) Winding_Click(DetailPrimary);
        else if (watched == picAuxBond) Winding_Click(DetailAux);
        for (int16_t i = 0; i < 6; ++i)
            if (watched == picOutBond[static_cast<std::size_t>(i)]) Winding_Click(i);
    }
    return QWidget::eventFilter(watched, event);
}
