// The window's Chinese is drawn as characters wherever it runs (under Wine too, whose fonts
// come from fontconfig): two different words of the window's own give two different pictures,
// where boxes for glyphs that no font has would give the same one twice.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;

QImage Drawn(const QString& text) {
  QLabel label(text);
  label.setFixedSize(label.sizeHint());
  return label.grab().toImage();
}

TEST(ChineseTextTest, TheWindowsWordsAreDrawnAsCharacters) {
  const QImage search = Drawn(u"开始查询"_s);
  const QImage demoted = Drawn(u"降权屏蔽"_s);
  ASSERT_FALSE(search.isNull());
  ASSERT_EQ(search.size(), demoted.size());
  EXPECT_NE(search, demoted);
}

}  // namespace
}  // namespace quorvane
