/*
 * Shows up to four waveform charts, each with its own cursor control, in a single, dual or quad
 * layout chosen in the top band. A curve menu puts a curve type on the current chart, which is the
 * chart last clicked. The chart's cursor read-out then gives it a unit, its cursor texts and a
 * sampling mode, and the chart repaints through PlotOf. When the Watt or Volt box is ticked, the
 * cursors of all charts with that unit ("W" or "V") move together and share one value per unit.
 * The window must come from Create, which adds the cursors after construction and gives no window
 * if they fail. Each resize of the client area recomputes the usable area and arranges the charts
 * again.
 */
#include "fmCurve.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "Colours.h"
#include "CurveChartBox.h"
#include "CurveCursor.h"
#include "CurveLabels.h"
#include "CurveType.h"
#include "EventPump.h"
#include "Forms.h"
#include "MainPage.h"
#include "MessageBox.h"
#include "Printing.h"
#include "Twips.h"
#include "Variables.h"
#include "WindowPrint.h"

using platform::SetTwipGeometry;
using platform::TwipRect;

namespace {

// Back colours of the number buttons, applied by ColourSelectButtons: the selected chart, the
// chart selected before it, and every other chart.
constexpr uint32_t SelectedColour = 0xFFFF80;
constexpr uint32_t PreviousColour = 0xFFC0C0;
constexpr uint32_t OtherColour = 0xC00000;
// Smallest client area in twips; Create adds the menu bar's height to the height.
constexpr int32_t MinimumClientWidth = 8800;
constexpr int32_t MinimumClientHeight = 8200;

// The small picture beside a layout option: the boxes of the arrangement.
QLabel* LayoutPicture(QWidget* parent, int16_t layout) {
    // A 24 by 16 pixel picture on white, with grey boxes outlined in black.
    QPixmap picture(24, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    // Layouts numbered from LayoutQuad upward draw four boxes; lower layouts draw two.
    const bool quad = layout >= LayoutQuad;
    const int count = quad ? 4 : 2;
    for (int i = 0; i < count; ++i) {
        QRect r;
        // Dual stacked draws two 21x6 strips at y 1 and 8, and side by side draws two 10x13 boxes
        // at x 1 and 12. Quad draws a 2x2 grid of 10x6 boxes. Any other layout draws four 21x2
        // strips at y 1, 5, 9 and 13.
        if (layout == LayoutDualStacked) r = QRect(1, 1 + 7 * i, 21, 6);
        else if (layout == LayoutDualSideBySide) r = QRect(1 + 11 * i, 1, 10, 13);
        else if (layout == LayoutQuad) r = QRect(1 + 11 * (i % 2), 1 + 7 * (i / 2), 10, 6);
        else r = QRect(1, 1 + 4 * i, 21, 2);
        painter.drawRect(r);
    }
    painter.end();
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    return label;
}

}  // namespace

// An unknown type gives an empty caption.
QString fmCurve::MenuCaption(int16_t type) {
    const zorvic::CurveType* curve = zorvic::CurveTypeOf(type);
    return curve ? QString::fromLatin1(curve->caption) : QString();
}

// The cursors are not made here; Create adds them, so until then every ScrollCurve_ entry is
// empty.
fmCurve::fmCurve() {
    setObjectName(QStringLiteral("fmCurve"));
    setWindowTitle(QStringLiteral("Waveform"));
    client_ = new QWidget(this);
    setCentralWidget(client_);
    BuildMenus();
    BuildTopBand();
    for (int16_t i = 0; i < 4; ++i) {
        // Each box draws what PlotOf(i) returns, so painting a box always reads the chart's
        // current state.
        auto* box = new CurveChartBox(client_, [this, i] { return PlotOf(i); });
        box->setObjectName(QStringLiteral("picCurve%1").arg(i));
        connect(box, &CurveChartBox::Clicked, this, [this, i] { picCurve_Click(i); });
        connect(box, &CurveChartBox::DoubleClicked, this, [this, i] { picCurve_DblClick(i); });
        picCurve_[i] = box;
        auto* button = new QPushButton(QString::number(i + 1), box);
        button->setObjectName(QStringLiteral("cmdCurve%1").arg(i));
        SetTwipGeometry(button, SelectButtonPlace);
        connect(button, &QPushButton::clicked, this, [this, i] { picCurve_Click(i); });
        cmdCurve_[i] = button;
    }
    // Form_Resize runs on each resize of the client area, not of the whole window, so the menu bar
    // is never counted.
    client_->installEventFilter(this);
}

fmCurve::~fmCurve() = default;

// Builds one menu per curve family, listing the types of that family in type order, followed by
// Blank. Each family's menu acts on the current chart.
void fmCurve::BuildMenus() {
    struct Family {
        const char* caption;
        zorvic::CurveFamily family;
    };
    const Family families[] = {{"Zorvic", zorvic::CurveFamily::Drain},
                               {"Compensation", zorvic::CurveFamily::Loop},
                               {"Power", zorvic::CurveFamily::Power}};
    for (const Family& f : families) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(f.caption));
        // Curve types run from 1 to CurveTypeCount; elsewhere in the window, type 0 means a chart
        // has no curve.
        for (int16_t type = 1; type <= zorvic::CurveTypeCount; ++type)
            if (zorvic::CurveTypeOf(type)->family == f.family)
                menu->addAction(MenuCaption(type), this, [this, type] { mnuCurve_Click(type); });
        menu->addSeparator();
        menu->addAction(QStringLiteral("Blank"), this, [this] { mnuBlank_Click(); });
    }
    QMenu* print = menuBar()->addMenu(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    // The one printer choice of the program, the main window's Printer Setup's too.
    QAction* setup = print->addAction(QStringLiteral("Printer Setup"), this, [this] {
        (void)platform::ChoosePrinter(this, platform::PrinterDialogUse::Setup,
                                      WindowPrint::PageName(WindowPrint::Page::Waveform));
    });
    setup->setObjectName(QStringLiteral("mnuPrintSetup"));
    QAction* curve = print->addAction(QStringLiteral("Print Curve"), this, [this] { mnuPrintCurve_Click(); });
    curve->setObjectName(QStringLiteral("mnuPrintCurve"));
}

