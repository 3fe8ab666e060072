// A list or tree control drawn with QTreeWidget and a separate scroll bar.
#include "desktop/ListView.h"

#include "desktop/Icons.h"
#include "desktop/WindowView.h"

#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QWheelEvent>

namespace desktop {

namespace {

// Shows a list or tree control of the window model in a QTreeWidget, with a second scroll bar for
// lists that the procedure pages itself. State comes in through apply(), which sets the columns
// first and then refills the rows in place or builds them anew. Input goes the other way: the
// event filter and the bar's signals pass clicks, keys and drags to the owner's model, and the
// result is seen when the control is applied again. Rows and columns are numbered from 1 towards
// the model and from 0 in Qt, with 0 standing for no row.
constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kIndentRole = Qt::UserRole + 2;  // a cell's indent from its aligned edge, pixels
constexpr int kSelTextRole = Qt::UserRole + 3;  // a cell's text colour while highlighted
constexpr int kSelBackRole = Qt::UserRole + 4;  // ... and its highlight

// Every row as high as the model counts it (10 dialog units), so that the rows the layout
// reports are the rows the procedure expects. A cell with an indent has its text moved in
// from its edge while its icon stays at the cell's start and its highlight fills the cell.
class RowHeight : public QStyledItemDelegate {
public:
    RowHeight(int h, QObject* parent) : QStyledItemDelegate(parent), h_(h) {}
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(h_);
        return s;
    }
    // Without an indent the base class draws the cell in one go. With one the cell is drawn twice:
    // first without its text, for background, highlight and icon over the full rectangle, then the
    // text alone in a rectangle narrowed by the indent.
    void paint(QPainter* p, const QStyleOptionViewItem& given, const QModelIndex& i) const override
    {
        // A row's own colours while it is highlighted.
        QStyleOptionViewItem o = given;
        if (QVariant v = i.data(kSelTextRole); v.isValid()) o.palette.setColor(QPalette::HighlightedText, v.value<QColor>());
        if (QVariant v = i.data(kSelBackRole); v.isValid()) o.palette.setColor(QPalette::Highlight, v.value<QColor>());
        int indent = i.data(kIndentRole).toInt();
        if (indent <= 0) return QStyledItemDelegate::paint(p, o, i);
        QStyleOptionViewItem opt = o;
        initStyleOption(&opt, i);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        QStyleOptionViewItem iconOnly = opt;
        iconOnly.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &iconOnly, p, opt.widget);
        // The second pass has no icon and so leaves no room for one; its width and margin are
        // added to the indent instead. An indent of 8 with a 16 pixel icon and a margin of 3 moves
        // the text by 27.
        if (opt.features & QStyleOptionViewItem::HasDecoration)
            indent += opt.decorationSize.width() + style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget);
        opt.icon = QIcon();
        opt.features &= ~QStyleOptionViewItem::HasDecoration;
        opt.backgroundBrush = Qt::NoBrush;
        if (opt.displayAlignment & Qt::AlignRight) opt.rect.setRight(opt.rect.right() - indent);
        else opt.rect.setLeft(opt.rect.left() + indent);
        // The text only: the highlight is already drawn over the whole cell.
        opt.state &= ~QStyle::State_Selected;
        // With the selected state taken off, the style draws in the ordinary text colour, so a
        // highlighted row needs its highlight text colour put there by hand.
        opt.palette.setColor(QPalette::Text, o.state & QStyle::State_Selected
                                                 ? o.palette.color(QPalette::HighlightedText)
                                                 : opt.palette.color(QPalette::Text));
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    }

private:
    int h_;
};

}  // namespace

