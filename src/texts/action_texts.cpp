#include "texts/action_texts.h"

namespace quorvane {

std::string_view ActionTextOf(ActionText kind) {
  switch (kind) {
    case ActionText::kDeleting:
      return "正在操作删除宝贝...";
    case ActionText::kDelisting:
      return "正在操作下架宝贝...";
    case ActionText::kNoToken:
      return "操作失败：未获取到令牌，请先登陆...";
  }
  return {};
}

std::string ActionDoneText(int failed_posts, int rows_without_number) {
  std::string text = "操作完毕...";
  if (failed_posts != 0) {
    text += "（" + std::to_string(failed_posts) + "个请求失败）";
  }
  if (rows_without_number != 0) {
    text += "（" + std::to_string(rows_without_number) + "个宝贝无编号，未操作）";
  }
  return text;
}

}  // namespace quorvane