// Option i of optNumber_ is Single, Dual or Quad (0, 1, 2). Option i of each sub-group sits beside
// the picture of layout LayoutDualStacked + i or LayoutQuad + i.
void fmCurve::BuildTopBand() {
    auto* frame = new QGroupBox(QStringLiteral("Chart"), client_);
    frame->setObjectName(QStringLiteral("frPicNumber"));
    SetTwipGeometry(frame, {50, 0, 4700, 960});
    const char* const numbers[] = {"Single", "Dual", "Quad"};
    for (int16_t i = 0; i < 3; ++i) {
        optNumber_[i] = new QRadioButton(QString::fromLatin1(numbers[i]), frame);
        SetTwipGeometry(optNumber_[i], {120, 220 + 240 * i, 1000, 240});
        connect(optNumber_[i], &QRadioButton::clicked, this, [this, i] { optNumber_Click(i); });
    }
    auto* dual = new QGroupBox(frame);
    dual->setObjectName(QStringLiteral("fmDual"));
    SetTwipGeometry(dual, {1250, 150, 1600, 760});
    auto* quad = new QGroupBox(frame);
    quad->setObjectName(QStringLiteral("fmQuad"));
    SetTwipGeometry(quad, {2980, 150, 1600, 760});
    for (int16_t i = 0; i < 2; ++i) {
        optDual_[i] = new QRadioButton(dual);
        SetTwipGeometry(optDual_[i], {150, 120 + 320 * i, 300, 260});
        SetTwipGeometry(LayoutPicture(dual, static_cast<int16_t>(LayoutDualStacked + i)),
                        {550, 110 + 320 * i, 400, 280});
        connect(optDual_[i], &QRadioButton::clicked, this, [this, i] { optDual_Click(i); });
        optQuad_[i] = new QRadioButton(quad);
        SetTwipGeometry(optQuad_[i], {150, 120 + 320 * i, 300, 260});
        SetTwipGeometry(LayoutPicture(quad, static_cast<int16_t>(LayoutQuad + i)), {550, 110 + 320 * i, 400, 280});
        connect(optQuad_[i], &QRadioButton::clicked, this, [this, i] { optQuad_Click(i); });
    }
    auto* coupled = new QLabel(QStringLiteral("Cursor Coupled"), client_);
    coupled->setObjectName(QStringLiteral("lblCursorCoupled"));
    SetTwipGeometry(coupled, {4950, 120, 1500, 240});
    const char* const units[] = {"Watt", "Volt"};
    // Index 0 is the Watt box and index 1 the Volt box, the order ChkCursor_Click relies on.
    for (int16_t i = 0; i < 2; ++i) {
        ChkCursor_[i] = new QCheckBox(QString::fromLatin1(units[i]), client_);
        SetTwipGeometry(ChkCursor_[i], {4950, 400 + 260 * i, 1200, 240});
        connect(ChkCursor_[i], &QCheckBox::clicked, this, [this, i] { ChkCursor_Click(i); });
    }
    auto* schematic = new QPushButton(QStringLiteral("Schematic"), client_);
    schematic->setObjectName(QStringLiteral("cmdMainReturn"));
    SetTwipGeometry(schematic, {6500, 300, 1300, 400});
    connect(schematic, &QPushButton::clicked, this, [this] { cmdMainReturn_Click(); });
}

