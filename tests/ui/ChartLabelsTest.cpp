// The texts of the curve window's charts as the user sees them: for every curve of the sample
// designs, in every layout, at the smallest window and at a maximised one on a 1366 x 768
// screen, no two texts of a chart touch, and none touches the chart's select button or cursor or
// leaves its box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "CurveChartBox.h"
#include "DesignFields.h"
#include "MessageBox.h"
#include "Twips.h"
#include "Variables.h"
#include "fmCurve.h"

namespace {

// A place in twips, named for the message.
struct Area {
    QRect rect;
    std::string what;
};

Area AreaOf(const platform::TwipRect& r, const std::string& what) {
    return {QRect(r.Left, r.Top, r.Width, r.Height), what};
}

class ChartLabelsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string design = std::string(ZORVIC_SCREEN_DESIGNS "/") + GetParam() + ".json";
        std::string overrideError;
        ASSERT_TRUE(zorvic::dump::ComputeWithOverridesFile(design, overrideError)) << overrideError;
        ASSERT_FALSE(zorvic::Settings.PowerTooHigh);
        platform::MessageScript::Clear();
        QString error;
        window = fmCurve::Create(error);
        ASSERT_TRUE(window) << error.toStdString();
        window->show();
    }

    // The layout options as the user clicks them: "Single", "Dual" or "Quad", then the
    // arrangement of two or four charts.
    void Layout(int number, int sub) {
        QTest::mouseClick(window->optNumber(number), Qt::LeftButton);
        if (number == 1) QTest::mouseClick(window->optDual(sub), Qt::LeftButton);
        if (number == 2) QTest::mouseClick(window->optQuad(sub), Qt::LeftButton);
        QApplication::processEvents();
    }

    void Assign(int chart, int16_t type) {
        QTest::mouseClick(window->cmdCurve(chart), Qt::LeftButton);
        window->mnuCurve_Click(type);
    }

    // Every shown chart: its texts, its select button and its cursor lie apart, inside the box.
    void ExpectApart(const std::string& where) {
        for (int i = 0; i < 4; ++i) {
            CurveChartBox* box = window->picCurve(i);
            if (!box->isVisible()) continue;
            const int32_t width = platform::TwipWidth(box);
            const int32_t height = platform::TwipHeight(box);
            std::vector<Area> areas{AreaOf(platform::TwipGeometry(window->cmdCurve(i)), "select button"),
                                    AreaOf(platform::TwipGeometry(window->ScrollCurve(i).Widget()), "cursor")};
            const ChartPlot& plot = window->LastPlot(i);
            int written = 0;
            for (const PlotText& t : plot.Texts) {
                if (t.Text.empty()) continue;
                ++written;
                const Area a{QRect(t.X, t.Y, t.Width, t.Height), t.Text};
                const std::string chart = where + " " + window->Chart(i).Caption + ": \"" + t.Text + "\"";
                EXPECT_TRUE(QRect(0, 0, width, height).contains(a.rect)) << chart << " leaves the box";
                for (const Area& b : areas)
                    EXPECT_FALSE(a.rect.intersects(b.rect)) << chart << " touches \"" << b.what << "\"";
                areas.push_back(a);
            }
            // The title and at least a label on each axis are written.
            EXPECT_GE(written, 3) << where << " " << window->Chart(i).Caption;
        }
    }

    std::unique_ptr<fmCurve> window;
};

TEST_P(ChartLabelsTest, NoTextTouchesAnotherInAnyLayoutOrWindowSize) {
    const QSize smallest = window->minimumSize();
    const char* const names[3][2] = {{"single", ""}, {"dual", "dual side by side"}, {"quad", "quad stacked"}};
    for (const QSize size : {smallest, QSize(1366, 700)}) {
        window->resize(size);
        QApplication::processEvents();
        const std::string at = std::to_string(window->width()) + "x" + std::to_string(window->height()) + " ";
        for (int number = 0; number < 3; ++number)
            for (int sub = 0; sub < (number == 0 ? 1 : 2); ++sub) {
                Layout(number, sub);
                std::vector<int> shown;
                for (int i = 0; i < 4; ++i)
                    if (window->picCurve(i)->isVisible()) shown.push_back(i);
                // Every curve once, on the charts the layout shows.
                for (int16_t first = 0; first < 20; first += static_cast<int16_t>(shown.size())) {
                    for (size_t k = 0; k < shown.size(); ++k)
                        Assign(shown[k], static_cast<int16_t>((first + k) % 20 + 1));
                    ExpectApart(at + names[number][sub]);
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(SampleDesigns, ChartLabelsTest,
                         ::testing::Values("default", "six-outputs", "dc-input"), [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
