// quorvane-cli in a terminal session: the real program run as a child process against the
// simulated marketplace, with its settings and its sealing key in a directory of the test's own.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "history/history_store.h"
#include "listed_row.h"
#include "market_areas.h"
#include "sample_market.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "shared_market_sim.h"
#include "shop_pages.h"
#include "tableio/items_csv.h"
#include "tableio/table_format.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using namespace std::chrono_literals;

// The build has to define QUORVANE_CLI_PATH. Most runs start this path directly; CliAfter and the
// terminal tests that go through /bin/sh pass it as the shell's $0 instead.
constexpr const char* kCli = QUORVANE_CLI_PATH;
constexpr std::string_view kOnSalePath = "/auction/goods/goods_on_sale.htm";
const std::string kSeller = "小店主";  // the sample seller, as typed in a UTF-8 terminal

// The sample titles and the q value of a recorded search are GBK bytes, while the program's output
// and the literals here are UTF-8, so either side has to pass through this before the two can be
// compared.
std::string Utf8(std::string_view gbk) {
  return GbkToUtf8(gbk);
}

// The list as quorvane-cli writes it by default, for sample items with the given statuses
// (UTF-8), numbered from 1.
std::string SampleTsv(const std::vector<std::pair<int, std::string>>& items) {
  // This header ends at the fifth column, while the program writes eight, so a real output has to
  // go through FirstFiveColumns before it can equal this text.
  std::string tsv = "序号\t宝贝标题\t价格\t链接\t状态\n";
  int number = 0;
  for (const auto& [n, status] : items) {
    // n picks the sample item, and the row number is counted separately. A list of {3, ...} and
    // {5, ...} would come out as rows 1 and 2 carrying the titles and links of items 3 and 5.
    const test::SampleRow row = test::SampleListed(n);
    tsv += std::to_string(++number) + "\t" + Utf8(row.title) + "\t" + row.price + "\t" + row.link +
           "\t" + status + "\n";
  }
  return tsv;
}

// Each line of a tab-separated list cut to the five columns every list file has: the rank and
// the check before are the history's, and told apart in tests of their own.
std::string FirstFiveColumns(const std::string& tsv) {
  std::istringstream lines(tsv);
  std::string cut;
  for (std::string line; std::getline(lines, line);) {
    // Each pass moves end to the next tab, so after five passes it stands on the tab that closes
    // the fifth column. For "1\ta\t2\tL\tS\tR" it stops at 1, 3, 5, 7 and 9, and the cut keeps the
    // first nine characters, up to S. A line with fewer than five tabs drives end to npos, which
    // ends the loop and makes substr keep the whole line.
    std::size_t end = 0;
    for (int tab = 0; tab < 5 && end != std::string::npos; ++tab) {
      end = line.find('\t', end == 0 ? 0 : end + 1);
    }
    cut += line.substr(0, end) + "\n";
  }
  return cut;
}

// Both ends are included, and a last below first gives no rows. Unchecked(1, 0) is thus the
// expectation for a listing that broke off on its first page, where SampleTsv gives the header
// alone.
std::vector<std::pair<int, std::string>> Unchecked(int first, int last) {
  std::vector<std::pair<int, std::string>> items;
  for (int n = first; n <= last; ++n) {
    items.emplace_back(n, "");
  }
  return items;
}

// Sample items first to last, all found by the search.
std::vector<std::pair<int, std::string>> AllNormal(int first, int last) {
  std::vector<std::pair<int, std::string>> items;
  for (int n = first; n <= last; ++n) {
    items.emplace_back(n, "状态正常");
  }
  return items;
}

// Binary mode keeps CR LF, byte-order marks and workbook bytes as they are on disk. A file that
// cannot be opened reads as an empty string, so a test that depends on the file being there has to
// establish that separately.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

sim::Marketplace Shop(int count) {
  return test::SampleShop(count);
}

// The simulated server is one object shared by the tests, while the market state and the directory
// are made anew for each test. Settings, key and history therefore start out absent in each test,
// but faults and recorded requests live on in the server until something clears them.
class CliSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fault that an earlier test injected would still be waiting in the shared server. Serve
    // then empties the request log as well, so each test starts with five items, no faults and no
    // requests.
    sim_.ClearFaults();
    Serve(Shop(5));
  }

  // Can be called again within a test to swap in another shop. A test that passes its market by
  // copy keeps a local one that it can edit and serve once more, which is how two successive
  // checks get to see a changed market. The log is cleared last, so later counts start from this
  // market.
  void Serve(sim::Marketplace market) {
    state_ = std::make_shared<sim::MarketState>(std::move(market));
    sim::ServeEveryArea(sim_, state_, "/shop");
    sim_.ClearRequests();
  }

  std::string ShopAddress() const { return sim_.BaseUrl() + "/shop"; }
  std::filesystem::path SettingsDir() const { return dir_.path() / "settings"; }

  // Only what the program needs: the marketplace's hosts, its settings and its key file here.
  std::vector<std::string> Environment(const std::optional<std::string>& password) const {
    // One simulated server plays the login, search and seller hosts, so a single request log shows
    // whatever the program sent to any of the three.
    const std::string base = sim_.BaseUrl();
    std::vector<std::string> environment = {
        "QUORVANE_LOGIN_HOST=" + base,
        "QUORVANE_SEARCH_HOST=" + base,
        "QUORVANE_SELLER_HOST=" + base,
        "QUORVANE_SETTINGS_DIR=" + SettingsDir().string(),
        "XDG_DATA_HOME=" + (dir_.path() / "data").string(),
        "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(),
        "HOME=" + dir_.path().string(),
    };
    // Without this variable a login has to take its password from standard input or from what an
    // earlier run remembered, so the tests choose the source by what they pass to Cli.
    if (password) {
      environment.push_back("QUORVANE_PASSWORD=" + *password);
    }
    return environment;
  }

  // The input becomes the program's standard input. Login tests send the password there as a line
  // ending in a newline, and tests of --input - send the bytes of a whole list.
  test::ProcessResult Cli(const std::vector<std::string>& args, std::string_view input = {},
                          const std::optional<std::string>& password = std::nullopt) {
    return test::RunProcess(kCli, args, Environment(password), input);
  }

  // The program started by a shell that first runs `setup` (a limit, a redirection of its own).
  test::ProcessResult CliAfter(const std::string& setup, const std::vector<std::string>& args,
                               const std::optional<std::string>& password = std::nullopt) {
    // sh -c takes the first operand after the script as $0 and the rest as "$@", so the arguments
    // reach the program without another round of quoting. Because of exec the program replaces the
    // shell: limits and redirections made by the setup stay in force, and the exit status is the
    // program's own.
    std::vector<std::string> shell_args = {"-c", setup + "; exec \"$0\" \"$@\"", kCli};
    shell_args.insert(shell_args.end(), args.begin(), args.end());
    return test::RunProcess("/bin/sh", shell_args, Environment(password));
  }

  std::string ReadFile(const std::filesystem::path& path) const {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // The status lines of standard error without their time prefix; any other line as it is.
  static std::vector<std::string> Messages(const std::string& err) {
    // Anchored at the line's start and replaced once, so "[09:05:07] text" becomes "text" while a
    // bracketed time further along stays. Lines that begin with "quorvane-cli: " carry no such
    // prefix and pass unchanged.
    static const std::regex kPrefix(R"(^\[\d\d:\d\d:\d\d\] )");
    std::vector<std::string> messages;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
      messages.push_back(
          std::regex_replace(line, kPrefix, "", std::regex_constants::format_first_only));
    }
    return messages;
  }

  // Opens the settings anew on each call, so it reads what the latest child process left there.
  // The tests take an empty string to mean that nothing is stored under the key.
  std::string Setting(std::string_view key) const {
    return SettingsFile(SettingsDir() / "ok.ini").ReadSetting(kSettingsSection, key);
  }

  std::string SettingsText() const { return FileText(SettingsDir() / "ok.ini"); }

  // Looks for the sample account's password as plain text in both output streams and in ok.ini. It
  // says something only after a run that was really given that password.
  void ExpectPasswordNowhere(const test::ProcessResult& result) const {
    const std::string password = test::SampleAccountPassword();
    EXPECT_THAT(result.out, Not(HasSubstr(password)));
    EXPECT_THAT(result.err, Not(HasSubstr(password)));
    EXPECT_THAT(SettingsText(), Not(HasSubstr(password)));
  }

  // The ids of the sample items that the seller centre still offers.
  std::vector<int> ItemsOnSale() {
    // Reads the state that the server's handlers work on, so it shows what the program's requests
    // did and not what the program reported. The index plus one is the number that SampleListed
    // takes, which lets the tests name items by the same numbers throughout.
    return state_->With([](sim::Marketplace& market) {
      std::vector<int> on_sale;
      for (std::size_t i = 0; i < market.items.size(); ++i) {
        if (market.items[i].on_sale && !market.items[i].deleted) {
          on_sale.push_back(static_cast<int>(i) + 1);
        }
      }
      return on_sale;
    });
  }

  // The titles searched for, decoded to UTF-8, each once.
  std::vector<std::string> SearchedTitles() {
    std::vector<std::string> titles;
    for (const sim::RecordedRequest& request : sim_.RequestsTo("/search")) {
      titles.push_back(Utf8(request.QueryValue("q")));
    }
    // std::unique drops only equal neighbours, so the sort has to come first. An item searched
    // over several pages or asked for again then counts once. The result is in byte order, not
    // request order: a title starting with "-" (0x2D) comes before one starting with "=" (0x3D),
    // and expectations have to be written that way.
    std::sort(titles.begin(), titles.end());
    titles.erase(std::unique(titles.begin(), titles.end()), titles.end());
    return titles;
  }

  struct Screen {
    test::ProcessResult result;
    std::string text;  // what standard error showed on the terminal, byte for byte
  };

  // Runs a program with its standard error on a pseudo-terminal.
  Screen OnTerminal(const std::string& program, const std::vector<std::string>& args,
                    const std::optional<std::string>& password = std::nullopt) {
    // The child writes its standard error to screen_side, and the test reads the same bytes from
    // terminal. Standard output is not put on the terminal, so it still arrives in the result.
    int terminal = -1;
    int screen_side = -1;
    EXPECT_EQ(openpty(&terminal, &screen_side, nullptr, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(screen_side, &raw);
    cfmakeraw(&raw);  // the bytes as written, without LF turned into CR LF
    tcsetattr(screen_side, TCSANOW, &raw);

    test::ChildProcess child(program, args, Environment(password), screen_side);
    // The child must have been started with this end before the test closes its own copy. Keeping
    // it open would leave the terminal with a writer after the child has gone.
    close(screen_side);
    Screen screen;
    screen.result = child.Finish();
    // By now the child has ended, and the loop collects what it left in the terminal's buffer. A
    // non-blocking read returns an error once that is drained, which ends the loop instead of
    // waiting for more. Nothing reads before this point, so what a program writes to the terminal
    // has to fit in the kernel's buffer.
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
      screen.text.append(buffer, static_cast<std::size_t>(got));
    }
    close(terminal);
    return screen;
  }

  void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
  }

  // `check --input` of a file of these bytes by this name in the test's directory, counting the
  // requests from its start.
  test::ProcessResult CheckFile(const std::string& name, std::string_view bytes) {
    // The name matters as well as the bytes: the tests expect error messages to begin with it, and
    // some give a name whose extension disagrees with the contents.
    const std::filesystem::path file = dir_.path() / name;
    WriteFile(file, bytes);
    sim_.ClearRequests();
    return Cli({"check", "--input", file.string()});
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  // Shared with the server's handlers, so a delisting or deletion made through a request is
  // visible here once the program has ended.
  std::shared_ptr<sim::MarketState> state_;
  test::TempDir dir_;
};

