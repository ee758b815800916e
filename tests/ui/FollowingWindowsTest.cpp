// The windows that follow the design: open beside the main window while the user changes the
// design, each shows afterwards what it shows when opened on the changed design. (The bill of
// materials is modal: no change of the design can reach it while it is open.)

#include <iterator>
#include <vector>

#include "CommandFixture.h"
#include "DesignSnapshot.h"
#include "Forms.h"
#include "Variables.h"
#include "fmCurve.h"
#include "fmSummary.h"
#include "fmTransfo.h"

using namespace zorvic;

namespace {

using View = snapshot::Json;

// The curve window's charts besides: the cursor read-outs and every text and line drawn.
View CurveView(const QWidget* window) {
    const auto& curves = static_cast<const fmCurve&>(*window);
    View view = snapshot::Texts(window);
    for (int i = 0; i < 4; ++i) {
        View& chart = view["chart " + std::to_string(i)];
        chart["cursor"] = curves.CursorTexts(i);
        for (const PlotText& text : curves.LastPlot(i).Texts) chart["texts"].push_back(text.Text);
        for (const PlotLine& line : curves.LastPlot(i).Traces)
            chart["traces"].push_back({line.X1, line.Y1, line.X2, line.Y2});
    }
    return view;
}

void NoSetUp(QWidget*) {}

// A drain current and a loss curve, both drawn against the input power.
void DrawTwoCurves(QWidget* window) {
    auto& curves = static_cast<fmCurve&>(*window);
    curves.picCurve_Click(0);
    curves.mnuCurve_Click(1);
    curves.picCurve_Click(1);
    curves.mnuCurve_Click(19);
}

struct FollowingWindow {
    const char* name;
    QPushButton* MainPage::*command;  // the main window's command that opens it
    void (*setUp)(QWidget*);          // what the user does in it once open
    View (*view)(const QWidget*);
};

const FollowingWindow Followers[] = {{"fmSummary", &MainPage::cmdSummary, NoSetUp, snapshot::Texts},
                                     {"fmTransfo", &MainPage::cmdTransformer, NoSetUp, snapshot::Texts},
                                     {"fmCurve", &MainPage::cmdCurve, DrawTwoCurves, CurveView}};

class FollowingWindowsTest : public CommandFixture {
protected:
    void TearDown() override {
        // No window stays loaded for the tests after this one.
        for (const FollowingWindow& w : Followers)
            while (QWidget* window = platform::Forms::Find(QString::fromLatin1(w.name))) delete window;
        CommandFixture::TearDown();
    }
    QWidget* Open(const FollowingWindow& w) {
        Click(page.get()->*w.command);
        QWidget* window = platform::Forms::Find(QString::fromLatin1(w.name));
        if (window) w.setUp(window);
        return window;
    }
};

}  // namespace

TEST_F(FollowingWindowsTest, EachOpenWindowShowsTheChangedDesign) {
    std::vector<View> before;
    for (const FollowingWindow& w : Followers) {
        QWidget* window = Open(w);
        ASSERT_NE(window, nullptr) << w.name;
        before.push_back(w.view(window));
    }

    // The user makes the main output 12 V at 0.5 A in its editor.
    SetOutputEditorStandIn([](int16_t) {
        OutputWork.Voltage = 12;
        OutputWork.Current = 0.5f;
        return true;
    });
    Click(page->cmdOutputEdit[0]);
    ASSERT_EQ(Outputs[0].Voltage, 12);

    for (std::size_t k = 0; k < std::size(Followers); ++k) {
        const FollowingWindow& w = Followers[k];
        QWidget* window = platform::Forms::Find(QString::fromLatin1(w.name));
        ASSERT_NE(window, nullptr) << w.name;
        const View followed = w.view(window);
        EXPECT_NE(followed, before[k]) << w.name << " still shows the design before the change";
        delete window;
        const QWidget* reopened = Open(w);
        ASSERT_NE(reopened, nullptr) << w.name;
        EXPECT_EQ(followed, w.view(reopened)) << w.name << " shows other figures than when opened on the changed design";
    }
}
