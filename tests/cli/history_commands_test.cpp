// quorvane-cli history and report, run as child processes over a history written in the test's
// own XDG_DATA_HOME; the report is opened in headless Chromium, its text read back and its
// screenshot's colours counted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "history/history_store.h"
#include "history_fixture.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"
#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Kind = VerdictKind;

constexpr const char* kCli = QUORVANE_CLI_PATH;
constexpr const char* kChromium = "/usr/bin/chromium";
constexpr const char* kShop = "https://shop.test/";
const std::string kOddTitle = "新款<b>连衣裙</b> & \"特价\"";  // UTF-8
const std::string kControlTitle =
    "Red\x01"
    "dress\x1b[31m";  // ASCII, so also GBK

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Three daily runs of one shop. 100001 goes normal, demoted, normal; 100002 (titled kOddTitle)
// normal, normal, demoted; 100003 stays demoted
// (titled with control bytes on day 3); 100004 fails on days 1 and 2.
class HistoryCommandsTest : public ::testing::Test {
 protected:
  HistoryCommandsTest() : data_(dir_.path() / "data") {}

  void WriteHistory() {
    std::filesystem::create_directories(data_ / "quorvane");
    auto store = HistoryStore::Open(data_ / "quorvane" / "history.sqlite3");
    ASSERT_TRUE(store) << HistoryProblemText(store.error());
    const std::vector<std::vector<std::pair<std::string, Kind>>> days = {
        {{"100001", Kind::kNormal}, {"100002", Kind::kNormal}, {"100003", Kind::kDemoted}},
        {{"100001", Kind::kDemoted},
         {"100002", Kind::kNormal},
         {"100003", Kind::kDemoted},
         {"100004", Kind::kFailed}},
        {{"100001", Kind::kNormal},
         {"100002", Kind::kDemoted},
         {"100003", Kind::kDemoted},
         {"100004", Kind::kFailed}},
    };
    for (int day = 0; day < static_cast<int>(days.size()); ++day) {
      const auto run = store.value()->StartRun(kShop, test::Day(day));
      ASSERT_TRUE(run);
      for (const auto& [item, kind] : days[day]) {
        VerdictRecord verdict = test::Verdict(item, kind, day);
        if (item == "100002") {
          verdict.title = Utf8ToGbk(kOddTitle);
        }
        if (item == "100003" && day == 2) {
          verdict.title = kControlTitle;
        }
        ASSERT_TRUE(store.value()->Record(run.value(), verdict));
      }
    }
  }

  std::vector<std::string> Environment() const {
    return {"XDG_DATA_HOME=" + data_.string(), "HOME=" + dir_.path().string(), "TZ=UTC",
            "PATH=/usr/bin:/bin"};
  }

  test::ProcessResult Cli(const std::vector<std::string>& args) const {
    return test::RunProcess(kCli, args, Environment());
  }

  // Chromium, headless, on the file: its sandbox needs rights that root's processes give up.
  test::ProcessResult Chromium(const std::vector<std::string>& flags,
                               const std::filesystem::path& page) const {
    std::vector<std::string> args = {"--headless", "--disable-gpu", "--no-first-run",
                                     "--user-data-dir=" + (dir_.path() / "chromium").string()};
    if (geteuid() == 0) {
      args.push_back("--no-sandbox");
    }
    args.insert(args.end(), flags.begin(), flags.end());
    args.push_back("file://" + page.string());
    return test::RunProcess(kChromium, args, Environment());
  }

  test::TempDir dir_;
  std::filesystem::path data_;
};

