/*
 * Holds the base behaviour of the editor services and the pointer to the services now in use.
 * Services() returns whatever InstallEditorServices last set. It falls back to a file-local
 * instance whose methods are these defaults, so an editor can call it with no main window present.
 */
#include "EditorServices.h"

#include <QPushButton>

#include "ComputeDesign.h"
#include "DesignCommands.h"
#include "Forms.h"
#include "OutputEdit.h"
#include "fmTransfo.h"

using namespace zorvic;

namespace {

// The base class's destructor is protected, so an object with its default behaviour can only be
// made through this empty subclass.
class DesignAlone final : public EditorServices {};

DesignAlone designAlone;
EditorServices* installed = &designAlone;

}  // namespace

void EditorServices::UpdateInstance() { ComputeDesign(); }

bool EditorServices::EditOutputPara(int16_t, QWidget*) { return false; }

void EditorServices::UpdateOutput(int16_t index) { StoreOutputWork(index); }

void EditorServices::EnableAddOutput(bool enabled) { EnableTransformerAddOutput(enabled); }

// The recomputation goes through Services(), so an installed main window's UpdateInstance runs
// rather than this default.
void EditorServices::RegulationType_Click() {
    ChooseSecondaryLoopAgain();
    Services().UpdateInstance();
}

EditorServices& Services() { return *installed; }

void InstallEditorServices(EditorServices* services) { installed = services ? services : &designAlone; }

void WithdrawEditorServices(const EditorServices* services) {
    if (installed == services) installed = &designAlone;
}

void EnableTransformerAddOutput(bool enabled) {
    if (fmTransfo* transformer = platform::Forms::FindLoaded<fmTransfo>()) transformer->cmdAddOutput->setEnabled(enabled);
}

void DropTransformerEdits() {
    if (fmTransfo* transformer = platform::Forms::FindLoaded<fmTransfo>()) transformer->DropEdits();
}
