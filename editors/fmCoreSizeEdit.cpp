/*
 * Edits the core geometry in a copy of the transformer choices, taken either from the standard
 * core table or from the shared custom core list, which it can extend, prune, load and save. Each
 * change of mode, family or core updates Work. ShowGeometry then redraws the boxes, and
 * FillGeometryLists rebuilds both lists, filling Work.Candidates through Update_List so that
 * lstGeometry's entries line up one to one with the candidates. The custom list and the last path
 * used live outside the dialog, so changes to them outlast a cancelled dialog.
 */
#include "fmCoreSizeEdit.h"

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CustomCores.h"
#include "EditorRows.h"
#include "FileDialog.h"
#include "FileManagement.h"
#include "Forms.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "NumericBox.h"
#include "Variables.h"

using namespace zorvic;

// One path for every instance: load and save both start their file dialog from the last file
// chosen, and it is kept even when the load or save that follows fails.
std::string fmCoreSizeEdit::CustomListPath;

namespace {

constexpr int InternalRow = 4;  // "E13/7/4", the core of the "E" family a fresh choice starts from
const QString ListFilter = QStringLiteral("Core List (*.zcl)|*.zcl|All Files (*.*)|*.*");
// The family names in list order: lstType_Click indexes this array with the entry number, and the
// list shows each name with " Serie" appended.
const char* const Families[] = {"E", "RM", "EFD", "Other", "Any"};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Text that does not parse as a locale number reads as 0 rather than failing.
float Number(const QLineEdit* box) {
    float value = 0;
    return ParseLocaleNumber(box->text().toStdString(), value) ? value : 0.0f;
}

}  // namespace

