/*
 * Builds and compares test snapshots of a design. Texts turns one window's text widgets, checkable
 * buttons, combo boxes and caption into JSON keyed by object name. DesignState adds the supplier
 * and the candidate core names to the design dump. Take flushes pending events, gathers the
 * design, the texts of the visible windows and the BOM, then saves through the Save button and
 * reads the file back. Differences reports each differing part as a JSON patch, and the saved file
 * line by line.
 */
#include "DesignSnapshot.h"

#include <set>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include "BomLines.h"
#include "DesignFields.h"
#include "FileDialog.h"
#include "Forms.h"
#include "MainPage.h"
#include "Variables.h"
#include "WidgetJson.h"
#include "fmSummary.h"
#include "fmTransfo.h"

using namespace zorvic;

namespace snapshot {

// By object name, so that a difference names the widget. Qt's own helpers (a tool row's overflow
// button) come and go with the window's width and are left out.
Json Texts(const QWidget* window) {
    Json shown = Json::object();
    auto entry = [&shown](const std::string& name) -> Json& {
        std::string key = name;
        // Finds a key by appending #2, #3 and so on; it stops at a key not yet present, or at one
        // whose entry has a "text". If "lbl" is already taken by an entry without text, the next
        // one lands on "lbl#2".
        for (int n = 2; shown.contains(key) && !shown[key].contains("text"); ++n) key = name + "#" + std::to_string(n);
        return shown[key];
    };
    // Windows owned by this one show their own texts.
    std::set<std::string> owned;
    for (const QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() != window) owned.insert(widget->objectName().toStdString());
    for (Json& widget : snap::TextWidgets(window)) {
        const std::string name = widget["name"].get<std::string>();
        if (name.starts_with("qt_") || owned.contains(name)) continue;
        // Places and sizes are dropped so that a change in window geometry alone shows no
        // difference.
        for (const char* place : {"name", "left", "top", "width", "height"}) widget.erase(place);
        entry(name) = std::move(widget);
    }
    // What the texts do not tell: checks, choices in lists, the window's caption.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const std::string name = button->objectName().toStdString();
        // An empty name is left out, because every such button would otherwise share the "" key.
        if (button->isCheckable() && button->window() == window && !name.empty() && !name.starts_with("qt_"))
            shown[name]["checked"] = button->isChecked();
    }
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        if (list->window() == window) shown[list->objectName().toStdString()]["current"] = list->currentText().toStdString();
    shown["caption"] = window->windowTitle().toStdString();
    return shown;
}

Json DesignState() {
    Json state = dump::DesignToJson();
    state["CoreSupplier"] = CoreSupplier;
    Json candidates = Json::array();
    // The bound is inclusive, so CandidateCoreLast is the index of the last candidate; a value of
    // -1 gives an empty array.
    for (int i = 0; i <= CandidateCoreLast; ++i) candidates.push_back(CandidateCores[static_cast<std::size_t>(i)].Name);
    state["CandidateCores"] = candidates;
    return state;
}

Json WindowTexts(const MainPage& page) {
    Json texts;
    texts["MainPage"] = Texts(&page);
    if (const fmTransfo* transformer = platform::Forms::FindLoaded<fmTransfo>())
        if (transformer->isVisible()) texts["fmTransfo"] = Texts(transformer);
    if (const fmSummary* summary = fmSummary::Loaded())
        if (summary->isVisible()) texts["fmSummary"] = Texts(summary);
    return texts;
}

Snapshot Take(MainPage& page, const QString& path) {
    QApplication::processEvents();
    // Widgets closed with deleteLater are destroyed here, so their texts are not taken.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Snapshot s{DesignState(), WindowTexts(page), Json(BomLines::BuildBOM()), {}};
    // A stale file is removed first, so a failed save leaves `saved` empty rather than returning
    // old content.
    QFile::remove(path);
    platform::FileDialogScript::PushPath(path);
    QTest::mouseClick(page.cmdFileSave, Qt::LeftButton);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) s.saved = file.readAll().toStdString();
    return s;
}

std::string Differences(const Snapshot& actual, const Snapshot& expected) {
    std::string told;
    auto compare = [&told](const char* part, const Json& a, const Json& e) {
        // The patch turns `e` into `a`, so it names what the actual snapshot changed.
        if (a != e) told += std::string(part) + ": " + Json::diff(e, a).dump() + "\n";
    };
    compare("design", actual.design, expected.design);
    compare("texts", actual.texts, expected.texts);
    compare("bom", actual.bom, expected.bom);
    // Reported even when the expected file is empty too.
    if (actual.saved.empty()) told += "nothing was saved\n";
    if (actual.saved != expected.saved) {
        const QStringList a = QString::fromStdString(actual.saved).split(QLatin1Char('\n'));
        const QStringList e = QString::fromStdString(expected.saved).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
            if (a.value(i) != e.value(i))
                told += "saved line " + std::to_string(i) + ": " + a.value(i).toStdString() + " | expected " +
                        e.value(i).toStdString() + "\n";
    }
    return told;
}

}  // namespace snapshot
