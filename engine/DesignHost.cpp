/*
 * Gives every host call a default answer and keeps the current host behind one pointer that starts
 * at a file-local default instance. Because InstallHost turns nullptr back into that instance,
 * Host() always yields an object, and HostInstalled tells the default apart from an installed one.
 */
#include "DesignHost.h"

#include "Variables.h"

namespace zorvic {

namespace {
DesignHost noHost;
DesignHost* installed = &noHost;
}  // namespace

// Each answer is the cautious one for its buttons: OK only when OK is the sole button, No for
// YesNo, and Cancel for OKCancel and YesNoCancel.
MessageAnswer DesignHost::ShowMessage(const std::string&, MessageButtons buttons, const std::string&) {
    switch (buttons) {
    case MessageButtons::OK:
        return MessageAnswer::OK;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Cancel;
    }
}

// 2 is the shell's answer for a missing file, so callers see that nothing opened.
int DesignHost::ShellOpen(const std::string&) { return 2; }
void DesignHost::DoEvents() {}
void DesignHost::EditInputPara() {}
void DesignHost::EditZorvicPara() {}
bool DesignHost::ChipEditorIsActive() { return false; }
void DesignHost::CloseChipEditor() {}
void DesignHost::ShowPowerWarning(bool) {}
void DesignHost::SetOutputLabelTags(int, const std::string&, const std::string&) {}
void DesignHost::AddToCustomList(const CoreGeometry&) {}
void DesignHost::DesignFileChanged() {}
void DesignHost::ShowProjectName(const std::string&) {}
// With AdditionalOutputs 2, outputs 1 and 2 count as shown and outputs 3 to 5 do not.
bool DesignHost::OutputBlockShown(int output) { return output <= Settings.AdditionalOutputs; }
void DesignHost::ShowOutputBlock(int, bool) {}

DesignHost& Host() { return *installed; }

void InstallHost(DesignHost* host) { installed = host ? host : &noHost; }

bool HostInstalled() { return installed != &noHost; }

}  // namespace zorvic