// Makes one cursor control as a child of each chart box. The first failure sets `error` and
// returns false; cursors already made stay stored until the window is destroyed.
bool fmCurve::CreateCursors(QString& error) {
    for (int16_t i = 0; i < 4; ++i) {
        platform::ControlCreation made = platform::ControlRegistry::CreateControl("Glidebar.Glidebar", picCurve_[i]);
        if (!made.control) {
            error = made.error;
            return false;
        }
        made.control->Widget()->setObjectName(QStringLiteral("ScrollCurve%1").arg(i));
        // The control's events are routed by name. Click selects the chart, Scroll updates only
        // the read-out, and Change also moves coupled cursors and repaints.
        made.control->OnEvent([this, i](const QString& name, double value) {
            if (name == QLatin1String("Click")) picCurve_Click(i);
            else if (name == QLatin1String("Scroll")) ScrollCurve_Scroll(i, static_cast<float>(value));
            else if (name == QLatin1String("Change")) ScrollCurve_Change(i, static_cast<float>(value));
        });
        ScrollCurve_[i] = std::move(made.control);
    }
    return true;
}

std::unique_ptr<fmCurve> fmCurve::Create(QString& error) {
    // A window whose cursors cannot be made is destroyed here, with `error` left set by
    // CreateCursors.
    std::unique_ptr<fmCurve> window(new fmCurve());
    if (!window->CreateCursors(error)) return nullptr;
    // The set-up: the dual layout, empty charts with empty cursor texts, chart 0 selected.
    window->optNumber_[1]->setChecked(true);
    window->optDual_[0]->setChecked(true);
    window->optQuad_[0]->setChecked(true);
    // Before any resize this may not place the boxes, but it still records the dual stacked
    // layout, so the first resize arranges in it.
    window->optNumber_Click(1);
    for (int16_t i = 0; i < 4; ++i) {
        window->ChartInfo_[i].HasCurve = false;
        window->ChartInfo_[i].Type = 0;
        window->SetCursorTexts(i, "", "", "");
    }
    window->ColourSelectButtons();
    // Registering lets ShowCurves find this window through FindLoaded.
    platform::Forms::Register(window.get());
    // No smaller than the top band's controls, and than boxes that still hold a chart's title,
    // its legends and a few labels on each axis in the four-chart layouts.
    window->setMinimumSize(platform::TwipsToPixels(MinimumClientWidth),
                           platform::TwipsToPixels(MinimumClientHeight) + window->menuBar()->sizeHint().height());
    // The initial size is 12000 by 9000 twips.
    window->resize(platform::TwipsToPixels(12000), platform::TwipsToPixels(9000));
    return window;
}

// Reuses the loaded window or creates one. If creation fails, it shows the error and returns
// nullptr.
fmCurve* fmCurve::ShowCurves() {
    auto* window = platform::Forms::FindLoaded<fmCurve>();
    const bool wasLoaded = window != nullptr;
    if (!window) {
        QString error;
        std::unique_ptr<fmCurve> made = Create(error);
        if (!made) {
            platform::ShowMessage(QStringLiteral("The curve window cannot open: its cursor control "
                                                 "\"Glidebar.Glidebar\" is not registered or cannot be loaded.\n") +
                                      error,
                                  platform::Buttons::OK, QStringLiteral("Waveform"));
            return nullptr;
        }
        window = made.release();
        // Closing then destroys the window, so the next call creates a new one.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->update();
    // Only a window that was already loaded and is minimized is restored. It comes back maximized
    // when CurveWindowState is 2, otherwise in the normal state.
    if (wasLoaded && window->isMinimized())
        window->setWindowState(zorvic::CurveWindowState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    window->raise();
    window->activateWindow();
    return window;
}

bool fmCurve::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) Form_Resize();
    // The event is always passed on; the filter never stops it.
    return QMainWindow::eventFilter(watched, event);
}

