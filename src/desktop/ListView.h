// A list or tree control: a QTreeWidget with the model's columns and rows and, for a paged
// list, a separate scroll bar whose thumb the procedure sets. The widget neither scrolls
// nor selects by itself: clicks, keys, the wheel and the bar go to the model, and the
// highlight comes back from it.
#pragma once

#include "desktop/Dlu.h"
#include "runtime/ui/Control.h"

#include <QWidget>

#include <string>
#include <vector>

class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace desktop {

class WindowView;

class ListView : public QWidget {
    Q_OBJECT
public:
    ListView(WindowView* owner, const rt::Control& c);

    QTreeWidget* tree() const { return tree_; }
    QScrollBar* bar() const { return bar_; }
    void apply(const rt::Control& now, const rt::Control* before);
    // The 1-based row under a point of the tree's viewport (0 none) and its column.
    int rowAt(const QPoint& viewportPos, int* column = nullptr) const;
    // Where a row is drawn, in the tree's viewport; empty when it is not shown.
    QRect rowRect(int row) const;
    // How many rows fit.
    int capacity() const;
    int rowHeight() const { return rowHeight_; }
    // Tells the model how many rows fit, when that changed (also before the list is shown).
    void reportCapacity();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild(const rt::Control& c);
    void fillItem(QTreeWidgetItem* item, const rt::Control& c, const rt::ListRow& row);
    bool updateRows(const rt::Control& c, const rt::Control& before);
    void setColumns(const rt::Control& c);
    // The last column reaches the list's right edge, as wide as its format says at least.
    void fitLastColumn();
    void mouse(QMouseEvent* e, bool doubleClick);

    WindowView* owner_;
    std::string use_;
    bool treeKind_ = false;
    bool paged_ = false;
    int thumb_ = 0;
    int rowHeight_ = 16;
    int headerHeight_ = 16;
    int reported_ = -1;
    QTreeWidget* tree_;
    QScrollBar* bar_;
    std::vector<QTreeWidgetItem*> items_;  // by row - 1
    std::vector<int> widths_;              // the columns' widths from the format, pixels
    std::string dragId_;                   // "" the list is no drag source
};

}  // namespace desktop
