#pragma once
// The core material window: a supplier, then one of its ferrite grades. Every pick becomes the
// working grade of its copy of the transformer window's choices and fixes it; the window that
// opened it takes the copy on OK and drops it when the window is closed otherwise.

#include <QDialog>

#include "MaterialPanel.h"
#include "TransfoEdit.h"

class QComboBox;
class QPushButton;

class fmCore : public QDialog {
    Q_OBJECT

public:
    explicit fmCore(zorvic::TransfoChoices choices, QWidget* parent = nullptr);

    void ShowCoreMaterial();

    zorvic::TransfoChoices Work;

    QComboBox* lstSupplier = nullptr;
    QComboBox* lstCore = nullptr;
    MaterialLabels material;
    QPushButton* cmdOk = nullptr;

private:
    void lstSupplier_Click(int entry);
    void lstCore_Click(int entry);
    void cmdOk_Click();
};
