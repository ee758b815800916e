// Every editor driven from the real main window with the summary and transformer windows open:
// a change of every kind of control and then Cancel (or closing the window) leaves the design,
// every window's texts, the bill of materials and a save as they were; the same change confirmed
// gives what the new design, written straight into the design state and computed once, gives.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "CommandFixture.h"
#include "DesignSnapshot.h"
#include "DesignFields.h"
#include "DesignWindow.h"
#include "EditorDriving.h"
#include "Forms.h"
#include "InputEdit.h"
#include "fmCore.h"
#include "fmCoreSizeEdit.h"
#include "fmInput.h"
#include "fmOutput.h"
#include "fmZorvic.h"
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
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

// Clicks `opener` and acts on the modal dialog it opens; a dialog that never opened fails.
template <typename Dialog>
void DriveModal(QAbstractButton* opener, std::function<void(Dialog*)> act) {
    auto driven = std::make_shared<bool>(false);
    driving::WhenModal<Dialog>([driven, act](Dialog* dialog) {
        *driven = true;
        act(dialog);
    });
    EditorCancelTest::Press(opener);
    EXPECT_TRUE(*driven) << Dialog::staticMetaObject.className();
}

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
        DriveModal<fmInput>(t.Page().cmdInputEdit, [close](fmInput* e) {
            ChangeEveryInputControl(e);
            close(e);
        });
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

// ---- Chip editor ----

using ChipCancelTest = EditorCancelTest;

// A slider, the package list and every box open to a primary-regulated design (the opto-coupler
// gain and soft start belong to secondary regulation).
void ChangeEveryChipControl(fmZorvic* e) {
    driving::Drag(e->sldReflectVoltage, 8);  // 50 + 5 x 8 = 90 V
    driving::Pick(e->lstPackage, e->lstPackage->count() - 1);
    driving::TypeAndLeave(e->txtSwitchFreq, QStringLiteral("132.5"));
    driving::TypeAndLeave(e->txtTemp_Amb, QStringLiteral("40"));
    driving::TypeAndLeave(e->txtRtj_p, QStringLiteral("12"));
    driving::TypeAndLeave(e->txtRtp_a, QStringLiteral("60"));
}

std::function<void(EditorCancelTest&)> EditChip(std::function<void(fmZorvic*)> close) {
    return [close](EditorCancelTest& t) {
        DriveModal<fmZorvic>(t.Page().cmdZorvic, [close](fmZorvic* e) {
            ChangeEveryChipControl(e);
            close(e);
        });
    };
}

void ChipConfirmed(MainPage& page) {
    InputStage.ReflectedVoltage = 90;
    OperatingPoint.ChipPackageType = static_cast<int16_t>(PackageNames(CurrentChip).size() - 1);
    InputStage.SwitchingFrequency = 132500;
    OperatingPoint.AmbientTemperature = 40;
    OperatingPoint.RthJunctionPin = 12;
    OperatingPoint.RthPinAmbient = 60;
    Settings.DesignSaved = false;
    page.UpdateInstance();
}

const Route ChipRoutes[] = {
    {"Cancel", EditChip([](fmZorvic* e) { driving::Click(e->cmdCancel); }), [](MainPage&) {}, 0},
    {"CloseBox", EditChip([](fmZorvic* e) { e->close(); }), [](MainPage&) {}, 0},
    {"Done", EditChip([](fmZorvic* e) { driving::Click(e->cmdDone); }), ChipConfirmed, 1},
    {"ApplyThenCancel",
     EditChip([](fmZorvic* e) {
         driving::Click(e->cmdApply);
         driving::TypeAndLeave(e->txtTemp_Amb, QStringLiteral("60"));
         driving::Drag(e->sldReflectVoltage, 2);
         driving::Click(e->cmdCancel);
     }),
     ChipConfirmed, 1},
};

TEST_P(ChipCancelTest, CancelKeepsTheDesignAndApplyOrDoneComputesTheNewOneOnce) { Run(); }

INSTANTIATE_TEST_SUITE_P(Closing, ChipCancelTest, ::testing::ValuesIn(ChipRoutes), RouteName);

// ---- Output editor, on the main output ----

using OutputCancelTest = EditorCancelTest;

// The output kind and every box the main output offers with it.
void ChangeEveryOutputControl(fmOutput* e) {
    driving::Click(e->optDirect);
    driving::TypeAndLeave(e->txtVoltage, QStringLiteral("12"));
    driving::TypeAndLeave(e->txtCurrent, QStringLiteral("1.5"));
    driving::TypeAndLeave(e->txtRip1, QStringLiteral("0.5"));
}

