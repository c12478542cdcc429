#pragma once
// What find, the change marks and the edit history ask of the main window:
// its store and pages, the page shown and the switch to another, the editor
// area and the navigation tree. The window implements it; these classes
// never include the window's header. Main thread only.
#include "ConfigStore.h"

class QTreeWidget;
class QWidget;

namespace krv {

class TPages;

class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    virtual ConfigStore& Store() = 0;
    virtual TPages& Pages() = 0;
    // The PageIndex shown in the editor area; -1 before the first switch.
    virtual int ShownPage() const = 0;
    // Selects the tree node of `pageIndex`: the window's page switch runs.
    virtual void SelectPage(int pageIndex) = 0;
    // The editor area that holds every page's panel.
    virtual QWidget* EditorArea() const = 0;
    virtual QTreeWidget* NavigationTree() const = 0;
};

} // namespace krv
