/*
 * Builds the summary window from the SummaryLines tables: the input frames stacked above a tab
 * widget with one tab per output and a Total tab. Each label keeps a caption function, and
 * Form_Load rewrites every label from it. Form_Load also shows only the input frames that match
 * the AC or DC input setting. A file-level pointer holds the first loaded window for ShowSummary
 * and Loaded, and that window's destructor clears it.
 */
#include "fmSummary.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "Forms.h"
#include "SummaryLines.h"
#include "Variables.h"

namespace {

// The window that ShowSummary reuses and Loaded returns.
fmSummary* summary = nullptr;

}  // namespace

fmSummary::fmSummary(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fmSummary"));
    setWindowTitle(QStringLiteral("All Design Parameters"));
    setAttribute(Qt::WA_DeleteOnClose);
    platform::Forms::Register(this);
    // Only the first window is kept, so a later construction never replaces it.
    if (!summary) summary = this;

    auto* layout = new QVBoxLayout(this);
    for (const auto& frame : SummaryLines::InputFrames()) {
        QGroupBox* box = AddFrame(this, frame, NoTab, SummaryLines::Caption);
        // Each input frame is kept with its input kind so that Form_Load can show or hide it.
        inputFrames_.emplace_back(box, frame.shownFor);
        layout->addWidget(box);
    }

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Six captions, one for each of the OutputTabs tabs; `k` indexes both, and gives the tab's
    // label names and captions.
    const char* const tabs[] = {"OUT", "Out 1", "Out 2", "Out 3", "Out 4", "Out 5"};
    for (int k = 0; k < SummaryLines::OutputTabs; ++k) {
        auto* tab = new QWidget;
        auto* tabLayout = new QVBoxLayout(tab);
        for (const auto& frame : SummaryLines::OutputFrames())
            tabLayout->addWidget(AddFrame(tab, frame, k,
                                          [k](const SummaryLines::OutputLabel& label) {
                                              return SummaryLines::OutputCaption(label, k);
                                          }));
        tabLayout->addStretch();
        SSTab1->addTab(tab, QString::fromLatin1(tabs[k]));
    }
    auto* total = new QWidget;
    auto* totalLayout = new QVBoxLayout(total);
    for (const auto& frame : SummaryLines::TotalFrames())
        totalLayout->addWidget(AddFrame(total, frame, NoTab, SummaryLines::Caption));
    totalLayout->addStretch();
    SSTab1->addTab(total, QStringLiteral("Total"));
    layout->addWidget(SSTab1);

    // The captions are written before sizing, so the size hints include the text.
    Form_Load();
    // Opens wide enough for the whole tab bar: a tab behind the bar's scroll arrows is easily
    // missed.
    const QMargins margins = layout->contentsMargins();
    // The tab widget's frame is counted on both sides.
    const int frame = 2 * SSTab1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, SSTab1);
    const int tabsWidth = SSTab1->tabBar()->sizeHint().width() + frame + margins.left() + margins.right();
    resize(std::max(sizeHint().width(), tabsWidth), sizeHint().height());
}

fmSummary::~fmSummary() {
    if (summary == this) summary = nullptr;
}

template <class Label, class Caption>
QGroupBox* fmSummary::AddFrame(QWidget* parent, const SummaryLines::Frame<Label>& frame, int tab, Caption caption) {
    const auto objectName = [tab](const char* name) {
        return tab == NoTab ? QString::fromLatin1(name) : SummaryLines::OutputName(name, tab);
    };
    auto* box = new QGroupBox(QString::fromLatin1(frame.caption), parent);
    box->setObjectName(objectName(frame.name));
    auto* column = new QVBoxLayout(box);
    for (const Label& label : frame.labels) {
        auto* shown = new QLabel(box);
        shown->setObjectName(objectName(label.name));
        column->addWidget(shown);
        // The caption refers to the table's own label entry, which must live as long as the
        // window.
        labels_.push_back({shown, [caption, &label] { return caption(label); }});
    }
    return box;
}

fmSummary* fmSummary::Loaded() { return summary; }

fmSummary& fmSummary::ShowSummary() {
    // Closing deletes the window and clears the pointer, so the next call builds a new window.
    fmSummary* window = summary ? summary : new fmSummary;
    if (!window->isVisible()) window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

void fmSummary::Form_Load() {
    const bool ac = zorvic::Settings.ACInput;
    using SummaryLines::ShownFor;
    for (const auto& [frame, shownFor] : inputFrames_)
        frame->setVisible(shownFor == ShownFor::Always || (shownFor == ShownFor::AcInput) == ac);
    for (const ShownLabel& line : labels_) line.label->setText(line.caption());
}