std::function<void(EditorCancelTest&)> EditMainOutput(std::function<void(fmOutput*)> close) {
    return [close](EditorCancelTest& t) {
        DriveModal<fmOutput>(t.Page().cmdOutputEdit[0], [close](fmOutput* e) {
            ChangeEveryOutputControl(e);
            close(e);
        });
    };
}

void OutputConfirmed(MainPage& page) {
    OutputRecord& main = Outputs[0];
    main.OutputType = 11;  // direct, primary regulation
    main.Voltage = 12;
    main.Current = 1.5f;
    main.RippleFirstCell = 0.5f;
    Settings.ActiveZorvicPicture = 11 - 9 + 18;  // the family-5 chip
    Settings.DesignSaved = false;
    page.UpdateInstance();
}

const Route OutputRoutes[] = {
    {"Cancel", EditMainOutput([](fmOutput* e) { driving::Click(e->cmdCancel); }), [](MainPage&) {}, 0},
    {"CloseBox", EditMainOutput([](fmOutput* e) { e->close(); }), [](MainPage&) {}, 0},
    {"OK", EditMainOutput([](fmOutput* e) { driving::Click(e->cmdOk); }), OutputConfirmed, 1},
    {"ApplyThenCancel",
     EditMainOutput([](fmOutput* e) {
         driving::Click(e->cmdApply);
         driving::TypeAndLeave(e->txtVoltage, QStringLiteral("15"));
         driving::Click(e->cmdCancel);
     }),
     OutputConfirmed, 1},
    // A new output cancelled leaves no trace either.
    {"NewOutputCancel",
     [](EditorCancelTest& t) {
         DriveModal<fmOutput>(t.Page().cmdOutputCreate, [](fmOutput* e) {
             driving::TypeAndLeave(e->txtVoltage, QStringLiteral("12"));
             driving::Click(e->cmdCancel);
         });
     },
     [](MainPage&) {}, 0},
};

TEST_P(OutputCancelTest, CancelKeepsTheDesignAndApplyOrOkComputesTheNewOneOnce) { Run(); }

INSTANTIATE_TEST_SUITE_P(Closing, OutputCancelTest, ::testing::ValuesIn(OutputRoutes), RouteName);

// ---- Transformer window with its core material and core geometry windows ----

using TransformerCancelTest = EditorCancelTest;

// Every box, check box and option, a ferrite grade and a core geometry picked in their windows.
void ChangeEveryTransformerControl(fmTransfo* w) {
    using driving::Click;
    using driving::TypeAndLeave;
    QApplication::setActiveWindow(w);
    TypeAndLeave(w->txtLleakage, QStringLiteral("8"));
    TypeAndLeave(w->txtCpri, QStringLiteral("150"));
    TypeAndLeave(w->txtBsatMargin, QStringLiteral("30"));
    TypeAndLeave(w->txtWindowFactor, QStringLiteral("0.85"));
    TypeAndLeave(w->txtTempCore, QStringLiteral("55"));
    TypeAndLeave(w->txtPdissCore, QStringLiteral("3"));
    Click(w->chkLprimary);
    TypeAndLeave(w->txtLprimary, QStringLiteral("1.5"));
    Click(w->chkForceNpri);
    TypeAndLeave(w->txtNpri, QStringLiteral("60"));
    Click(w->optPdissCore);
    Click(w->optParalleled);
    Click(w->chkFixed);
    TypeAndLeave(w->txtNmax, QStringLiteral("3"));
    DriveModal<fmCore>(w->cmdEditCore, [](fmCore* m) {
        driving::Pick(m->lstSupplier, 1);  // SIEMENS
        driving::Pick(m->lstCore, 7);      // N87
        Click(m->cmdOk);
    });
    DriveModal<fmCoreSizeEdit>(w->cmdEditCoreSize, [](fmCoreSizeEdit* g) {
        driving::Pick(g->lstType, 1);      // the RM family
        driving::Pick(g->lstGeometry, 2);  // its third core, fixed
        Click(g->cmdOk);
    });
}