TEST_F(CliSessionTest, ListsAShopOverItsPagesAndRemembersItAsTheWindowDoes) {
  sim::Marketplace market = Shop(5);
  // Five items at three to a page make two pages, three items and then two, so the listing has to
  // follow the link to the second page to get them all.
  market.shop_page_size = 3;
  Serve(std::move(market));

  const test::ProcessResult result = Cli({"list", "--shop", ShopAddress()});

  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv(Unchecked(1, 5)));
  EXPECT_THAT(Messages(result.err), ElementsAre("正在获取店铺中的宝贝！", "正在获取第1页！",
                                                "正在获取第2页！", "共找到：5个宝贝！"));
  EXPECT_EQ(Setting("tburl"), ShopAddress());
  // The dx setting records where the list came from: it is "1" after a listing by shop address and
  // "0" after one from the seller centre, as the seller centre test expects.
  EXPECT_EQ(Setting("dx"), "1");
}

TEST_F(CliSessionTest, ChecksAShopAndEndsWithTheRunsSummary) {
  sim::Marketplace market = Shop(5);
  // The second item, at index 1, gets -1, which keeps it out of its search results. One demoted
  // item among five checked is the 20% that the summary has to show.
  market.items[1].search_page = -1;
  Serve(std::move(market));

  const test::ProcessResult result = Cli({"check", "--shop", ShopAddress()});

  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv({{1, "状态正常"},
                                                     {2, "已降权或屏蔽"},
                                                     {3, "状态正常"},
                                                     {4, "状态正常"},
                                                     {5, "状态正常"}}));
  const std::vector<std::string> messages = Messages(result.err);
  ASSERT_EQ(messages.size(), 4u) << result.err;
  EXPECT_THAT(messages[0], "正在获取店铺中的宝贝！");
  EXPECT_THAT(messages[2], "共找到：5个宝贝！");
  // The text stops inside the elapsed time because minutes and seconds vary from run to run; only
  // the zero hours are stable enough to compare.
  EXPECT_THAT(messages[3], StartsWith("全部完成！正常：4，降权：1，降权率：20%，用时：0小时"));
}

TEST_F(CliSessionTest, ChecksAgainOnlyTheRowsOfAnExportedListThatHaveNoVerdict) {
  sim::Marketplace market = Shop(5);
  market.items[2].search_page = -1;
  Serve(std::move(market));
  // The list as the window exports it: CSV with a byte-order mark, statuses from a run before.
  std::vector<Item> exported;
  // Rows 1 and 4 bring a verdict along, and rows 2 and 3 have none or a failed one, so those two
  // are the ones to be searched. The market would show item 4, so its row staying demoted proves
  // that it was not searched again.
  const VerdictKind verdicts[] = {VerdictKind::kNormal, VerdictKind::kUnchecked,
                                  VerdictKind::kFailed, VerdictKind::kDemoted};
  for (int n = 1; n <= 4; ++n) {
    const test::SampleRow sample = test::SampleListed(n);
    Item& item = exported.emplace_back(
        test::ListedRow(std::to_string(n), sample.title, sample.price, sample.link));
    item.verdict.kind = verdicts[n - 1];
  }
  const std::filesystem::path file = dir_.path() / "exported.csv";
  WriteFile(file, ItemsCsv(exported));

  const test::ProcessResult result = Cli({"check", "--input", file.string()});

  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(
      FirstFiveColumns(result.out),
      SampleTsv({{1, "状态正常"}, {2, "状态正常"}, {3, "已降权或屏蔽"}, {4, "已降权或屏蔽"}}));
  const std::vector<std::string> messages = Messages(result.err);
  ASSERT_EQ(messages.size(), 1u) << result.err;
  // The summary counts what this run searched and not the rows of the file: item 2 is found and
  // item 3 is not, which gives one of each and 50%. The file itself ends with two normal and two
  // demoted rows.
  EXPECT_THAT(messages[0], StartsWith("全部完成！正常：1，降权：1，降权率：50%，用时："));
  EXPECT_THAT(SearchedTitles(),
              ElementsAre(Utf8(test::SampleListed(2).title), Utf8(test::SampleListed(3).title)));
  EXPECT_THAT(sim_.RequestsTo("/shop"), IsEmpty());
}

// A list read from a file is no listing's, whatever shop ok.ini remembers from the last one.
TEST_F(CliSessionTest, ACheckOfAListFileRecordsItsVerdictsUnderNoShop) {
  const std::filesystem::path file = dir_.path() / "listed.tsv";
  ASSERT_EQ(Cli({"list", "--shop", ShopAddress(), "--output", file.string()}).exit_status, 0);
  // The listing has to leave its address in ok.ini first. Without a remembered shop the test could
  // not tell a check that wrongly took it as the source from one that took none.
  ASSERT_EQ(Setting("tburl"), ShopAddress());

  const test::ProcessResult result = Cli({"check", "--input", file.string()});

  ASSERT_EQ(result.exit_status, 0) << result.err;
  auto store = HistoryStore::Open(dir_.path() / "data" / "quorvane" / "history.sqlite3");
  ASSERT_TRUE(store);
  // A default sys_seconds is the start of the Unix epoch, so the query returns the whole history,
  // here the five verdicts of the single check. "-" is the source recorded when no shop was
  // listed.
  const std::vector<HistoryEntry> recorded =
      store.value()->VerdictsSince(std::chrono::sys_seconds{}).value();
  EXPECT_EQ(recorded.size(), 5u);
  for (const HistoryEntry& entry : recorded) {
    EXPECT_EQ(entry.source, "-") << entry.verdict.item;
  }
}

TEST_F(CliSessionTest, AListWrittenInEachFormatReadsBackForACheck) {
  for (const std::string format : {"tsv", "csv", "json", "xlsx"}) {
    SCOPED_TRACE(format);
    const std::filesystem::path file = dir_.path() / ("list." + format);
    const test::ProcessResult listed =
        Cli({"list", "--shop", ShopAddress(), "--format", format, "--output", file.string()});
    ASSERT_EQ(listed.exit_status, 0) << listed.err;
    // With --output naming a file the list goes there and standard output stays empty, so a script
    // that captures both does not get the list twice.
    EXPECT_THAT(listed.out, IsEmpty());

    // Named without its extension, the file is known by what it holds.
    const std::filesystem::path unnamed = dir_.path() / ("list-" + format);
    std::filesystem::copy_file(file, unnamed, std::filesystem::copy_options::overwrite_existing);
    const test::ProcessResult checked = Cli({"check", "--input", unnamed.string()});
    EXPECT_EQ(checked.exit_status, 0) << checked.err;
    EXPECT_EQ(FirstFiveColumns(checked.out), SampleTsv(AllNormal(1, 5)));
  }
}

