// Every editor driven from the real main window with the summary and transformer windows open:
// a change of every kind of control and then Cancel (or closing the window) leaves the design,
// every window's texts, the bill of materials and a save as they were; the same change confirmed
// gives what the new design, written straight into the design state and computed once, gives.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <functional>

#include "CommandFixture.h"
#include "DesignSnapshot.h"
#include "DesignWindow.h"
#include "EditorDriving.h"
#include "Forms.h"
#include "InputEdit.h"
#include "fmInput.h"
#include "fmSummary.h"
#include "fmTransfo.h"

using namespace zorvic;

namespace {

// Counts the refreshes of the loaded windows: one a computation of the refresh road.
class RefreshCounter : public QWidget, public DesignWindow {
public:
    RefreshCounter() {
        setObjectName(QStringLiteral("RefreshCounter"));
        platform::Forms::Register(this);
    }
    void RefreshWithDesign() override { ++count; }
    int count = 0;
};

class EditorCancelTest;

struct Route {
    const char* name;
    std::function<void(EditorCancelTest&)> act;  // drives the windows from the main window
    std::function<void(MainPage&)> expected;     // the same design written straight, on a fresh page
    int computations;                            // refreshes the route runs
};

class EditorCancelTest : public CommandFixture, public ::testing::WithParamInterface<Route> {
public:
    MainPage& Page() { return *page; }
    fmTransfo* Transformer() { return platform::Forms::FindLoaded<fmTransfo>(); }
    static void Press(QAbstractButton* button) { Click(button); }

protected:
    void SetUp() override {
        CommandFixture::SetUp();
        OpenResultWindows();
    }
    void TearDown() override {
        CloseResultWindows();
        CommandFixture::TearDown();
    }
    void OpenResultWindows() {
        Click(page->cmdSummary);
        Click(page->cmdTransformer);
    }
    static void CloseResultWindows() {
        delete fmSummary::Loaded();
        delete platform::Forms::FindLoaded<fmTransfo>();
    }
    // The windows the route closed come back, so that they show what the design now holds.
    snapshot::Snapshot Take() {
        if (!Transformer()) Click(page->cmdTransformer);
        return snapshot::Take(*page, dir.filePath(QStringLiteral("design.zpj")));
    }
    void Run() {
        const Route& route = GetParam();
        {
            RefreshCounter counter;
            route.act(*this);
            EXPECT_EQ(counter.count, route.computations);
        }
        const snapshot::Snapshot after = Take();
        CloseResultWindows();
        page.reset();
        platform::MessageScript::Clear();
        page = std::make_unique<MainPage>(QString{});
        ShowAt(1600, 1000);
        OpenResultWindows();
        route.expected(*page);
        const snapshot::Snapshot expected = Take();
        EXPECT_EQ(snapshot::Differences(after, expected), "");
    }
};

void PrintTo(const Route& route, std::ostream* out) { *out << route.name; }

std::string RouteName(const ::testing::TestParamInfo<Route>& info) { return info.param.name; }

// ---- Input editor ----

using InputCancelTest = EditorCancelTest;

// Options, a slider and a box of each range, and the choice of DC input.
void ChangeEveryInputControl(fmInput* e) {
    driving::Click(e->opt60Hz);
    driving::Drag(e->sldRipVoltage, 8);  // 10 + 5 x 8 = 50 Vpp
    driving::TypeAndLeave(e->txtMaxVoltage, QStringLiteral("250"));
    driving::Click(e->cmdDCInput);
    driving::TypeAndLeave(e->txtMinDCVoltage, QStringLiteral("40"));
    driving::Drag(e->sldMaxDCVoltage, 10);  // 50 + 10 x 10 = 150 V
}

std::function<void(EditorCancelTest&)> EditInput(std::function<void(fmInput*)> close) {
    return [close](EditorCancelTest& t) {
        driving::WhenModal<fmInput>([close](fmInput* e) {
            ChangeEveryInputControl(e);
            close(e);
        });
        t.Press(t.Page().cmdInputEdit);
    };
}

void InputCancelled(MainPage&) { Settings.InputEditedLast = true; }

const Route InputRoutes[] = {
    {"Cancel", EditInput([](fmInput* e) { driving::Click(e->cmdCancel); }), InputCancelled, 0},
    {"CloseBox", EditInput([](fmInput* e) { e->close(); }), InputCancelled, 0},
    {"Done", EditInput([](fmInput* e) { driving::Click(e->cmdDone); }),
     [](MainPage& page) {
         Settings.ACInput = false;
         InputStage.MainsFrequency = 60;
         InputStage.RippleVoltage = 50;
         InputStage.VacMax = 250;
         InputStage.DCInputMin = 40;
         InputStage.DCInputMax = 150;
         Settings.InputEditedLast = true;
         Settings.DesignSaved = false;
         UpdateInputVoltages();
         page.UpdateInstance();
     },
     1},
};

TEST_P(InputCancelTest, CancelKeepsTheDesignAndDoneComputesTheNewOneOnce) { Run(); }

INSTANTIATE_TEST_SUITE_P(Closing, InputCancelTest, ::testing::ValuesIn(InputRoutes), RouteName);

}  // namespace