TEST_F(HistoryCommandsTest, HistoryShowsEveryVerdictOldestFirstOrThoseOfTheItemsAsked) {
  WriteHistory();
  const test::ProcessResult all = Cli({"history"});
  ASSERT_EQ(all.exit_status, 0) << all.err;
  const std::vector<std::string> lines = Lines(all.out);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "时间\t来源\t宝贝ID\t宝贝标题\t价格\t状态\t排名\t失败原因");
  EXPECT_EQ(lines[1],
            "2026-01-01 12:00:00\thttps://shop.test/\t100001\t新款连衣裙 100001\t128.00\t状态正常"
            "\t第2页第5位\t");
  EXPECT_EQ(lines[3],
            "2026-01-01 12:00:00\thttps://shop.test/\t100003\t新款连衣裙 100003\t"
            "128.00\t已降权或屏蔽\t\t");
  EXPECT_EQ(lines[7],
            "2026-01-02 12:00:00\thttps://shop.test/\t100004\t新款连衣裙 100004\t"
            "128.00\t查询失败\t\tpage 3: no whole answer");

  const test::ProcessResult asked =
      Cli({"history", "100003", "100001", "100003", "--since", "2026-01-02", "--format", "json"});
  ASSERT_EQ(asked.exit_status, 0) << asked.err;
  const nlohmann::json rows = nlohmann::json::parse(asked.out);
  std::vector<std::string> seen;
  for (const nlohmann::json& row : rows) {
    seen.push_back(row.at("时间").get<std::string>().substr(0, 10) + " " +
                   row.at("宝贝ID").get<std::string>() + " " + row.at("状态").get<std::string>());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "2026-01-02 100003 已降权或屏蔽", "2026-01-02 100001 已降权或屏蔽",
                      "2026-01-03 100003 已降权或屏蔽", "2026-01-03 100001 状态正常"}));
  // Programs read JSON: its times are ISO 8601 with their offset (the run's TZ is UTC).
  EXPECT_EQ(rows.at(0).at("时间").get<std::string>(), "2026-01-02T12:00:00+00:00");

  const test::ProcessResult csv = Cli({"history", "100002", "--format", "csv"});
  ASSERT_EQ(csv.exit_status, 0) << csv.err;
  EXPECT_THAT(csv.out, HasSubstr("\xEF\xBB\xBF时间,来源,"));
  EXPECT_THAT(csv.out, HasSubstr(",\"新款<b>连衣裙</b> & \"\"特价\"\"\",128.00,状态正常,"));
}

TEST_F(HistoryCommandsTest, BadDaysIdsAndFilesAreRefusedAndTheFileIsLeftAlone) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"history", "--since", "2026-02-30"},
        std::vector<std::string>{"history", "--since", "yesterday"},
        std::vector<std::string>{"history", "--since", "----------"},
        std::vector<std::string>{"history", "--since", "2026-1--01"},
        std::vector<std::string>{"history", "--since", "-026-01-01"},
        std::vector<std::string>{"history", "--since", "+026-01-01"},
        std::vector<std::string>{"history", "--since", "2026-01-1 "},
        std::vector<std::string>{"history", "12a"}, std::vector<std::string>{"report"}}) {
    const test::ProcessResult refused = Cli(args);
    EXPECT_EQ(refused.exit_status, 2) << args.back();
    EXPECT_THAT(refused.err, HasSubstr("quorvane-cli help"));
    if (args.size() > 1 && args[1] == "--since") {
      EXPECT_THAT(refused.err, HasSubstr("YYYY-MM-DD")) << args.back();
    }
  }

  const test::ProcessResult empty = Cli({"report", "--html", (dir_.path() / "r.html").string()});
  EXPECT_EQ(empty.exit_status, 1);
  EXPECT_THAT(empty.err, HasSubstr("还没有任何一次查询"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "r.html"));

  const std::filesystem::path file = data_ / "quorvane" / "history.sqlite3";
  const std::string garbage(4096, 'x');
  std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"history"},
        std::vector<std::string>{"report", "--html", (dir_.path() / "r.html").string()}}) {
    const test::ProcessResult refused = Cli(args);
    EXPECT_EQ(refused.exit_status, 1) << args[0];
    EXPECT_THAT(refused.err, HasSubstr(file.string())) << args[0];
    EXPECT_EQ(refused.out, "");
  }
  EXPECT_EQ(FileText(file), garbage);
}

// The report goes where it is sent, written in place: the reader of a named pipe gets it,
// /dev/null takes it, "-" is standard output; no file is made. A title's control bytes arrive
// as their pictures.
TEST_F(HistoryCommandsTest, TheReportArrivesAtAPipeTheNullDeviceAndStandardOutput) {
  WriteHistory();
  const std::string pictured = "Red\u2401dress\u241b[31m";

  const std::filesystem::path pipe = dir_.path() / "report.pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string piped;
  std::thread reader([&] { piped = FileText(pipe); });
  const test::ProcessResult to_pipe = Cli({"report", "--html", pipe.string()});
  reader.join();
  EXPECT_EQ(to_pipe.exit_status, 0) << to_pipe.err;
  EXPECT_THAT(piped, HasSubstr("<!DOCTYPE html>"));
  EXPECT_THAT(piped, HasSubstr(pictured));
  EXPECT_THAT(piped, Not(HasSubstr("\x1b")));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));

  const test::ProcessResult to_null = Cli({"report", "--html", "/dev/null"});
  EXPECT_EQ(to_null.exit_status, 0) << to_null.err;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

  const test::ProcessResult to_stdout = test::RunProcess(
      "/bin/sh",
      {"-c", "cd \"$1\" && exec \"$2\" report --html -", "sh", dir_.path().string(), kCli},
      Environment());
  EXPECT_EQ(to_stdout.exit_status, 0) << to_stdout.err;
  EXPECT_THAT(to_stdout.out, HasSubstr("<!DOCTYPE html>"));
  EXPECT_THAT(to_stdout.out, HasSubstr(pictured));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "-"));

  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("report.pipe."))) << "left over";
  }
  const test::ProcessResult to_directory = Cli({"report", "--html", dir_.path().string()});
  EXPECT_EQ(to_directory.exit_status, 2);
  EXPECT_THAT(to_directory.err, HasSubstr("Is a directory"));
}