// A re-check of a checked file retries its failed rows only; every other row keeps its eight
// cells, the rank and the check before included, byte for byte.
TEST_F(CliSessionTest, ARecheckOfTheFailedRowsKeepsEveryOtherRowByteForByte) {
  const std::string header = "序号\t宝贝标题\t价格\t链接\t状态\t排名\t上次状态\t上次查询\n";
  // Each string is the last four cells of a row: status, rank, status before and time before, with
  // empty cells kept as bare tabs. Rows 2 and 4 are failed and will be searched again; rows 1 and
  // 3 have a verdict and have to come through untouched, the demoted one included.
  const std::string kept[] = {"状态正常\t第1页第3位\t已降权或屏蔽\t2026-12-20 09:00:00",
                              "查询失败\t\t状态正常\t2026-12-19 08:00:00",
                              "已降权或屏蔽\t\t查询失败\t2026-12-18 07:00:00", "查询失败\t\t\t"};
  std::string tsv = header;
  for (int n = 1; n <= 4; ++n) {
    const test::SampleRow row = test::SampleListed(n);
    tsv += std::to_string(n) + "\t" + Utf8(row.title) + "\t" + row.price + "\t" + row.link + "\t" +
           kept[n - 1] + "\n";
  }
  const TableRead read = ReadTable(tsv, TableFormat::kTsv);
  ASSERT_THAT(read.error, IsEmpty());
  // Reading and writing must be lossless in this process before the files are compared. Otherwise
  // a difference found further down could come from the table code and not from what the check did
  // with the rows.
  ASSERT_EQ(WriteTable(read.items, TableFormat::kTsv).value(), tsv) << "what was read is kept";
  for (const TableFormat format : {TableFormat::kTsv, TableFormat::kCsv, TableFormat::kXlsx}) {
    const std::string name = format == TableFormat::kTsv   ? "tsv"
                             : format == TableFormat::kCsv ? "csv"
                                                           : "xlsx";
    SCOPED_TRACE(name);
    const std::filesystem::path c1 = dir_.path() / ("c1." + name);
    const std::filesystem::path c2 = dir_.path() / ("c2." + name);
    WriteFile(c1, WriteTable(read.items, format).value());
    sim_.ClearRequests();

    const test::ProcessResult result =
        Cli({"check", "--input", c1.string(), "--output", c2.string()});

    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_THAT(SearchedTitles(),
                ElementsAre(Utf8(test::SampleListed(2).title), Utf8(test::SampleListed(4).title)));
    // Compared as the lines of the files where they are text, as cells in the workbook.
    const std::string before =
        format == TableFormat::kXlsx
            ? WriteTable(ReadTable(FileText(c1), format).items, TableFormat::kTsv).value()
            : FileText(c1);
    const std::string after =
        format == TableFormat::kXlsx
            ? WriteTable(ReadTable(FileText(c2), format).items, TableFormat::kTsv).value()
            : FileText(c2);
    const std::string_view end = format == TableFormat::kCsv ? "\r\n" : "\n";
    const auto line = [&](const std::string& text, int n) {
      std::size_t begin = 0;
      for (int i = 0; i < n; ++i) {
        begin = text.find(end, begin) + end.size();
      }
      return text.substr(begin, text.find(end, begin) - begin);
    };
    EXPECT_EQ(line(after, 1), line(before, 1));
    EXPECT_EQ(line(after, 3), line(before, 3));
    EXPECT_THAT(line(after, 2), HasSubstr("状态正常"));
    EXPECT_THAT(line(after, 4), HasSubstr("状态正常"));
  }
}

// Lists as other programs write them: pandas' to_csv with its index column first, a sheet with a
// "备注" column added, the columns in another order, a CSV whose lines end in a CR alone.
TEST_F(CliSessionTest, AListReadsByItsColumnNamesInAnyOrderAndSaysWhatItPassesOver) {
  std::string plain = "序号,宝贝标题,价格,链接,状态\r\n";
  std::string pandas = ",序号,宝贝标题,价格,链接,状态\n";
  std::string remarks = "序号,宝贝标题,价格,链接,备注,状态\r\n";
  std::string moved = "链接,状态,价格,宝贝标题,序号\r\n";
  std::string cr_only = "序号,宝贝标题,价格,链接,状态\r";
  // The same three rows go into five layouts that differ only in columns and line ends. The status
  // cell is left empty so that each row has to be searched, which makes the three searched titles
  // a proof that title and price were taken from the right columns.
  for (int n = 1; n <= 3; ++n) {
    const test::SampleRow row = test::SampleListed(n);
    const std::string number = std::to_string(n);
    const std::string title = Utf8(row.title);
    plain += number + "," + title + "," + row.price + "," + row.link + ",\r\n";
    // The leading cell imitates a data frame's index, which counts from 0 and has no name in the
    // header. It stands next to a real number column that counts from 1, so reading by position
    // would shift every cell by one.
    pandas += std::to_string(n - 1) + "," + number + "," + title + "," + row.price + "," +
              row.link + ",\n";
    remarks += number + "," + title + "," + row.price + "," + row.link + ",补货中,\r\n";
    moved += row.link + ",," + row.price + "," + title + "," + number + "\r\n";
    cr_only += number + "," + title + "," + row.price + "," + row.link + ",\r";
  }
  const struct {
    std::string name;
    std::string text;
    std::string passed_over;
  } cases[] = {
      {"plain.csv", plain, ""},
      {"pandas.csv", pandas, "略过这些列：（无表头）\n"},
      {"remarks.csv", remarks, "略过这些列：“备注”\n"},
      {"moved.csv", moved, ""},
      {"cr-only.csv", cr_only, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ProcessResult result = CheckFile(c.name, c.text);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv(AllNormal(1, 3)));
    EXPECT_EQ(SearchedTitles().size(), 3u);
    if (c.passed_over.empty()) {
      EXPECT_THAT(result.err, Not(HasSubstr("略过这些列")));
    } else {
      // An extra column is passed over with a notice that names it, or calls it headless when its
      // header is empty. It does not fail the run.
      EXPECT_THAT(result.err, HasSubstr(c.name + ": " + c.passed_over));
    }
  }
  // A missing column, unlike an extra one, stops the run with status 2. The link column is left
  // out here while an unknown one stands in its place, so the count of columns alone would not
  // reveal the problem.
  WriteFile(dir_.path() / "no-link.csv", "序号,宝贝标题,价格,备注\r\n1,a,2,\r\n");
  const test::ProcessResult missing =
      Cli({"check", "--input", (dir_.path() / "no-link.csv").string()});
  EXPECT_EQ(missing.exit_status, 2);
  EXPECT_THAT(missing.err, HasSubstr("no-link.csv: 第一行缺少列“链接”"));
}

