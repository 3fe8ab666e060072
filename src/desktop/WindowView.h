// One model window drawn with Qt Widgets: a widget per control at its dialog-unit place,
// refreshed from the model's snapshot, with user input handed back through the model's
// user*() calls (never into the procedure directly). Lives on the GUI thread only.
#pragma once

#include "desktop/Dlu.h"
#include "runtime/ui/Window.h"

#include <QWidget>

#include <map>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace desktop {

class Canvas;
class ListView;

class WindowView : public QWidget {
    Q_OBJECT
public:
    explicit WindowView(rt::WindowRef model, QWidget* parent = nullptr);
    ~WindowView() override;

    const rt::WindowRef& model() const { return model_; }
    // The widget that carries the frame: the MDI subwindow when there is one, else this.
    QWidget* outer();
    // Draws the model's current state; cheap when nothing changed.
    void refresh();
    // The widget of a control (a ListView for lists and trees); nullptr when none.
    QWidget* widgetFor(const std::string& use) const;
    const Dlu& dlu() const { return dlu_; }
    // The model version last drawn.
    std::uint64_t drawnVersion() const { return last_.version; }

    // Called by the control widgets: the model's answer false to input is a refusal.
    void refused();
    // Draws the model again soon: user input changes it without the procedure publishing.
    void scheduleRefresh();
    // The user brought this window forward (a click, the MDI area's activation).
    void activatedByUser();
    // While the procedure waits on a question of this window, the window takes no input
    // (as under a modal box), so that nothing queues up behind the answer.
    void setAsking(bool on) { asking_ = on; }
    bool asking() const { return asking_; }
    // The procedure closed the window: the next close is real.
    void closeForGood() { closing_ = true; }
    QSize sizeHint() const override;

    // A drag on the window follows the mouse from a press on a source (a list row, a
    // region) to the release: beginDrag at the press, endDrag at the release, which hands
    // the drag to the model when the mouse moved (true) and otherwise does nothing (false).
    void beginDrag(const std::string& use, int row, QPoint global);
    bool endDrag(QPoint global);
    // A screen point as a place of this window (units from its top left, and pixels).
    rt::Place placeAt(QPoint global) const;
    Canvas* canvas() const { return canvas_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct Item {
        rt::Control last;
        QWidget* widget = nullptr;
        bool fresh = true;
    };
    // Creating a control's widget, one step per kind.
    QWidget* create(const rt::Control& c);
    QWidget* createWidget(const rt::Control& c);
    QWidget* createEntry(const QString& use);
    QWidget* createSpin(const QString& use);
    QWidget* createText(const QString& use);
    QWidget* createButton(const QString& use);
    QWidget* createCheck(const QString& use);
    QWidget* createRadio(const QString& use);
    QWidget* createDropList(const QString& use);
    QWidget* createSheet(const QString& use);
    QWidget* createImage();
    QWidget* createProgress();
    QWidget* createRegion();
    // Drawing a control's state (before: the state drawn last, nullptr the first time):
    // what every kind shares, then the kind's own step.
    void update(Item& item, const rt::Control& c);
    void updateCommon(QWidget* w, const rt::Control& c, const rt::Control* before);
    void updateKind(QWidget* w, const rt::Control& c, const rt::Control* before);
    void updateEntry(QLineEdit* e, const rt::Control& c);
    void updateText(QPlainTextEdit* t, const rt::Control& c, const rt::Control* before);
    void updateButton(QPushButton* b, const rt::Control& c, const rt::Control* before);
    void fitSmallPictureButton(QPushButton* b, const rt::Control& c);
    void updateDropList(QComboBox* cb, const rt::Control& c, const rt::Control* before);
    void updateSheet(QTabWidget* tw, const rt::Control& c, const rt::Control* before);
    void connectInput(QWidget* w, const rt::Control& c);
    // The steps of a refresh: the frame, the controls' widgets (made, drawn, removed), the
    // prompts' access keys, what shows on which tab, the focus; then the drawing, on top.
    void syncControls(const rt::WindowState& s);
    void linkPrompts(const rt::WindowState& s);
    void applyGeometry(const rt::WindowState& s);
    void applyFocus(const rt::WindowState& s);
    void placeSheets(const rt::WindowState& s);
    bool handleKey(QObject* watched, QKeyEvent* e);
    // Mouse on a control beyond what its widget does: region presses and drags (also
    // through a picture or text lying over a region), clicks on frames.
    bool handleMousePress(const std::string& use, QMouseEvent* e);
    bool handleMouseRelease(const std::string& use, QMouseEvent* e);
    void applyLook(QWidget* w, const rt::Control& c, const rt::Control* before);
    void applyOnTop(const rt::WindowState& s);
    std::string useOf(QObject* o) const;

    rt::WindowRef model_;
    Dlu dlu_;
    std::map<std::string, Item> items_;
    rt::WindowState last_;
    bool firstRefresh_ = true;
    bool closing_ = false;
    bool asking_ = false;
    bool refreshQueued_ = false;
    bool applying_ = false;     // our own geometry or focus changes are not user input
    QSize appliedSize_;         // pixel size set for the model's rect
    QPoint appliedPos_;

    struct DragTrack {
        std::string use;
        int row = 0;
        QPoint pressGlobal;
        rt::Place place;
    };
    std::optional<DragTrack> drag_;
    Canvas* canvas_ = nullptr;
};

}  // namespace desktop