ListView::ListView(WindowView* owner, const rt::Control& c)
    : QWidget(owner), owner_(owner), use_(c.use), treeKind_(c.type == rt::ControlType::Tree)
{
    setObjectName(QString::fromStdString(c.use));
    // Ten dialog units: with a line height of 16 pixels this is 16 * 10 / 8 = 20.
    rowHeight_ = owner->dlu().y(10);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QString::fromStdString(c.use) + "#view");
    tree_->setItemDelegate(new RowHeight(rowHeight_, tree_));
    tree_->setUniformRowHeights(true);
    tree_->setRootIsDecorated(treeKind_);
    tree_->setItemsExpandable(false);  // opening and closing goes through the model
    tree_->setExpandsOnDoubleClick(false);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setAllColumnsShowFocus(true);
    tree_->setFocusPolicy(Qt::StrongFocus);
    headerHeight_ = owner->dlu().y(10);
    tree_->header()->setFixedHeight(headerHeight_);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionsMovable(false);
    tree_->header()->setSectionsClickable(true);
    connect(tree_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!owner_->model()->userClickHeader(use_, section + 1)) owner_->refused();
        owner_->scheduleRefresh();
    });
    // The last column is left out because fitLastColumn() resizes it, which would otherwise call
    // back into here.
    connect(tree_->header(), &QHeaderView::sectionResized, this, [this](int i) {
        if (i + 1 < tree_->columnCount()) fitLastColumn();
    });
    tree_->viewport()->installEventFilter(this);
    tree_->installEventFilter(owner);  // keys and focus go to the window
    tree_->setProperty("mirta_use", QString::fromStdString(c.use));

    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setObjectName(QString::fromStdString(c.use) + "#bar");
    // The bar shows a position from 0 to 100, not a row number; the thumb comes from the control
    // and is kept in thumb_.
    bar_->setRange(0, 100);
    bar_->setPageStep(10);
    bar_->setFocusPolicy(Qt::NoFocus);
    // Arrows, page areas and jumps to an end become key strokes for the list. Qt emits this signal
    // after moving the slider position but before the value follows, so putting thumb_ back here
    // keeps the bar still until the model gives a new place.
    connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
        auto m = owner_->model();
        rt::KeyStroke k;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: k = rt::keys::Down; break;
        case QAbstractSlider::SliderSingleStepSub: k = rt::keys::Up; break;
        case QAbstractSlider::SliderPageStepAdd: k = rt::keys::PgDn; break;
        case QAbstractSlider::SliderPageStepSub: k = rt::keys::PgUp; break;
        case QAbstractSlider::SliderToMinimum: k = rt::keys::CtrlHome; break;
        case QAbstractSlider::SliderToMaximum: k = rt::keys::CtrlEnd; break;
        default: return;  // dragging: told on release
        }
        bar_->setSliderPosition(thumb_);  // the thumb is the procedure's to set
        // The key goes to whatever has the focus in the model, so it is sent only once the list
        // has been given it.
        if (!(m->userFocus(use_) && m->userKey(k))) owner_->refused();
        owner_->scheduleRefresh();
    });
    connect(bar_, &QScrollBar::sliderReleased, this, [this] {
        // Read before the thumb is put back, or the place the user dragged it to would be lost.
        int pos = bar_->sliderPosition();
        bar_->setSliderPosition(thumb_);
        if (!owner_->model()->userDragThumb(use_, pos)) owner_->refused();
        owner_->scheduleRefresh();
    });

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(tree_);
    lay->addWidget(bar_);
    apply(c, nullptr);
}

