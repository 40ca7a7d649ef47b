#include "actions/action_messages.h"

namespace quorvane {
namespace {

inline const GbkLiteral kDone{"操作完毕..."};
inline const GbkLiteral kFailedRequests{"（"};
inline const GbkLiteral kFailedRequestsSuffix{"个请求失败）"};
inline const GbkLiteral kRowsWithoutNumberSuffix{"个宝贝无编号，未操作）"};

}  // namespace

std::string ActionDoneMessage(int failed_posts, int rows_without_number) {
  std::string message = kDone.gbk();
  if (failed_posts != 0) {
    message += kFailedRequests.gbk() + std::to_string(failed_posts) + kFailedRequestsSuffix.gbk();
  }
  if (rows_without_number != 0) {
    message += kFailedRequests.gbk() + std::to_string(rows_without_number) +
               kRowsWithoutNumberSuffix.gbk();
  }
  return message;
}

}  // namespace quorvane
