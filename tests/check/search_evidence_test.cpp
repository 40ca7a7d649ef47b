// A search page is an answer only when it shows what was asked: results, or the search's own
// page for a search that found nothing. Pages of any size that show neither are failures,
// asked for again within three requests, never a demotion.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/row_checks.h"
#include "check_fixture.h"

namespace quorvane::test {
namespace {

using sim::SearchAnswer;

struct EvidenceCase {
  const char* name;
  int search_page;  // -1: the results never show the item
  int result_pages;
  SearchAnswer answer;
  const char* status;  // UTF-8
};

void PrintTo(const EvidenceCase& c, std::ostream* out) {
  *out << c.name;
}

class SearchEvidence : public CheckTest, public ::testing::WithParamInterface<EvidenceCase> {};

TEST_P(SearchEvidence, OnlyAPageThatShowsWhatWasAskedIsAnAnswer) {
  const EvidenceCase& c = GetParam();
  Stock({{.title = "碎花连衣裙",
          .search_page = c.search_page,
          .search_result_pages = c.result_pages,
          .search_answer = c.answer}});
  CheckListRow(context, 1);

  EXPECT_EQ(Status(0), c.status);
  std::map<std::string, int> asked;
  for (const std::string& offset : RequestedOffsets()) {
    ++asked[offset];
  }
  for (const auto& [offset, times] : asked) {
    EXPECT_LE(times, 3) << "offset " << offset;
  }
  EXPECT_TRUE(server.RequestsTo("/punish").size() <= 3);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SearchEvidence,
    ::testing::Values(
        EvidenceCase{"Found", 1, 3, SearchAnswer::kResults, "状态正常"},
        EvidenceCase{"ResultsWithoutTheItemOnEveryPage", -1, 3, SearchAnswer::kResults,
                     "已降权或屏蔽"},
        EvidenceCase{"TheEmptyResultPage", 0, 1, SearchAnswer::kEmpty, "已降权或屏蔽"},
        EvidenceCase{"AFullSizeVerificationPage", 0, 1, SearchAnswer::kVerification, "查询失败"},
        EvidenceCase{"TheSameBehindARedirectWithinTheOrigin", 0, 1, SearchAnswer::kPunish,
                     "查询失败"},
        EvidenceCase{"AScriptShell", 0, 1, SearchAnswer::kScriptShell, "查询失败"},
        EvidenceCase{"ARealFirstPageThenAVerificationPage", 2, 3,
                     SearchAnswer::kVerificationAfterFirstPage, "查询失败"}),
    [](const auto& param) { return std::string(param.param.name); });

// Asked again after the short pause: three requests for the page, then the failure says why.
TEST_F(SearchEvidence, AVerificationPageIsAskedForThreeTimesAndIsNotThePage) {
  Stock({{.title = "碎花连衣裙", .search_answer = SearchAnswer::kPunish}});
  CheckListRow(context, 1);
  EXPECT_EQ(RequestedOffsets(), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_EQ(server.RequestsTo("/punish").size(), 3u);
  const Item item = context.items.At(0).value();
  ASSERT_TRUE(item.verdict.failure);
  EXPECT_EQ(item.verdict.failure->kind, Failure::Kind::kNotThePage);
  EXPECT_EQ(item.verdict.pages_read, 0);
}

}  // namespace
}  // namespace quorvane::test