// What those changes stand for in the design.
void WriteTransformerChanges() {
    Transfo.LeakageRatio = 8.0f / 100;
    Transfo.Cpri.Value = 150.0f / 1e12f;
    Settings.BmaxRatio = (100.0f - 30) / 100;
    Transfo.WindowFactor = 0.85f;
    Transfo.MaxDeltaT = 55;
    Transfo.CoreLossShare = 3.0f / 100;
    Settings.UserPrimaryInductance = true;
    Transfo.Lprimary.Value = 1.5f / 1000;
    Settings.UserPrimaryTurns = true;
    Transfo.PrimaryTurns = 60;
    Settings.CoreCriterionTemp = false;
    Settings.WindingOptimisationType = 1;
    Settings.FixedDiameter = true;
    Transfo.ParallelWireMax = 3;
    CoreSupplier = "SIEMENS";
    for (const CoreMaterial& row : CoreMaterialTable)
        if (row.Name == "N87") CurrentMaterial = row;
    Settings.UserCoreMaterial = true;
    Settings.GeometryListType = "RM";
    dump::RebuildCandidateCores();
    CurrentCore = CandidateCores[2];
    Settings.UserCoreGeometry = true;
}

std::function<void(EditorCancelTest&)> EditTransformer(std::function<void(EditorCancelTest&, fmTransfo*)> close) {
    return [close](EditorCancelTest& t) {
        fmTransfo* w = t.Transformer();
        ChangeEveryTransformerControl(w);
        close(t, w);
    };
}

void TransformerApplied(MainPage& page) {
    WriteTransformerChanges();
    Settings.DesignSaved = false;
    page.UpdateInstance();
}

const Route TransformerRoutes[] = {
    {"Cancel", EditTransformer([](EditorCancelTest&, fmTransfo* w) { driving::Click(w->cmdCancel); }), [](MainPage&) {}, 0},
    {"CloseBox", EditTransformer([](EditorCancelTest&, fmTransfo* w) { w->close(); }), [](MainPage&) {}, 0},
    {"Apply", EditTransformer([](EditorCancelTest&, fmTransfo* w) { driving::Click(w->cmdApply); }), TransformerApplied, 1},
    {"OK", EditTransformer([](EditorCancelTest&, fmTransfo* w) { driving::Click(w->cmdOK); }), TransformerApplied, 1},
    // What Apply wrote stays; what changed after it goes.
    {"ApplyThenCancel",
     EditTransformer([](EditorCancelTest&, fmTransfo* w) {
         driving::Click(w->cmdApply);
         driving::TypeAndLeave(w->txtLleakage, QStringLiteral("5"));
         driving::Click(w->chkCore);
         driving::Click(w->optSingleWire);
         driving::Click(w->cmdCancel);
     }),
     TransformerApplied, 1},
    // Picks in the core windows closed without OK never reach the transformer window.
    {"CoreWindowsClosedThenApply",
     [](EditorCancelTest& t) {
         fmTransfo* w = t.Transformer();
         QApplication::setActiveWindow(w);
         DriveModal<fmCore>(w->cmdEditCore, [](fmCore* m) {
             driving::Pick(m->lstSupplier, 1);
             m->close();
         });
         DriveModal<fmCoreSizeEdit>(w->cmdEditCoreSize, [](fmCoreSizeEdit* g) {
             driving::Pick(g->lstType, 1);
             driving::Pick(g->lstGeometry, 2);
             g->close();
         });
         driving::Click(w->cmdApply);
     },
     [](MainPage& page) { page.UpdateInstance(); }, 1},
    // A new design is no place for edits held for the one before.
    {"NewDesignThenApply",
     EditTransformer([](EditorCancelTest& t, fmTransfo* w) {
         t.Press(t.Page().cmdFileNew);
         driving::Click(w->cmdApply);
     }),
     [](MainPage& page) {
         EditorCancelTest::Press(page.cmdFileNew);
         page.UpdateInstance();
     },
     2},
    // A design changed elsewhere refills the window, which keeps the edits it holds until they
    // are applied or cancelled; the design is computed without them.
    {"ClampTwiceThenCancel",
     EditTransformer([](EditorCancelTest& t, fmTransfo* w) {
         t.Press(t.Page().cmdSnubber);
         t.Press(t.Page().cmdSnubber);
         EXPECT_EQ(w->txtLleakage->text(), "8.0");
         EXPECT_EQ(w->material.lblType->text(), "Type : N87\r\nSupplier : SIEMENS");
         driving::Click(w->cmdCancel);
     }),
     [](MainPage& page) {
         EditorCancelTest::Press(page.cmdSnubber);
         EditorCancelTest::Press(page.cmdSnubber);
     },
     2},
};

TEST_P(TransformerCancelTest, CancelKeepsTheDesignAndApplyOrOkComputesTheNewOneOnce) { Run(); }

INSTANTIATE_TEST_SUITE_P(Closing, TransformerCancelTest, ::testing::ValuesIn(TransformerRoutes), RouteName);

}  // namespace
