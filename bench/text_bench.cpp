#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "text/gbk_literal.h"
#include "text/marker_search.h"
#include "text/text_ops.h"

namespace quorvane {
namespace {

const GbkLiteral kItemTitle{"2024夏季新款\u3000韩版宽松连衣裙 女装 包邮"};
const GbkLiteral kYuan{"元"};
const GbkLiteral kSelectAll{"label>全选</labe"};

constexpr std::string_view kShopList = "<ul class=\"shop-list\">";
constexpr std::string_view kListEnd = "</ul>";
constexpr std::string_view kSelectorEnd = "all-selector";

// A shop page of about `size` bytes: mostly ASCII markup, a GBK title and price per item, and
// the blocks that the listings cut out placed near the end, so that a search crosses nearly
// all of it before it finds them.
std::string GbkPage(std::size_t size) {
  std::string page = "<html><head><title>taobao</title></head><body>\n";
  for (int item = 0; page.size() < size - size / 20; ++item) {
    page += "<div class=\"item\"><a class=\"permalink\" href=\"//item.taobao.com/item.htm?id=6";
    page += std::to_string(100000000 + item);
    page += "\">\n\t";
    page += kItemTitle.gbk();
    page += "\t</a><span class=\"c-price\"><strong> ";
    page += std::to_string(item % 500) + ".00 ";
    page += kYuan.gbk();
    page += "</strong></span></div>\n";
  }
  page += "<form>";
  page += kSelectAll.gbk();
  page += "l><div>item block</div><span class=\"all-selector\"></span></form>\n";
  page += kShopList;
  page += "<li>shop list block</li>";
  page += kListEnd;
  page += "\n</body></html>\n";
  return page;
}

const std::string& Page(std::int64_t megabytes) {
  static const std::string one = GbkPage(1u << 20);
  static const std::string ten = GbkPage(10u << 20);
  return megabytes == 1 ? one : ten;
}

void CountBytes(benchmark::State& state, const std::string& page) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(page.size()));
}

std::string_view FindBetween(std::string_view text, std::string_view left, std::string_view right) {
  const std::size_t left_at = text.find(left);
  if (left_at == std::string_view::npos) {
    return {};
  }
  const std::size_t begin = left_at + left.size();
  const std::size_t right_at = text.find(right, begin);
  if (right_at == std::string_view::npos) {
    return {};
  }
  return text.substr(begin, right_at - begin);
}

void BM_TextBetween_ShopList(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextBetween(page, kShopList, kListEnd));
  }
  CountBytes(state, page);
}

void BM_StringViewFind_ShopList(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindBetween(page, kShopList, kListEnd));
  }
  CountBytes(state, page);
}

void BM_TextBetween_SelectAll(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextBetween(page, kSelectAll, kSelectorEnd));
  }
  CountBytes(state, page);
}

void BM_StringViewFind_SelectAll(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindBetween(page, kSelectAll, kSelectorEnd));
  }
  CountBytes(state, page);
}

void BM_PercentEncode(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PercentEncode(page));
  }
  CountBytes(state, page);
}

void BM_CleanTitle(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(CleanTitle(page));
  }
  CountBytes(state, page);
}

// The argument is the page size in MB.
BENCHMARK(BM_TextBetween_ShopList)->Arg(1)->Arg(10);
BENCHMARK(BM_StringViewFind_ShopList)->Arg(1)->Arg(10);
BENCHMARK(BM_TextBetween_SelectAll)->Arg(1)->Arg(10);
BENCHMARK(BM_StringViewFind_SelectAll)->Arg(1)->Arg(10);
BENCHMARK(BM_PercentEncode)->Arg(1)->Arg(10);
BENCHMARK(BM_CleanTitle)->Arg(1)->Arg(10);

}  // namespace
}  // namespace quorvane

BENCHMARK_MAIN();