// A file of GBK rows with one row saved as UTF-8 is refused at that row, never decoded as one
// encoding, which would search a garbled title and call it demoted; nothing is searched.
TEST_F(CliSessionTest, AFileMixingEncodingsIsRefusedAtTheFirstLineThatDiffers) {
  std::string utf8 = "序号,宝贝标题,价格,链接,状态\r\n";
  for (int n = 1; n <= 3; ++n) {
    const test::SampleRow row = test::SampleListed(n);
    utf8 += std::to_string(n) + "," + Utf8(row.title) + "," + row.price + "," + row.link + ",\r\n";
  }
  const std::size_t third = utf8.find("\r\n3,") + 2;
  const std::string gbk_head = Utf8ToGbk(utf8.substr(0, third));
  const std::string utf8_head = utf8.substr(0, third);
  const struct {
    std::string name;
    std::string bytes;
    std::string problem;
  } cases[] = {
      {"gbk-then-utf8.csv", gbk_head + utf8.substr(third), "第4行的编码与文件其余部分不同"},
      {"utf8-then-gbk.csv", utf8_head + Utf8ToGbk(utf8.substr(third)),
       "第4行的编码与文件其余部分不同"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ProcessResult result = CheckFile(c.name, c.bytes);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_THAT(result.err, HasSubstr(c.name + ": " + c.problem));
    EXPECT_THAT(sim_.Requests(), IsEmpty());
  }
}

// The old binary workbook and an encrypted one (both OLE compound files) are refused with what
// to do; a workbook goes to standard output only when that is no terminal.
TEST_F(CliSessionTest, AWorkbookIsWrittenAndReadAndAnXlsOrEncryptedOneIsRefused) {
  const std::filesystem::path xls = dir_.path() / "old.xls";
  // Eight leading bytes and 504 zeros make 512 bytes with no readable workbook in them, so the
  // program has to recognise the kind of file by how it begins and not by opening it.
  WriteFile(xls, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
  const test::ProcessResult refused = Cli({"check", "--input", xls.string()});
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_THAT(refused.err, HasSubstr("old.xls: 文件是 .xls 工作簿或已加密的工作簿："
                                     "请在表格软件中另存为 .xlsx 或 .csv"));

  // Cli captures standard output, so it is not a terminal and the workbook may go there. An .xlsx
  // file is a ZIP archive, hence the leading PK bytes. The next command gets those bytes on
  // standard input, where no file name hints at the format.
  const test::ProcessResult listed = Cli({"list", "--shop", ShopAddress(), "--format", "xlsx"});
  EXPECT_EQ(listed.exit_status, 0) << listed.err;
  EXPECT_THAT(listed.out, StartsWith("PK\x03\x04"));
  const test::ProcessResult checked = Cli({"check", "--input", "-"}, listed.out);
  EXPECT_EQ(checked.exit_status, 0) << checked.err;
  EXPECT_EQ(FirstFiveColumns(checked.out), SampleTsv(AllNormal(1, 5)));
}

// A sheet holds 1,048,575 rows below its header: a longer list asked for as a workbook is
// refused before its check, not found too long after hours of searching.
TEST_F(CliSessionTest, AListLongerThanASheetIsRefusedAsAWorkbookBeforeAnySearch) {
  std::string csv = "序号,宝贝标题,价格,链接\n";
  // 1,048,576 rows is one more than fits below the header, the smallest list that has to be
  // refused. Price and link stay empty to keep the file small; the refusal has to come from the
  // row count.
  for (int n = 1; n <= 1'048'576; ++n) {
    csv += std::to_string(n) + ",a,,\n";
  }
  const std::filesystem::path input = dir_.path() / "long.csv";
  WriteFile(input, csv);
  const std::filesystem::path output = dir_.path() / "long.xlsx";
  sim_.ClearRequests();

  const test::ProcessResult result =
      Cli({"check", "--input", input.string(), "--output", output.string()});

  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr("列表有 1048576 行，.xlsx 工作表最多 1048575 行：请改用 "
                                    "--format csv、tsv 或 json"));
  EXPECT_THAT(sim_.Requests(), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(CliSessionTest, SomeSearchesThatFailMakeTheCheckEndWithStatusThree) {
  sim::Marketplace market = Shop(3);
  // The search for the third item breaks, so it ends as failed and not as demoted. Failures have a
  // count of their own in the summary and a status of their own, 3, while the demotion rate stays
  // at 0% for the two items that got a verdict.
  market.items[2].search_breaks = true;
  Serve(std::move(market));

  const test::ProcessResult result = Cli({"check", "--shop", ShopAddress()});

  EXPECT_EQ(result.exit_status, 3) << result.err;
  EXPECT_EQ(FirstFiveColumns(result.out),
            SampleTsv({{1, "状态正常"}, {2, "状态正常"}, {3, "查询失败"}}));
  EXPECT_THAT(Messages(result.err).back(),
              StartsWith("全部完成！正常：2，降权：0，降权率：0%，失败：1，用时："));
}

TEST_F(CliSessionTest, ASearchThatKeepsFailingStopsTheCheckWithStatusThree) {
  // The shop has to be larger than the 20 titles allowed below, or a check that went through the
  // whole list would pass as one that stopped. The redirect sends each search to a login page,
  // which must not be read as an item missing from its results.
  Serve(Shop(25));
  sim_.InjectFault("/search", {.kind = sim::FaultKind::kRedirect,
                               .location = "http://localhost:" + std::to_string(sim_.Port()) +
                                           "/member/login.jhtml"});

  const test::ProcessResult result = Cli({"check", "--shop", ShopAddress()});

  EXPECT_EQ(result.exit_status, 3) << result.err;
  const std::vector<std::string> messages = Messages(result.err);
  ASSERT_GE(messages.size(), 2u) << result.err;
  EXPECT_EQ(messages[messages.size() - 2], "搜索连续失败，已停止查询...");
  EXPECT_THAT(messages.back(), StartsWith("全部完成！正常：0，降权：0，降权率：0%，失败："));
  EXPECT_LE(SearchedTitles().size(), 20u);
  EXPECT_THAT(result.out, Not(HasSubstr("已降权或屏蔽")));
}

TEST_F(CliSessionTest, OnATerminalTheCheckCountsItsVerdictsOnALineItRedrawsAndClears) {
  Serve(Shop(3));
  const Screen on_terminal = OnTerminal(kCli, {"check", "--shop", ShopAddress()});
  const test::ProcessResult& result = on_terminal.result;
  std::string screen = on_terminal.text;

  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv(AllNormal(1, 3)));
  // Both replacements remove what differs between runs: the time of day before each status line
  // and the elapsed time in the summary. What remains can be matched as a whole, control
  // characters included.
  screen = std::regex_replace(screen, std::regex(R"(\[\d\d:\d\d:\d\d\] )"), "");
  screen = std::regex_replace(screen, std::regex(R"(用时：\d+小时\d+分\d+秒)"), "用时：T");
  // The run redraws its progress at every poll: from none of the three to all of them, then the
  // line is cleared and the summary stands where it was.
  EXPECT_TRUE(std::regex_match(
      screen, std::regex("正在获取店铺中的宝贝！\n正在获取第1页！\n共找到：3个宝贝！\n"
                         "\r\x1b\\[K查询进度：0/3(\r\x1b\\[K查询进度：[0-3]/3)*"
                         "\r\x1b\\[K查询进度：3/3\r\x1b\\[K"
                         "全部完成！正常：3，降权：0，降权率：0%，用时：T\\.\\.\\.\n")))
      << ::testing::PrintToString(screen);
}

TEST_F(CliSessionTest, ChangesWritesOnlyTheRowsWhoseStandingTheCheckChangedWithTheCheckBefore) {
  sim::Marketplace market = Shop(4);
  market.items[1].search_page = -1;
  // Passed by copy, because the test edits this same market between the checks and serves it
  // again.
  Serve(market);
  const test::ProcessResult first = Cli({"check", "--shop", ShopAddress(), "--changes"});
  ASSERT_EQ(first.exit_status, 0) << first.err;
  EXPECT_EQ(first.out, "序号\t宝贝标题\t价格\t链接\t状态\t排名\t上次状态\t上次查询\n")
      << "a first check changes nothing";

  // The second item comes back, the third drops.
  market.items[1].search_page = 0;
  market.items[2].search_page = -1;
  Serve(market);
  const test::ProcessResult second = Cli({"check", "--shop", ShopAddress(), "--changes"});

  ASSERT_EQ(second.exit_status, 0) << second.err;
  const std::regex when("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");
  std::istringstream lines(second.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) {
    rows.push_back(line);
  }
  // A header and two rows: item 2 came back and item 3 dropped, while items 1 and 4 kept their
  // standing and are left out. The first check wrote the header alone because there was no earlier
  // check to differ from.
  ASSERT_EQ(rows.size(), 3u) << second.out;
  // The time of the check before is the cell after the last tab. Its value cannot be known in
  // advance, so its shape is matched first and the text is then reused in the expected row, which
  // leaves every other cell compared exactly.
  const std::string back = rows[1].substr(rows[1].rfind('\t') + 1);
  const std::string dropped = rows[2].substr(rows[2].rfind('\t') + 1);
  EXPECT_TRUE(std::regex_match(back, when)) << back;
  EXPECT_TRUE(std::regex_match(dropped, when)) << dropped;
  const test::SampleRow two = test::SampleListed(2);
  const test::SampleRow three = test::SampleListed(3);
  EXPECT_EQ(rows[1], "2\t" + Utf8(two.title) + "\t" + two.price + "\t" + two.link +
                         "\t状态正常\t第1页第1位\t已降权或屏蔽\t" + back);
  EXPECT_EQ(rows[2], "3\t" + Utf8(three.title) + "\t" + three.price + "\t" + three.link +
                         "\t已降权或屏蔽\t\t状态正常\t" + dropped);

  // Without --changes every row, each with the check before.
  const test::ProcessResult third = Cli({"check", "--shop", ShopAddress()});
  EXPECT_EQ(FirstFiveColumns(third.out),
            SampleTsv({{1, "状态正常"}, {2, "状态正常"}, {3, "已降权或屏蔽"}, {4, "状态正常"}}));
  // Nothing changed between the second and third checks, so item 3 shows the same standing twice:
  // now, with an empty rank, and as the check before.
  EXPECT_THAT(third.out, HasSubstr("\t已降权或屏蔽\t\t已降权或屏蔽\t"));
}

// What the history holds of the latest run, read as another program reads it while the check
// writes; empty while there is no history or no run yet.
std::vector<HistoryEntry> LatestRunVerdicts(const std::filesystem::path& history) {
  // A file that is not there, a store that does not open and a history without a run all come back
  // as an empty list. The polling loop below takes that as "not yet" and tries again, since the
  // child may still be creating the file.
  if (!std::filesystem::exists(history)) {
    return {};
  }
  HistoryResult<std::unique_ptr<HistoryStore>> store = HistoryStore::Open(history);
  if (!store) {
    return {};
  }
  const HistoryResult<std::optional<HistoryRun>> run = store.value()->LatestRun();
  if (!run || !run.value()) {
    return {};
  }
  return store.value()->RunVerdicts(run.value()->id).value();
}

TEST_F(CliSessionTest, ACheckKilledMidwayKeepsEveryVerdictItHadRecorded) {
  constexpr int kItems = 30;
  Serve(Shop(kItems));
  // The delay on each search keeps the run of 30 items going long enough for the test to look at
  // the history and kill the program while items are still unchecked.
  sim_.InjectFault("/search", {.kind = sim::FaultKind::kLatency, .delay = 300ms});
  const std::filesystem::path history = dir_.path() / "data" / "quorvane" / "history.sqlite3";

  test::ChildProcess child(kCli, {"check", "--shop", ShopAddress()}, Environment(std::nullopt));
  std::vector<HistoryEntry> seen;
  // Stops as soon as five verdicts can be read from outside the program. The bound of 1000 tries,
  // 20 ms apart, is about 20 seconds of waiting, so a program that records nothing fails the
  // assertion below instead of hanging the test.
  for (int tries = 0; tries < 1000 && seen.size() < 5; ++tries) {
    std::this_thread::sleep_for(20ms);
    seen = LatestRunVerdicts(history);
  }
  // SIGKILL cannot be caught, so the program gets no chance to write anything on its way out.
  // Whatever is in the history afterwards was stored while the check was running.
  child.Signal(SIGKILL);
  const test::ProcessResult result = child.Finish();

  EXPECT_EQ(result.exit_status, 128 + SIGKILL);
  ASSERT_GE(seen.size(), 5u);
  // The check went on between the last look and the signal, so the history may hold more than was
  // seen. The verdicts seen have to be its beginning, unchanged and in the same order, and a total
  // below 30 shows that the run really was cut short.
  const std::vector<HistoryEntry> kept = LatestRunVerdicts(history);
  ASSERT_GE(kept.size(), seen.size());
  EXPECT_LT(kept.size(), static_cast<std::size_t>(kItems));
  EXPECT_TRUE(std::equal(seen.begin(), seen.end(), kept.begin()));
  for (const HistoryEntry& entry : kept) {
    EXPECT_EQ(entry.source, ShopAddress());
    EXPECT_EQ(entry.verdict.kind, VerdictKind::kNormal) << entry.verdict.item;
    EXPECT_EQ(entry.verdict.page, 1);
  }
}

// Two checks of two shops at once, sharing ok.ini: the second lists its shop (and writes it to
// ok.ini) while the first still waits for its shop's page. Each verdict is recorded under the shop
// its own listing named.
TEST_F(CliSessionTest, TwoChecksOfTwoShopsAtOnceRecordEachVerdictUnderItsOwnShop) {
  // The second shop serves the same five items at another address, so the source recorded with a
  // verdict is what tells the two checks apart. The delay is put on /shop alone, which lets the
  // second check overtake the first.
  sim::ServeShopPages(sim_, state_, "/other");
  const std::string first = ShopAddress();
  const std::string second = sim_.BaseUrl() + "/other";
  sim_.InjectFault("/shop", {.kind = sim::FaultKind::kLatency, .delay = 800ms});
  // Each its own history, so that each one's runs are known apart.
  const auto environment = [this](const std::string& data) {
    std::vector<std::string> variables = Environment(std::nullopt);
    std::erase_if(variables, [](const std::string& v) { return v.starts_with("XDG_DATA_HOME="); });
    variables.push_back("XDG_DATA_HOME=" + (dir_.path() / data).string());
    return variables;
  };

  test::ChildProcess one(kCli, {"check", "--shop", first}, environment("one"));
  // Its request for the shop's page is sent after it wrote its address to ok.ini.
  for (int tries = 0; tries < 1000 && sim_.RequestsTo("/shop").empty(); ++tries) {
    std::this_thread::sleep_for(10ms);
  }
  const test::ProcessResult two =
      test::RunProcess(kCli, {"check", "--shop", second}, environment("two"));
  const test::ProcessResult one_result = one.Finish();

  ASSERT_EQ(one_result.exit_status, 0) << one_result.err;
  ASSERT_EQ(two.exit_status, 0) << two.err;
  // ok.ini names the second shop by the time the first one's run begins.
  EXPECT_EQ(Setting("tburl"), second);
  // Both histories have to hold five verdicts under their own address. If the first check read its
  // source back from ok.ini when its run began, its verdicts would carry the second shop's
  // address.
  for (const auto& [data, shop] : {std::pair{"one", first}, std::pair{"two", second}}) {
    SCOPED_TRACE(data);
    auto store = HistoryStore::Open(dir_.path() / data / "quorvane" / "history.sqlite3");
    ASSERT_TRUE(store);
    const std::vector<HistoryEntry> recorded =
        store.value()->VerdictsSince(std::chrono::sys_seconds{}).value();
    EXPECT_EQ(recorded.size(), 5u);
    for (const HistoryEntry& entry : recorded) {
      EXPECT_EQ(entry.source, shop) << entry.verdict.item;
    }
  }
}

TEST_F(CliSessionTest, AShopPageThatFailsInTransportFailsTheListingWithTheRowsBeforeIt) {
  sim::Marketplace market = Shop(5);
  market.shop_page_size = 2;
  Serve(std::move(market));
  // skip lets page 1 through and times breaks one request after it, so page 2 fails after ten
  // bytes. The two rows of page 1 are still written, but the exit status is 1 and the closing line
  // names the page and the reason.
  sim_.InjectFault("/shop",
                   {.kind = sim::FaultKind::kResetMidBody, .at_byte = 10, .times = 1, .skip = 1});

  const test::ProcessResult result = Cli({"list", "--shop", ShopAddress()});

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv(Unchecked(1, 2)));
  EXPECT_THAT(Messages(result.err),
              ElementsAre("正在获取店铺中的宝贝！", "正在获取第1页！", "正在获取第2页！",
                          "共找到：2个宝贝！（第2页获取失败：无法连接）"));
}

// A listing that lists an item without its price is no whole listing: the item is written, the
// closing line counts it, and the command exits 1.
TEST_F(CliSessionTest, ItemsNotReadWholeFailTheListing) {
  // The page is answered with 200 and carries the remark that there is no next page, so neither
  // the transport nor the paging can be what fails the listing. Its one item has a link and a
  // title but no price. The body is converted because the shop pages are GBK.
  sim_.Route("/partial", [](const sim::RecordedRequest&) {
    return sim::Reply{200,
                      {},
                      Utf8ToGbk("taobao<ul class=\"shop-list\"><div class=\"item\"><a "
                                "href=\"//i?id=5200000001\" class=\"permalink\">裙</a></div></ul>"
                                "<!--没有下一页-->")};
  });
  const test::ProcessResult result = Cli({"list", "--shop", sim_.BaseUrl() + "/partial"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_THAT(result.out, HasSubstr("//i?id=5200000001"));
  EXPECT_EQ(Messages(result.err).back(), "共找到：1个宝贝！（1个宝贝信息不全）");
}

TEST_F(CliSessionTest, AShopPageAnsweredWithAnErrorStatusFailsTheListing) {
  sim::Marketplace market = Shop(5);
  market.shop_page_size = 2;
  Serve(std::move(market));
  // skip is also the number of pages read before the error: 0 fails page 1 and leaves no rows, 1
  // fails page 2 and leaves 2 * 1 = 2 rows. The faults are cleared at the start of each round so
  // that one round's fault cannot reach the next.
  for (const int skip : {0, 1}) {
    SCOPED_TRACE(skip);
    sim_.ClearFaults();
    sim_.InjectFault("/shop", {.kind = sim::FaultKind::kErrorStatus,
                               .status = 503,
                               .body = "busy",
                               .times = 1,
                               .skip = skip});

    const test::ProcessResult result = Cli({"list", "--shop", ShopAddress()});

    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv(Unchecked(1, 2 * skip)));
    EXPECT_EQ(Messages(result.err).back(),
              skip == 0 ? "共找到：0个宝贝！（第1页获取失败：服务器返回503）"
                        : "共找到：2个宝贝！（第2页获取失败：服务器返回503）");
  }
}

// ok.ini that takes no write (here a link to itself): the login and the listing say so with the
// file and why, the list is written all the same, and the command fails, so that a scheduled job
// never goes on with the account remembered before.
TEST_F(CliSessionTest, ALoginWhoseAccountCannotBeRememberedSaysSoAndFails) {
  std::filesystem::create_directories(SettingsDir());
  // A link to itself cannot be opened by any user, whereas a file without write permission would
  // still be writable for root and the test would then depend on who runs it.
  std::filesystem::create_symlink("ok.ini", SettingsDir() / "ok.ini");
  const std::string why = (SettingsDir() / "ok.ini").string() + ": its links go round in a loop";

  const test::ProcessResult result =
      Cli({"list", "--seller-centre", "--user", kSeller}, test::SampleAccountPassword() + "\n");

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv(Unchecked(1, 5)));
  // Compared as a superset because the run prints its usual progress lines too. The two failures
  // to remember are separate messages, one for the account after the login and one for the address
  // and source of the listing.
  EXPECT_THAT(Messages(result.err),
              ::testing::IsSupersetOf(std::vector<std::string>{
                  kSeller + " 登陆成功，但未能记住帐号：" + why,
                  "未能记住店铺地址和获取方式：" + why, "共找到：5个宝贝！"}));
}

TEST_F(CliSessionTest, ListsTheSellerCentreAfterALoginAndRemembersTheAccountSealed) {
  const test::ProcessResult result =
      Cli({"list", "--seller-centre", "--user", kSeller}, test::SampleAccountPassword() + "\n");

  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv(Unchecked(1, 5)));
  EXPECT_THAT(Messages(result.err),
              ElementsAre(kSeller + " 正在登陆...", kSeller + " 登陆成功...",
                          "正在获取出售中的宝贝！", "正在获取第1页！", "共找到：5个宝贝！"));
  // The account name is compared with SampleAccountName and not with kSeller, which is the form
  // typed in the terminal. The stored password is only required to be there and, by the last
  // check, not to be the plain one.
  EXPECT_EQ(Setting("name"), test::SampleAccountName());
  EXPECT_THAT(Setting("pass"), Not(IsEmpty()));
  EXPECT_EQ(Setting("dx"), "0");
  EXPECT_EQ(Setting("tburl"), "");
  ExpectPasswordNowhere(result);
}

