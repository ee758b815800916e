// Texts a user can read whole: a dialog's title is not cut, the chip editor's loss lines stand out
// from the window, and the panel lines of the schematic stay inside their frames.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <cmath>
#include <memory>

#include "Colours.h"
#include "EditorCalls.h"
#include "MainPageFixture.h"
#include "Placement.h"
#include "TransfoEdit.h"
#include "fmCore.h"
#include "fmZorvic.h"

using namespace zorvic;

namespace {

// Relative luminance of a colour as the contrast of texts measures it.
double Luminance(const QColor& colour) {
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The inside of a frame, below its title and border, in the frame's pixels.
QRect Inside(const QGroupBox* frame) {
    const int top = platform::TwipsToPixels(FrameContentsTop(frame));
    return {0, top, frame->width(), frame->height() - top};
}

class ReadableTextsTest : public MainPageFixture {};

}  // namespace

TEST_F(ReadableTextsTest, MaterialWindowIsWideEnoughForItsTitle) {
    fmCore window(zorvic::LoadTransfoChoices());
    window.show();
    QApplication::processEvents();
    // A title bar writes the title bold beside the window icon and three frame buttons.
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    EXPECT_GE(window.width(), metrics.horizontalAdvance(window.windowTitle()) + 4 * metrics.height());
}

TEST_F(ReadableTextsTest, ChipLossLinesContrastWithTheWindowAndKeepTheirBarsColours) {
    fmZorvic editor;
    LoadChipEditor(editor);
    editor.show();
    QApplication::processEvents();
    const QImage shown = editor.grab().toImage();
    const struct {
        QLabel* line;
        QWidget* bar;
    } losses[] = {{editor.lblBiasLosses, editor.picBiasLosses},
                  {editor.lblConductLosses, editor.picConductLosses},
                  {editor.lblSwitchLosses, editor.picSwitchLosses}};
    for (const auto& loss : losses) {
        const QColor text = loss.line->palette().color(QPalette::WindowText);
        const QColor ground = loss.line->parentWidget()->palette().color(QPalette::Window);
        EXPECT_GE(Contrast(text, ground), 4.5) << loss.line->objectName().toStdString();
        // The bar's colour marks the line: it shows on the line's row, left of the text.
        const QColor barColour = loss.bar->palette().color(QPalette::Window);
        const QPoint at = loss.line->mapTo(&editor, QPoint(0, 0));
        const QRect row(0, at.y(), at.x(), loss.line->height());
        bool marked = false;
        for (int y = row.top(); y <= row.bottom() && !marked; ++y)
            for (int x = row.left(); x <= row.right() && !marked; ++x) marked = shown.pixelColor(x, y) == barColour;
        EXPECT_TRUE(marked) << loss.line->objectName().toStdString();
    }
}

TEST_F(ReadableTextsTest, PanelLinesStayInsideTheirFrames) {
    const SchematicLayout& layout = page->Layout();
    for (float zoom : {0.76f, 0.9f, 1.0f, 1.5f}) {
        ShowDrawingAt(platform::TwipsToPixels(zoom * static_cast<float>(layout.SchematicWidth)),
                      platform::TwipsToPixels(zoom * static_cast<float>(layout.SchematicHeight) + 900));
        ASSERT_TRUE(Shown(page->fmLosses));
        for (const QLabel* line : page->lblPower) {
            const auto* frame = qobject_cast<const QGroupBox*>(line->parentWidget());
            ASSERT_TRUE(frame);
            EXPECT_TRUE(Inside(frame).contains(line->geometry()))
                << line->objectName().toStdString() << " at zoom " << page->LastDrawing().Zoom;
            // The losses frame lies over the other panel: no line of that one goes under it.
            const QRect shown(line->mapTo(page->picSchematic, QPoint(0, 0)), line->size());
            EXPECT_TRUE(frame != page->fmPower || !page->fmLosses->geometry().intersects(shown))
                << line->objectName().toStdString() << " under the losses at zoom " << page->LastDrawing().Zoom;
        }
    }
}
