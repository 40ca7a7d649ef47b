// What the window's texts look like: the status line and the cells cut to their width with the
// whole text a hover away, Qt's own dialogs in the desktop's language, the program's icon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include "app/status_line.h"
#include "gui/elided_label.h"
#include "gui/gbk_qstring.h"
#include "gui/item_table_model.h"
#include "gui/prepare_application.h"
#include "modal_answerer.h"
#include "sample_market.h"
#include "text/gbk_codec.h"
#include "window_commands_fixture.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;
using test::PumpUntil;
using test::WindowCommandsTest;
using ::testing::EndsWith;

// The tooltip a widget shows when the mouse rests at `position` in it; empty when none.
QString ToolTipAt(QWidget* widget, QPoint position) {
  // A tooltip told to hide lingers a moment; the one read must be this widget's.
  QToolTip::hideText();
  EXPECT_TRUE(PumpUntil([] { return !QToolTip::isVisible(); }));
  QHelpEvent rest(QEvent::ToolTip, position, widget->mapToGlobal(position));
  QApplication::sendEvent(widget, &rest);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

using WindowTextsTest = WindowCommandsTest;

TEST_F(WindowTextsTest, TheStatusLineIsCutToItsPanelAndWholeInItsTooltip) {
  auto* panel = qobject_cast<ElidedLabel*>(controls().status_panels[1]);
  ASSERT_NE(panel, nullptr);
  const std::string summary =
      "全部完成！正常：57，降权：8，降权率：12%，失败：1，用时：0小时1分钟5秒";
  StatusLine(qt_window_, Utf8ToGbk(summary));
  const QString whole = StatusText();
  EXPECT_THAT(whole.toStdString(), EndsWith("] " + summary));
  ASSERT_GT(panel->fontMetrics().horizontalAdvance(whole), panel->width());

  // At the designed size the end gives way to "…", on whole characters.
  const QString shown = panel->ShownText();
  ASSERT_TRUE(shown.endsWith(u'…'));
  EXPECT_TRUE(whole.startsWith(shown.chopped(1)));
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->width());
  EXPECT_EQ(ToolTipAt(panel, panel->rect().center()), whole);

  // Wide enough, the whole text shows; a short one always does.
  window_.resize(1400, 510);
  ASSERT_TRUE(PumpUntil([&] { return window_.width() == 1400; }));
  EXPECT_EQ(panel->ShownText(), whole);
  StatusLine(qt_window_, Utf8ToGbk("操作完毕..."));
  EXPECT_EQ(ToolTipAt(panel, panel->rect().center()), StatusText());
  window_.resize(623, 510);
  ASSERT_TRUE(PumpUntil([&] { return window_.width() == 623; }));
  EXPECT_EQ(panel->ShownText(), StatusText());
}

TEST_F(WindowTextsTest, TitleAndLinkCellsShowTheirWholeTextAsTooltip) {
  Stock(2);
  Judge(1, VerdictKind::kNormal);
  const test::SampleRow listed = test::SampleListed(2);
  struct Cell {
    int column;
    QString tooltip;  // null: none
  };
  const Cell cells[] = {
      {kColumnNumber, {}}, {kColumnTitle, FromGbk(listed.title)},
      {kColumnPrice, {}},  {kColumnLink, FromGbk(listed.link)},
      {kColumnStatus, {}},
  };
  QTableView* list = controls().list;
  for (const Cell& cell : cells) {
    SCOPED_TRACE(cell.column);
    const QModelIndex index = window_.Model().index(1, cell.column);
    EXPECT_EQ(window_.Model().data(index, Qt::ToolTipRole).toString(), cell.tooltip);
    EXPECT_EQ(ToolTipAt(list->viewport(), list->visualRect(index).center()),
              cell.tooltip.isNull() ? QString() : cell.tooltip);
  }
  // The list itself keeps the bytes.
  EXPECT_EQ(context_.items.At(1)->link, listed.link);
}

// Qt prepared as the program prepares it for a desktop in `locale`'s language, for as long as it
// lives; Qt's texts go back to English afterwards, as the other tests expect.
class PreparedQt {
 public:
  explicit PreparedQt(const QLocale& locale) { PrepareApplication(locale); }
  ~PreparedQt() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
  PreparedQt(const PreparedQt&) = delete;
  PreparedQt& operator=(const PreparedQt&) = delete;
};

class ChineseDesktopTest : public WindowCommandsTest {
 protected:
  PreparedQt prepared_{QLocale(QLocale::Chinese, QLocale::China)};
};

TEST_F(ChineseDesktopTest, TheDeleteQuestionAnswersInChinese) {
  Stock(1);
  Tick({0});
  QString ok;
  QString cancel;
  test::ModalAnswerer<QMessageBox> answerer([&](QMessageBox& box) {
    ok = box.button(QMessageBox::Ok)->text();
    cancel = box.button(QMessageBox::Cancel)->text();
    box.button(QMessageBox::Cancel)->click();
  });
  controls().remove->click();
  ASSERT_TRUE(answerer.answered());
  EXPECT_EQ(ok, u"确定"_s);
  EXPECT_EQ(cancel, u"取消"_s);
}

TEST_F(ChineseDesktopTest, TheExportsFileDialogIsChinese) {
  QStringList labels;
  test::ModalAnswerer<QFileDialog> answerer([&](QFileDialog& dialog) {
    labels = {dialog.labelText(QFileDialog::LookIn), dialog.labelText(QFileDialog::FileType),
              dialog.labelText(QFileDialog::Accept), dialog.labelText(QFileDialog::Reject)};
    static_cast<QDialog&>(dialog).reject();
  });
  controls().export_list->trigger();
  ASSERT_TRUE(PumpUntil([&] { return answerer.answered(); }));
  EXPECT_EQ(labels, (QStringList{u"查找范围："_s, u"文件类型："_s, u"保存(&S)"_s, u"取消"_s}));
}

TEST_F(ChineseDesktopTest, TheWindowCarriesTheProgramsIconAndDesktopEntryName) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), u"quorvane"_s);
  const QIcon icon = window_.windowIcon();
  ASSERT_FALSE(icon.isNull());
  // Drawn from the picture, not an empty stand-in: its middle is not transparent.
  const QImage drawn = icon.pixmap(64).toImage();
  ASSERT_FALSE(drawn.isNull());
  EXPECT_GT(qAlpha(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), 0);
}

TEST(EnglishDesktop, KeepsQtsOwnTexts) {
  const PreparedQt prepared(QLocale(QLocale::English, QLocale::UnitedStates));
  QMessageBox box(QMessageBox::Question, u"注意："_s, u"真的要删除掉吗？"_s,
                  QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), u"OK"_s);
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), u"Cancel"_s);
}

}  // namespace
}  // namespace quorvane