TEST_F(CliSessionTest, DelistsTheGivenItemsAndLaterRunsUseTheRememberedAccount) {
  const std::string id1 = test::SampleListed(1).id;
  const std::string id3 = test::SampleListed(3).id;
  // The password comes through the environment here and standard input is empty, the other route
  // from the tests that send it as a line. Items 1 and 3 go, which leaves 2, 4 and 5 on sale.
  const test::ProcessResult delisted =
      Cli({"delist", "--user", kSeller, id1, id3}, {}, test::SampleAccountPassword());

  EXPECT_EQ(delisted.exit_status, 0) << delisted.err;
  EXPECT_THAT(delisted.out, IsEmpty());
  EXPECT_THAT(Messages(delisted.err),
              ElementsAre(kSeller + " 正在登陆...", kSeller + " 登陆成功...", "正在操作下架宝贝...",
                          "操作完毕..."));
  EXPECT_THAT(ItemsOnSale(), ElementsAre(2, 4, 5));
  ExpectPasswordNowhere(delisted);

  // No --user and no password anywhere: the account the login above remembered.
  const test::ProcessResult again = Cli({"delist", test::SampleListed(2).id});
  EXPECT_EQ(again.exit_status, 0) << again.err;
  EXPECT_THAT(Messages(again.err), ElementsAre(kSeller + " 正在登陆...", kSeller + " 登陆成功...",
                                               "正在操作下架宝贝...", "操作完毕..."));
  EXPECT_THAT(ItemsOnSale(), ElementsAre(4, 5));
  ExpectPasswordNowhere(again);
}

TEST_F(CliSessionTest, DeleteWithYesDeletesWithoutAsking) {
  const test::ProcessResult result =
      Cli({"delete", "--yes", "--user", kSeller, test::SampleListed(4).id},
          test::SampleAccountPassword() + "\n");

  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_THAT(Messages(result.err), ElementsAre(kSeller + " 正在登陆...", kSeller + " 登陆成功...",
                                                "正在操作删除宝贝...", "操作完毕..."));
  EXPECT_THAT(ItemsOnSale(), ElementsAre(1, 2, 3, 5));
  // ItemsOnSale leaves out delisted and deleted items alike, so it could not tell a deletion from
  // a delisting. The flag of item 4, at index 3, settles which of the two happened.
  const auto deleted =
      state_->With([](sim::Marketplace& market) { return market.items[3].deleted; });
  EXPECT_TRUE(deleted);
  ExpectPasswordNowhere(result);
}