void fmCurve::Form_Resize() {
    // The state is recorded only while the window is not minimized, so minimizing keeps the state
    // to restore: 2 for maximized or full screen, 0 otherwise.
    if (!(windowState() & Qt::WindowMinimized))
        zorvic::CurveWindowState = (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? 2 : 0;
    // The usable area excludes the top band and a 50-twip margin on the width.
    UsableHeight_ = platform::TwipHeight(client_) - CurveTopBand;
    UsableWidth_ = platform::TwipWidth(client_) - 50;
    ArrangeCharts(Layout_);
}

void fmCurve::TraceAll() {
    // Lets pending events run before the charts are read and redrawn.
    platform::DoEvents();
    // The read-outs first, so the mode each chart samples with is the new design's.
    for (int16_t i = 0; i < 4; ++i)
        if (ChartInfo_[i].Type != 0) UpdateCursorInfo(ChartInfo_[i].CursorValue, i);
    // Arranging hides each box and shows it again, which makes the shown boxes repaint through
    // PlotOf.
    ArrangeCharts(Layout_);
}

// When ArrangeChartPlaces cannot place the charts, no box moves, but `layout` is still kept in
// Layout_.
void fmCurve::ArrangeCharts(int16_t layout) {
    const CurvePlaces places = ArrangeChartPlaces(layout, UsableHeight_, UsableWidth_, SelectedChart_, PreviousChart_);
    if (places.Arranged) {
        for (int i = 0; i < 4; ++i) {
            CurveChartBox* box = picCurve_[i];
            box->hide();
            SetTwipGeometry(box, places.Box[i]);
            // Each box is shown only if the layout uses it; its cursor is then placed from the
            // box's new size.
            box->setVisible(places.Shown[i]);
            if (ScrollCurve_[i] && ScrollCurve_[i]->Widget())
                SetTwipGeometry(ScrollCurve_[i]->Widget(),
                                CursorPlace(platform::TwipWidth(box), platform::TwipHeight(box)));
        }
    }
    Layout_ = layout;
}

// Enables only the sub-options of the chosen count, then takes the layout from the checked
// sub-option. For example, index 2 with optQuad_[1] checked gives LayoutQuadStacked.
void fmCurve::optNumber_Click(int16_t index) {
    for (int i = 0; i < 2; ++i) {
        optDual_[i]->setEnabled(index == 1);
        optQuad_[i]->setEnabled(index == 2);
    }
    int16_t layout = LayoutSingle;
    if (index == 1) layout = optDual_[0]->isChecked() ? LayoutDualStacked : LayoutDualSideBySide;
    if (index == 2) layout = optQuad_[0]->isChecked() ? LayoutQuad : LayoutQuadStacked;
    ArrangeCharts(layout);
}

// The dual options give layouts 1 and 2; the quad options below give layouts 3 and 4.
void fmCurve::optDual_Click(int16_t index) { ArrangeCharts(static_cast<int16_t>(index + 1)); }

void fmCurve::optQuad_Click(int16_t index) { ArrangeCharts(static_cast<int16_t>(index + 3)); }

// The clicked chart always becomes current. The previous chart changes only when the selection
// changes. For example, with chart 0 selected, clicking 2 makes 0 previous and 2 selected;
// clicking 2 again changes nothing.
void fmCurve::picCurve_Click(int16_t index) {
    CurrentChart_ = index;
    if (SelectedChart_ != index) {
        PreviousChart_ = SelectedChart_;
        SelectedChart_ = index;
    }
    ColourSelectButtons();
}

void fmCurve::picCurve_DblClick(int16_t index) {
    // A double click selects the chart and shows it alone in the single layout.
    picCurve_Click(index);
    optNumber_[0]->setChecked(true);
    optNumber_Click(0);
}

void fmCurve::ColourSelectButtons() {
    for (int i = 0; i < 4; ++i)
        platform::SetBackColor(cmdCurve_[i], i == SelectedChart_   ? SelectedColour
                                             : i == PreviousChart_ ? PreviousColour
                                                                   : OtherColour);
}

void fmCurve::mnuCurve_Click(int16_t type) {
    if (const zorvic::CurveType* curve = zorvic::CurveTypeOf(type)) AssignCurve(curve->caption, type);
}

// Clearing the unit also takes the chart out of any cursor coupling.
void fmCurve::mnuBlank_Click() {
    const int16_t c = CurrentChart_;
    ChartInfo_[c].HasCurve = false;
    ChartInfo_[c].Type = 0;
    ChartInfo_[c].CursorUnit.clear();
    SetCursorTexts(c, "", "", "");
    RefreshChart(c);
}

void fmCurve::RefreshChart(int16_t index) {
    // Recolouring first replaces any colour set directly on the button, as AssignCurve does.
    ColourSelectButtons();
    TraceCurve(index);
}

void fmCurve::AssignCurve(const std::string& caption, int16_t type) {
    const int16_t c = CurrentChart_;
    ChartInfo& chart = ChartInfo_[c];
    chart.Caption = caption;
    platform::SetBackColor(cmdCurve_[c], SelectedColour);
    chart.HasCurve = true;
    chart.Type = type;
    // The chart's existing cursor value is read under the new type; this sets the unit that the
    // coupling test below needs.
    UpdateCursorInfo(chart.CursorValue, c);
    const bool watt = chart.CursorUnit == "W" && WattCoupled_;
    const bool volt = chart.CursorUnit == "V" && VoltCoupled_;
    if (watt || volt) {
        // A chart joining a coupled quantity takes the shared value, its thumb too.
        const float shared = watt ? SharedWattValue_ : SharedVoltValue_;
        ScrollCurve_[c]->Invoke(QStringLiteral("UpdateScroll"), shared);
        chart.CursorValue = shared;
        UpdateCursorInfo(shared, c);
    }
    RefreshChart(c);
}

// A hidden box gives, and caches, an empty plot. The plot height leaves room for the cursor
// control, and the mode is the chart's own fixed mode, or the window-wide ModeString_ when the
// chart has none.
ChartPlot fmCurve::PlotOf(int16_t index) {
    CurveChartBox* box = picCurve_[index];
    ChartPlot& plot = lastPlot_[index];
    if (!box->isVisible()) {
        plot = ChartPlot();
        return plot;
    }
    const QWidget* cursor = ScrollCurve_[index] ? ScrollCurve_[index]->Widget() : nullptr;
    const int32_t width = platform::TwipWidth(box);
    const int32_t plotHeight = platform::TwipHeight(box) - (cursor ? platform::TwipHeight(cursor) : 0);
    const std::string& mode = chartMode_[index].empty() ? ModeString_ : chartMode_[index];
    plot = PlotChart(ChartInfo_[index], width, plotHeight, mode, SecondValue_, ChartTextMeasure(box));
    return plot;
}

void fmCurve::TraceCurve(int16_t index) {
    // A visible box repaints at once, and its painting calls PlotOf; a hidden box only has its
    // cached plot cleared.
    if (picCurve_[index]->isVisible())
        picCurve_[index]->repaint();
    else
        lastPlot_[index] = ChartPlot();
}

void fmCurve::SetCursorTexts(int16_t index, const std::string& button, const std::string& right,
                             const std::string& left) {
    // The texts are stored even when the cursor control does not exist yet.
    cursorTexts_[index] = {button, right, left};
    if (!ScrollCurve_[index]) return;
    ScrollCurve_[index]->SetText(QStringLiteral("ButtonLabel"), QString::fromStdString(button));
    ScrollCurve_[index]->SetText(QStringLiteral("RightLabel"), QString::fromStdString(right));
    ScrollCurve_[index]->SetText(QStringLiteral("LeftLabel"), QString::fromStdString(left));
}

void fmCurve::UpdateCursorInfo(float x, int16_t index) {
    ChartInfo& chart = ChartInfo_[index];
    const CursorReadout r = ReadCursor(chart.Type, x);
    // For a chart with no curve (type 0), the unit and cursor texts are kept as they are; the mode
    // text and colour are always taken from the read-out.
    if (chart.Type != 0) {
        chart.CursorUnit = r.Unit;
        SetCursorTexts(index, r.ButtonLabel, r.RightLabel, r.LeftLabel);
    }
    chart.ModeText = r.ModeText;
    chart.ModeColour = r.ModeColour;
    // A read-out that fixes the mode gives the chart its own mode and also makes it the
    // window-wide mode. Any other read-out clears the chart's mode, so PlotOf falls back to
    // ModeString_.
    chartMode_[index] = r.FixesMode ? r.ModeString : std::string();
    if (r.FixesMode) ModeString_ = r.ModeString;
    if (ScrollCurve_[index] && ScrollCurve_[index]->Widget())
        ScrollCurve_[index]->Widget()->setToolTip(QString::fromStdString(r.ToolTip));
}

// Stores the value and updates the read-out, without repainting; Change does the repainting.
void fmCurve::ScrollCurve_Scroll(int16_t index, float x) {
    ChartInfo_[index].CursorValue = x;
    UpdateCursorInfo(x, index);
}

// Repaints every chart with `unit`. The other charts take `x` and have their thumbs moved, while
// the moving chart's `x` becomes the shared value. For example, with charts 0 and 2 in "W" and
// chart 2 moved to 5, chart 0 takes 5, the shared value becomes 5, and both charts repaint.
void fmCurve::MoveCoupled(int16_t index, float x, const std::string& unit, float& shared) {
    for (int16_t i = 0; i < 4; ++i) {
        if (ChartInfo_[i].CursorUnit != unit) continue;
        if (i != index) {
            ChartInfo_[i].CursorValue = x;
            ScrollCurve_[i]->Invoke(QStringLiteral("UpdateScroll"), x);
        } else {
            shared = x;
        }
        TraceCurve(i);
    }
}

void fmCurve::ScrollCurve_Change(int16_t index, float x) {
    const std::string unit = ChartInfo_[index].CursorUnit;
    if (unit == "W" && WattCoupled_) {
        MoveCoupled(index, x, unit, SharedWattValue_);
    } else if (unit == "V" && VoltCoupled_) {
        MoveCoupled(index, x, unit, SharedVoltValue_);
    } else {
        // An uncoupled cursor updates and repaints only its own chart.
        ScrollCurve_Scroll(index, x);
        TraceCurve(index);
    }
    platform::DoEvents();
}

// Unticking only clears the flag. Ticking picks a leader: the current chart if it has the unit,
// otherwise the lowest-numbered chart with it. The leader's value then goes to every chart with
// that unit. For example, with charts 1 and 3 in "V" and chart 1 current, ticking Volt gives chart
// 3 chart 1's value.
void fmCurve::ChkCursor_Click(int16_t index) {
    if (index != 0 && index != 1) return;
    const bool ticked = ChkCursor_[index]->isChecked();
    (index == 0 ? WattCoupled_ : VoltCoupled_) = ticked;
    if (!ticked) return;
    const std::string unit = index == 0 ? "W" : "V";
    int16_t leader = -1;
    if (ChartInfo_[CurrentChart_].CursorUnit == unit) leader = CurrentChart_;
    for (int16_t i = 0; i < 4 && leader < 0; ++i)
        if (ChartInfo_[i].CursorUnit == unit) leader = i;
    if (leader < 0) return;
    ScrollCurve_Change(leader, ChartInfo_[leader].CursorValue);
}

void fmCurve::cmdMainReturn_Click() {
    // Does nothing when the main page is not loaded.
    if (MainPage* main = platform::Forms::FindLoaded<MainPage>()) {
        main->raise();
        main->activateWindow();
    }
}

void fmCurve::mnuPrintCurve_Click() {
    // A cancelled dialog prints nothing and says nothing.
    const QString page = WindowPrint::PageName(WindowPrint::Page::Waveform);
    if (!platform::ChoosePrinter(this, platform::PrinterDialogUse::Print, page)) return;
    (void)WindowPrint::PrintWindow(client_, WindowPrint::Page::Waveform, QStringLiteral("The curve window"),
                                   QStringLiteral("Waveform"), [] {}, [] {});
}
