#pragma once
// Dialogs of a fixed size are as narrow as their controls; a window manager then cuts their
// title. This widens such a dialog so that its whole title shows in the title bar.

class QWidget;

// Pixels a title bar needs for the window's title: the text in a bold title font, the window
// icon and the frame's buttons.
int TitleBarWidth(const QWidget* window);
// Widens `spanning`, a control that spans the dialog's width, so that the dialog (whose layout
// fixes its size) is at least TitleBarWidth wide.
void KeepTitleWhole(const QWidget* dialog, QWidget* spanning);