TEST_F(CliSessionTest, AWrongPasswordFailsWithTheLoginsOwnMessageAndRemembersNothing) {
  const test::ProcessResult result =
      Cli({"list", "--seller-centre", "--user", kSeller}, "not-the-password\n");

  // A login that the marketplace refuses ends with 1, the status for a run that failed, and not
  // with the 2 used for bad usage. Nothing of the attempt may stay in ok.ini, and the seller
  // centre must not have been asked for anything.
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_THAT(result.out, IsEmpty());
  EXPECT_THAT(Messages(result.err),
              ElementsAre(kSeller + " 正在登陆...", kSeller + " 登陆失败..."));
  EXPECT_EQ(Setting("name"), "");
  EXPECT_EQ(Setting("pass"), "");
  EXPECT_THAT(sim_.RequestsTo(kOnSalePath), IsEmpty());
}

TEST_F(CliSessionTest, APageWithoutATokenFailsTheActionBeforeAnythingIsPosted) {
  // The first request for the on-sale page gets a normal status but a body without a token. The
  // action has to stop there, so the log may show reads of that page but nothing posted to it.
  sim_.InjectFault(
      std::string(kOnSalePath),
      {.kind = sim::FaultKind::kErrorStatus, .status = 200, .body = "<html></html>", .times = 1});

  const test::ProcessResult result = Cli({"delist", "--user", kSeller, test::SampleListed(1).id},
                                         {}, test::SampleAccountPassword());

  EXPECT_EQ(result.exit_status, 1);
  EXPECT_THAT(Messages(result.err),
              ElementsAre(kSeller + " 正在登陆...", kSeller + " 登陆成功...", "正在操作下架宝贝...",
                          "操作失败：未获取到令牌，请先登陆..."));
  for (const sim::RecordedRequest& request : sim_.RequestsTo(kOnSalePath)) {
    EXPECT_EQ(request.method, "GET");
  }
  EXPECT_THAT(ItemsOnSale(), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(CliSessionTest, BadUsageExitsWithTwoNamingTheProblemBeforeAnyRequest) {
  // These paths are each wrong in a different way. missing is never created, so it serves both as
  // an absent input and as an absent parent directory; short_row is a plain file, so a path below
  // it fails as "Not a directory"; the directory itself can be neither read as a list nor written
  // as one.
  const std::filesystem::path missing = dir_.path() / "missing.csv";
  const std::filesystem::path short_row = dir_.path() / "short.csv";
  WriteFile(short_row, "序号,宝贝标题,价格,链接,状态\r\n1,a,2.00\r\n");
  const std::filesystem::path bad_json = dir_.path() / "bad.json";
  WriteFile(bad_json, "[{\"宝贝标题\": \"a\",]");
  const std::filesystem::path no_header = dir_.path() / "no-header.tsv";
  WriteFile(no_header, "1\ta\t2.00\thttp://x/1\t\n");
  const std::filesystem::path directory = dir_.path();

  // Each entry pairs a command line with a piece of the message it must cause. The cases with
  // --output matter most for order: an output that cannot be written has to be found before the
  // shop is asked for, or a long check could end with nowhere to put its result.
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{}, "请给出命令"},
      {{"--frobnicate"}, "未知的选项：--frobnicate"},
      {{"frobnicate"}, "“frobnicate”不是命令"},
      {{"list"}, "list 需要一个来源"},
      {{"check"}, "check 需要一个来源"},
      {{"list", "--shop", ShopAddress(), "--seller-centre"}, "只能有一个来源"},
      {{"check", "--shop", ShopAddress(), "--input", missing.string()}, "只能有一个来源"},
      {{"list", "--input", missing.string()}, "--input"},
      {{"list", "--shop", ShopAddress(), "--bogus"}, "多余的参数：--bogus"},
      {{"list", "--shop", ""}, "--shop 需要店铺的地址"},
      {{"list", "--shop"}, "选项 --shop 缺少它的值"},
      {{"list", "--shop", ShopAddress(), "--format", "xml"}, "xml"},
      {{"list", "--shop", ShopAddress(), "--user", kSeller}, "--user 只用于"},
      {{"list", "--seller-centre", "--user", ""}, "--user 需要账号名"},
      {{"check", "--input", missing.string()}, "missing.csv: 没有这个文件"},
      {{"check", "--input", directory.string()}, "无法读取"},
      {{"check", "--input", short_row.string()}, "第2行有3个单元格，应为5个"},
      {{"check", "--input", bad_json.string()}, "不是有效的 JSON（[json.exception.parse_error"},
      {{"check", "--input", no_header.string()}, "第一行缺少列“序号”"},
      {{"delist"}, "delist 至少需要一个宝贝 ID"},
      {{"delete", "--yes"}, "delete 至少需要一个宝贝 ID"},
      {{"delist", "52000x0001"}, "“52000x0001”不是宝贝 ID"},
      {{"delist", "5200000001&selectedIds=5200000002"}, "不是宝贝 ID"},
      {{"delete", "5200000001"}, "给出 --yes 即不经询问直接删除"},
      {{"delist", "5200000001"}, "中没有记住的账号：请给出 --user NAME"},
      {{"list", "--seller-centre", "--user", kSeller}, "没有密码：请设置 QUORVANE_PASSWORD"},
      {{"list", "--seller-centre", "--user", "小店主\U0001F600"},
       "账号名含有 GBK（网店登陆所用的编码）无法表示的字符"},
      {{"list", "--shop", ShopAddress(), "--output", directory.string()}, "Is a directory"},
      {{"check", "--shop", ShopAddress(), "--output", (missing / "list.tsv").string()},
       "No such file or directory"},
      {{"list", "--shop", ShopAddress(), "--output", (short_row / "list.tsv").string()},
       "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const test::ProcessResult result = Cli(c.args);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_THAT(result.err, HasSubstr(c.problem));
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_THAT(sim_.Requests(), IsEmpty());
    // Clearing after each case keeps a request sent by one of them from failing the cases that
    // follow, so the trace names the command line that is at fault.
    sim_.ClearRequests();
  }
}

// The nightly job of the README, on a disk that fills up while the list is written: the list
// of the night before stays as it was, byte for byte, and nothing half-written is left beside it.
TEST_F(CliSessionTest, AFullDiskWhileTheListIsWrittenLeavesTheOldListByteForByte) {
  Serve(Shop(40));
  const std::filesystem::path list = dir_.path() / "list.tsv";
  const test::ProcessResult listed =
      Cli({"list", "--shop", ShopAddress(), "--output", list.string()});
  ASSERT_EQ(listed.exit_status, 0) << listed.err;
  const std::string before = ReadFile(list);
  // The limit below is 2 * 512 = 1024 bytes. A list of more than 2048 is sure to break it, even if
  // the checked list comes out somewhat different in size from this one.
  ASSERT_GT(before.size(), 2048u);

  // At most two blocks of 512 bytes to a file: ok.ini fits, the checked list does not.
  const test::ProcessResult checked =
      CliAfter("ulimit -f 2", {"check", "--input", list.string(), "--output", list.string()});

  EXPECT_EQ(checked.exit_status, 1) << checked.err;
  EXPECT_THAT(checked.err, HasSubstr("无法把列表写到 " + list.string()));
  EXPECT_THAT(checked.err, HasSubstr("文件保持原样"));
  EXPECT_EQ(ReadFile(list), before);
  // Names starting with ".list.tsv." are what an unfinished copy beside the list would be called,
  // so none may be left in the directory.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_THAT(entry.path().filename().string(), Not(StartsWith(".list.tsv.")));
  }
}

