/*
 * Shows the core material dialog over a copy of the transformer choices and keeps its two lists in
 * step with that copy. The constructor lays out the supplier and grade lists, the material labels
 * and OK, then calls ShowCoreMaterial. Each list handler changes Work, marks the material as the
 * user's pick and calls ShowCoreMaterial again, which redraws everything from Work.
 */
#include "fmCore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "EditorRows.h"
#include "Forms.h"
#include "TitleRoom.h"
#include "NumberText.h"
#include "Variables.h"

using namespace zorvic;

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

fmCore::fmCore(TransfoChoices choices, QWidget* parent) : QDialog(parent), Work(std::move(choices)) {
    setObjectName(QStringLiteral("fmCore"));
    setWindowTitle(QStringLiteral("Transformer Core Material"));
    platform::Forms::Register(this);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* lists = new QGridLayout;
    lstSupplier = new QComboBox(this);
    lstSupplier->setObjectName(QStringLiteral("lstSupplier"));
    lstCore = new QComboBox(this);
    lstCore->setObjectName(QStringLiteral("lstCore"));
    lists->addWidget(new QLabel(QStringLiteral("Supplier"), this), 0, 0);
    lists->addWidget(lstSupplier, 1, 0);
    lists->addWidget(new QLabel(QStringLiteral("Ferrite Grade"), this), 0, 1);
    lists->addWidget(lstCore, 1, 1);
    layout->addLayout(lists);
    auto* frame = new QGroupBox(QStringLiteral("Core Physical Parameters"), this);
    material = AddMaterialLabels(new QGridLayout(frame), 0, 1);
    layout->addWidget(frame);
    cmdOk = EditorButton(this, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    layout->addWidget(cmdOk, 0, Qt::AlignRight);
    KeepTitleWhole(this, frame);

    connect(lstSupplier, &QComboBox::activated, this, &fmCore::lstSupplier_Click);
    connect(lstCore, &QComboBox::activated, this, &fmCore::lstCore_Click);
    connect(cmdOk, &QPushButton::clicked, this, &fmCore::cmdOk_Click);
    ShowCoreMaterial();
}

void fmCore::ShowCoreMaterial() {
    ShowMaterial(material, Work.Material, MaterialStyle::MaterialWindow);
    // The supplier list is filled only on the first show; later calls only select in it.
    if (lstSupplier->count() == 0)
        for (const std::string& name : SupplierNames) lstSupplier->addItem(Text(name));
    // The grade list depends on the current supplier, so it is rebuilt on every call.
    lstCore->clear();
    for (const CoreMaterial& row : CoreMaterialTable)
        if (row.Supplier == Work.Supplier) lstCore->addItem(Text(row.Name));
    // findText gives -1 for a name that is not listed, which leaves that list with no selection.
    lstSupplier->setCurrentIndex(lstSupplier->findText(Text(Work.Supplier)));
    lstCore->setCurrentIndex(lstCore->findText(Text(Work.Material.Name)));
}

void fmCore::lstSupplier_Click(int entry) {
    if (entry < 0) return;
    Work.Supplier = lstSupplier->itemText(entry).toStdString();
    for (const CoreMaterial& row : CoreMaterialTable)
        if (row.Supplier == Work.Supplier) {
            Work.Material = row;
            break;
        }
    Work.UserCoreMaterial = true;
    ShowCoreMaterial();
}

void fmCore::lstCore_Click(int entry) {
    if (entry >= 0) {
        const std::string name = lstCore->itemText(entry).toStdString();
        for (const CoreMaterial& row : CoreMaterialTable)
            if (row.Name == name) Work.Material = row;
    }
    // The material is marked as the user's pick even when no entry was activated.
    Work.UserCoreMaterial = true;
    ShowCoreMaterial();
}

void fmCore::cmdOk_Click() { accept(); }
