// The window at the keyboard: where the focus goes, what Tab, Space and Enter do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <vector>

#include "gui/item_table_model.h"
#include "gui/link_label.h"
#include "gui/main_window.h"
#include "model_rows.h"

namespace quorvane {
namespace {

class WindowKeyboardTest : public testing::Test {
 protected:
  WindowKeyboardTest() { window_.Model().Watch(&list_); }

  void SetUp() override {
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  const MainWindow::Controls& controls() const { return window_.controls(); }
  void AppendRows(int count) { test::AppendRows(list_, window_.Model(), count); }
  std::vector<bool> Ticks() { return test::Ticks(list_, window_.Model()); }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  static std::string Name(const QWidget* control) {
    return control != nullptr ? control->objectName().toStdString() : "no control";
  }
  // The control that takes the focus from `from` at a press of `key` (Tab or Backtab).
  static QWidget* After(QWidget* from, Qt::Key key) {
    from->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(from, key);
    return Focused();
  }

  ItemList list_;
  MainWindow window_;
};

TEST_F(WindowKeyboardTest, TabWalksTheControlsLeftToRightAndTopToBottom) {
  const MainWindow::Controls& c = controls();
  const std::vector<QWidget*> chain = {c.user,      c.login,       c.password,     c.clear_account,
                                       c.web_login, c.shop_source, c.shop_address, c.seller_source,
                                       c.listing,   c.list,        c.tick_all,     c.tick_demoted,
                                       c.query_run, c.remove,      c.delist};
  // The window opens with the focus on its first control, far from the action buttons.
  EXPECT_EQ(Focused(), c.user);
  for (const QSize size : {QSize(623, 510), QSize(900, 700)}) {
    window_.resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_.size() == size; }));
    // Both listing sources are stops, whichever is selected and whichever had the focus last.
    for (QRadioButton* source : {c.seller_source, c.shop_source}) {
      source->setChecked(true);
      for (std::size_t at = 0; at < chain.size(); ++at) {
        QWidget* next = chain[(at + 1) % chain.size()];
        QWidget* before = chain[(at + chain.size() - 1) % chain.size()];
        EXPECT_EQ(Name(After(chain[at], Qt::Key_Tab)), Name(next)) << Name(chain[at]);
        EXPECT_EQ(Name(After(chain[at], Qt::Key_Backtab)), Name(before)) << Name(chain[at]);
      }
    }
    // The bottom row is walked in the order the layout rule shows it.
    EXPECT_LT(c.query_run->x(), c.remove->x());
    EXPECT_LT(c.remove->x(), c.delist->x());
  }
}

TEST_F(WindowKeyboardTest, TabPassesDisabledControlsBy) {
  const MainWindow::Controls& c = controls();
  c.query_run->setEnabled(false);
  c.remove->setEnabled(false);
  EXPECT_EQ(After(c.tick_demoted, Qt::Key_Tab), c.delist);
  EXPECT_EQ(After(c.delist, Qt::Key_Backtab), c.tick_demoted);
}

TEST_F(WindowKeyboardTest, TabLeavesTheListRatherThanWalkingItsCells) {
  AppendRows(3);
  controls().list->setFocus(Qt::TabFocusReason);
  controls().list->setCurrentIndex(window_.Model().index(0, kColumnNumber));
  QTest::keyClick(controls().list, Qt::Key_Tab);
  EXPECT_EQ(Focused(), controls().tick_all);
}

TEST_F(WindowKeyboardTest, AControlThatIsDisabledHandsItsFocusToTheList) {
  const MainWindow::Controls& c = controls();
  for (QWidget* control : std::vector<QWidget*>{c.login, c.listing, c.query_run, c.remove, c.delist,
                                                c.user, c.clear_account}) {
    SCOPED_TRACE(control->objectName().toStdString());
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(Focused(), control);
    control->setEnabled(false);
    EXPECT_EQ(Focused(), c.list);
    // Enabled again, it does not take the focus back.
    control->setEnabled(true);
    EXPECT_EQ(Focused(), c.list);
  }
  // A control disabled while another has the focus moves nothing.
  c.shop_address->setFocus(Qt::OtherFocusReason);
  c.query_run->setEnabled(false);
  EXPECT_EQ(Focused(), c.shop_address);
  c.query_run->setEnabled(true);
}

TEST_F(WindowKeyboardTest, SpaceTogglesTheCurrentRowsTickInEveryColumn) {
  AppendRows(3);
  QTableView* list = controls().list;
  list->setFocus(Qt::TabFocusReason);
  for (int column = 0; column < kItemColumnCount; ++column) {
    SCOPED_TRACE(column);
    list->setCurrentIndex(window_.Model().index(1, column));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
  }
  // A mouse click on the check box still ticks, once.
  const QRect box = list->visualRect(window_.Model().index(2, kColumnNumber));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    QPoint(box.left() + 10, box.center().y()));
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true}));
}

TEST_F(WindowKeyboardTest, SpaceInAnEmptyListDoesNothing) {
  controls().list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(controls().list, Qt::Key_Space);
  EXPECT_EQ(window_.Model().RowCount(), 0);
}

TEST_F(WindowKeyboardTest, LinkLabelsTakeTheFocusAndActOnEnterAndSpace) {
  const MainWindow::Controls& c = controls();
  struct Link {
    LinkLabel* label;
    QWidget* before;  // the control Tab comes from
  };
  for (const Link& link : {Link{c.clear_account, c.password}, Link{c.tick_demoted, c.tick_all}}) {
    SCOPED_TRACE(link.label->objectName().toStdString());
    QSignalSpy clicked(link.label, &LinkLabel::Clicked);
    ASSERT_EQ(After(link.before, Qt::Key_Tab), link.label);
    QTest::keyClick(link.label, Qt::Key_Return);
    QTest::keyClick(link.label, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(link.label, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 3);
    // Other keys, and a held key's repeats, click nothing.
    QTest::keyClick(link.label, Qt::Key_A);
    QTest::keyEvent(QTest::Press, link.label, Qt::Key_Space, Qt::NoModifier, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(link.label, &repeat);
    EXPECT_EQ(clicked.count(), 4);
  }
}

}  // namespace
}  // namespace quorvane