TEST_F(CliSessionTest, AListThatCannotBeWrittenFailsTheRunWithAMessage) {
  // Writing to /dev/full fails with "No space left on device". The first case reaches it through a
  // redirection made by the shell; the second names it as the output and uses ":", a shell command
  // that does nothing, so that both can run through CliAfter.
  const struct {
    const char* what;
    std::string setup;
    std::vector<std::string> extra;
    std::string message;
  } cases[] = {
      {"standard output on a full device",
       "exec >/dev/full",
       {},
       "无法把列表写到 标准输出：No space left on device"},
      {"--output on a full device",
       ":",
       {"--output", "/dev/full"},
       "无法把列表写到 /dev/full：No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"list", "--shop", ShopAddress()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const test::ProcessResult result = CliAfter(c.setup, args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

TEST_F(CliSessionTest, EveryCommandWhoseStandardOutputFailsSaysSoAndFails) {
  // None of these commands needs the marketplace; they just print. With buffered output a write
  // can seem to succeed and fail only when the buffer is flushed, so the program has to look at
  // the stream's state before it reports success.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"help"}, std::vector<std::string>{"--version"},
        std::vector<std::string>{"help", "check"}, std::vector<std::string>{"session"},
        std::vector<std::string>{"history"}}) {
    SCOPED_TRACE(args[0]);
    const test::ProcessResult result = CliAfter("exec >/dev/full", args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_THAT(result.err, HasSubstr("标准输出："));
  }
}

TEST_F(CliSessionTest, ARunWithoutAWholeListLeavesTheOutputFileAlone) {
  const std::filesystem::path list = dir_.path() / "list.csv";
  WriteFile(list, "yesterday's good list\n");
  // Set without times, since both runs that read the shop have to meet it. The third run does not
  // touch the shop and fails at its login instead.
  sim_.InjectFault("/shop", {.kind = sim::FaultKind::kResetMidBody, .at_byte = 10});
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
  } runs[] = {
      {"a listing that broke off",
       {"list", "--shop", ShopAddress(), "--output", list.string()},
       ""},
      {"a check whose listing broke off",
       {"check", "--shop", ShopAddress(), "--output", list.string()},
       ""},
      {"a refused login",
       {"list", "--seller-centre", "--user", kSeller, "--output", list.string()},
       "wrong\n"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    const test::ProcessResult result = Cli(run.args, run.input);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(ReadFile(list), "yesterday's good list\n");
    // The second argument tells the shop runs from the login run. Only a listing that was begun
    // and broke off is expected to say that it could not be listed in full; a refused login has
    // its own message.
    if (run.args[1] == "--shop") {
      EXPECT_THAT(result.err, HasSubstr("quorvane-cli: 宝贝未能全部列出，所以没有写入 " +
                                        list.string() + "\n"));
    }
  }
}

TEST_F(CliSessionTest, TheListReplacesTheFileALinkLeadsToAndKeepsItsMode) {
  const std::filesystem::path real = dir_.path() / "kept" / "list.tsv";
  std::filesystem::create_directories(real.parent_path());
  WriteFile(real, "old\n");
  // The mode is set explicitly, so the comparison at the end does not depend on the umask of
  // whoever runs the test.
  std::filesystem::permissions(real, std::filesystem::perms(0640));
  const std::filesystem::path link = dir_.path() / "list.tsv";
  // The target is relative, so it is resolved from the link's own directory and not from the
  // working directory of the program.
  std::filesystem::create_symlink("kept/list.tsv", link);

  const test::ProcessResult result =
      Cli({"list", "--shop", ShopAddress(), "--output", link.string()});

  EXPECT_EQ(result.exit_status, 0) << result.err;
  // Renaming a finished file onto the path as given would put a plain file where the link was and
  // leave the real list old. The link has to survive, and the new list has to appear in the file
  // it leads to, with that file's mode.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(FirstFiveColumns(ReadFile(real)), SampleTsv(Unchecked(1, 5)));
  EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
}

TEST_F(CliSessionTest, APasswordThatGbkCannotHoldIsRefusedBeforeAnythingIsSent) {
  const test::ProcessResult result =
      Cli({"list", "--seller-centre", "--user", kSeller}, {}, "s3cret\U0001F511");

  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr("密码含有 GBK（网店登陆所用的编码）无法表示的字符"));
  EXPECT_THAT(sim_.Requests(), IsEmpty());
}

// With nowhere to keep the sealing key the login still counts; standard error says that the
// password was not remembered, and the account stands with no password.
TEST_F(CliSessionTest, APasswordThatCannotBeRememberedIsSaidToBeSo) {
  // A plain file standing where a parent directory is needed makes the key's directory impossible
  // to create, even for root. The settings directory is separate and still works, which is why the
  // account name can be stored.
  const std::filesystem::path not_a_directory = dir_.path() / "file";
  WriteFile(not_a_directory, "x");
  std::vector<std::string> environment = Environment(test::SampleAccountPassword());
  for (std::string& variable : environment) {
    if (variable.starts_with("XDG_DATA_HOME=")) {
      variable = "XDG_DATA_HOME=" + (not_a_directory / "data").string();
    }
  }

  const test::ProcessResult result =
      test::RunProcess(kCli, {"list", "--seller-centre", "--user", kSeller}, environment);

  // Not being able to keep the password does not fail the run, unlike an ok.ini that cannot be
  // written. The empty pass setting shows that the password was not stored in some unsealed form
  // instead.
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_THAT(Messages(result.err),
              testing::Contains("未能记住密码：没有可保存密钥的地方，下次登陆需重新输入密码..."));
  EXPECT_EQ(Setting("name"), test::SampleAccountName());
  EXPECT_EQ(Setting("pass"), "");
}

// A remembered password that was changed or cut short is never sent: the password is asked for
// again, and without one the run says why.
TEST_F(CliSessionTest, ADamagedRememberedPasswordIsAskedForAgain) {
  ASSERT_EQ(
      Cli({"list", "--seller-centre", "--user", kSeller}, test::SampleAccountPassword() + "\n")
          .exit_status,
      0);
  // The stored value has to be longer than 40 characters for the cut to damage it. The shortened
  // one is written through SettingsFile, so ok.ini itself stays well formed and only the sealed
  // password is broken.
  const std::string stored = Setting("pass");
  SettingsFile(SettingsDir() / "ok.ini")
      .WriteSetting(kSettingsSection, "pass", stored.substr(0, 40));

  // No --user, no variable and no input: the name still comes from ok.ini, and the password has
  // nowhere to come from. The status is 2, as for other runs that lack something they need.
  const test::ProcessResult without = Cli({"list", "--seller-centre"});
  EXPECT_EQ(without.exit_status, 2);
  EXPECT_THAT(without.err, HasSubstr("记住的密码已损坏或被改动，请重新登陆"));
  EXPECT_THAT(without.err, HasSubstr("记住的密码已损坏（被改动或不完整），无法使用"));

  const test::ProcessResult asked =
      Cli({"list", "--seller-centre"}, test::SampleAccountPassword() + "\n");
  EXPECT_EQ(asked.exit_status, 0) << asked.err;
  EXPECT_EQ(Setting("name"), test::SampleAccountName());
  // The login with a typed password stores a freshly sealed one in place of the cut value, so the
  // damage does not come back at the next run.
  EXPECT_NE(Setting("pass"), stored.substr(0, 40));
}

TEST_F(CliSessionTest, HelpIsShownOnStandardOutputAndIsNoError) {
  const test::ProcessResult result = Cli({"--help"});

  EXPECT_EQ(result.exit_status, 0);
  for (const char* command : {"list", "check", "delist", "delete", "help"}) {
    EXPECT_THAT(result.out, HasSubstr(command));
  }
  EXPECT_THAT(result.err, IsEmpty());
}

TEST_F(CliSessionTest, HelpIsChineseAndTheHelpCommandShowsWhatTheOptionShows) {
  const struct {
    std::vector<std::string> help;
    std::vector<std::string> option;
    std::vector<std::string> shows;
  } cases[] = {
      {{"help"},
       {"--help"},
       {"用法: quorvane-cli [选项] 命令", "退出状态：0 完成", "-V,--version"}},
      {{"help", "help"}, {"-h"}, {"命令:", "help"}},
      {{"help", "list"}, {"list", "--help"}, {"用法: quorvane-cli list [选项]", "--shop ADDRESS"}},
      {{"help", "check"}, {"check", "-h"}, {"--input FILE", "- 为标准输入", "--output FILE"}},
      {{"help", "delist"}, {"delist", "--help"}, {"宝贝 ID（纯数字）", "--user NAME"}},
      {{"help", "delete"}, {"delete", "--help"}, {"--yes", "删除前不再询问"}},
  };
  // The two ways of asking have to give the same text byte for byte. The fragments then make sure
  // that it is the right command's help and not, say, the general one printed for both.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.help));
    const test::ProcessResult help = Cli(c.help);
    const test::ProcessResult option = Cli(c.option);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_THAT(help.err, IsEmpty());
    EXPECT_EQ(help.out, option.out);
    for (const std::string& text : c.shows) {
      EXPECT_THAT(help.out, HasSubstr(text));
    }
  }

  // Words after help are looked up as commands, one level down for watch, whose message lists what
  // is available. An option after a complete command name is refused too, where it might otherwise
  // be silently ignored.
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } refused[] = {
      {{"help", "frobnicate"}, "“frobnicate”不是命令"},
      {{"help", "watch", "bogus"}, "“bogus”不是 watch 的命令：可用 add、list、remove 或 run"},
      {{"help", "list", "check"}, "多余的参数：check"},
      {{"help", "watch", "add", "--shop"}, "多余的参数：--shop"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.args.back());
    const test::ProcessResult help = Cli(c.args);
    EXPECT_EQ(help.exit_status, 2);
    EXPECT_THAT(help.err, HasSubstr(c.problem));
    EXPECT_THAT(help.out, IsEmpty());
  }
}

TEST_F(CliSessionTest, VersionIsShownOnStandardOutputAndIsNoError) {
  for (const char* flag : {"--version", "-V", "version"}) {
    const test::ProcessResult result = Cli({flag});
    EXPECT_EQ(result.exit_status, 0) << flag;
    EXPECT_EQ(result.out, std::string("quorvane-cli ") + QUORVANE_VERSION + "\n");
    EXPECT_THAT(result.err, IsEmpty());
  }
}

