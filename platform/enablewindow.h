// Disabling a window as the desktop the program was designed on does it: the window and
// everything it owns take no input while it keeps its look, its focus and its activation.
#pragma once

class QWidget;

namespace lumbrisa {

// Disables or enables the top-level window of `janela`. While disabled, no mouse, key,
// wheel, touch, tablet, context-menu, shortcut or drag-and-drop event reaches the window,
// its children, its popups or the actions and shortcuts it owns: each is dropped as it
// arrives. Qt's own QWidget::setEnabled is not used for this: it repaints every child in
// its greyed palette and moves the focus out of the window.
//
// Enabling first lets every event that the display server has sent so far arrive and
// runs it, the input among it still dropped: a click or a key made while the window was
// disabled never acts once it is enabled.
void EnableWindow(QWidget& janela, bool habilitar);

// False between EnableWindow(false) and EnableWindow(true), and for a window Qt disabled.
bool IsWindowEnabled(const QWidget& janela);

}  // namespace lumbrisa