// The screenshot's pixels of exactly one colour.
int PixelsOf(const std::filesystem::path& png, std::uint32_t rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, png.c_str()) == 0) {
    ADD_FAILURE() << png << ": " << image.message;
    return 0;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << png << ": " << image.message;
    return 0;
  }
  int count = 0;
  for (std::size_t at = 0; at + 2 < pixels.size(); at += 3) {
    count += ((std::uint32_t{pixels[at]} << 16) | (std::uint32_t{pixels[at + 1]} << 8) |
              pixels[at + 2]) == rgb;
  }
  return count;
}

TEST_F(HistoryCommandsTest, TheReportShowsTheLastRunsChangesAndTheRateInABrowser) {
  WriteHistory();
  const std::filesystem::path page = dir_.path() / "report.html";
  const test::ProcessResult written = Cli({"report", "--html", page.string()});
  ASSERT_EQ(written.exit_status, 0) << written.err;
  const std::string html = FileText(page);
  // Self-contained: nothing is fetched, nothing runs.
  EXPECT_THAT(html, Not(HasSubstr("src=")));
  EXPECT_THAT(html, Not(HasSubstr("<script")));
  EXPECT_THAT(html, Not(HasSubstr("<link")));

  const test::ProcessResult dom = Chromium({"--dump-dom"}, page);
  ASSERT_EQ(dom.exit_status, 0) << dom.err;
  const std::string& text = dom.out;
  EXPECT_THAT(
      text,
      HasSubstr("来源：https://shop.test/，开始于 2026-01-03 12:00:00。正常：1，降权：2，失败：1"));
  EXPECT_THAT(text, HasSubstr("<tr class=\"back-to-normal\"><td>100001</td><td>新款连衣裙 "
                              "100001</td><td>128.00</td><td>状态正常</td><td>第2页第5位</td>"
                              "<td>已降权或屏蔽</td><td>恢复正常</td></tr>"));
  EXPECT_THAT(text, HasSubstr("<tr class=\"newly-demoted\"><td>100002</td><td>新款&lt;b&gt;连衣裙"
                              "&lt;/b&gt; &amp; \"特价\"</td><td>128.00</td><td>已降权或屏蔽"
                              "</td><td></td><td>状态正常</td><td>新降权</td></tr>"));
  EXPECT_THAT(text, HasSubstr("<tr><td>100003</td>"));
  EXPECT_THAT(text, HasSubstr("<tr><td>100004</td><td>新款连衣裙 100004</td><td>128.00</td>"
                              "<td>查询失败</td><td></td><td>查询失败</td><td></td></tr>"));
  const std::regex circle("<circle ");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(text.begin(), text.end(), circle), std::sregex_iterator()),
      3);
  EXPECT_THAT(text, HasSubstr("2026-01-01 12:00:00 33.3%"));
  EXPECT_THAT(text, HasSubstr("2026-01-03 12:00:00 66.7%"));

  const std::filesystem::path shot = dir_.path() / "report.png";
  const test::ProcessResult drawn = Chromium(
      {"--window-size=1000,900", "--hide-scrollbars", "--screenshot=" + shot.string()}, page);
  ASSERT_EQ(drawn.exit_status, 0) << drawn.err;
  EXPECT_GT(PixelsOf(shot, 0xf8d0d0), 2000) << "the newly demoted row";
  EXPECT_GT(PixelsOf(shot, 0xcfeecf), 2000) << "the row back to normal";
  EXPECT_GT(PixelsOf(shot, 0xc0392b), 200) << "the rate's line";
}

}  // namespace
}  // namespace quorvane
