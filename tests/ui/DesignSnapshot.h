#pragma once
// What a user can see of a design and what the program would write of it: the whole design
// state (with the engine's working core, ferrite supplier and candidate cores), the texts,
// checks, colours and visibility of every loaded window that shows the design, the bill of
// materials, and the project file a save writes. Two snapshots compare equal when nothing a user
// sees or keeps differs.

#include <nlohmann/json.hpp>

class MainPage;
class QString;
class QWidget;

namespace snapshot {

using Json = nlohmann::ordered_json;

Json DesignState();
// The texts, checks, choices and caption `window` shows, by widget name, without places and sizes.
Json Texts(const QWidget* window);
// Every named widget that shows text in the main window and in the loaded transformer and
// summary windows, without places and sizes.
Json WindowTexts(const MainPage& page);

struct Snapshot {
    Json design;
    Json texts;
    Json bom;
    std::string saved;  // the project file saved at `path` after the rest was taken
};

// Takes design, texts and BOM, then saves through the main window's Save button to `path`.
Snapshot Take(MainPage& page, const QString& path);

// Each part that differs, as a JSON patch from `expected` to `actual`; empty when equal.
std::string Differences(const Snapshot& actual, const Snapshot& expected);

}  // namespace snapshot