void ListView::setColumns(const rt::Control& c)
{
    std::vector<rt::Column> cols = c.columns;
    // A list without columns still needs one to show its text: it gets a single column as wide as
    // the control, with no header.
    if (cols.empty()) cols.push_back(rt::Column{"", c.at.w, false, false});
    tree_->setColumnCount(static_cast<int>(cols.size()));
    QStringList headers;
    bool anyHeader = false;
    bool grouped = false;
    for (auto& col : cols) {
        // A group's text stands over its columns' own headers.
        headers << QString::fromStdString(col.group.empty() ? col.header
                                                            : col.group + "\n" + col.header);
        anyHeader = anyHeader || !col.header.empty() || !col.group.empty();
        grouped = grouped || !col.group.empty();
    }
    tree_->setHeaderLabels(headers);
    headerHeight_ = owner_->dlu().y(grouped ? 20 : 10);
    tree_->header()->setFixedHeight(headerHeight_);
    tree_->setHeaderHidden(!anyHeader);
    auto* h = tree_->header();
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        const auto& col = cols[i];
        tree_->headerItem()->setTextAlignment(
            i, col.centredHeader ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        h->setSectionResizeMode(i, col.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        tree_->setColumnWidth(i, owner_->dlu().x(col.width));
        h->setSectionHidden(i, col.width == 0);
    }
    // The declared widths in pixels are the least that fitLastColumn() may give the last column.
    // They must match the new columns before the call below, which replaces any fit made while the
    // widths were being set.
    widths_.clear();
    for (auto& col : cols) widths_.push_back(owner_->dlu().x(col.width));
    fitLastColumn();
}

// Gives the last column what the others leave free, but never less than its declared width. In a
// view of 400 pixels with other columns of 100 and 150, a last column declared as 80 becomes 150,
// while one declared as 200 stays 200 and the columns run past the edge.
void ListView::fitLastColumn()
{
    int n = tree_->columnCount();
    // The header can signal a resize while setColumns() is still at work and widths_ does not yet
    // fit the column count.
    if (n == 0 || static_cast<int>(widths_.size()) != n) return;
    int used = 0;
    for (int i = 0; i + 1 < n; ++i) used += tree_->columnWidth(i);
    int want = std::max(widths_.back(), tree_->viewport()->width() - used);
    if (tree_->columnWidth(n - 1) != want) tree_->setColumnWidth(n - 1, want);
}

// Builds all items from the rows, which come in display order with a level each. A row hangs under
// the latest row one level up: levels 1, 2, 2, 1 give a branch with two children and then a new
// top row. The tree owns the items; items_ only points to them, in row order, and must be emptied
// whenever the tree is.
void ListView::rebuild(const rt::Control& c)
{
    tree_->clear();
    items_.clear();
    items_.reserve(c.rows.size());
    std::vector<QTreeWidgetItem*> parents;  // parents[level - 1]
    for (size_t r = 0; r < c.rows.size(); ++r) {
        const rt::ListRow& row = c.rows[r];
        QTreeWidgetItem* item = nullptr;
        int level = treeKind_ ? std::max(1, row.level) : 1;
        if (level > 1 && parents.size() >= static_cast<size_t>(level - 1))
            item = new QTreeWidgetItem(parents[level - 2]);
        else
            item = new QTreeWidgetItem(tree_);
        // Cutting the path back to this level forgets deeper branches, so a later row cannot end
        // up under a branch that has already closed.
        parents.resize(static_cast<size_t>(level));
        parents[level - 1] = item;
        fillItem(item, c, row);
        item->setData(0, kRowRole, static_cast<int>(r + 1));
        items_.push_back(item);
    }
    // Done after all rows are in, because an item has no children until the rows that follow it
    // have been added.
    for (size_t r = 0; r < c.rows.size(); ++r)
        if (items_[r]->childCount()) items_[r]->setExpanded(c.rows[r].expanded);
}

namespace {

QColor colourOf(std::int32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// A cell's style: its row's, with what the cell sets over it.
rt::CellStyle styleOf(const rt::ListRow& row, int col)
{
    // Later sources win: the row's style, then the cell's colour, then the cell's own style. A
    // negative colour or a weight of 0 means not set, so black, which is 0, counts as a colour.
    // Italic and underline only add up: a cell cannot switch off what its row has on.
    rt::CellStyle s = row.style;
    if (col < static_cast<int>(row.cellColours.size()) && row.cellColours[static_cast<size_t>(col)] >= 0)
        s.text = row.cellColours[static_cast<size_t>(col)];
    if (col < static_cast<int>(row.cellStyles.size())) {
        const rt::CellStyle& c = row.cellStyles[static_cast<size_t>(col)];
        if (c.text >= 0) s.text = c.text;
        if (c.back >= 0) s.back = c.back;
        if (c.selText >= 0) s.selText = c.selText;
        if (c.selBack >= 0) s.selBack = c.selBack;
        if (c.weight > 0) s.weight = c.weight;
        s.italic = s.italic || c.italic;
        s.underline = s.underline || c.underline;
    }
    return s;
}

}  // namespace

// Serves new items and items filled again by updateRows(), so what a former row left has to be
// overwritten too: icons are emptied first, and unset colours and fonts are stored as null values,
// which bring the defaults back.
void ListView::fillItem(QTreeWidgetItem* item, const rt::Control& c, const rt::ListRow& row)
{
    int ncols = tree_->columnCount();
    for (int col = 0; col < ncols; ++col) {
        item->setText(col, col < static_cast<int>(row.cells.size()) ? QString::fromStdString(row.cells[col]) : QString());
        item->setIcon(col, QIcon());
        // The column made up for a list without columns has no format to read.
        if (col >= static_cast<int>(c.columns.size())) continue;
        const rt::Column& format = c.columns[col];
        switch (format.align) {
        case rt::CellAlign::Left: break;
        case rt::CellAlign::Centre: item->setTextAlignment(col, Qt::AlignCenter); break;
        case rt::CellAlign::Right: item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter); break;
        }
        // A two-line cell makes its row two lines high.
        if (format.lines > 1 && rowHeight_ > 0)
            item->setSizeHint(col, QSize(-1, rowHeight_ * format.lines));
        // Centred text has no edge to be moved in from, so it gets no indent.
        if (format.indent > 0 && format.align != rt::CellAlign::Centre)
            item->setData(col, kIndentRole, owner_->dlu().x(format.indent));
    }
    // Icon numbers count from 1 into the control's icon list, and a number outside it shows none.
    // The row's icon goes to the first column marked for icons, or to the first column when none
    // is marked.
    if (row.icon > 0 && row.icon <= static_cast<int>(c.icons.size())) {
        int col = 0;
        for (int i = 0; i < static_cast<int>(c.columns.size()); ++i)
            if (c.columns[i].icon) { col = i; break; }
        item->setIcon(col, icon(QString::fromStdString(c.icons[row.icon - 1])));
    }
    // Runs after the row's icon, so a cell's own icon replaces it in the same column.
    for (int col = 0; col < ncols && col < static_cast<int>(row.cellIcons.size()); ++col) {
        const int i = row.cellIcons[static_cast<size_t>(col)];
        if (i > 0 && i <= static_cast<int>(c.icons.size()))
            item->setIcon(col, icon(QString::fromStdString(c.icons[static_cast<size_t>(i - 1)])));
    }
    for (int col = 0; col < ncols; ++col) {
        const rt::CellStyle st = styleOf(row, col);
        item->setData(col, Qt::ForegroundRole, st.text >= 0 ? QVariant(QBrush(colourOf(st.text))) : QVariant());
        item->setData(col, Qt::BackgroundRole, st.back >= 0 ? QVariant(QBrush(colourOf(st.back))) : QVariant());
        item->setData(col, kSelTextRole, st.selText >= 0 ? QVariant(colourOf(st.selText)) : QVariant());
        item->setData(col, kSelBackRole, st.selBack >= 0 ? QVariant(colourOf(st.selBack)) : QVariant());
        if (st.weight > 0 || st.italic || st.underline) {
            QFont f = tree_->font();
            // Only two weights are drawn: 600 and above is bold, anything lower that is set is
            // normal.
            if (st.weight > 0) f.setWeight(st.weight >= 600 ? QFont::Bold : QFont::Normal);
            f.setItalic(st.italic);
            f.setUnderline(st.underline);
            item->setFont(col, f);
        } else {
            item->setData(col, Qt::FontRole, QVariant());
        }
    }
    // A tree row with children still to load shows its opener.
    if (treeKind_)
        item->setChildIndicatorPolicy(row.expandable ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Rows changed in place (the same number, each at its level): the items are filled again,
// so that the tree keeps its items, opened branches and scroll position.
bool ListView::updateRows(const rt::Control& c, const rt::Control& before)
{
    // Rows name their icons by number, so with another icon list even an unchanged row may need
    // another picture.
    if (before.rows.size() != c.rows.size() || items_.size() != c.rows.size() || before.icons != c.icons)
        return false;
    // All levels are checked before any item is touched, so a false answer leaves the old items
    // whole for rebuild().
    for (size_t r = 0; r < c.rows.size(); ++r)
        if (treeKind_ && std::max(1, before.rows[r].level) != std::max(1, c.rows[r].level)) return false;
    for (size_t r = 0; r < c.rows.size(); ++r) {
        if (before.rows[r] == c.rows[r]) continue;
        fillItem(items_[r], c, c.rows[r]);
        if (items_[r]->childCount() && items_[r]->isExpanded() != c.rows[r].expanded)
            items_[r]->setExpanded(c.rows[r].expanded);
    }
    return true;
}

// Brings the widgets to the state in c; before is the state shown last, or null the first time,
// when everything is built. Columns have to come before rows, because fillItem() goes by the
// tree's column count.
void ListView::apply(const rt::Control& c, const rt::Control* before)
{
    QSignalBlocker block(tree_);
    if (!before || before->columns != c.columns) setColumns(c);
    dragId_ = c.dragId;
    // Filling in place is tried only with unchanged columns, since fillItem() does not take back
    // an alignment or indent set for an earlier format. Otherwise the rows are built anew.
    if (!before || before->rows != c.rows || before->icons != c.icons || !before->columns.empty() != !c.columns.empty())
        if (!before || before->columns != c.columns || !updateRows(c, *before)) rebuild(c);
    // A thumb of 0 or more also marks the list as paged. Then the separate bar is shown and the
    // tree's own is off; otherwise it is the other way round.
    paged_ = c.paged || c.thumb >= 0;
    thumb_ = c.thumb < 0 ? 0 : c.thumb;
    tree_->setVerticalScrollBarPolicy(paged_ ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    bar_->setVisible(paged_);
    {
        QSignalBlocker b2(bar_);
        // While the user holds the thumb it is left alone, so a refresh does not pull it away.
        if (!bar_->isSliderDown()) bar_->setSliderPosition(thumb_);
    }
    if (c.selected > 0 && c.selected <= static_cast<int>(items_.size())) {
        QTreeWidgetItem* it = items_[c.selected - 1];
        tree_->setCurrentItem(it);
        if (!paged_) tree_->scrollToItem(it);
    } else {
        tree_->clearSelection();
        tree_->setCurrentItem(nullptr);
    }
    // Has to follow the selection, because making an item current can scroll the view.
    if (paged_) tree_->verticalScrollBar()->setValue(0);  // a page always shows from its top
    tree_->setEnabled(c.enabled);
    bar_->setEnabled(c.enabled);
}

// Answers the row under a point of the viewport, read from the number rebuild() stored in the
// item, or 0 below the last row. The column, if asked for, is counted from 1 and is 0 when there
// is no row.
int ListView::rowAt(const QPoint& pos, int* column) const
{
    QTreeWidgetItem* it = tree_->itemAt(pos);
    if (column) *column = it ? tree_->columnAt(pos.x()) + 1 : 0;
    return it ? it->data(0, kRowRole).toInt() : 0;
}

QRect ListView::rowRect(int row) const
{
    if (row < 1 || row > static_cast<int>(items_.size())) return {};
    return tree_->visualItemRect(items_[row - 1]);
}

int ListView::capacity() const
{
    // From the list's own height, so that it is known before the layout has run.
    int h = height() - 2 * tree_->frameWidth() - (tree_->isHeaderHidden() ? 0 : headerHeight_);
    // Only whole rows count: a height of 220 with a 1 pixel frame, a 20 pixel header and rows of
    // 20 leaves 198 / 20 = 9. The answer is at least 1, even when the header takes all the room.
    return rowHeight_ > 0 ? std::max(1, h / rowHeight_) : 1;
}

void ListView::reportCapacity()
{
    int n = capacity();
    // The model is told only when the number changes, and not before the list has a height.
    if (n == reported_ || height() <= 0) return;
    reported_ = n;
    owner_->model()->reportVisibleRows(use_, n);
}

void ListView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    reportCapacity();
}

// Passes a press or double-click to the model, which decides whether it counts. The list gets the
// focus first, so a click on the empty area below the rows still moves the focus there.
void ListView::mouse(QMouseEvent* e, bool doubleClick)
{
    auto m = owner_->model();
    int column = 0;
    QPoint pos = e->position().toPoint();
    int row = rowAt(pos, &column);
    m->userFocus(use_);
    if (row == 0) return;
    // A click on a tree row's opener opens or closes it.
    if (treeKind_ && e->button() == Qt::LeftButton && !doubleClick) {
        QTreeWidgetItem* it = items_[row - 1];
        QRect r = tree_->visualItemRect(it);
        bool opener = it->childCount() || it->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        // The item's rectangle starts after the tree's indentation, so a point left of it lies
        // where the opener is drawn. Such a click only opens or closes the row and is not passed
        // on as a click on it.
        if (opener && pos.x() < r.left()) {
            if (!m->userExpand(use_, row, !it->isExpanded())) owner_->refused();
            return;
        }
    }
    rt::KeyStroke k = e->button() == Qt::RightButton ? rt::keys::MouseRight
                    : doubleClick                    ? rt::keys::MouseLeft2
                                                     : rt::keys::MouseLeft;
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    // Ctrl or Shift on a single left click goes to the procedure (marks in a list).
    if (k == rt::keys::MouseLeft) {
        if (e->modifiers() & Qt::ControlModifier) k.mods |= rt::Ctrl;
        if (e->modifiers() & Qt::ShiftModifier) k.mods |= rt::Shift;
    }
    // A drag can start only from a single left click that the model took, and only when the
    // control names something to drag.
    if (!m->userClickRow(use_, row, k, column)) owner_->refused();
    else if (!dragId_.empty() && e->button() == Qt::LeftButton && !doubleClick)
        owner_->beginDrag(use_, row, e->globalPosition().toPoint());
}

bool ListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tree_->viewport()) return QWidget::eventFilter(watched, event);
    // Handled ahead of the question check, so the last column keeps fitting while a question is
    // open.
    if (event->type() == QEvent::Resize) fitLastColumn();
    if (owner_->asking()) {  // the procedure waits on a question: no input meanwhile
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            owner_->refused();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
        event->type() == QEvent::Wheel)
        owner_->scheduleRefresh();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        tree_->setFocus(Qt::MouseFocusReason);
        mouse(static_cast<QMouseEvent*>(event), false);
        // Answering true keeps the event from the tree, which would otherwise select rows itself;
        // the selection is set only in apply().
        return true;
    case QEvent::MouseButtonDblClick:
        mouse(static_cast<QMouseEvent*>(event), true);
        return true;
    case QEvent::MouseButtonRelease:
        owner_->endDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseMove:
        return true;  // no rubber-band selection; a drag is the window's (WindowView::beginDrag)
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(event);
        // One notch of a usual wheel is 120, so a delta of 240 sends the Up key twice and -120
        // sends Down once.
        int steps = w->angleDelta().y() / 120;
        // A list that is not paged holds all its rows, so the tree scrolls it without the model.
        if (!paged_) return false;
        auto m = owner_->model();
        m->userFocus(use_);
        for (int i = 0; i < std::abs(steps); ++i) m->userKey(steps > 0 ? rt::keys::Up : rt::keys::Down);
        return true;
    }
    case QEvent::ContextMenu:
        return true;  // the right click already went to the model
    default:
        return false;
    }
}

}  // namespace desktop