TEST_F(CliSessionTest, WithoutFormatTheOutputsExtensionChoosesIt) {
  // An empty format list leaves the choice to the extension, in upper or lower case; .txt and no
  // extension at all give tab-separated text. The last two cases show that --format outranks the
  // extension, which leaves JSON in given.csv and tabs in given.json, so reading them back has to
  // go by content.
  const struct {
    std::string name;
    std::vector<std::string> format;
    std::string begins;
  } cases[] = {
      {"checked.csv", {}, "\xEF\xBB\xBF序号,宝贝标题,价格,链接,状态,排名,上次状态,上次查询\r\n"},
      {"checked.CSV", {}, "\xEF\xBB\xBF序号,宝贝标题,价格,链接,状态,排名,上次状态,上次查询\r\n"},
      {"checked.json", {}, "[\n  {\n    \"序号\": \"1\","},
      {"checked.tsv", {}, "序号\t宝贝标题\t价格\t链接\t状态\t排名\t上次状态\t上次查询\n"},
      {"checked.txt", {}, "序号\t宝贝标题\t价格\t链接\t状态\t排名\t上次状态\t上次查询\n"},
      {"checked.xlsx", {}, "PK\x03\x04"},
      {"checked", {}, "序号\t宝贝标题\t价格\t链接\t状态\t排名\t上次状态\t上次查询\n"},
      {"given.csv", {"--format", "json"}, "[\n"},
      {"given.json", {"--format", "tsv"}, "序号\t宝贝标题"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir_.path() / c.name;
    std::vector<std::string> args = {"check", "--shop", ShopAddress(), "--output", file.string()};
    args.insert(args.end(), c.format.begin(), c.format.end());
    const test::ProcessResult checked = Cli(args);
    ASSERT_EQ(checked.exit_status, 0) << checked.err;
    EXPECT_THAT(checked.out, IsEmpty());
    EXPECT_THAT(FileText(file), StartsWith(c.begins));

    // And it reads back, whatever its name.
    const test::ProcessResult again = Cli({"check", "--input", file.string()});
    EXPECT_EQ(again.exit_status, 0) << again.err;
    EXPECT_EQ(FirstFiveColumns(again.out), SampleTsv(AllNormal(1, 5)));
  }
}

TEST_F(CliSessionTest, ADashIsStandardOutputForOutputAndStandardInputForInput) {
  const std::filesystem::path dash = std::filesystem::current_path() / "-";
  // The file must be absent beforehand, or the later check could not tell whether the program took
  // the dash for a file name and created it.
  ASSERT_FALSE(std::filesystem::exists(dash));

  const test::ProcessResult listed = Cli({"list", "--shop", ShopAddress(), "--output", "-"});
  EXPECT_EQ(listed.exit_status, 0) << listed.err;
  EXPECT_EQ(FirstFiveColumns(listed.out), SampleTsv(Unchecked(1, 5)));
  const test::ProcessResult as_csv =
      Cli({"list", "--shop", ShopAddress(), "--output", "-", "--format", "csv"});
  EXPECT_THAT(as_csv.out, StartsWith("\xEF\xBB\xBF序号,宝贝标题"));
  EXPECT_FALSE(std::filesystem::exists(dash));

  sim_.ClearRequests();
  // The CSV printed by the earlier command is piped in as it is, byte-order mark included. The
  // empty shop log afterwards shows that the items came from standard input and not from a
  // remembered shop.
  const test::ProcessResult checked = Cli({"check", "--input", "-"}, as_csv.out);
  EXPECT_EQ(checked.exit_status, 0) << checked.err;
  EXPECT_EQ(FirstFiveColumns(checked.out), SampleTsv(AllNormal(1, 5)));
  EXPECT_THAT(sim_.RequestsTo("/shop"), IsEmpty());

  // Both missing columns have to be named in one message, and the place where a file name would
  // stand says standard input.
  const test::ProcessResult bad = Cli({"check", "--input", "-"}, "序号\t宝贝标题\n");
  EXPECT_EQ(bad.exit_status, 2);
  EXPECT_THAT(bad.err, HasSubstr("quorvane-cli: 标准输入: 第一行缺少列“价格”、“链接”"));
}

// The list as spreadsheets on Chinese Windows save it, made with iconv: "CSV (逗号分隔)" in code
// page 936 and "Unicode 文本" (UTF-16LE with its byte-order mark, tab-separated), both with CR LF.
TEST_F(CliSessionTest, ReadsTheListsThatSpreadsheetsSaveInEveryEncoding) {
  std::string csv = "序号,宝贝标题,价格,链接,状态\r\n";
  std::string tsv = "序号\t宝贝标题\t价格\t链接\t状态\r\n";
  for (int n = 1; n <= 3; ++n) {
    const test::SampleRow row = test::SampleListed(n);
    // The first row already has its verdict, so items 2 and 3 are the ones searched. This also
    // shows that the status column was decoded correctly: a garbled status would not count as a
    // verdict and item 1 would be searched again.
    const std::string status = n == 1 ? "状态正常" : "";
    csv += std::to_string(n) + "," + Utf8(row.title) + "," + row.price + "," + row.link + "," +
           status + "\r\n";
    // A spreadsheet quotes a cell with a comma, a quote or a line break in it.
    const std::string title = n == 2 ? "\"" + Utf8(row.title) + "\"" : Utf8(row.title);
    tsv += std::to_string(n) + "\t" + title + "\t" + row.price + "\t" + row.link + "\t" + status +
           "\r\n";
  }
  const auto iconv = [](const std::string& to, const std::string& text) {
    const test::ProcessResult converted =
        test::RunProcess("/usr/bin/iconv", {"-f", "UTF-8", "-t", to}, {}, text);
    EXPECT_EQ(converted.exit_status, 0) << converted.err;
    return converted.out;
  };
  const std::string gbk_csv = iconv("CP936", csv);
  const std::string unicode_text = iconv("UTF-16", tsv);
  // iconv's plain "UTF-16" chooses the byte order and writes a mark in front. The cases below are
  // about little-endian text, so this has to hold before they mean anything.
  ASSERT_THAT(unicode_text, StartsWith("\xFF\xFE"));
  const struct {
    std::string name;
    std::string bytes;
  } cases[] = {
      {"gbk.csv", gbk_csv},
      {"unicode.txt", unicode_text},
      {"unicode-named.csv", unicode_text},
      {"utf8.csv", csv},
      {"utf8-bom.txt", "\xEF\xBB\xBF" + tsv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ProcessResult result = CheckFile(c.name, c.bytes);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(FirstFiveColumns(result.out), SampleTsv(AllNormal(1, 3)));
    EXPECT_THAT(SearchedTitles(),
                ElementsAre(Utf8(test::SampleListed(2).title), Utf8(test::SampleListed(3).title)));
  }

  // What cannot be read names its encoding and its line, and nothing is searched.
  const struct {
    std::string name;
    std::string bytes;
    std::string problem;
  } bad[] = {
      {"cut.txt", unicode_text.substr(0, unicode_text.size() - 1),
       "字节顺序标记表明是 UTF-16LE，但第4行无法按 UTF-16LE 读取"},
      {"broken.csv", gbk_csv.substr(0, gbk_csv.find("\r\n2,") + 4) + "\x80\x80\r\n",
       "文本既不是 UTF-8（第1行无法按 UTF-8 读取）也不是 GB18030/GBK（第3行无法按 GB18030 读取）"},
      {"no-mark.txt", unicode_text.substr(2), "第1行含有零字节"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    const test::ProcessResult result = CheckFile(c.name, c.bytes);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_THAT(result.err, HasSubstr(c.name + ": " + c.problem));
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_THAT(sim_.Requests(), IsEmpty());
  }
}

// A title that a spreadsheet would run as a formula goes out guarded and comes back exact: the
// check searches it as the shop shows it, and finds it.
TEST_F(CliSessionTest, AWouldBeFormulaInATitleSurvivesTheCsvRoundTrip) {
  sim::Marketplace market = Shop(2);
  // One title starts with "=" and one with "-", two characters that make a spreadsheet treat a
  // cell as a formula. The first also has quotes and a comma, so quoting and guarding have to work
  // together.
  market.items[0].title = Utf8ToGbk("=HYPERLINK(\"http://evil.test\",\"点我\")");
  market.items[1].title = Utf8ToGbk("-50% 清仓");
  Serve(std::move(market));
  const std::filesystem::path file = dir_.path() / "list.csv";

  const test::ProcessResult listed =
      Cli({"list", "--shop", ShopAddress(), "--output", file.string()});
  ASSERT_EQ(listed.exit_status, 0) << listed.err;
  const std::string csv = FileText(file);
  // An apostrophe in front is the guard. In the first title it goes inside the quoted cell, where
  // each quote is doubled; the second has neither comma nor quote and stays unquoted.
  EXPECT_THAT(csv, HasSubstr("\r\n1,\"'=HYPERLINK(\"\"http://evil.test\"\",\"\"点我\"\")\","));
  EXPECT_THAT(csv, HasSubstr("\r\n2,'-50% 清仓,"));

  const test::ProcessResult checked = Cli({"check", "--input", file.string()});
  EXPECT_EQ(checked.exit_status, 0) << checked.err;
  EXPECT_THAT(SearchedTitles(),
              ElementsAre("-50% 清仓", "=HYPERLINK(\"http://evil.test\",\"点我\")"));
  // The check's own output is tab-separated and shows the title without the guard, so the
  // apostrophe was removed when the file was read. Had it stayed, the search would have asked for
  // a title that the shop does not have.
  EXPECT_THAT(checked.out, HasSubstr("\t=HYPERLINK(\"http://evil.test\",\"点我\")\t"));
  EXPECT_THAT(checked.out, Not(HasSubstr("已降权或屏蔽")));
}

// A title may carry escape sequences; on a terminal they are shown, never obeyed, in the list and
// in the status lines. Through a pipe the list keeps its bytes.
TEST_F(CliSessionTest, ATerminalIsNeverGivenAControlCharacterRaw) {
  sim::Marketplace market = Shop(1);
  market.items[0].title = Utf8ToGbk("\x1b]0;owned\x07红裙\x1b[2J");
  Serve(std::move(market));

  // Standard output joins standard error on the terminal.
  const Screen listed = OnTerminal(
      "/bin/sh", {"-c", "exec \"$0\" \"$@\" 1>&2", kCli, "list", "--shop", ShopAddress()});
  EXPECT_EQ(listed.result.exit_status, 0);
  // Each control character is replaced by its visible symbol, ESC by ␛ and BEL by ␇, and the text
  // around it stays. The tabs between the columns are kept as tabs.
  EXPECT_THAT(listed.text, HasSubstr("\t␛]0;owned␇红裙␛[2J\t"));
  EXPECT_THAT(listed.text, HasSubstr("共找到：1个宝贝！"));
  EXPECT_THAT(listed.text, Not(HasSubstr("\x1b")));
  EXPECT_THAT(listed.text, Not(HasSubstr("\x07")));

  // The same rule for text that comes from the command line: an account name in a login message
  // here, and an unknown command in a usage message below.
  const Screen login = OnTerminal(kCli, {"delist", "--user", "\x1b[8m", "5200000001"}, "wrong");
  EXPECT_EQ(login.result.exit_status, 1);
  EXPECT_THAT(login.text, HasSubstr("␛[8m 登陆失败..."));
  EXPECT_THAT(login.text, Not(HasSubstr("\x1b")));

  const Screen usage = OnTerminal(kCli, {"help", "\x1b[8m"});
  EXPECT_EQ(usage.result.exit_status, 2);
  EXPECT_THAT(usage.text, HasSubstr("“␛[8m”不是命令"));
  EXPECT_THAT(usage.text, Not(HasSubstr("\x1b")));

  const test::ProcessResult piped = Cli({"list", "--shop", ShopAddress()});
  EXPECT_THAT(piped.out, HasSubstr("\t\x1b]0;owned\x07红裙\x1b[2J\t"));
}

}  // namespace
}  // namespace quorvane
