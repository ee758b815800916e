#pragma once
// The core geometry window: a geometry of the program's own table, filtered by family, or one of
// the user's custom cores, which are entered, deleted, saved and loaded here. The list shown is
// the list of candidate cores; picking a geometry fixes it, picking a family frees it. It works
// on a copy of the transformer window's choices, which that window takes on OK; the custom list
// itself changes at once.

#include <QDialog>

#include "Components.h"
#include "TransfoEdit.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class fmCoreSizeEdit : public QDialog {
    Q_OBJECT

public:
    explicit fmCoreSizeEdit(zorvic::TransfoChoices choices, QWidget* parent = nullptr);

    // Puts EditBuffer (or, with fromCurrent, the working core) into the custom list; true when
    // the list took it.
    bool AddToCustomList(bool fromCurrent);
    // Fills lstGeometry and the candidate cores from SourceCores.
    void Update_List();

    zorvic::TransfoChoices Work;

    zorvic::CoreGeometry EditBuffer;

    QRadioButton* optInternal = nullptr;
    QRadioButton* optCustom = nullptr;
    QComboBox* lstType = nullptr;
    QComboBox* lstGeometry = nullptr;
    QLineEdit* txtGeometry = nullptr;
    QLineEdit* txtAe = nullptr;
    QLineEdit* txtLe = nullptr;
    QLineEdit* txtLm = nullptr;
    QLineEdit* txtW = nullptr;
    QLineEdit* txtVe = nullptr;
    QPushButton* cmdEnter = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOk = nullptr;

    // Where the custom list was last loaded from or saved to; the project keeps its own name.
    static std::string CustomListPath;

private:
    void ShowGeometry();
    void FillGeometryLists();
    void optCore_Click();
    void lstType_Click(int entry);
    void lstGeometry_Click(int entry);
    void cmdEnter_Click();
    void cmdDelete_Click();
    void cmdLoad_Click();
    void cmdSave_Click();
    void cmdOk_Click();
    // The working core becomes custom entry 0, unless the list is empty.
    void FirstCustomCore();
    void BackToInternal();

    std::vector<zorvic::CoreGeometry> SourceCores;
};