fmCoreSizeEdit::fmCoreSizeEdit(TransfoChoices choices, QWidget* parent) : QDialog(parent), Work(std::move(choices)) {
    setObjectName(QStringLiteral("fmCoreSizeEdit"));
    setWindowTitle(QStringLiteral("Core Size"));
    platform::Forms::Register(this);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* modes = new QHBoxLayout;
    optInternal = new QRadioButton(QStringLiteral("Internal"), this);
    optInternal->setObjectName(QStringLiteral("optCore0"));
    optCustom = new QRadioButton(QStringLiteral("Custom"), this);
    optCustom->setObjectName(QStringLiteral("optCore1"));
    modes->addWidget(optInternal);
    modes->addWidget(optCustom);
    layout->addLayout(modes);

    auto* lists = new QGridLayout;
    lstType = new QComboBox(this);
    lstType->setObjectName(QStringLiteral("lstType"));
    // "Custom Serie" joins the list later than the window is first shown.
    lstType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lstGeometry = new QComboBox(this);
    lstGeometry->setObjectName(QStringLiteral("lstGeometry"));
    lists->addWidget(new QLabel(QStringLiteral("Type :"), this), 0, 0);
    lists->addWidget(lstType, 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("Geometry :"), this), 1, 0);
    lists->addWidget(lstGeometry, 1, 1);
    layout->addLayout(lists);

    auto* size = new QGroupBox(QStringLiteral("Core Size"), this);
    auto* grid = new QGridLayout(size);
    txtGeometry = new QLineEdit(size);
    txtGeometry->setObjectName(QStringLiteral("txtGeometry"));
    grid->addWidget(txtGeometry, 0, 0, 1, 3);
    struct Row {
        QLineEdit** box;
        const char* caption;
        const char* name;
        const char* unit;
        const char* tip;
    };
    // Each row writes its box through the pointer's address, so this loop sets txtAe to txtVe and
    // places them on grid rows 1 to 5.
    const Row rows[] = {{&txtAe, "Ae", "txtAe", "mm2", "Effective Magnetic Area"},
                        {&txtLe, "Le", "txtLe", "mm", "Mean Magentic Path Lenght"},
                        {&txtLm, "Lm", "txtLm", "mm", "Mean Lenght per Turn"},
                        {&txtW, "W", "txtW", "mm2", "Core Window Area"},
                        {&txtVe, "Ve", "txtVe", "mm3", "Volume"}};
    int r = 1;
    for (const Row& row : rows) {
        const BoxRow made = AddBoxRow(grid, r++, {{}, QString::fromLatin1(row.caption), QString::fromLatin1(row.name),
                                                  QString::fromLatin1(row.unit)});
        made.caption->setToolTip(QString::fromLatin1(row.tip));
        *row.box = made.box;
        new NumericBox(made.box, 0, 0, {}, {}, nullptr);
    }
    cmdEnter = EditorButton(size, QStringLiteral("cmdEnter"), QStringLiteral("Enter / Update"));
    cmdEnter->setToolTip(QStringLiteral("Add to current Custom Serie"));
    cmdDelete = EditorButton(size, QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    // After the loop r is 6, the row below the last value box.
    grid->addWidget(cmdEnter, r, 0, 1, 2);
    grid->addWidget(cmdDelete, r, 2);
    layout->addWidget(size);

    auto* base = new QGroupBox(QStringLiteral("DataBase"), this);
    auto* baseRow = new QHBoxLayout(base);
    cmdLoad = EditorButton(base, QStringLiteral("cmdLoad"), QStringLiteral("Load"));
    cmdLoad->setToolTip(QStringLiteral("Load Custom Serie"));
    cmdSave = EditorButton(base, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdSave->setToolTip(QStringLiteral("Save Current Custom Serie"));
    baseRow->addWidget(cmdLoad);
    baseRow->addWidget(cmdSave);
    layout->addWidget(base);
    cmdOk = EditorButton(this, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    layout->addWidget(cmdOk, 0, Qt::AlignRight);

    connect(optInternal, &QRadioButton::clicked, this, &fmCoreSizeEdit::optCore_Click);
    connect(optCustom, &QRadioButton::clicked, this, &fmCoreSizeEdit::optCore_Click);
    connect(lstType, &QComboBox::activated, this, &fmCoreSizeEdit::lstType_Click);
    connect(lstGeometry, &QComboBox::activated, this, &fmCoreSizeEdit::lstGeometry_Click);
    connect(cmdEnter, &QPushButton::clicked, this, &fmCoreSizeEdit::cmdEnter_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &fmCoreSizeEdit::cmdDelete_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &fmCoreSizeEdit::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &fmCoreSizeEdit::cmdSave_Click);
    connect(cmdOk, &QPushButton::clicked, this, &fmCoreSizeEdit::cmdOk_Click);

    ShowGeometry();
    FillGeometryLists();
}

void fmCoreSizeEdit::ShowGeometry() {
    const bool custom = Work.CustomCoreMode;
    optCustom->setChecked(custom);
    optInternal->setChecked(!custom);
    // An empty custom list has no core to show; the working core stays what it was.
    const CoreGeometry shown = custom && CustomCoreCount <= 0 ? CoreGeometry{} : Work.Core;
    txtGeometry->setText(Text(shown.Name));
    const std::pair<QLineEdit*, float> values[] = {
        {txtAe, shown.Ae}, {txtLe, shown.Le}, {txtLm, shown.Lm}, {txtW, shown.W}, {txtVe, shown.Ve}};
    for (auto [box, value] : values) {
        box->setText(Text(Format(value, "#0.0")));
        box->setReadOnly(!custom);
    }
    txtGeometry->setReadOnly(!custom);
    // Enter, Delete, Load and Save all act on the custom list, so they are enabled only in custom
    // mode.
    for (QPushButton* b : {cmdEnter, cmdDelete, cmdLoad, cmdSave}) b->setEnabled(custom);
}

void fmCoreSizeEdit::FillGeometryLists() {
    lstGeometry->clear();
    lstType->clear();
    // SourceCores, both lists and, through Update_List, the candidates are rebuilt from scratch on
    // every call.
    SourceCores.clear();
    if (Work.CustomCoreMode) {
        lstType->addItem(QStringLiteral("Custom Serie"));
        // The count is clamped to 0..CustomCoreListSize, so a negative or oversized count cannot
        // read outside the list.
        for (int i = 0; i < std::clamp<int>(CustomCoreCount, 0, CustomCoreListSize); ++i)
            SourceCores.push_back(CustomCoreList[static_cast<std::size_t>(i)]);
    } else {
        for (const char* family : Families) lstType->addItem(QString::fromLatin1(family) + QStringLiteral(" Serie"));
        SourceCores.assign(StandardCoreTable.begin(), StandardCoreTable.end());
    }
    Update_List();
    // In custom mode GeometryListType is "Custom", which matches the single "Custom Serie" entry.
    lstType->setCurrentIndex(lstType->findText(Text(Work.GeometryListType) + QStringLiteral(" Serie")));
    // A working core that is not among the listed candidates leaves the geometry list with no
    // selection.
    lstGeometry->setCurrentIndex(lstGeometry->findText(Text(Work.Core.Name)));
}

// Copies each source core of the current family, or every core for "Any", into Work.Candidates in
// list order, so entry k of lstGeometry is Candidates[k]. It stops when Candidates is full, and
// CandidateLast keeps its old value when no core matches.
void fmCoreSizeEdit::Update_List() {
    std::size_t k = 0;
    for (const CoreGeometry& core : SourceCores) {
        if (k >= Work.Candidates.size()) break;
        // For "RM" only rows with Series "RM" count; custom cores carry Series "Custom", which
        // matches the custom mode's family.
        if (Work.GeometryListType == "Any" || core.Series == Work.GeometryListType) {
            lstGeometry->addItem(Text(core.Name));
            Work.Candidates[k] = core;
            Work.CandidateLast = static_cast<int16_t>(k);
            ++k;
        }
    }
}

void fmCoreSizeEdit::FirstCustomCore() {
    // An empty custom list leaves Work.Core as it was.
    if (CustomCoreCount > 0) Work.Core = CustomCoreList[0];
}

void fmCoreSizeEdit::BackToInternal() {
    Work.CustomCoreMode = false;
    Work.GeometryListType = "E";
    Work.Core = StandardCoreTable[InternalRow];
}

void fmCoreSizeEdit::optCore_Click() {
    const bool custom = optCustom->isChecked();
    // Both buttons reach here; a click on the button already checked changes nothing.
    if (custom == Work.CustomCoreMode) return;
    if (custom) {
        Work.CustomCoreMode = true;
        // The Series every custom core gets in cmdEnter_Click, so Update_List keeps them all.
        Work.GeometryListType = "Custom";
        FirstCustomCore();
    } else {
        BackToInternal();
    }
    ShowGeometry();
    FillGeometryLists();
}

void fmCoreSizeEdit::lstType_Click(int entry) {
    // In custom mode the one entry is the custom family itself: choosing it frees the geometry.
    if (entry >= 0 && !Work.CustomCoreMode && entry < 5) {
        Work.GeometryListType = Families[entry];
        const std::string& family = Work.GeometryListType;
        // The table's first row stays the core for "Any" and for a family with no row; otherwise
        // the family's first row in table order is taken.
        Work.Core = StandardCoreTable[0];
        for (const CoreGeometry& row : StandardCoreTable)
            if (family != "Any" && row.Series == family) {
                Work.Core = row;
                break;
            }
    }
    // Choosing a family clears the user's geometry pick even when the entry was not a valid
    // family.
    Work.UserCoreGeometry = false;
    ShowGeometry();
    FillGeometryLists();
}

void fmCoreSizeEdit::lstGeometry_Click(int entry) {
    // An entry past CandidateLast leaves the core unchanged but still marks it as the user's pick.
    if (entry >= 0 && entry <= Work.CandidateLast) Work.Core = Work.Candidates[static_cast<std::size_t>(entry)];
    Work.UserCoreGeometry = true;
    ShowGeometry();
}

bool fmCoreSizeEdit::AddToCustomList(bool fromCurrent) {
    // With fromCurrent the working core is offered; otherwise the buffer the boxes filled. Only
    // Added or Replaced counts as accepted.
    if (fromCurrent) EditBuffer = Work.Core;
    const CustomListChange change = zorvic::AddToCustomList(EditBuffer, fromCurrent);
    return change == CustomListChange::Added || change == CustomListChange::Replaced;
}

void fmCoreSizeEdit::cmdEnter_Click() {
    EditBuffer = CoreGeometry{};
    // Series "Custom" makes the new core show among the custom family's candidates.
    EditBuffer.Series = "Custom";
    EditBuffer.Name = txtGeometry->text().toStdString();
    EditBuffer.Ae = Number(txtAe);
    EditBuffer.Le = Number(txtLe);
    EditBuffer.Lm = Number(txtLm);
    EditBuffer.Ve = Number(txtVe);
    EditBuffer.W = Number(txtW);
    // A refused core never becomes the working core: the design would run on it. The boxes keep
    // what was typed, and the focus goes where the first correction is due.
    if (!AddToCustomList(false)) {
        const CoreField field = CoreFieldToCorrect(EditBuffer);
        // In the order of CoreField; a full list (None) refuses any core, the name box is as good as any.
        QLineEdit* boxes[] = {txtGeometry, txtGeometry, txtAe, txtLe, txtLm, txtW, txtVe};
        QLineEdit* box = boxes[static_cast<std::size_t>(field)];
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    // Only an accepted core becomes the working core; the lists are then rebuilt to include it.
    Work.Core = EditBuffer;
    ShowGeometry();
    FillGeometryLists();
}

void fmCoreSizeEdit::cmdDelete_Click() {
    if (CustomCoreCount <= 0) return;
    const std::string name = txtGeometry->text().toStdString();
    // Removes the first entry named as in the name box: the last entry moves into its slot, the
    // last slot is cleared and the list is sorted again. With three cores and slot 0 deleted, slot
    // 2 moves to slot 0, slot 2 is emptied and the count drops to 2.
    for (int i = 0; i < CustomCoreCount; ++i) {
        auto& entry = CustomCoreList[static_cast<std::size_t>(i)];
        if (entry.Name != name) continue;
        const auto last = static_cast<std::size_t>(CustomCoreCount - 1);
        // With one core left its slot is the last, so it is simply cleared.
        entry = CustomCoreCount > 1 ? CustomCoreList[last] : CoreGeometry{};
        CustomCoreList[last] = CoreGeometry{};
        --CustomCoreCount;
        SortCustomList();
        break;
    }
    // The working core becomes the list's first core when any remains, whether or not a name
    // matched; an emptied list leaves Work.Core as it was, and ShowGeometry shows blank fields.
    FirstCustomCore();
    ShowGeometry();
    FillGeometryLists();
}

void fmCoreSizeEdit::cmdLoad_Click() {
    const std::optional<QString> path = platform::ShowFileDialog(
        platform::FileDialogKind::Open, ListFilter, QString::fromStdString(CustomListPath), this);
    // No path, or an empty one, leaves everything as it was.
    if (!path || path->isEmpty()) return;
    CustomListPath = path->toStdString();
    // A load that does not finish leaves the working core and the lists untouched, though the path
    // is kept.
    if (LoadCustomCoreList(CustomListPath) != FileStatus::Done) return;
    FirstCustomCore();
    ShowGeometry();
    FillGeometryLists();
}

void fmCoreSizeEdit::cmdSave_Click() {
    const std::optional<QString> path = platform::ShowFileDialog(
        platform::FileDialogKind::Save, ListFilter, QString::fromStdString(CustomListPath), this);
    if (!path || path->isEmpty()) return;
    CustomListPath = path->toStdString();
    // An empty list is told by the engine; a file that could not be written, here, as a project
    // file that could not be saved is. The list itself is unchanged either way.
    const SaveOutcome saved = SaveCustomCoreList(CustomListPath);
    // Only a file that could not be written is reported here.
    if (saved == FileStatus::NotWritable)
        platform::ShowMessage(QString::fromStdString(CannotSaveMessage(CustomListPath, saved.write)),
                              platform::Buttons::OK, QStringLiteral("File Error"), this);
}

void fmCoreSizeEdit::cmdOk_Click() {
    // OK in custom mode with an empty list does not close the dialog: it returns to the internal E
    // core and redraws it, so a second OK accepts that core.
    if (Work.CustomCoreMode && CustomCoreCount <= 0) {
        BackToInternal();
        ShowGeometry();
        FillGeometryLists();
        return;
    }
    accept();
}
